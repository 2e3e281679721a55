// pelorin-webservice: the stand-in web service (HTTP) and route server (HTTPS) on 127.0.0.1.
#include "Certificates.h"
#include "RouteServer.h"
#include "WebService.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace webservice;

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: pelorin-webservice [--port N] [--route-port N] [--game-host H] [--game-port N]\n"
                 "  [--server-id N] [--token-secret S] [--product-code C] [--sms-code C] [--pay-key K]\n"
                 "  [--cert FILE --key FILE | --cert-dir DIR] [--accounts FILE]\n"
                 "  [--latest-vercode N] [--min-vercode N] [--update-url U] [--quiet]\n"
                 "  [--max-connections N] [--max-per-address N] [--workers N] [--guests-per-minute N]\n");
}

bool toInt(const char* s, int lo, int hi, int& out) {
    int64_t v = 0;
    if (!parseInt64(s, lo, hi, v))
        return false;
    out = static_cast<int>(v);
    return true;
}

// One account a line: name password [phone [nickname]]; '#' starts a comment line.
bool loadAccounts(const std::string& path, WebService& service) {
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        NewAccount a;
        fields >> a.name >> a.password >> a.phone >> a.nickname;
        if (a.name.empty() || a.password.empty())
            continue;
        if (service.addAccount(a) == 0)
            std::fprintf(stderr, "account %s skipped: already taken\n", a.name.c_str());
    }
    return true;
}

bool isLoopback(const std::string& host) {
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    WebServiceOptions opt;
    opt.logToStdout = true;
    if (const char* s = std::getenv("PELORIN_TOKEN_SECRET"))
        opt.tokenSecret = s;
    if (const char* s = std::getenv("PELORIN_PAY_KEY"))
        opt.payKey = s;
    int webPort = 18080, routePort = 18443;  // the client's built-in addresses
    std::string cert, key, certDir, accountsFile;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* val = (i + 1 < argc) ? argv[i + 1] : nullptr;
        bool ok = true;
        bool takes = true;
        if (arg == "--quiet") {
            opt.logToStdout = false;
            takes = false;
        } else if (!val) {
            ok = false;
        } else if (arg == "--port")
            ok = toInt(val, 0, 65535, webPort);
        else if (arg == "--route-port")
            ok = toInt(val, 0, 65535, routePort);
        else if (arg == "--game-host")
            opt.gameHost = val;
        else if (arg == "--game-port")
            ok = toInt(val, 0, 65535, opt.gamePort);
        else if (arg == "--server-id")
            ok = toInt(val, 0, 1 << 30, opt.serverId);
        else if (arg == "--token-secret")
            opt.tokenSecret = val;
        else if (arg == "--product-code")
            opt.productCode = val;
        else if (arg == "--sms-code")
            opt.smsCode = val;
        else if (arg == "--pay-key")
            opt.payKey = val;
        else if (arg == "--cert")
            cert = val;
        else if (arg == "--key")
            key = val;
        else if (arg == "--cert-dir")
            certDir = val;
        else if (arg == "--accounts")
            accountsFile = val;
        else if (arg == "--latest-vercode")
            ok = toInt(val, 0, 1 << 30, opt.latestVerCode);
        else if (arg == "--min-vercode")
            ok = toInt(val, 0, 1 << 30, opt.minVerCode);
        else if (arg == "--update-url")
            opt.updateUrl = val;
        else if (arg == "--max-connections")
            ok = toInt(val, 0, 100000, opt.limits.maxConnections);
        else if (arg == "--max-per-address")
            ok = toInt(val, 0, 100000, opt.limits.maxPerAddress);
        else if (arg == "--workers")
            ok = toInt(val, 1, 256, opt.limits.workers);
        else if (arg == "--guests-per-minute")
            ok = toInt(val, 0, 1 << 30, opt.guestsPerMinute);
        else
            ok = false;
        if (!ok) {
            std::fprintf(stderr, "bad option: %s\n", arg.c_str());
            usage();
            return 2;
        }
        if (takes)
            ++i;
    }
    if (!isLoopback(opt.gameHost)) {
        std::fprintf(stderr, "--game-host must be a loopback address\n");
        return 2;
    }
    if (cert.empty() != key.empty()) {
        std::fprintf(stderr, "--cert and --key go together\n");
        return 2;
    }

    std::string caPath;
    if (cert.empty()) {
        if (certDir.empty()) {
            char tmpl[] = "/tmp/pelorin-certs-XXXXXX";
            if (!::mkdtemp(tmpl)) {
                std::perror("mkdtemp");
                return 1;
            }
            certDir = tmpl;
        }
        CertificatePaths paths;
        std::string error;
        if (!makeCertificates(certDir, 3, paths, error)) {
            std::fprintf(stderr, "certificates: %s\n", error.c_str());
            return 1;
        }
        cert = paths.serverCert;
        key = paths.serverKey;
        caPath = paths.caCert;
    }

    // Signals go to sigwait below, not to the server threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    WebService web(opt);
    if (!accountsFile.empty() && !loadAccounts(accountsFile, web)) {
        std::fprintf(stderr, "cannot read %s\n", accountsFile.c_str());
        return 1;
    }
    if (!web.start(webPort)) {
        std::fprintf(stderr, "web service cannot listen on 127.0.0.1:%d\n", webPort);
        return 1;
    }
    RouteServer route(web.baseUrl(), opt.logToStdout, opt.limits);
    if (!route.start(cert, key, routePort)) {
        std::fprintf(stderr, "route server cannot listen on 127.0.0.1:%d\n", routePort);
        return 1;
    }
    std::printf("web service: %s\n", web.baseUrl().c_str());
    std::printf("route server: %s/dt/mw5\n", route.baseUrl().c_str());
    if (!caPath.empty())
        std::printf("CA certificate: %s\n", caPath.c_str());
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    route.stop();
    web.stop();
    return 0;
}
