/*
 * Runs a game server, a web service and a route server inside the process. They start in that
 * order because each later one is built from what the earlier one provides: the web service takes
 * the game server's port, and the route server takes the web service's address. Callbacks link the
 * first two, carrying lottery prizes to the web service and paid coins to the game server. The
 * certificates live in a temporary folder that lasts from start to stop, and stop takes the
 * servers down in the reverse order.
 */
#include "Peers.h"

#include <ftw.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "Certificates.h"
#include "GameServer.h"
#include "RouteServer.h"
#include "WebService.h"

namespace app {

namespace {
// Callback for nftw: a non-zero result from remove ends the walk, so the first entry that cannot
// be deleted leaves the rest in place.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}
std::string clockText() {
    char buf[32];
    const time_t now = ::time(nullptr);
    struct tm t;
    ::localtime_r(&now, &t);
    ::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &t);
    return buf;
}
// 128 random bits in hex.
std::string runKey() {
    std::random_device device;
    std::string key;
    // Eight hex digits and the closing zero byte; four such parts make a key of 32 digits.
    char part[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        key += part;
    }
    return key;
}

}  // namespace

// TMPDIR when it names an absolute folder, else /tmp.
std::string tempBase() {
    const char* t = std::getenv("TMPDIR");
    std::string base = t && t[0] == '/' ? t : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // A TMPDIR of "/var/x//" is "/var/x" by now. Callers add one slash themselves, so makeTempDir
    // and removeTree agree on the prefix.
    return base;
}

std::string makeTempDir(const char* prefix) {
    std::string tmpl = tempBase() + "/" + prefix + "-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs the string's own writable
    // buffer.
    if (!::mkdtemp(tmpl.data()))
        return {};
    return tmpl;
}

void removeTree(const std::string& dir) {
    // Only what this program made: a folder right under the temporary base.
    const std::string base = tempBase() + "/";
    // The size test rules out the base folder itself. FTW_DEPTH visits the content before its
    // folder, which remove needs to find empty, and FTW_PHYS keeps the walk from following
    // symbolic links.
    if (dir.size() > base.size() && dir.rfind(base, 0) == 0 && dir.find("..") == std::string::npos)
        ::nftw(dir.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

EmbeddedPeers::EmbeddedPeers() = default;

EmbeddedPeers::~EmbeddedPeers() {
    stop();
}

bool EmbeddedPeers::start(const PeerTiming& timing, std::string& error) {
    gameserver::ServerOptions g;
    g.thinkSeconds = timing.thinkSeconds;
    g.readySeconds = timing.readySeconds;
    g.pauseSeconds = timing.pauseSeconds;
    g.seed = timing.seed;
    if (timing.lotterySeconds > 0)
        g.lotterySeconds = timing.lotterySeconds;
    // The lottery's prizes reach the web service's ranking and big-win block.
    g.lottery.onPrize = [this](const gameserver::LotteryPrize& p) {
        // The game server starts before web_ is assigned; a prize drawn in between is not
        // recorded.
        if (web_)
            web_->recordLotteryWin({p.account, p.name, p.vip, p.type, p.coins, clockText()});
    };
    // The load mode runs its many clients from 127.0.0.1.
    g.limits.maxConnections = 4096;
    g.limits.maxPerAddress = 2048;
    if (timing.startMoney > 0)
        g.startMoney = timing.startMoney;
    // The transcript is the client's: the server speaks only with --verbose.
    if (timing.verbose)
        g.log = [](const std::string& line) { std::fprintf(stderr, "game server: %s\n", line.c_str()); };
    else
        g.log = [](const std::string&) {};
    game_ = std::make_unique<gameserver::GameServer>(g);
    if (!game_->start()) {
        error = "the game server cannot listen on 127.0.0.1";
        return false;
    }
    webservice::WebServiceOptions w;
    w.gamePort = game_->port();
    w.logToStdout = timing.verbose;
    w.limits.maxConnections = 4096;
    w.limits.maxPerAddress = 2048;
    w.guestsPerMinute = 0;
    // A key of this run only: the game server signs its hundred-player rounds with it.
    w.internalKey = runKey();
    // Paid orders land in the purse the lobby shows.
    w.creditCoins = [game = game_.get()](int gid, int64_t coins) { return game->creditRecharge(gid, coins); };
    web_ = std::make_unique<webservice::WebService>(w);
    if (!web_->start()) {
        error = "the web service cannot listen on 127.0.0.1";
        return false;
    }
    // Possible only now, since the port is known once the web service listens. The key must be the
    // one given to it above.
    game_->reportHundredRounds(web_->port(), w.internalKey);
    dir_ = makeTempDir("pelorin-peers");
    if (dir_.empty()) {
        error = "no temporary directory for the certificates";
        return false;
    }
    webservice::CertificatePaths certs;
    if (!webservice::makeCertificates(dir_, 1, certs, error))
        return false;
    caFile_ = certs.caCert;
    route_ = std::make_unique<webservice::RouteServer>(web_->baseUrl(), false, w.limits);
    if (!route_->start(certs.serverCert, certs.serverKey)) {
        error = "the route server cannot listen on 127.0.0.1";
        return false;
    }
    return true;
}

// Also clears up after a start that failed halfway, because each step skips what was never made. A
// second call finds nothing left to do. The web service goes before the game server, whose bare
// pointer its creditCoins callback holds.
void EmbeddedPeers::stop() {
    if (route_)
        route_->stop();
    if (web_)
        web_->stop();
    if (game_)
        game_->stop();
    route_.reset();
    web_.reset();
    game_.reset();
    if (!dir_.empty())
        removeTree(dir_);
    dir_.clear();
}

std::string EmbeddedPeers::routeUrl() const {
    return route_ ? route_->baseUrl() : std::string();
}
std::string EmbeddedPeers::webUrl() const {
    return web_ ? web_->baseUrl() : std::string();
}

}  // namespace app
