// Attacks on loopback against the three servers while a good client looks up the route, logs in as a
// guest, logs in to the game server and plays a hand. Each attack is bounded in count and time; the
// good client's road must stay within the waits it has without any attack.
#include "Certificates.h"
#include "Commands.h"
#include "GameServer.h"
#include "LogicMsg.pb.h"
#include "RawConnection.h"
#include "RouteServer.h"
#include "TestClient.h"
#include "WebService.h"
#include "WebTestClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace webtest;

namespace {

using Clock = std::chrono::steady_clock;

// The good client's road has this long at most, as without an attack (every wait in it is bounded).
constexpr int kStepMs = 5000;
constexpr double kRoadSeconds = 10.0;

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

class PeersUnderAttack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/pelorin-load-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = new std::string(tmpl);
        certs = new webservice::CertificatePaths();
        std::string error;
        ASSERT_TRUE(webservice::makeCertificates(*dir, 1, *certs, error)) << error;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(*dir, ec);
        delete dir;
        delete certs;
    }

    void SetUp() override {
        gameserver::ServerOptions g;
        g.thinkSeconds = 0.05;
        g.readySeconds = 0.3;
        g.pauseSeconds = 0.3;
        g.turnSeconds = 5;
        g.log = [](const std::string&) {};
        game = std::make_unique<gameserver::GameServer>(g);
        ASSERT_TRUE(game->start());
        webservice::WebServiceOptions w;
        w.gamePort = game->port();
        web = std::make_unique<webservice::WebService>(w);
        ASSERT_TRUE(web->start());
        route = std::make_unique<webservice::RouteServer>(web->baseUrl());
        ASSERT_TRUE(route->start(certs->serverCert, certs->serverKey));
    }

    // The whole road of a good client; its seconds, or -1 with the failed step in `failed`.
    double goodClient(std::string& failed) {
        auto start = Clock::now();
        auto fail = [&](const char* step) {
            failed = step;
            return -1.0;
        };
        httplib::SSLClient r("127.0.0.1", route->port());
        r.set_ca_cert_path(certs->caCert.c_str());
        r.enable_server_certificate_verification(true);
        r.set_connection_timeout(kStepMs / 1000, 0);
        r.set_read_timeout(kStepMs / 1000, 0);
        auto found = r.Get("/dt/mw5");
        if (!found || found->status != 200 || str(parse(found->body), "host") != web->baseUrl())
            return fail("route lookup");

        httplib::Client w("127.0.0.1", web->port());
        w.set_url_encode(false);
        w.set_connection_timeout(kStepMs / 1000, 0);
        w.set_read_timeout(kStepMs / 1000, 0);
        auto login = w.Get("/auth/register/1?" + signedQuery("buildcode=1&vercode=1"));
        if (!login)
            return fail("guest login");
        rapidjson::Document doc = parse(login->body);
        if (codeOf(doc) != 0 || !doc.HasMember("info"))
            return fail("guest login answer");
        const int gid = static_cast<int>(num(doc["info"], "gid"));
        const std::string token = str(doc["info"], "token");

        using gameserver::Frame;
        namespace cmd = gameserver::cmd;
        gameserver::test::TestClient c;
        if (!c.connect(game->port()))
            return fail("game connect");
        agent_msg::Login l = gameserver::test::loginRequest(gid);
        l.set_sign(token);
        agent_msg::LoginResp resp;
        if (!c.send(cmd::LOGIN, l) || !c.expect(cmd::LOGIN_RESP, resp, nullptr, kStepMs) ||
            resp.result() != 1)
            return fail("game login");
        agent_msg::CreatePlayer create;
        create.set_account(std::to_string(gid));
        create.set_name("G" + std::to_string(gid));
        create.set_sex(1);
        create.set_partner_id(11);
        int code = -1;
        agent_msg::CreatePlayer created;
        if (!c.send(cmd::CREATE_PLAYER, create) ||
            !c.expect(cmd::CREATE_PLAYER_RESP, created, &code, kStepMs) || code != 0)
            return fail("create player");
        if (!c.send(cmd::LOGIN, l) || !c.expect(cmd::LOGIN_RESP, resp, nullptr, kStepMs) ||
            resp.result() != 0)
            return fail("game login with a player");
        logic_msg::EnterRoom e;
        e.set_room_id(1);
        logic_msg::TableInfo info;
        if (!c.send(cmd::PLAYER_ENTER_ROOM, e) ||
            !c.expect(cmd::PLAYER_ENTER_ROOM_RESP, info, &code, kStepMs))
            return fail("enter room");
        const int mySeat = info.my_seat_id();
        logic_msg::TableStartInfo dealt;
        if (!c.send(cmd::PLAYER_ENTER_READY, logic_msg::TableReady()) ||
            !c.expect(cmd::TABLE_START_NOTIFY, dealt, nullptr, kStepMs))
            return fail("deal");
        logic_msg::TableLookInfo look;
        if (!c.send(cmd::TABLE_LOOK, logic_msg::TableLook()) ||
            !c.expect(cmd::TABLE_LOOK_RESP, look, nullptr, kStepMs))
            return fail("look");
        logic_msg::TableQiResp fold;
        if (!c.send(cmd::TABLE_QIPAI, logic_msg::TableQi()))
            return fail("fold");
        do {
            if (!c.expect(cmd::TABLE_QIPAI_RESP, fold, nullptr, kStepMs))
                return fail("fold answer");
        } while (fold.id() != mySeat);
        Frame end;
        if (!c.expect(cmd::TABLE_END_NOTIFY, end, kStepMs))
            return fail("end of the hand");
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Opens `count` connections to `port`, spread over `addresses` loopback addresses from 127.0.0.`first`
    // (1 is the good client's own), each sending `bytes`.
    static std::vector<std::unique_ptr<RawConnection>> flood(int port, int count, int addresses,
                                                             const std::string& bytes, int first = 1) {
        std::vector<std::unique_ptr<RawConnection>> out;
        for (int i = 0; i < count; ++i) {
            auto c = std::make_unique<RawConnection>();
            std::string from = "127.0.0." + std::to_string(first + i % addresses);
            if (c->connect(port, from.c_str()) && (bytes.empty() || c->send(bytes)))
                out.push_back(std::move(c));
        }
        return out;
    }

    void report(const char* attack, double seconds, const std::string& failed) {
        std::printf("[load] %-58s good client %.3f s\n", attack, seconds);
        RecordProperty(attack, std::to_string(seconds));
        EXPECT_GE(seconds, 0) << attack << ": the good client failed at " << failed;
        EXPECT_LT(seconds, kRoadSeconds) << attack;
    }

    static std::string* dir;
    static webservice::CertificatePaths* certs;
    std::unique_ptr<gameserver::GameServer> game;
    std::unique_ptr<webservice::WebService> web;
    std::unique_ptr<webservice::RouteServer> route;
};

