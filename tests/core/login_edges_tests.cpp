// Core behaviours on a loopback game server and web service: a fresh receive buffer per connection, the
// login's connect attempts, busy overlay and refused flags, the agreement refusal, the read mark, the
// SMS-pay callback, the accepted server addresses, the emote frames and the avatar picker's layer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "AgentMsg.pb.h"
#include "CClientFunctions.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "ImagePicker.h"
#include "PeersFixture.h"
#include "Token.h"
#include "engine/core/Actions.h"
#include "engine/ui/SpriteFrameCache.h"
#include "loginLayer.h"
#include "tmCurl.h"

namespace coretest {
namespace {

class Recorder : public engine::Ref, public EventID {
public:
    ~Recorder() override { unRegisterAllCmdEvents(); }
    void listen(int command) { registerCmdEvent(command, &Recorder::onFrame); }
    void onFrame(const char* body, int length, int, void*) { bodies.emplace_back(body, size_t(length)); }
    std::vector<std::string> bodies;
};

class CoreLeftoverTest : public PeersTest {
protected:
    void SetUp() override {
        PeersTest::SetUp();
        enterLogin();
        box()->setVisible(false);
    }
    // A port on loopback where nobody listens.
    static int closedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }
    size_t sent(int command) const {
        size_t n = 0;
        for (const auto& r : game->received()) n += r.frame.command == command;
        return n;
    }
};

TEST_F(CoreLeftoverTest, ANewConnectionStartsWithAnEmptyReceiveBuffer) {
    Recorder r;
    r.listen(50007);
    auto* msg = CServerMsg::getInstance();
    ASSERT_EQ(msg->connect("127.0.0.1", game->port()), 0);
    int connection = game->waitForConnection(0, 2000);
    ASSERT_NE(connection, 0);
    // Half a frame stays buffered, waiting for the rest.
    const std::string whole = gameserver::encodeFrame(50007, 0, std::string(40, 'a'));
    game->sendRaw(connection, whole.substr(0, 20));
    ASSERT_TRUE(pumpUntil([&] { return msg->bufferedBytes() == 20; }));
    ASSERT_EQ(msg->connect("127.0.0.1", game->port()), 0);
    EXPECT_EQ(msg->bufferedBytes(), 0);
    connection = game->waitForConnection(connection, 2000);
    ASSERT_NE(connection, 0);
    game->sendRaw(connection, gameserver::encodeFrame(50007, 0, "fresh"));
    ASSERT_TRUE(pumpUntil([&] { return !r.bodies.empty(); }));
    advance(0.1f);
    EXPECT_EQ(r.bodies, (std::vector<std::string>{"fresh"}));
}

TEST_F(CoreLeftoverTest, OnlyAPlainHostAndPortReachTheSocket) {
    struct Case {
        const char* host;
        int port;
        bool accepted;
    } cases[] = {{"127.0.0.1", 80, true},
                 {"game-1.example.com", 5000, true},
                 {"file:///etc/passwd", 80, false},
                 {"http://127.0.0.1", 80, false},
                 {"user@127.0.0.1", 80, false},
                 {"127.0.0.1/x", 80, false},
                 {"127.0.0.1:80", 80, false},
                 {"", 80, false},
                 {"-oProxy", 80, false},
                 {"127.0.0.1", 0, false},
                 {"127.0.0.1", 65536, false},
                 {"127.0.0.1", -1, false},
                 {"::1", 80, true},
                 {"[::1]", 80, true},
                 {"2001:db8::8a2e:370:7334", 5000, true},
                 {"[::1]:80", 80, false},
                 {"http://[::1]", 80, false},
                 {"::1/x", 80, false},
                 {":::1", 80, false}};
    for (const Case& c : cases) EXPECT_EQ(tmCurl::plainAddress(c.host, c.port), c.accepted) << c.host;
    EXPECT_FALSE(tmCurl::plainAddress(nullptr, 80));
    // A file address from the web answer never counts as connected.
    EXPECT_EQ(CServerMsg::getInstance()->connect("file:///etc/passwd", 80), 1);
    EXPECT_FALSE(CServerMsg::getInstance()->isConnect());
    EXPECT_EQ(CServerMsg::getInstance()->connect("127.0.0.1", game->port()), 0);
    // An IPv6 literal reaches a listener on the IPv6 loopback, when the machine has one.
    const int fd = ::socket(AF_INET6, SOCK_STREAM, 0);
    sockaddr_in6 a{};
    a.sin6_family = AF_INET6;
    a.sin6_addr = in6addr_loopback;
    socklen_t len = sizeof a;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 1) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0) {
        EXPECT_EQ(CServerMsg::getInstance()->connect("::1", ntohs(a.sin6_port)), 0);
        EXPECT_TRUE(CServerMsg::getInstance()->isConnect());
        CServerMsg::getInstance()->disConnect();
    }
    if (fd >= 0)
        ::close(fd);
}

TEST_F(CoreLeftoverTest, LoginTriesFiveTimesThenSaysSo) {
    loginLayer* screen = login();
    ASSERT_NE(screen, nullptr);
    screen->send_Login(7, "t", "127.0.0.1", closedPort(), 1);
    EXPECT_EQ(log().count("game server connect attempt"), 5u);
    EXPECT_TRUE(log().contains("connect attempt 5 failed"));
    EXPECT_EQ(boxText(), "连接服务器失败");
    EXPECT_FALSE(CoreUi::isBusy());
}

