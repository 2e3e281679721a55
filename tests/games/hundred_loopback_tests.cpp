// The hundred-player table end to end: a guest logs in, opens the table from the lobby and plays against
// the stand-in game server on its manual clock, with bots and a second player on a plain connection.
#include <gtest/gtest.h>
#include <httplib.h>
#include <climits>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "Commands.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "LobbyTags.h"
#include "LogicMsg.pb.h"
#include "Token.h"
#include "WarLayer.h"
#include "WebService.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "gameserver/TestClient.h"
#include "roomLayer.h"
#include "warChatLayer.h"

namespace {

constexpr int kOther = 8101;
constexpr const char* kRoundKey = "round-key-of-this-test";
constexpr int WAR_ENTER = 111851, WAR_ENTER_RESP = 111852, WAR_ODD = 111853, WAR_BAG_NOTIFY = 111894,
              WAR_BAG_GET = 111895, WAR_BAG_GET_RESP = 111896, WAR_STATE_NOTIFY = 111866;

class HundredLoopback : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        gameserver::ServerOptions gs;
        gs.startMoney = 50000000;
        gs.clock = clock;
        gs.hundred.bots = 4;
        gs.log = [](const std::string&) {};
        game = std::make_unique<gameserver::GameServer>(gs);
        ASSERT_TRUE(game->start());
        ASSERT_TRUE(game->addPlayer(kOther, "他", 20000000));
        webservice::WebServiceOptions ws;
        ws.gamePort = game->port();
        ws.internalKey = kRoundKey;
        web = std::make_unique<webservice::WebService>(ws);
        ASSERT_TRUE(web->start(0));
        game->reportHundredRounds(static_cast<uint16_t>(web->port()), kRoundKey);
        auto* settings = engine::Settings::getInstance();
        settings->setStringForKey("cfg.webhost", "http://127.0.0.1:" + std::to_string(web->port()));
        settings->setStringForKey("cfg.routehost", "127.0.0.1:1");
        settings->setBoolForKey("AgreeXieyi", true);
        settings->setBoolForKey("isagree", true);
    }
    void TearDown() override {
        CServerMsg::getInstance()->disConnect();
        engine::HttpClient::getInstance()->waitForWorkers();
        other.close();
        if (web)
            web->stop();
        if (game)
            game->stop();
        CoreTest::TearDown();
    }
    // Logs in as a guest and opens the table from the lobby.
    WarLayer* openTable() {
        engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
        step();
        EXPECT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10));
        HttpCusClient::getInstance()->sendQuickLogin();
        EXPECT_TRUE(pumpUntil([] { return CoreUi::lobby() != nullptr; }, 15)) << dump();
        auto* lobby = dynamic_cast<roomLayer*>(CoreUi::lobby());
        if (!lobby)
            return nullptr;
        advance(1.0f);
        lobby->removeChildByTag(TAG_ACTIVITIES);
        EXPECT_TRUE(tap("root/Panel_1/Button_war"));
        auto* war = lobby->getChildByTagAs<WarLayer>(TAG_HUNDRED_TABLE);
        EXPECT_NE(war, nullptr);
        if (war) {
            EXPECT_TRUE(pumpUntil([&] { return war->phase() > 0; }, 10));
        }
        return war;
    }
    // Server time moves half a second a frame until cond holds.
    bool serverUntil(const std::function<bool()>& cond, int maxSeconds = 120) {
        for (int i = 0; i < maxSeconds * 2; ++i) {
            if (pumpUntil(cond, 0.05))
                return true;
            clock->advance(0.5);
        }
        return false;
    }
    void otherEnters() {
        ASSERT_TRUE(other.connect(game->port()));
        ASSERT_TRUE(other.send(gameserver::cmd::LOGIN, gameserver::test::loginRequest(kOther)));
        gameserver::Frame f;
        ASSERT_TRUE(other.expect(gameserver::cmd::LOGIN_RESP, f));
        base::Int32IDValue v;
        v.set_id(kOther);
        v.set_value(0);
        ASSERT_TRUE(other.send(WAR_ENTER, v));
        ASSERT_TRUE(other.expect(WAR_ENTER_RESP, f));
    }
    static int64_t ownMoney() { return CPlayer::getInstance()->Get_PlayerInfo()->money(); }
    static int ownId() { return CPlayer::getInstance()->Get_PlayerInfo()->account_id(); }
    int64_t serverMoney() { return game->player(ownId())->money; }

    std::shared_ptr<gameserver::ManualClock> clock = std::make_shared<gameserver::ManualClock>();
    std::unique_ptr<gameserver::GameServer> game;
    std::unique_ptr<webservice::WebService> web;
    gameserver::test::TestClient other;
};

