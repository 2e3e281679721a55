// The game-server connection on a real loopback socket: framing, cutting, bad frames, lost peers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CClientFunctions.h"
#include "CoreFixture.h"
#include "Frame.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "support/PeersFixture.h"
#include "tmCurl.h"

namespace coretest {
namespace {

// One dispatched frame, with the body copied and the engine frame number noted, so tests can tell
// whether two arrived in the same engine frame.
struct Received {
    int command;
    std::string body;
    int result;
    unsigned long long frame;
};

// Collects the frames of the commands it listens to, in the order of dispatch.
class Recorder : public engine::Ref, public EventID {
public:
    // Recorders live on a test's stack, so the registration must end with them or a later frame
    // would be handed to a destroyed object.
    ~Recorder() override { unRegisterAllCmdEvents(); }
    void listen(int command) { registerCmdEvent(command, &Recorder::onFrame); }
    void onFrame(const char* body, int length, int result, void*) {
        got.push_back({current, std::string(body, size_t(length)), result,
                       engine::Director::getInstance()->getFrameCount()});
    }
    int current = 0;
    std::vector<Received> got;
};

class CoreConnectionTest : public pelorin::test::PeersFixture<CoreTest> {
protected:
    // makeGame() runs before startPeers(), so the reference is valid for the whole life of the
    // fixture.
    CoreConnectionTest() : server(makeGame()) {}
    void SetUp() override {
        CoreTest::SetUp();
        startRoot();
        settleHttp();
        box()->setVisible(false);
        ASSERT_NO_FATAL_FAILURE(startPeers());
        ASSERT_TRUE(connect());
    }
    // True only when the server has also seen the new connection. The id known before is passed
    // on, so that the server waits for a later one, and 0 after two seconds means none came. Tests
    // call this again after each lost connection.
    bool connect() {
        int before = connection;
        if (CServerMsg::getInstance()->connect("127.0.0.1", server.port()) != 0)
            return false;
        connection = server.waitForConnection(before, 2000);
        return connection != 0;
    }
    // The result comes last here so that it can be left out; encodeFrame() takes it before the
    // body.
    static std::string frame(int command, const std::string& body, int result = 0) {
        return gameserver::encodeFrame(command, result, body);
    }
    gameserver::GameServer& server;  // the peers' game server
    int connection = 0;
};

TEST_F(CoreConnectionTest, TwoFramesInOneReadAreDispatchedInOneEngineFrameInOrder) {
    Recorder r;
    r.listen(50001);
    r.listen(50002);
    // Joined into one send so that both frames can reach the client in one read.
    server.sendRaw(connection, frame(50001, "a") + frame(50002, "bb", -4));
    ASSERT_TRUE(pumpUntil([&] { return r.got.size() == 2; }));
    EXPECT_EQ(r.got[0].body, "a");
    EXPECT_EQ(r.got[1].body, "bb");
    EXPECT_EQ(r.got[1].result, -4);  // a failure code is dispatched like any other
    EXPECT_EQ(r.got[0].frame, r.got[1].frame);
}

TEST_F(CoreConnectionTest, FrameSplitAcrossReadsArrivesOnceComplete) {
    Recorder r;
    r.listen(50003);
    std::string whole = frame(50003, std::string(300, 'x'));
    std::vector<std::string> chunks;
    // Pieces of 7 bytes cut the header as well as the body. The last piece may be shorter.
    for (size_t at = 0; at < whole.size(); at += 7) chunks.push_back(whole.substr(at, 7));
    server.sendChunks(connection, chunks, 0.001);
    ASSERT_TRUE(pumpUntil([&] { return !r.got.empty(); }));
    // Leaves time for a second, wrong dispatch to show up before the count is checked.
    advance(0.1f);
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].body.size(), 300u);
    EXPECT_EQ(CServerMsg::getInstance()->bufferedBytes(), 0);
}

TEST_F(CoreConnectionTest, LimitsOfCommandAndLength) {
    Recorder r;
    r.listen(10000);
    r.listen(1000000);
    // 10000 and 1000000 are the lowest and the highest command accepted; 9999 and 1000001 are
    // refused in the next test. The second body has exactly the largest size allowed.
    server.sendRaw(connection, frame(10000, "") + frame(1000000, std::string(MsgFrame::kMaxBodySize, 'y')));
    ASSERT_TRUE(pumpUntil([&] { return r.got.size() == 2; }));
    EXPECT_EQ(r.got[1].body.size(), size_t(MsgFrame::kMaxBodySize));
    EXPECT_TRUE(CServerMsg::getInstance()->isConnect());
}

