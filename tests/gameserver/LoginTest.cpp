// The login road, the frame limits and the scripting interface, against a plain client.
#include <gtest/gtest.h>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "Commands.h"
#include "GameServer.h"
#include "TestClient.h"

using namespace gameserver;
using gameserver::test::loginRequest;
using gameserver::test::TestClient;

namespace {

// Runs a GameServer inside the test process and talks to it over a socket as a client would. SetUp
// starts the server and leaves one connection open that has not logged in, so each test begins
// before the login step. Requests go out with send, and answers are read back in the order they
// arrive, which several tests use to prove that an earlier request got no answer. The manual clock
// is shared with the server, so timed output moves only when a test advances it.
class GameServerLogin : public ::testing::Test {
protected:
    // The port is known only once the server has started, hence the order here. A failed ASSERT in
    // SetUp also keeps the test body from running against a missing server.
    void SetUp() override {
        ServerOptions o;
        o.clock = clock;
        o.takenNames = {"Taken"};
        o.startMoney = 12345;
        o.log = [](const std::string&) {};
        server = std::make_unique<GameServer>(o);
        ASSERT_TRUE(server->start());
        ASSERT_TRUE(client.connect(server->port()));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<GameServer> server;
    TestClient client;
};

}  // namespace

// An account without a player logs in with code 0 but result 1. The same connection then creates
// the player, and a repeated login gives result 0 along with the player's data.
TEST_F(GameServerLogin, NewAccountCreatesItsPlayerAndLogsIn) {
    agent_msg::LoginResp resp;
    int code = -1;
    ASSERT_TRUE(client.send(cmd::LOGIN, loginRequest(5001)));
    ASSERT_TRUE(client.expect(cmd::LOGIN_RESP, resp, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(resp.result(), 1);

    // The accepted name has to stay last, because it creates the player for the account. The rows
    // before it show that a refusal leaves the connection and the account free to try again. The
    // long name has 22 characters.
    struct NameCase {
        std::string name;
        int code;
    } names[] = {
        {"Taken", 6},                             // configured as taken
        {std::string("\xe7\x8e\xa9\xe5", 4), 6},  // a UTF-8 character cut in two
        {"", 6},
        {"ThisNameIsLongerThan20", 6},
        {"P5001", 0},
    };
    for (const NameCase& c : names) {
        agent_msg::CreatePlayer create;
        create.set_account("5001");
        create.set_name(c.name);
        create.set_job(1);
        create.set_sex(1);
        create.set_partner_id(11);
        ASSERT_TRUE(client.send(cmd::CREATE_PLAYER, create));
        agent_msg::CreatePlayer answer;
        ASSERT_TRUE(client.expect(cmd::CREATE_PLAYER_RESP, answer, &code)) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }

    // The second login differs from the first only in that the player now exists: result goes from
    // 1 to 0, and the purse holds the startMoney set in SetUp.
    ASSERT_TRUE(client.send(cmd::LOGIN, loginRequest(5001)));
    ASSERT_TRUE(client.expect(cmd::LOGIN_RESP, resp, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(resp.result(), 0);
    EXPECT_EQ(resp.player().account_id(), 5001);
    EXPECT_EQ(resp.player().name(), "P5001");
    EXPECT_EQ(resp.player().money(), 12345);

    // Sent without a body: the server takes the account from the login on this connection.
    ASSERT_TRUE(client.send(cmd::PLAYER_FLAG_GET));
    base::PlayerFlag flag;
    ASSERT_TRUE(client.expect(cmd::PLAYER_FLAG_GET_RESP, flag, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(flag.account_id(), 5001);

    // A second player may not take a name in use.
    TestClient other;
    ASSERT_TRUE(other.connect(server->port()));
    // Logging in as 5002 first matters: without a login for the account the answer would be 3, as
    // below, and the name would not be what is tested.
    ASSERT_TRUE(other.send(cmd::LOGIN, loginRequest(5002)));
    ASSERT_TRUE(other.expect(cmd::LOGIN_RESP, resp, &code));
    agent_msg::CreatePlayer same;
    same.set_account("5002");
    same.set_name("P5001");
    ASSERT_TRUE(other.send(cmd::CREATE_PLAYER, same));
    agent_msg::CreatePlayer answer;
    ASSERT_TRUE(other.expect(cmd::CREATE_PLAYER_RESP, answer, &code));
    EXPECT_EQ(code, 6);
    // Nor create a player for an account it has not logged in as.
    same.set_account("5003");
    // An unused name, so the refusal can only come from the account.
    same.set_name("Fresh");
    ASSERT_TRUE(other.send(cmd::CREATE_PLAYER, same));
    ASSERT_TRUE(other.expect(cmd::CREATE_PLAYER_RESP, answer, &code));
    EXPECT_EQ(code, 3);
}

// Each row takes a valid request and spoils one field, so the code belongs to that field: 10000
// for a sign that does not match the account and secret, 3 for the other fields.
TEST_F(GameServerLogin, RefusesLoginsThatDoNotCheckOut) {
    struct Case {
        const char* what;
        // A plain function pointer is enough since the lambdas capture nothing; a capturing lambda
        // would not convert to it.
        void (*spoil)(agent_msg::Login&);
        int code;
    } cases[] = {
        {"sign of another account",
         [](agent_msg::Login& l) { l.set_sign(loginToken(kDefaultTokenSecret, "7")); }, 10000},
        {"sign made with another secret", [](agent_msg::Login& l) { l.set_sign(loginToken("x", "5001")); },
         10000},
        {"partner", [](agent_msg::Login& l) { l.set_partner_id(12); }, 3},
        {"timestamp", [](agent_msg::Login& l) { l.set_timestamp(5); }, 3},
        {"version", [](agent_msg::Login& l) { l.set_version("2"); }, 3},
        {"account not a number", [](agent_msg::Login& l) { l.set_account("50x1"); }, 3},
        {"account with a leading zero", [](agent_msg::Login& l) { l.set_account("05001"); }, 3},
    };
    for (const Case& c : cases) {
        agent_msg::Login l = loginRequest(5001);
        c.spoil(l);
        ASSERT_TRUE(client.send(cmd::LOGIN, l));
        agent_msg::LoginResp resp;
        // Starts at 0, which no row expects, so a code that was never filled in cannot pass.
        int code = 0;
        ASSERT_TRUE(client.expect(cmd::LOGIN_RESP, resp, &code)) << c.what;
        EXPECT_EQ(code, c.code) << c.what;
    }
    // Nothing was logged in: player commands get no answer, a later good login works.
    ASSERT_TRUE(client.send(cmd::PLAYER_FLAG_GET));
    ASSERT_TRUE(server->addPlayer(5001, "Known", 10));
    ASSERT_TRUE(client.send(cmd::LOGIN, loginRequest(5001)));
    Frame f;
    // The first frame to arrive must be the login answer. Had the flag request sent before it been
    // answered, that answer would come first and fail the check.
    ASSERT_TRUE(client.next(f));
    EXPECT_EQ(f.command, cmd::LOGIN_RESP);
}

TEST_F(GameServerLogin, LogoutAndTakeOverByANewerLogin) {
    ASSERT_TRUE(server->addPlayer(5001, "Known", 10));
    ASSERT_TRUE(client.send(cmd::LOGIN, loginRequest(5001)));
    agent_msg::LoginResp resp;
    ASSERT_TRUE(client.expect(cmd::LOGIN_RESP, resp));
    ASSERT_EQ(resp.result(), 0);

    TestClient second;
    ASSERT_TRUE(second.connect(server->port()));
    ASSERT_TRUE(second.send(cmd::LOGIN, loginRequest(5001)));
    ASSERT_TRUE(second.expect(cmd::LOGIN_RESP, resp));
    // One account has one live connection: the newer login wins and the older connection is closed
    // by the server.
    EXPECT_TRUE(client.closedByPeer(2000));

    base::Int32ID logout;
    logout.set_id(5001);
    // Three requests go out before anything is read. The first frame back belongs to the last of
    // them, so neither the logout nor the flag request was answered, and a connection that has
    // logged out can log in again.
    ASSERT_TRUE(second.send(cmd::LOGIN_RE, logout));
    ASSERT_TRUE(second.send(cmd::PLAYER_FLAG_GET));
    ASSERT_TRUE(second.send(cmd::LOGIN, loginRequest(5001)));
    Frame f;
    ASSERT_TRUE(second.next(f));
    EXPECT_EQ(f.command, cmd::LOGIN_RESP) << "the flag request after logging out was answered";
}

TEST_F(GameServerLogin, FrameLimitsInbound) {
    ASSERT_TRUE(server->addPlayer(5001, "Known", 10));
    // A full-size frame of an unknown command is taken and dropped; the connection stays.
    ASSERT_TRUE(client.sendRaw(encodeFrame(10000, 0, std::string(kMaxBodySize, 'x'))));
    // Two frames in one write are both answered, in order; a split frame once its last byte is in.
    std::string login = encodeFrame(cmd::LOGIN, 0, [] {
        std::string b;
        serializeBody(loginRequest(5001), b);
        return b;
    }());
    // A stream keeps no frame borders, so the server has to cut the two requests apart by their
    // headers.
    ASSERT_TRUE(client.sendRaw(login + encodeFrame(cmd::PLAYER_FLAG_GET, 0, "")));
    Frame f;
    ASSERT_TRUE(client.next(f));
    EXPECT_EQ(f.command, cmd::LOGIN_RESP);
    ASSERT_TRUE(client.next(f));
    EXPECT_EQ(f.command, cmd::PLAYER_FLAG_GET_RESP);
    std::string flagGet = encodeFrame(cmd::PLAYER_FLAG_GET, 0, "");
    // Five bytes end inside the 12-byte header, so the server cannot even know the length yet and
    // has to keep the piece until the rest comes.
    ASSERT_TRUE(client.sendRaw(flagGet.substr(0, 5)));
    EXPECT_FALSE(client.next(f, 200));
    ASSERT_TRUE(client.sendRaw(flagGet.substr(5)));
    ASSERT_TRUE(client.next(f));
    EXPECT_EQ(f.command, cmd::PLAYER_FLAG_GET_RESP);

    struct Bad {
        int32_t command;
        int32_t length;
    } bad[] = {{9999, 0}, {1000001, 0}, {cmd::LOGIN, 10229}, {cmd::LOGIN, -1}};
    // Each header needs a connection of its own because the server closes it. No body is ever
    // sent, so the header alone decides. Command 10000 was accepted above although unknown, while
    // 9999 just below it ends the connection; lengths are refused when too large or negative.
    for (const Bad& b : bad) {
        TestClient c;
        ASSERT_TRUE(c.connect(server->port()));
        ASSERT_TRUE(c.sendRaw(encodeHeader(b.command, b.length, 0)));
        EXPECT_TRUE(c.closedByPeer(2000)) << b.command << " " << b.length;
    }
}

TEST_F(GameServerLogin, ScriptedAnswersPushesRawBytesAndClosing) {
    // Passing 0 finds the connection opened in SetUp. Further down the id found here is passed
    // instead, to wait for a newer one.
    int conn = server->waitForConnection(0, 2000);
    ASSERT_NE(conn, 0);
    // Answer LOGIN with two frames of our choosing, once; then the normal answer again.
    agent_msg::LoginResp scripted;
    scripted.set_result(1);
    server->onCommand(
        cmd::LOGIN,
        {ScriptAction::reply(cmd::LOGIN_RESP, -7, scripted), ScriptAction::reply(111999, 0, "abc")}, 1);
    // The closing 1 limits the script to one LOGIN, so this request gets both scripted frames and
    // the next one the normal answer, result 1, as 5001 has no player here.
    ASSERT_TRUE(client.send(cmd::LOGIN, loginRequest(5001)));
    Frame f;
    ASSERT_TRUE(client.next(f));
    EXPECT_EQ(f.command, cmd::LOGIN_RESP);
    EXPECT_EQ(f.result, -7);
    ASSERT_TRUE(client.next(f));
    EXPECT_EQ(f.command, 111999);
    EXPECT_EQ(f.body, "abc");
    ASSERT_TRUE(client.send(cmd::LOGIN, loginRequest(5001)));
    agent_msg::LoginResp normal;
    int code = -1;
    ASSERT_TRUE(client.expect(cmd::LOGIN_RESP, normal, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(normal.result(), 1);
    ReceivedFrame got;
    // The logins were answered long before this call, so it also finds commands already received.
    EXPECT_TRUE(server->waitForCommand(cmd::LOGIN, 1000, &got));
    EXPECT_EQ(got.connection, conn);

    // A frame pushed unasked; then a frame in chunks released by the clock.
    base::Int32ID id;
    id.set_id(42);
    server->push(conn, 111007, 3, id);
    ASSERT_TRUE(client.next(f));
    EXPECT_EQ(f.command, 111007);
    EXPECT_EQ(f.result, 3);
    std::string frame = encodeFrame(111025, 0, "zz");
    // The first 7 bytes leave at once; the rest waits for the manual clock. Real waiting does not
    // release it, which the empty read below shows before advance(1.0) does.
    server->sendChunks(conn, {frame.substr(0, 7), frame.substr(7)}, 1.0);
    EXPECT_EQ(client.readBytes(7, 1000), frame.substr(0, 7));
    EXPECT_EQ(client.readBytes(1, 200), "");
    clock->advance(1.0);
    EXPECT_EQ(client.readBytes(frame.size() - 7, 1000), frame.substr(7));

    // Raw bytes: a bad header goes out as it is.
    server->sendRaw(conn, encodeHeader(5, 99999, 0));
    // Read as bare bytes because the 99999 body bytes the header announces never follow.
    EXPECT_EQ(client.readBytes(12, 1000), encodeHeader(5, 99999, 0));

    // Close on a command; reset on demand.
    server->onCommand(cmd::PLAYER_FLAG_GET,
                      {ScriptAction::reply(cmd::PLAYER_FLAG_GET_RESP, 0), ScriptAction::close()});
    // The scripted actions run in order: the reply has to reach the client before the connection
    // closes.
    ASSERT_TRUE(client.send(cmd::PLAYER_FLAG_GET));
    ASSERT_TRUE(client.next(f));
    EXPECT_EQ(f.command, cmd::PLAYER_FLAG_GET_RESP);
    EXPECT_TRUE(client.closedByPeer(2000));

    TestClient third;
    ASSERT_TRUE(third.connect(server->port()));
    int conn3 = server->waitForConnection(conn, 2000);
    ASSERT_NE(conn3, 0);
    server->resetConnection(conn3);
    bool reset = false;
    // The flag tells a reset apart from an orderly close, which closedByPeer accepts as well.
    EXPECT_TRUE(third.closedByPeer(2000, &reset));
    EXPECT_TRUE(reset);
}