TEST_F(HundredLoopback, ADoorBetIsSettledAsTheServerSays) {
    WarLayer* war = openTable();
    ASSERT_NE(war, nullptr);
    ASSERT_TRUE(serverUntil([&] { return war->phase() == 4; }));
    const int64_t before = ownMoney();
    ASSERT_TRUE(tap(war->door(2).bet));
    ASSERT_TRUE(pumpUntil([&] { return war->door(2).mine->getString() == "1.0万"; }, 5)) << dump();
    EXPECT_EQ(serverMoney(), before - 10000);
    ASSERT_TRUE(serverUntil([&] { return war->resultsSeen() == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return ownMoney() == serverMoney(); }, 5));
    const bool won = war->lastResult().men_list().list(1).win() == 1;
    EXPECT_EQ(war->lastOwnWin().zong(), won ? 10000 : -10000);
    EXPECT_EQ(ownMoney(), before + (won ? 10000 : -10000));
    EXPECT_EQ(war->ownCoinText(), war_rules::coarse(serverMoney()));
    // The round reached today's bets board of the web service.
    ASSERT_TRUE(pumpUntil([&] { return web->account(ownId())->warScores[0] != 0; }, 5));
    EXPECT_EQ(web->account(ownId())->warScores[0], war->lastOwnWin().zong());
}

