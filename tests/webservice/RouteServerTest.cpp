#include "Certificates.h"
#include "RouteServer.h"
#include "WebTestClient.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

extern char** environ;

using namespace webservice;
using namespace webtest;

namespace {

struct TempDir {
    TempDir() {
        char tmpl[] = "/tmp/pelorin-websvc-test-XXXXXX";
        path = ::mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    int port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

httplib::Result routeGet(const std::string& host, int port, const std::string& ca, const std::string& path) {
    httplib::SSLClient client(host, port);
    if (!ca.empty())
        client.set_ca_cert_path(ca.c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(5, 0);
    return client.Get(path);
}

}  // namespace

class RouteServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        std::string error;
        ASSERT_TRUE(makeCertificates(dir.path, 3, certs, error)) << error;
        route = std::make_unique<RouteServer>("http://127.0.0.1:8123");
        ASSERT_TRUE(route->start(certs.serverCert, certs.serverKey));
    }
    TempDir dir;
    CertificatePaths certs;
    std::unique_ptr<RouteServer> route;
};

TEST_F(RouteServerTest, AnswersTheHostOverHttpsTrustedThroughTheRunsCa) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        auto res = routeGet(host, route->port(), certs.caCert, "/dt/mw5");
        ASSERT_TRUE(res) << host << " " << httplib::to_string(res.error());
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(str(parse(res->body), "host"), "http://127.0.0.1:8123");
    }
    route->setHost("http://127.0.0.1:9999");
    EXPECT_EQ(str(parse(routeGet("127.0.0.1", route->port(), certs.caCert, "/dt/mw5")->body), "host"),
              "http://127.0.0.1:9999");
    EXPECT_EQ(routeGet("127.0.0.1", route->port(), certs.caCert, "/other")->status, 404);
    EXPECT_EQ(route->requests().back().path, "/other");
}

TEST_F(RouteServerTest, IsRefusedWithoutTheRunsCa) {
    TempDir other;
    CertificatePaths otherCerts;
    std::string error;
    ASSERT_TRUE(makeCertificates(other.path, 3, otherCerts, error));
    auto foreign = routeGet("127.0.0.1", route->port(), otherCerts.caCert, "/dt/mw5");
    EXPECT_FALSE(foreign);
    EXPECT_EQ(foreign.error(), httplib::Error::SSLServerVerification);
}

TEST_F(RouteServerTest, KeyIsPrivateAndCaKeyIsNotWritten) {
    struct stat st {};
    ASSERT_EQ(::stat(certs.serverKey.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 3);
}

TEST_F(RouteServerTest, FaultsApplyToTheRouteToo) {
    route->faults().set("/dt/mw5", Fault::removeMember("host").hits(1));
    auto res = routeGet("127.0.0.1", route->port(), certs.caCert, "/dt/mw5");
    ASSERT_TRUE(res);
    EXPECT_FALSE(parse(res->body).HasMember("host"));
    route->faults().set("/dt/mw5", Fault::dropConnection());
    EXPECT_FALSE(routeGet("127.0.0.1", route->port(), certs.caCert, "/dt/mw5"));
}

// The program starts on the ports it is given and serves both halves.
TEST(WebServiceProgram, StartsOnTheGivenPorts) {
    TempDir dir;
    int webPort = freePort();
    int routePort = freePort();
    std::vector<std::string> args = {WEBSERVICE_PROGRAM,
                                     "--port",
                                     std::to_string(webPort),
                                     "--route-port",
                                     std::to_string(routePort),
                                     "--game-port",
                                     "9100",
                                     "--server-id",
                                     "7",
                                     "--cert-dir",
                                     dir.path,
                                     "--quiet"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    // Wait (bounded) for the three start-up lines.
    std::string printed;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (printed.find("CA certificate:") == std::string::npos || printed.back() != '\n') {
        if (std::chrono::steady_clock::now() > deadline)
            break;
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0)
            continue;
        char buf[512];
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        printed.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);

    std::string web = "http://127.0.0.1:" + std::to_string(webPort);
    EXPECT_NE(printed.find("web service: " + web), std::string::npos) << printed;
    EXPECT_NE(printed.find("CA certificate: " + dir.path + "/ca.pem"), std::string::npos) << printed;

    httplib::Client client("127.0.0.1", webPort);
    client.set_url_encode(false);
    auto login = client.Get("/auth/register/1?" + signedQuery("buildcode=1&vercode=1"));
    ASSERT_TRUE(login);
    auto d = parse(login->body);
    EXPECT_EQ(str(d["info"], "servport"), "9100");
    EXPECT_EQ(num(d["info"], "servid"), 7);

    auto host = routeGet("127.0.0.1", routePort, dir.path + "/ca.pem", "/dt/mw5");
    ASSERT_TRUE(host);
    EXPECT_EQ(str(parse(host->body), "host"), web);

    ::kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