std::string* PeersUnderAttack::dir = nullptr;
webservice::CertificatePaths* PeersUnderAttack::certs = nullptr;

}  // namespace

TEST_F(PeersUnderAttack, GoodClientPlaysAHandWhileEachAttackRuns) {
    std::string failed;
    report("no attack", goodClient(failed), failed);

    {
        // Idle connections from ten other addresses and half headers from the good client's own.
        auto idle = flood(game->port(), 160, 10, "", 2);
        auto half = flood(game->port(), 200, 1,
                          gameserver::encodeHeader(gameserver::cmd::LOGIN, 40, 0).substr(0, 6), 1);
        report("game server: 160 idle and 200 half-header connections", goodClient(failed), failed);
    }
    {
        auto half = flood(web->port(), 500, 10, "GET /auth/register/1?ts=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        report("web service: 500 half requests", goodClient(failed), failed);
    }
    {
        // One byte now; the next would follow in 8 s, after the good client is done.
        auto slow = flood(web->port(), 40, 4, "G");
        report("web service: 40 connections sending a byte every 8 s", goodClient(failed), failed);
    }
    {
        auto silent = flood(route->port(), 300, 10, "");
        report("route server: 300 connections that never start TLS", goodClient(failed), failed);
    }
    {
        // Unsigned 4 MiB posts from four senders at once.
        const long before = residentKiB();
        const std::string body(webservice::PeerServer::kMaxBody, 'x');
        std::vector<std::thread> senders;
        for (int t = 0; t < 4; ++t)
            senders.emplace_back([&, t] {
                std::string from = "127.0.0." + std::to_string(2 + t);
                for (int i = 0; i < 150 / 4 + (t < 150 % 4 ? 1 : 0); ++i)
                    rawExchange(
                        web->port(), from.c_str(),
                        "POST /mails/send HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
                            std::to_string(body.size()) + "\r\n\r\n" + body);
            });
        double seconds = goodClient(failed);
        for (std::thread& t : senders) t.join();
        report("web service: 150 unsigned 4 MiB posts", seconds, failed);
        size_t logged = 0;
        for (const auto& r : web->requests()) logged += r.body.size() + r.query.size();
        EXPECT_LT(logged, 1u << 20) << "the request log keeps bodies short";
        std::printf("[load] resident memory grew by %ld MiB during the posts; the log holds %zu bytes\n",
                    (residentKiB() - before) / 1024, logged);
    }
}