TEST_F(CoreConnectionTest, BadHeadersCloseTheConnectionAndEmptyTheBuffer) {
    struct Case {
        int command;
        int length;
    };
    // Commands just outside the range on both sides and a negative one, then a negative length and
    // one that is too long.
    const Case cases[] = {{9999, 0}, {1000001, 0}, {50004, -1}, {50004, 10229}, {-5, 0}};
    Recorder r;
    r.listen(50004);
    for (const auto& c : cases) {
        ASSERT_TRUE(CServerMsg::getInstance()->isConnect());
        // A good frame, then the bad header and a frame that must not be dispatched.
        server.sendRaw(connection, frame(50004, "ok") + gameserver::encodeHeader(c.command, c.length, 0) +
                                       frame(50004, "after"));
        ASSERT_TRUE(pumpUntil([] { return !CServerMsg::getInstance()->isConnect(); })) << c.command;
        EXPECT_EQ(CServerMsg::getInstance()->bufferedBytes(), 0);
        ASSERT_FALSE(r.got.empty());
        EXPECT_EQ(r.got.back().body, "ok");
        // Every bad header costs the connection, so the next case needs a new one, which must
        // start with an empty buffer.
        ASSERT_TRUE(connect());
        EXPECT_EQ(CServerMsg::getInstance()->bufferedBytes(), 0);
    }
    // Gives a frame sent behind a bad header time to be dispatched by mistake before all bodies
    // are checked.
    advance(0.2f);
    for (const auto& g : r.got) EXPECT_EQ(g.body, "ok");
}

// Bytes fed as reads of every size from one byte to the whole stream give the same frames, whole and
// in order: frames inside a read go straight to the handlers, a frame cut by a read end is completed
// from the next read. A bad header ends the connection and drops what follows it in the same read.
TEST_F(CoreConnectionTest, FedReadsOfAnySizeGiveTheSameWholeFrames) {
    Recorder r;
    r.listen(50005);
    r.listen(50006);
    // An empty body, a negative result, a one-byte body and a long one, so that reads end in many
    // different places within the stream.
    const std::string stream = frame(50005, "") + frame(50006, std::string(40, 'p'), -2) + frame(50005, "q") +
                               frame(50006, std::string(300, 'r'));
    CServerMsg* msg = CServerMsg::getInstance();
    // The last round feeds the whole stream at once. feedBytes() dispatches before it returns, so
    // no pumping is needed between reads.
    for (size_t read = 1; read <= stream.size(); ++read) {
        r.got.clear();
        for (size_t at = 0; at < stream.size(); at += read)
            msg->feedBytes(stream.data() + at, int(std::min(read, stream.size() - at)));
        ASSERT_EQ(r.got.size(), 4u) << "reads of " << read;
        EXPECT_EQ(r.got[0].body, "");
        EXPECT_EQ(r.got[1].body, std::string(40, 'p'));
        EXPECT_EQ(r.got[1].result, -2);
        EXPECT_EQ(r.got[2].body, "q");
        EXPECT_EQ(r.got[3].body, std::string(300, 'r'));
        // A byte left over here would shift the frames of the next read size.
        EXPECT_EQ(msg->bufferedBytes(), 0);
    }
    // A frame begun in one read whose header turns out bad in the next.
    const std::string bad = frame(50005, "ok") + gameserver::encodeHeader(50005, -1, 0) + frame(50005, "x");
    // The last split feeds everything first and then zero bytes, which must change nothing on a
    // connection already closed.
    for (size_t split : {size_t(3), size_t(17), size_t(20), bad.size()}) {
        r.got.clear();
        // The bad header closed the connection in the round before, so each split starts on a
        // fresh one.
        ASSERT_TRUE(connect());
        msg->feedBytes(bad.data(), int(split));
        msg->feedBytes(bad.data() + split, int(bad.size() - split));
        ASSERT_EQ(r.got.size(), 1u) << "split at " << split;
        EXPECT_EQ(r.got[0].body, "ok");
        EXPECT_EQ(msg->bufferedBytes(), 0);
        EXPECT_FALSE(msg->isConnect());
    }
}

