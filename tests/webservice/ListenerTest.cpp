// The servers' connections: bodies over the limit, a bounded request log, read and handshake times,
// workers that slow connections cannot hold, per-address bounds and guest logins per address.
#include "Certificates.h"
#include "PeerServer.h"
#include "RawConnection.h"
#include "RouteServer.h"
#include "WebServiceFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

using namespace webservice;
using namespace webtest;

namespace {

// A server whose route only counts its calls and the body sizes it saw.
class CountingPeer : public PeerServer {
public:
    explicit CountingPeer(ListenerLimits limits) : PeerServer("test", false, limits) {}
    ~CountingPeer() override { stop(); }
    bool start() { return startServer(0); }
    std::atomic<int> calls{0};
    std::atomic<size_t> lastBody{0};

protected:
    void answer(const LoggedRequest& request, Reply& reply) override {
        ++calls;
        lastBody = request.body.size();
        setOk(reply);
    }
};

std::string postRequest(const std::string& path, size_t length, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " + std::to_string(length) +
           "\r\n\r\n" + body;
}

std::string getRequest(const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
}

ListenerLimits quick() {
    ListenerLimits l;
    l.idleSeconds = 1.0;
    l.requestSeconds = 1.0;
    l.handshakeSeconds = 1.0;
    return l;
}

}  // namespace

TEST(PeerListener, BodyOverTheLimitIsRefusedWithoutARouteAndTheLogKeepsItShort) {
    CountingPeer peer(ListenerLimits{});
    ASSERT_TRUE(peer.start());
    const size_t limit = PeerServer::kMaxBody;

    std::string atLimit =
        rawExchange(peer.port(), "127.0.0.1", postRequest("/a", limit, std::string(limit, 'x')));
    EXPECT_EQ(statusOf(atLimit), 200);
    EXPECT_EQ(peer.calls.load(), 1);
    EXPECT_EQ(peer.lastBody.load(), limit) << "the route gets the whole body";

    std::string over =
        rawExchange(peer.port(), "127.0.0.1", postRequest("/b", limit + 1, std::string(limit + 1, 'x')));
    EXPECT_EQ(statusOf(over), 413);
    EXPECT_EQ(codeOf(parse(bodyOf(over))), 413);
    EXPECT_EQ(peer.calls.load(), 1) << "no route saw the body over the limit";

    auto log = peer.requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].body, std::string(PeerServer::kMaxLoggedBody, 'x'));
    EXPECT_EQ(log[1].body, "") << "a body over the limit is not kept";
    EXPECT_EQ(log[1].path, "/b");
    EXPECT_EQ(log[1].address, 0x7f000001u);

    // The log keeps the newest entries only: batches of 50 kept-alive requests, each batch closing.
    const size_t total = PeerServer::kMaxLogged + 50;
    for (size_t sent = 0; sent < total; sent += 50) {
        std::string batch;
        for (int k = 0; k < 49; ++k) batch += "GET /n HTTP/1.1\r\nHost: x\r\n\r\n";
        batch += getRequest(sent + 50 >= total ? "/last" : "/n");
        RawConnection c;
        ASSERT_TRUE(c.connect(peer.port()));
        ASSERT_TRUE(c.send(batch));
        bool closed = false;
        c.readToClose(5000, &closed);
        ASSERT_TRUE(closed);
    }
    log = peer.requests();
    EXPECT_EQ(log.size(), PeerServer::kMaxLogged);
    EXPECT_EQ(log.back().path, "/last");
}