TEST_F(CoreLeftoverTest, BusyOverlayOfALoginWithoutAnswerGoesAfterTenSeconds) {
    // The socket is taken by the kernel but nobody ever answers.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    login()->send_Login(7, "t", "127.0.0.1", ntohs(addr.sin_port), 1);
    EXPECT_TRUE(CoreUi::isBusy());
    advance(9.8f);
    EXPECT_TRUE(CoreUi::isBusy());
    advance(0.4f);
    EXPECT_FALSE(CoreUi::isBusy());
    CServerMsg::getInstance()->disConnect();
    ::close(fd);
}

TEST_F(CoreLeftoverTest, RefusedFlagsLetThePlayerLogInAgain) {
    constexpr int kAccount = 7101;
    ASSERT_TRUE(game->addPlayer(kAccount, "again", 1000));
    const std::string token =
        gameserver::loginToken(gameserver::kDefaultTokenSecret, std::to_string(kAccount));
    loginLayer* screen = login();
    screen->send_Login(kAccount, token.c_str(), "127.0.0.1", game->port(), 1);
    ASSERT_TRUE(game->waitForCommand(game_cmd::LOGIN, 2000));
    // The login answer counts as done; the flags answer is refused.
    agent_msg::LoginResp answer;
    answer.set_result(0);
    answer.mutable_player()->set_account_id(kAccount);
    feed(game_cmd::LOGIN_RESP, &answer);
    EXPECT_TRUE(screen->gameLoginDone());
    feed(game_cmd::PLAYER_FLAG_GET_RESP, nullptr, 3);
    EXPECT_FALSE(screen->gameLoginDone());
    // The next try on the same screen goes out again.
    CServerMsg::getInstance()->disConnect();
    const size_t before = sent(game_cmd::LOGIN);
    screen->send_Login(kAccount, token.c_str(), "127.0.0.1", game->port(), 1);
    ASSERT_TRUE(pumpUntil([&] { return sent(game_cmd::LOGIN) > before; }));
    ASSERT_TRUE(waitLobby());
}

TEST_F(CoreLeftoverTest, RefusingTheAgreementLogsOutAndGoesBackToLogin) {
    CoreTest::login(321);
    ASSERT_EQ(CServerMsg::getInstance()->connect("127.0.0.1", game->port()), 0);
    const size_t skip = game->receivedCount();
    engine::Scene* before = scene();
    CoreUi::showTip("协议", 7);
    ASSERT_TRUE(box()->isVisible());
    ASSERT_TRUE(tap(box()->button(3)));
    gameserver::ReceivedFrame got;
    ASSERT_TRUE(game->waitForCommand(game_cmd::LOGIN_RE, 2000, &got, skip));
    base::Int32ID id;
    ASSERT_TRUE(id.ParseFromString(got.frame.body));
    EXPECT_EQ(id.id(), 321);
    EXPECT_FALSE(engine::Settings::getInstance()->getBoolForKey("isagree", true));
    EXPECT_FALSE(CPlayer::getInstance()->getLoginStat());
    step();
    EXPECT_NE(scene(), before);
}

TEST_F(CoreLeftoverTest, ReadMarkCarriesOwnAccountThenTheSender) {
    CoreTest::login(321);
    ASSERT_EQ(CServerMsg::getInstance()->connect("127.0.0.1", game->port()), 0);
    const size_t skip = game->receivedCount();
    CPlayer::getInstance()->ChangeMsgNumByAid(555);
    gameserver::ReceivedFrame got;
    ASSERT_TRUE(game->waitForCommand(game_cmd::NOTIFY_INFO_READ, 2000, &got, skip));
    base::Int32IDValue read;
    ASSERT_TRUE(read.ParseFromString(got.frame.body));
    EXPECT_EQ(read.id(), 321);
    EXPECT_EQ(read.value(), 555);
}

TEST_F(CoreLeftoverTest, SmsPayCallbackReportsTheOrderId) {
    CPlayer::getInstance()->ytPaysuccess("ord-778", "card_week", "3");
    EXPECT_EQ(boxText(), "充值提交成功，请等待服务器验证。理性充值，适度消费");
    settleHttp();
    std::string query;
    for (const auto& r : web->requests())
        if (r.path == "/smsnotice")
            query = r.query;
    ASSERT_FALSE(query.empty());
    EXPECT_NE(query.find("&orderid=ord-778&product=card_week&"), std::string::npos) << query;
}

TEST_F(CoreLeftoverTest, EmoteCountIsTheTablesEvenWithoutFrames) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    auto* animation = engine::FrameAnimation::create({}, 0.f);
    EXPECT_EQ(CPlayer::getInstance()->GetActionById(animation, 2), 5);
    EXPECT_EQ(CPlayer::getInstance()->GetActionById(animation, 12), 12);
    EXPECT_TRUE(animation->getFrames().empty());
    EXPECT_EQ(CPlayer::getInstance()->GetActionById(animation, 10), 0);
}

TEST_F(CoreLeftoverTest, PickerOpenedAgainReleasesTheWaitingLayer) {
    ImagePicker* picker = ImagePicker::getInstance();
    picker->callImagePickerWithPhotoAndCamera([](std::string) {});
    engine::Node* first = picker->sheet();
    ASSERT_NE(first, nullptr);
    first->retain();
    const unsigned held = first->getReferenceCount();
    picker->callImagePickerWithPhotoAndCamera([](std::string) {});
    EXPECT_NE(picker->sheet(), first);
    EXPECT_EQ(first->getReferenceCount(), held - 1);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    advance(0.2f);
    ASSERT_NE(picker->sheet(), nullptr);
    EXPECT_EQ(picker->sheet()->getParent(), scene());
    touchAt(engine::Vec2(480, 500));  // above the sheet: closes
    advance(0.3f);
    EXPECT_EQ(picker->sheet(), nullptr);
}

}  // namespace
}  // namespace coretest