TEST_F(CoreConnectionTest, SendsWholeFramesAndEmptyBodies) {
    // Only frames received after this point are searched. Both waits start from the same mark, so
    // asking for the second frame first does not lose the other.
    size_t skip = server.receivedCount();
    base::Int32ID id;
    id.set_id(77);
    EXPECT_EQ(CServerMsg::getInstance()->SendMsg(game_cmd::LOGIN_RE, &id), 0);
    EXPECT_EQ(CClientFunctions::getInstance()->sendMsg(game_cmd::PLAYER_FLAG_GET, nullptr), 0);
    gameserver::ReceivedFrame got;
    ASSERT_TRUE(server.waitForCommand(game_cmd::PLAYER_FLAG_GET, 2000, &got, skip));
    EXPECT_TRUE(got.frame.body.empty());
    ASSERT_TRUE(server.waitForCommand(game_cmd::LOGIN_RE, 2000, &got, skip));
    base::Int32ID back;
    ASSERT_TRUE(back.ParseFromString(got.frame.body));
    EXPECT_EQ(back.id(), 77);

    logic_msg::ChatReceiveMsg huge;
    // The text alone fills the limit, and its field tag and length push the encoded body over it.
    huge.set_msg(std::string(MsgFrame::kMaxBodySize, 'z'));
    EXPECT_EQ(CServerMsg::getInstance()->SendMsg(game_cmd::CHAT_RECEIVE_MSG, &huge),
              1);  // over the frame limit: not sent
}

TEST_F(CoreConnectionTest, PeerCloseMarksTheConnectionLostAndTheNextSendShowsTheBox) {
    server.closeConnection(connection);
    ASSERT_TRUE(pumpUntil([] { return !CServerMsg::getInstance()->isConnect(); }));
    size_t before = server.receivedCount();
    // Any request would do: a send on a lost connection shows the box and puts nothing on the
    // wire.
    CPlayer::getInstance()->GetFriendAdd();
    EXPECT_TRUE(boxShowing());
    EXPECT_EQ(boxText(), CServerMsg::kDisconnectText);
    EXPECT_EQ(box()->getMode(), 2);
    advance(0.1f);
    EXPECT_EQ(server.receivedCount(), before);
}

TEST_F(CoreConnectionTest, ResetByPeerMarksTheConnectionLost) {
    // Unlike an orderly close, a reset makes the read fail, and that path must mark the connection
    // lost too.
    server.resetConnection(connection);
    ASSERT_TRUE(pumpUntil([] { return !CServerMsg::getInstance()->isConnect(); }));
    CServerMsg::getInstance()->SendMsg(game_cmd::PLAYER_FLAG_GET, nullptr);
    EXPECT_TRUE(boxShowing());
}

TEST_F(CoreConnectionTest, FailedConnectLeavesNoSocket) {
    gameserver::GameServer other;
    // Started and stopped only to learn a port on which nobody listens any more, so the connect is
    // refused.
    ASSERT_TRUE(other.start());
    uint16_t port = other.port();
    other.stop();
    EXPECT_EQ(CServerMsg::getInstance()->connect("127.0.0.1", port), 1);
    EXPECT_FALSE(CServerMsg::getInstance()->isConnect());
    CServerMsg::getInstance()->SendMsg(game_cmd::PLAYER_FLAG_GET, nullptr);
    EXPECT_TRUE(boxShowing());
}

// A peer that takes the connection and then either resets it or never reads from it: each failed
// write leaves the connection marked lost.
TEST(CoreSocketWrite, AFailedWriteMarksTheConnectionLost) {
    for (const bool reset : {true, false}) {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(listener, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ASSERT_EQ(::listen(listener, 1), 0);
        // The port was left at 0 for the system to choose, so it is read back into addr for the
        // client to use.
        socklen_t len = sizeof addr;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
        tmCurl socket;
        ASSERT_EQ(socket.Init("127.0.0.1", ntohs(addr.sin_port)), 0);
        const int peer = ::accept(listener, nullptr, nullptr);
        ASSERT_GE(peer, 0);
        if (reset) {
            // Lingering for zero seconds makes close() send a reset instead of an orderly end.
            linger l{1, 0};
            ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            ::close(peer);
        }
        const std::string chunk(64 * 1024, 'x');
        int failed = 0;
        // The first write after a reset may still succeed, and a peer that does not read fails
        // nothing until the socket buffers are full. Up to 400 chunks of 64 KiB, 25 MiB in all,
        // are therefore tried, stopping at the first failure.
        for (int i = 0; i < 400 && !failed; ++i)
            failed = socket.SendBuf(chunk.data(), unsigned(chunk.size()));
        EXPECT_EQ(failed, 1) << (reset ? "reset" : "not reading");
        EXPECT_FALSE(socket.getCennect()) << (reset ? "reset" : "not reading");
        // In the reset round the peer is already closed; closing it twice could hit a descriptor
        // reused in the meantime.
        if (!reset)
            ::close(peer);
        ::close(listener);
    }
}

}  // namespace
}  // namespace coretest
