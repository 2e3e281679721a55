// Connections that sit without a login or on half a frame are closed in time; at the connection bounds
// the oldest connection without a login makes room and logged-in clients go on being served.
#include <gtest/gtest.h>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "Commands.h"
#include "GameServer.h"
#include "TestClient.h"

using namespace gameserver;
using gameserver::test::TestClient;

namespace {

class GameServerLimits : public ::testing::Test {
protected:
    void start(ConnectionLimits limits) {
        ServerOptions o;
        o.clock = clock;
        o.limits = limits;
        o.log = [](const std::string&) {};
        server = std::make_unique<GameServer>(o);
        ASSERT_TRUE(server->start());
        for (int a = 8001; a <= 8010; ++a) ASSERT_TRUE(server->addPlayer(a, "p" + std::to_string(a), 100000));
    }

    // Connects and waits until the server has taken the connection; its id.
    int open(TestClient& c, const char* from) {
        EXPECT_TRUE(c.connect(server->port(), from));
        int id = server->waitForConnection(lastId, 2000);
        EXPECT_GT(id, lastId);
        lastId = id;
        return id;
    }

    void login(TestClient& c, int account) {
        ASSERT_TRUE(c.send(cmd::LOGIN, test::loginRequest(account)));
        agent_msg::LoginResp resp;
        ASSERT_TRUE(c.expect(cmd::LOGIN_RESP, resp));
        ASSERT_EQ(resp.result(), 0);
    }

    // A request answered: the server is serving this client.
    static bool served(TestClient& c) {
        base::PlayerFlag flag;
        return c.send(cmd::PLAYER_FLAG_GET) && c.expect(cmd::PLAYER_FLAG_GET_RESP, flag);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<GameServer> server;
    int lastId = 0;
};

}  // namespace

TEST_F(GameServerLimits, SilenceBeforeLoginAndHalfFramesAreClosedOnTime) {
    ConnectionLimits limits;
    limits.loginSeconds = 30;
    limits.frameSeconds = 10;
    start(limits);
    TestClient silent, half, player, playerHalf;
    open(silent, nullptr);
    open(half, nullptr);
    open(player, nullptr);
    open(playerHalf, nullptr);
    login(player, 8001);
    login(playerHalf, 8002);
    ASSERT_TRUE(half.sendRaw(encodeHeader(cmd::LOGIN, 40, 0).substr(0, 6)));
    ASSERT_TRUE(playerHalf.sendRaw(encodeHeader(cmd::PLAYER_FLAG_GET, 0, 0).substr(0, 6)));
    // Bytes sent before this request are read by the time it is answered.
    ASSERT_TRUE(served(player));

    clock->advance(9.5);
    EXPECT_FALSE(half.closedByPeer(100));
    EXPECT_FALSE(playerHalf.closedByPeer(100));
    clock->advance(0.6);
    EXPECT_TRUE(half.closedByPeer(2000)) << "half a frame past its time";
    EXPECT_TRUE(playerHalf.closedByPeer(2000)) << "a login does not excuse half a frame";
    EXPECT_FALSE(silent.closedByPeer(100));
    clock->advance(20.0);
    EXPECT_TRUE(silent.closedByPeer(2000)) << "no login past its time";
    clock->advance(300.0);
    EXPECT_TRUE(served(player)) << "an idle logged-in client stays";
}

TEST_F(GameServerLimits, AtTheBoundsTheOldestWithoutLoginMakesRoom) {
    ConnectionLimits limits;
    limits.maxConnections = 5;
    limits.maxPerAddress = 3;
    start(limits);
    TestClient idle[3], fourth, player, other, good;
    open(idle[0], "127.0.0.2");
    open(idle[1], "127.0.0.2");
    int idle2 = open(idle[2], "127.0.0.2");
    int fourthId = open(fourth, "127.0.0.2");
    EXPECT_TRUE(idle[0].closedByPeer(2000)) << "the address bound closes its oldest idle connection";
    EXPECT_FALSE(idle[1].closedByPeer(50));

    open(player, "127.0.0.1");
    login(player, 8001);
    int otherId = open(other, "127.0.0.3");  // five open: idle[1], idle[2], fourth, player, other
    open(good, "127.0.0.4");
    EXPECT_TRUE(idle[1].closedByPeer(2000)) << "the total bound closes the oldest idle connection";
    login(good, 8002);
    EXPECT_TRUE(served(player));
    EXPECT_TRUE(served(good));

    // Logged-in connections are not closed for a newcomer: when they fill a bound it is refused.
    int ids[] = {idle2, fourthId, otherId};
    idle[2].close();
    fourth.close();
    other.close();
    for (int id : ids) ASSERT_TRUE(server->waitForClosed(id, 2000));
    TestClient logged[3], refused, refusedToo;
    for (int i = 0; i < 3; ++i) {
        open(logged[i], "127.0.0.5");
        login(logged[i], 8003 + i);
    }
    ASSERT_TRUE(refused.connect(server->port(), "127.0.0.5"));
    EXPECT_TRUE(refused.closedByPeer(2000)) << "address full of logins";
    ASSERT_TRUE(refusedToo.connect(server->port(), "127.0.0.6"));
    EXPECT_TRUE(refusedToo.closedByPeer(2000)) << "all full of logins";
    for (TestClient& c : logged) EXPECT_TRUE(served(c));
    EXPECT_TRUE(served(player));
    EXPECT_TRUE(served(good));
}

// Full-sized frames before a login: the server's log of received frames stays bounded in bytes, the
// newest frames kept, and the connection still logs in and is served.
TEST_F(GameServerLimits, TheLogOfFramesBeforeLoginIsBoundedInBytes) {
    start(ConnectionLimits());
    TestClient flood;
    open(flood, nullptr);
    const std::string body(kMaxBodySize, 'x');
    const std::string frame = encodeFrame(cmd::PLAYER_FLAG_GET, 0, body);
    const size_t frames = 1000;
    std::string burst;
    for (size_t i = 0; i < 50; ++i) burst += frame;
    for (size_t i = 0; i < frames / 50; ++i) ASSERT_TRUE(flood.sendRaw(burst));
    login(flood, 8001);
    EXPECT_TRUE(served(flood));
    EXPECT_GE(server->receivedCount(), frames + 2);
    EXPECT_LE(server->receivedBytes(), size_t(4) << 20);
    const std::vector<ReceivedFrame> log = server->received();
    ASSERT_FALSE(log.empty());
    EXPECT_LT(log.size(), frames);
    EXPECT_EQ(log.back().frame.command, cmd::PLAYER_FLAG_GET);
    EXPECT_EQ(log[log.size() - 2].frame.command, cmd::LOGIN);
}