TEST_F(HundredLoopback, RoundReportsNeedTheKeysSignature) {
    webservice::NewAccount fresh;
    fresh.name = "board";
    const int gid = web->addAccount(fresh);
    ASSERT_GT(gid, 0);
    const std::string body =
        "{\"rows\":[{\"gid\":" + std::to_string(gid) + ",\"bet\":5,\"banker\":7,\"bag\":9}]}";
    httplib::Client client("127.0.0.1", web->port());
    struct Case {
        std::string sig;
        int status;
    };
    const Case cases[] = {{"", 403},
                          {gameserver::loginToken("another-key", body), 403},
                          {gameserver::loginToken(kRoundKey, body), 200}};
    for (const Case& c : cases) {
        auto res = client.Post("/internal/warround?sig=" + c.sig, body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.sig;
    }
    const auto scores = web->account(gid)->warScores;
    EXPECT_EQ(scores[0], 5);
    EXPECT_EQ(scores[1], 7);
    EXPECT_EQ(scores[4], 9);
    // A board stops at the 64-bit end instead of wrapping round.
    const std::string huge = "{\"rows\":[{\"gid\":" + std::to_string(gid) +
                             ",\"bet\":9223372036854775800,\"banker\":-9223372036854775800}]}";
    for (int i = 0; i < 2; ++i) {
        auto res = client.Post("/internal/warround?sig=" + gameserver::loginToken(kRoundKey, huge), huge,
                               "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    EXPECT_EQ(web->account(gid)->warScores[0], INT64_MAX);
    EXPECT_EQ(web->account(gid)->warScores[1], INT64_MIN);
    // A GET with the right signature changes nothing.
    auto get = client.Get("/internal/warround?sig=" + gameserver::loginToken(kRoundKey, ""));
    ASSERT_TRUE(get);
    EXPECT_EQ(get->status, 403);
}

TEST_F(HundredLoopback, ARedPacketSentFromTheTableIsGrabbedByAnotherPlayer) {
    WarLayer* war = openTable();
    ASSERT_NE(war, nullptr);
    otherEnters();
    const int64_t before = ownMoney();
    ASSERT_TRUE(tap(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_btn/Button_24")));
    ASSERT_TRUE(tap(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_bonus/Image_2/Button_3")));
    ASSERT_TRUE(tap(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_bonus/Image_2/Button_5")));
    ASSERT_TRUE(pumpUntil([&] { return war->bagId() > 0; }, 5));
    EXPECT_EQ(serverMoney(), before - 8000000);
    logic_msg::WarBag bag;
    ASSERT_TRUE(other.expect(WAR_BAG_NOTIFY, bag));
    EXPECT_EQ(bag.id(), war->bagId());
    base::Int32IDValue grab;
    grab.set_id(kOther);
    grab.set_value(bag.id());
    const int64_t otherBefore = game->player(kOther)->money;
    ASSERT_TRUE(other.send(WAR_BAG_GET, grab));
    base::Int64IDValue got;
    int code = -1;
    ASSERT_TRUE(other.expect(WAR_BAG_GET_RESP, got, &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(got.id(), 8000000 / 5);
    EXPECT_EQ(game->player(kOther)->money, otherBefore + got.id());
    // The sender grabs his own packet as it flies.
    ASSERT_TRUE(tap(war->flyingBag(bag.id())));
    ASSERT_TRUE(pumpUntil([&] { return war->getChildByTag(WarLayer::kCoinRewardTag) != nullptr; }, 5));
    EXPECT_EQ(ownMoney(), before - 8000000 + 8000000 / 5);
    EXPECT_EQ(ownMoney(), serverMoney());
}

TEST_F(HundredLoopback, AQueueToBecomeBankerAndARoundAsBanker) {
    WarLayer* war = openTable();
    ASSERT_NE(war, nullptr);
    otherEnters();
    ASSERT_TRUE(tap(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_top/Button_12")));
    ASSERT_TRUE(pumpUntil(
        [&] { return ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_queue")->isVisible(); }, 5));
    ASSERT_TRUE(tap(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_queue/Button_43")));
    auto* queue = ScreenBase::widgetIn<engine::ListView>(war->layoutRoot(), "Panel_1/Panel_queue/ListView_1");
    ASSERT_TRUE(pumpUntil([&] { return queue->getItemCount() == 1; }, 5));
    ASSERT_TRUE(serverUntil([&] { return war->isBanker(); }));
    const int results = war->resultsSeen();
    ASSERT_TRUE(serverUntil([&] { return war->phase() == 4; }));
    EXPECT_TRUE(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_bottom/Panel_zhuang")->isVisible());
    EXPECT_FALSE(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_bottom/Panel_xian")->isVisible());
    logic_msg::WarOdd odd;
    odd.set_men_id(3);
    odd.set_account_id(kOther);
    odd.set_money(100000);
    ASSERT_TRUE(other.send(WAR_ODD, odd));
    const int64_t before = ownMoney();
    ASSERT_TRUE(serverUntil([&] { return war->resultsSeen() > results; }));
    ASSERT_TRUE(pumpUntil([&] { return ownMoney() == serverMoney(); }, 5));
    EXPECT_EQ(ownMoney(), before + war->lastOwnWin().zong());
    EXPECT_NE(war->lastOwnWin().zong(), 0);  // the bots and the other player bet against the bank
}

// The face tabs stay hidden, yet their pages' buttons send faces and VIP faces and close the panel.
TEST_F(HundredLoopback, ChatPanelSendsFacesAndVipFaces) {
    base::PlayerInfo* me = login(7001, 1000);
    me->set_name("我");
    me->set_power(1);
    // Not logged in: the server records what comes and answers nothing.
    ASSERT_EQ(CServerMsg::getInstance()->connect("127.0.0.1", game->port()), 0);
    WarLayer* war = WarLayer::create();
    ASSERT_NE(war, nullptr);
    scene()->addChild(war, 30, 562);
    step();
    auto chats = [this] {
        std::vector<logic_msg::TableChatMsgIn> out;
        for (const auto& r : game->received())
            if (r.frame.command == game_cmd::WAR_CHAT) {
                out.emplace_back();
                out.back().ParsePartialFromString(r.frame.body);
            }
        return out;
    };
    struct Case {
        const char* page;
        size_t index;
        const char* text;
        int id;
        int mark;
    };
    const Case cases[] = {{"Panel_2/Panel_6", 1, "我:/2", 2, 3}, {"Panel_2/Panel_7", 0, "我:/11", 11, 4}};
    size_t sent = 0;
    for (const Case& c : cases) {
        war->TouchChat();
        auto* chat = dynamic_cast<warChatLayer*>(war->getChildByTag(WarLayer::kChatTag));
        ASSERT_NE(chat, nullptr);
        step();
        engine::Node* page = ScreenBase::widgetIn(chat->layoutRoot(), c.page);
        ASSERT_NE(page, nullptr);
        page->setVisible(true);
        ASSERT_TRUE(tap(page->getChildren().at(c.index)));
        ASSERT_TRUE(pumpUntil([&] { return chats().size() > sent; }, 5)) << c.page;
        const logic_msg::TableChatMsgIn out = chats().back();
        ++sent;
        EXPECT_EQ(out.msg(), c.text);
        EXPECT_EQ(out.chat_id(), c.id);
        EXPECT_EQ(out.chat_mark(), c.mark);
        EXPECT_EQ(out.aid_from(), 7001);
        EXPECT_EQ(war->getChildByTag(WarLayer::kChatTag), nullptr);
    }
    // Below VIP 1 a face is refused and nothing goes out.
    me->set_power(0);
    war->TouchChat();
    auto* chat = dynamic_cast<warChatLayer*>(war->getChildByTag(WarLayer::kChatTag));
    ASSERT_NE(chat, nullptr);
    chat->btnFace(3);
    EXPECT_EQ(boxText(), "VIP等级不够,VIP1才能聊天！");
    advance(0.2f);
    EXPECT_EQ(chats().size(), sent);
}

}  // namespace