TEST(PeerListener, SlowSilentAndHalfRequestsAreClosedInTimeAndHoldNoWorker) {
    ListenerLimits l = quick();
    l.workers = 2;
    CountingPeer peer(l);
    ASSERT_TRUE(peer.start());

    RawConnection silent, half[20], slow;
    ASSERT_TRUE(silent.connect(peer.port(), "127.0.0.2"));
    for (RawConnection& c : half) {
        ASSERT_TRUE(c.connect(peer.port(), "127.0.0.3"));
        ASSERT_TRUE(c.send("GET /half HTTP/1.1\r\nHost"));
    }
    ASSERT_TRUE(slow.connect(peer.port(), "127.0.0.4"));
    // Twenty half requests and two workers: a whole request is still answered at once.
    std::string answer = rawExchange(peer.port(), "127.0.0.1", getRequest("/good"), 2000);
    EXPECT_EQ(statusOf(answer), 200);

    // A byte every 100 ms keeps no connection past its request time.
    auto start = std::chrono::steady_clock::now();
    std::string line = "GET /slow HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(100, 'a');
    bool closed = false;
    for (size_t i = 0; i < line.size() && !closed; ++i) {
        closed = !slow.send(line.substr(i, 1)) || slow.closedByPeer(100);
    }
    EXPECT_TRUE(closed) << "a request sent a byte at a time is cut off";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(silent.closedByPeer(3000));
    for (RawConnection& c : half) EXPECT_TRUE(c.closedByPeer(3000));
    EXPECT_EQ(peer.calls.load(), 1);
}

TEST(PeerListener, ConnectionsThatNeverStartTlsAreClosedAndHoldNoOne) {
    char tmpl[] = "/tmp/pelorin-listener-test-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    CertificatePaths certs;
    std::string error;
    ASSERT_TRUE(makeCertificates(dir, 1, certs, error)) << error;
    RouteServer route("http://127.0.0.1:1", false, quick());
    ASSERT_TRUE(route.start(certs.serverCert, certs.serverKey));

    RawConnection idle[30];
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(idle[i].connect(route.port(), i % 2 ? "127.0.0.2" : "127.0.0.3"));
    httplib::SSLClient client("127.0.0.1", route.port());
    client.set_ca_cert_path(certs.caCert.c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(2, 0);
    client.set_connection_timeout(2, 0);
    auto res = client.Get("/dt/mw5");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    for (RawConnection& c : idle) EXPECT_TRUE(c.closedByPeer(3000)) << "handshake time";
    route.stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(PeerListener, PerAddressBoundClosesTheOldestIdleAndKeepsAnswersInTheMaking) {
    ListenerLimits l;
    l.maxPerAddress = 3;
    l.maxConnections = 6;
    CountingPeer peer(l);
    ASSERT_TRUE(peer.start());
    RawConnection idle[4];
    for (RawConnection& c : idle) {
        ASSERT_TRUE(c.connect(peer.port(), "127.0.0.2"));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // taken in this order
    }
    EXPECT_TRUE(idle[0].closedByPeer(2000)) << "the fourth from one address closes the oldest idle one";
    EXPECT_FALSE(idle[1].closedByPeer(50));
    EXPECT_EQ(statusOf(rawExchange(peer.port(), "127.0.0.1", getRequest("/other"))), 200)
        << "other addresses go on";

    // Answers in the making are not closed for a newcomer: it is refused.
    peer.faults().set("/slow", Fault::delay(800));
    RawConnection busy[3];
    for (RawConnection& c : busy) {
        ASSERT_TRUE(c.connect(peer.port(), "127.0.0.5"));
        ASSERT_TRUE(c.send(getRequest("/slow")));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RawConnection refused;
    ASSERT_TRUE(refused.connect(peer.port(), "127.0.0.5"));
    EXPECT_TRUE(refused.closedByPeer(500));
    for (RawConnection& c : busy) EXPECT_EQ(statusOf(c.readToClose(3000)), 200);
}

namespace {
class GuestLimit : public WebServiceFixture {
    void configure(WebServiceOptions& o) override { o.guestsPerMinute = 3; }
};
}  // namespace

TEST_F(GuestLimit, GuestAccountsAreBoundedPerAddressAMinute) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(codeOf(get("/auth/register/1", "buildcode=1&vercode=1")), 0);
    EXPECT_EQ(codeOf(get("/auth/register/1", "buildcode=1&vercode=1")), kBadLogin);
    std::string other = rawExchange(service->port(), "127.0.0.2",
                                    getRequest("/auth/register/1?" + signedQuery("buildcode=1")));
    EXPECT_EQ(codeOf(parse(bodyOf(other))), 0) << "another address has its own count";
    advance(61);
    EXPECT_EQ(codeOf(get("/auth/register/1", "buildcode=1&vercode=1")), 0) << "a minute later";
    EXPECT_EQ(codeOf(get("/auth/login/0", "name=nobody&pwd=x")), kBadLogin)
        << "the same code as a refused login";
}
