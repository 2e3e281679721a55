// The hundred-player table end to end: a guest logs in, opens the table from the lobby and plays against
// the stand-in game server on its manual clock, with bots and a second player on a plain connection.
#include <gtest/gtest.h>
#include <httplib.h>
#include <climits>
#include <map>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "Commands.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "LogicMsg.pb.h"
#include "Tags.h"
#include "Token.h"
#include "WarLayer.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "gameserver/TestClient.h"
#include "roomLayer.h"
#include "support/PeersFixture.h"
#include "warChatLayer.h"

namespace {

// The second player's id. SetUp adds him to the game server with 20000000 coins, so the plain
// connection can log in under this id without passing through the lobby.
constexpr int kOther = 8101;
// The player's id in the tests that fill in the player record with login(). A guest from openTable
// gets his id when he logs in, so those tests ask ownId() instead.
constexpr int kMe = 7001;
// SetUp hands this to the web service and to the game server alike. The two must match, because a
// round report signed with another key is answered with 403.
constexpr const char* kRoundKey = "round-key-of-this-test";
// Command numbers for the second player's plain connection. What the player's own table receives
// and sends is named through game_cmd instead.
constexpr int WAR_ENTER = 111851, WAR_ENTER_RESP = 111852, WAR_ODD = 111853, WAR_BAG_NOTIFY = 111894,
              WAR_BAG_GET = 111895, WAR_BAG_GET_RESP = 111896, WAR_STATE_NOTIFY = 111866;

// There are two ways to a table here. openTable logs in through the lobby and plays real rounds,
// so a test has to move the server with clock->advance or serverUntil. quietTable leaves the
// server silent, and the test plays the server's part with feed() and reads the table's messages
// back with sent(). Scene time, moved by step() and advance(), is separate from the server's
// manual clock.
class HundredLoopback : public pelorin::test::PeersFixture<coretest::CoreTest> {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        pelorin::test::PeerOptions peers;
        peers.game.startMoney = 50000000;
        // The server shares the fixture's clock object, so a later clock->advance in a test moves
        // the server's time.
        peers.game.clock = clock;
        peers.game.hundred.bots = 4;
        peers.game.log = [](const std::string&) {};
        peers.web = true;
        peers.webOptions.internalKey = kRoundKey;
        peers.agreed = true;
        // An ASSERT inside a helper ends just that helper. The wrapper makes a failed start end
        // SetUp too, before game and web are used below.
        ASSERT_NO_FATAL_FAILURE(startPeers(peers));
        ASSERT_TRUE(game->addPlayer(kOther, "他", 20000000));
        // This has to follow startPeers, since the web service's port is asked from the running
        // service.
        game->reportHundredRounds(static_cast<uint16_t>(web->port()), kRoundKey);
    }
    void TearDown() override {
        // The plain connection is closed before the base class takes down the rest. Tests that
        // never connected it come through here as well.
        other.close();
        PeersFixture::TearDown();
    }
    // Logs in as a guest and opens the table from the lobby.
    WarLayer* openTable() {
        // An ASSERT needs a void function, so this helper records failures with EXPECT and returns
        // null when there is no lobby or no table. Callers must check the pointer before using it.
        engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
        step();
        // Requests started by the first scene are let finish, so the login begins with none
        // pending.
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
            // The phase is above 0 once the table has its state from the server. Returning earlier
            // would hand the test a table that doesn't know its round yet.
            EXPECT_TRUE(pumpUntil([&] { return war->phase() > 0; }, 10));
        }
        return war;
    }
    // Server time moves half a second a frame until cond holds.
    bool serverUntil(const std::function<bool()>& cond, int maxSeconds = 120) {
        // Two steps make a second, so the default of 120 seconds gives 240 tries. Each try pumps
        // messages for up to 0.05 s before the clock moves on, which lets the table see the
        // notices of one step before the next step changes the phase again.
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
        // Each reply is awaited before the next request goes out, so the table is entered by a
        // connection that is already logged in.
        ASSERT_TRUE(other.expect(gameserver::cmd::LOGIN_RESP, f));
        base::Int32IDValue v;
        v.set_id(kOther);
        v.set_value(0);
        ASSERT_TRUE(other.send(WAR_ENTER, v));
        ASSERT_TRUE(other.expect(WAR_ENTER_RESP, f));
    }
    // A table on a connection that never logs in: the server keeps what the table sends and answers
    // nothing, so the test feeds the notices itself.
    WarLayer* quietTable(int vip) {
        base::PlayerInfo* me = login(kMe, 1000000);
        me->set_name("我");
        // The VIP level is kept in the record's power field; the chat tests use it to cross the
        // limit of VIP 1.
        me->set_power(vip);
        // The connection is made before the table, so that whatever the table sends reaches the
        // server's record, where sent() looks for it.
        EXPECT_EQ(CServerMsg::getInstance()->connect("127.0.0.1", game->port()), 0);
        WarLayer* war = WarLayer::create();
        if (war) {
            scene()->addChild(war, 30, 562);
            step();
        }
        return war;
    }
    // The client's own idea of the money. It follows the server's through messages, so tests wait
    // for the two to meet before comparing amounts after a round.
    static int64_t ownMoney() { return CPlayer::getInstance()->Get_PlayerInfo()->money(); }
    static int ownId() { return CPlayer::getInstance()->Get_PlayerInfo()->account_id(); }
    // This looks the player up on the server by his own id, so it suits the tests that came in
    // through openTable, where the server knows the guest.
    int64_t serverMoney() { return game->player(ownId())->money; }

    // Created with the fixture object, before SetUp runs and passes it to the server.
    std::shared_ptr<gameserver::ManualClock> clock = std::make_shared<gameserver::ManualClock>();
    gameserver::test::TestClient other;
};

TEST_F(HundredLoopback, ADoorBetIsSettledAsTheServerSays) {
    WarLayer* war = openTable();
    ASSERT_NE(war, nullptr);
    // Phase 4 is the betting phase; a bet tapped in another phase would not test the settlement.
    ASSERT_TRUE(serverUntil([&] { return war->phase() == 4; }));
    const int64_t before = ownMoney();
    ASSERT_TRUE(tap(war->door(2).bet));
    // The door shows 1.0万, which is 10000 coins, once the bet has come back from the server.
    // Waiting for it makes the server's money on the next line safe to read.
    ASSERT_TRUE(pumpUntil([&] { return war->door(2).mine->getString() == "1.0万"; }, 5)) << dump();
    EXPECT_EQ(serverMoney(), before - 10000);
    ASSERT_TRUE(serverUntil([&] { return war->resultsSeen() == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return ownMoney() == serverMoney(); }, 5));
    // Doors count from 1 and the result list from 0, so door 2 is entry 1.
    const bool won = war->lastResult().men_list().list(1).win() == 1;
    // zong is the net result of the round. The stake left the server's balance when the bet was
    // made, so a win has to bring back 20000 to end at before + 10000, while a loss leaves before
    // - 10000.
    EXPECT_EQ(war->lastOwnWin().zong(), won ? 10000 : -10000);
    EXPECT_EQ(ownMoney(), before + (won ? 10000 : -10000));
    EXPECT_EQ(war->ownCoinText(), war_rules::coarse(serverMoney()));
    // The round reached today's bets board of the web service.
    ASSERT_TRUE(pumpUntil([&] { return web->account(ownId())->warScores[0] != 0; }, 5));
    // The board holds the net result too, so a lost round puts a negative figure there.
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
    // The signature is made from the key and the exact body. The two refused posts come first on
    // purpose: scores add up, so if either had been counted, the first board would show 10 or 15
    // instead of 5.
    const Case cases[] = {{"", 403},
                          {gameserver::loginToken("another-key", body), 403},
                          {gameserver::loginToken(kRoundKey, body), 200}};
    for (const Case& c : cases) {
        auto res = client.Post("/internal/warround?sig=" + c.sig, body, "application/json");
        // The result is false when no response came at all, and reading the status would then be
        // invalid.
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
    // The first board holds 5. One post brings it to 9223372036854775805, still 2 below the
    // maximum, and the second would pass it, so two rounds are needed. The banker board goes from
    // 7 to -9223372036854775793 and then past the minimum.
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
    // Read before the packet is sent, as the base for each amount below. This test never moves the
    // server's clock, so no round is settled in between.
    const int64_t before = ownMoney();
    ASSERT_TRUE(tap(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_btn/Button_24")));
    ASSERT_TRUE(tap(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_bonus/Image_2/Button_3")));
    ASSERT_TRUE(tap(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_bonus/Image_2/Button_5")));
    // A positive bagId means the server has answered and numbered the packet. The three taps lead
    // to a packet of 8000000, the amount bagAmount gives for choice 3.
    ASSERT_TRUE(pumpUntil([&] { return war->bagId() > 0; }, 5));
    EXPECT_EQ(serverMoney(), before - 8000000);
    logic_msg::WarBag bag;
    ASSERT_TRUE(other.expect(WAR_BAG_NOTIFY, bag));
    EXPECT_EQ(bag.id(), war->bagId());
    base::Int32IDValue grab;
    grab.set_id(kOther);
    grab.set_value(bag.id());
    // Taken before the grab is sent; afterwards the share might already be in it.
    const int64_t otherBefore = game->player(kOther)->money;
    ASSERT_TRUE(other.send(WAR_BAG_GET, grab));
    base::Int64IDValue got;
    // Starts at -1, so a 0 below must have come from the reply.
    int code = -1;
    ASSERT_TRUE(other.expect(WAR_BAG_GET_RESP, got, &code));
    EXPECT_EQ(code, 0);
    // The id field of this reply carries the coins won, not an id: a fifth of the packet, 1600000.
    EXPECT_EQ(got.id(), 8000000 / 5);
    EXPECT_EQ(game->player(kOther)->money, otherBefore + got.id());
    // The sender grabs his own packet as it flies.
    ASSERT_TRUE(tap(war->flyingBag(bag.id())));
    ASSERT_TRUE(pumpUntil([&] { return war->getChildByTag(WarLayer::kCoinRewardTag) != nullptr; }, 5));
    // The sender paid 8000000 and got one share of 1600000 back, so he is 6400000 down.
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
    // One row in the list shows that the request was accepted and that nobody else is waiting.
    ASSERT_TRUE(pumpUntil([&] { return queue->getItemCount() == 1; }, 5));
    ASSERT_TRUE(serverUntil([&] { return war->isBanker(); }));
    // Rounds may have been settled while he queued, so the count is noted here and the wait below
    // asks for more than this, not for a fixed number.
    const int results = war->resultsSeen();
    ASSERT_TRUE(serverUntil([&] { return war->phase() == 4; }));
    // The bottom panel changes with the role: the banker sees Panel_zhuang in place of Panel_xian.
    EXPECT_TRUE(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_bottom/Panel_zhuang")->isVisible());
    EXPECT_FALSE(ScreenBase::widgetIn(war->layoutRoot(), "Panel_1/Panel_bottom/Panel_xian")->isVisible());
    // The second player stakes 100000 on door 3 during the betting phase, so that at least one
    // real bet is sent against the bank.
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
    // Goes through the server's whole record at each call and takes nothing out, so a new message
    // shows as a longer list and the latest is at the back. The partial parse accepts a message
    // even when required fields are unset.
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
    // Child 1 of the first page sends "/2" with id 2 and mark 3, and child 0 of the VIP page sends
    // "/11" with id 11 and mark 4. The mark tells the two kinds of face apart.
    const Case cases[] = {{"Panel_2/Panel_6", 1, "我:/2", 2, 3}, {"Panel_2/Panel_7", 0, "我:/11", 11, 4}};
    size_t sent = 0;
    for (const Case& c : cases) {
        // A fresh panel is opened for each row, because sending a face closes the one before.
        war->TouchChat();
        auto* chat = dynamic_cast<warChatLayer*>(war->getChildByTag(WarLayer::kChatTag));
        ASSERT_NE(chat, nullptr);
        step();
        engine::Node* page = ScreenBase::widgetIn(chat->layoutRoot(), c.page);
        ASSERT_NE(page, nullptr);
        // The page is shown by hand, since its tab is hidden and the tap needs a visible button.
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
    // Called directly instead of tapped, as the VIP check lies behind the button.
    chat->btnFace(3);
    EXPECT_EQ(boxText(), "VIP等级不够,VIP1才能聊天！");
    // A little time passes, so a message sent by mistake could still reach the server and be
    // counted.
    advance(0.2f);
    EXPECT_EQ(chats().size(), sent);
}

// The follow window: its banners, the follow tap with its check, and the result told only for coins.
TEST_F(HundredLoopback, TheFollowWindowItsTapAndItsResult) {
    WarLayer* war = quietTable(1);
    ASSERT_NE(war, nullptr);
    auto* follow = ScreenBase::widgetIn<engine::Button>(war->layoutRoot(), "Panel_1/Panel_top/Button_13");
    ASSERT_NE(follow, nullptr);
    // open and shut each want three flags to agree and are not opposites. A button that is
    // disabled but still bright fails both, which a single negated check would miss.
    auto open = [&] { return follow->isEnabled() && follow->isBright() && follow->isTouchEnabled(); };
    auto shut = [&] { return !follow->isEnabled() && !follow->isBright() && !follow->isTouchEnabled(); };
    EXPECT_TRUE(shut());
    engine::Node* panel = ScreenBase::widgetIn(war->layoutRoot(), "Panel_1");
    // Counts sprites placed directly on Panel_1 by their texture's name, so a banner shown twice
    // or left behind is noticed. Banner 7 belongs to the window's opening and banner 8 to its end.
    auto banners = [&](int n) {
        int count = 0;
        for (engine::Node* c : panel->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(c))
                count += sprite->getTexture() &&
                         sprite->getTexture()->getName() == "bairen/error" + std::to_string(n) + ".png";
        return count;
    };
    feed(game_cmd::WAR_GEN_BEGIN, nullptr);
    EXPECT_TRUE(follow->isVisible());
    EXPECT_TRUE(open());
    EXPECT_EQ(banners(7), 1);
    advance(2.1f);
    EXPECT_EQ(banners(7), 0);
    // With all six followers the player himself, the tap asks for nothing.
    logic_msg::WarGenInfo all;
    for (int i = 0; i < 6; ++i) all.mutable_aidlist()->add_array(kMe);
    feed(game_cmd::WAR_GEN_NOTIFY, &all);
    ASSERT_TRUE(tap(follow));
    // The condition never holds, so this simply runs for 0.3 s and gives an unwanted request time
    // to arrive. The result is ignored for that reason.
    pumpUntil([] { return false; }, 0.3);
    EXPECT_TRUE(sent<base::Int32IDValue>(game_cmd::WAR_GEN).empty());
    EXPECT_TRUE(open());
    // Otherwise it asks once, as the player, and goes dark.
    logic_msg::WarGenInfo some;
    some.mutable_aidlist()->add_array(kMe);
    // One follower other than the player is enough to let the tap through, even though he is on
    // the list himself.
    some.mutable_aidlist()->add_array(5);
    feed(game_cmd::WAR_GEN_NOTIFY, &some);
    ASSERT_TRUE(tap(follow));
    ASSERT_TRUE(pumpUntil([&] { return sent<base::Int32IDValue>(game_cmd::WAR_GEN).size() == 1; }, 5));
    EXPECT_EQ(sent<base::Int32IDValue>(game_cmd::WAR_GEN)[0].id(), kMe);
    EXPECT_EQ(sent<base::Int32IDValue>(game_cmd::WAR_GEN)[0].value(), kMe);
    EXPECT_TRUE(shut());
    // tap() still succeeds on the dark button; the count below shows that the button did nothing
    // with it.
    ASSERT_TRUE(tap(follow));
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(sent<base::Int32IDValue>(game_cmd::WAR_GEN).size(), 1u);
    // The next window opens it again; its end closes it with banner 8.
    feed(game_cmd::WAR_GEN_BEGIN, nullptr);
    EXPECT_TRUE(open());
    feed(game_cmd::WAR_GEN_END, nullptr);
    EXPECT_TRUE(shut());
    EXPECT_EQ(banners(8), 1);
    // The result of following: told when coins were won or lost, not otherwise.
    const std::pair<int64_t, const char*> results[] = {
        {0, "跟庄赢得金币0"}, {5000, "跟庄赢得金币5000"}, {-300, "跟庄输掉金币300"}, {0, "跟庄输掉金币0"}};
    // The coins decide, not the wording, so both texts also come with 0 coins. The messages all
    // differ, so a box left from an earlier row can't pass for the present one.
    for (const auto& [coin, msg] : results) {
        logic_msg::WarGenResult r;
        r.set_coin(coin);
        r.set_msg(msg);
        feed(game_cmd::WAR_GEN_RESULT_NOTIFY, &r);
        EXPECT_EQ(boxText() == msg, coin != 0) << coin << " " << msg;
    }
}

// WAR_MONEY_CHANGE carries the bank (only while the player is the banker), the own seat, the coins and
// the own id, whenever the player's money changes.
TEST_F(HundredLoopback, TheTableTellsItsMoneyChangesWithBankAndSeat) {
    WarLayer* war = quietTable(0);
    ASSERT_NE(war, nullptr);
    struct Case {
        bool banker;
        int seat;
        int64_t money;
    };
    // The rows build on each other: the seat taken in the second is kept in the third and left in
    // the fourth. Each amount differs from the one before, so each notice is a real change, and
    // 6000000000 doesn't fit in 32 bits.
    const Case cases[] = {{false, 0, 1234567}, {false, 4, 2000000}, {true, 4, 6000000000LL}, {true, 0, 5}};
    size_t count = 0;
    for (const Case& c : cases) {
        logic_msg::WarBankerInfo b;
        // Account 1 stands for any other banker; the table must then report a banker id of 0, not
        // 1.
        b.mutable_banker()->set_account_id(c.banker ? kMe : 1);
        feed(game_cmd::WAR_BANKER_CHANGE_NOTIFY, &b);
        if (c.seat > 0) {
            logic_msg::WarSeatInfo seat;
            seat.set_account_id(kMe);
            seat.set_seat_id(c.seat);
            feed(game_cmd::WAR_SEAT_UP_RESP, &seat);
        } else {
            base::Int32IDValue down;
            // In the first row he has no seat to leave, so the notice names seat 1 and the table
            // must still report seat 0.
            down.set_id(war->ownSeat() > 0 ? war->ownSeat() : 1);
            down.set_value(kMe);
            feed(game_cmd::WAR_SEAT_DOWN_RESP, &down);
        }
        base::Int32ValueChange change;
        change.set_current(c.money);
        feed(game_cmd::MONEY_CHANGE_NOTIFY, &change);
        ASSERT_EQ(CPlayer::getInstance()->Get_PlayerInfo()->money(), c.money);
        ASSERT_TRUE(pumpUntil(
            [&] { return sent<logic_msg::WarMoneyChange>(game_cmd::WAR_MONEY_CHANGE).size() > count; }, 5));
        // Each row takes exactly one message. If a change were reported twice, the next row would
        // read the leftover one and fail on its amount.
        const logic_msg::WarMoneyChange m =
            sent<logic_msg::WarMoneyChange>(game_cmd::WAR_MONEY_CHANGE)[count++];
        EXPECT_EQ(m.banker_id(), c.banker ? kMe : 0) << c.money;
        EXPECT_EQ(m.seat_id(), c.seat) << c.money;
        EXPECT_EQ(m.coin(), c.money);
        EXPECT_EQ(m.aid(), kMe);
        EXPECT_EQ(war->ownCoinText(), war_rules::coarse(c.money));
    }
}

// The chat panel's typed line, its roll, the return key and the 512-byte limit.
TEST_F(HundredLoopback, ChatPanelSendsTypedTextRollsAndTheReturnKey) {
    WarLayer* war = quietTable(1);
    ASSERT_NE(war, nullptr);
    // The limit counts the typed text alone. With "我:" in front, which is 4 bytes, the longest
    // message sent has 516.
    const std::string limit(512, 'x'), over(513, 'x');
    const char* kRefusal = "VIP等级不够,VIP1才能聊天！";
    struct Case {
        std::string text;
        bool returnKey;
        int vip;
        const char* sent;  // the message sent; "roll" for a roll; nullptr when nothing goes out
        const char* box;   // the message box afterwards, when one is expected
    };
    const Case cases[] = {
        {"你好", false, 1, "我:你好", nullptr},
        {"/roll", false, 1, "roll", nullptr},
        {"/roll", true, 1, "roll", nullptr},
        {"/roll ", false, 1, "我:/roll ", nullptr},
        {"", false, 1, nullptr, nullptr},  // the send button needs a text
        {"", true, 1, "我:", nullptr},     // the return key sends the name and a colon
        {limit, false, 1, "limit", nullptr},
        {over, false, 1, nullptr, nullptr},
        {over, true, 1, nullptr, nullptr},
        {over, true, 0, nullptr, nullptr},  // the return key checks the length first
        {"嗨", false, 0, nullptr, kRefusal},
        {"嗨", true, 0, nullptr, kRefusal},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        const std::string label =
            c.text.substr(0, 8) + (c.returnKey ? " (return)" : " (send)") + " vip " + std::to_string(c.vip);
        CPlayer::getInstance()->Get_PlayerInfo()->set_power(c.vip);
        // A box from an earlier row is removed, so the text checked at the end can only come from
        // this row.
        engine::Node* box = scene()->getChildByTag(TAG_MESSAGE_BOX);
        if (box)
            box->removeFromParent();
        // After a refused row the old panel is still open, after a sent one it is gone. Either way
        // the row needs a panel under kChatTag from here.
        war->TouchChat();
        auto* chat = dynamic_cast<warChatLayer*>(war->getChildByTag(WarLayer::kChatTag));
        ASSERT_NE(chat, nullptr);
        step();
        ASSERT_NE(chat->editBox(), nullptr);
        chat->editBox()->setMaxLength(600);  // past the box's own 70 characters, to reach the byte limit
        chat->editBox()->setText(c.text);
        if (c.returnKey)
            pressReturn(chat->editBox());
        else
            ASSERT_TRUE(
                tap(ScreenBase::widgetIn(chat->layoutRoot(), "Panel_2/Panel_3_3/Image_2_4/Button_6_12")));
        if (c.sent) {
            ASSERT_TRUE(pumpUntil(
                [&] { return sent<logic_msg::TableChatMsgIn>(game_cmd::WAR_CHAT).size() > count; }, 5))
                << label;
            const logic_msg::TableChatMsgIn m = sent<logic_msg::TableChatMsgIn>(game_cmd::WAR_CHAT)[count++];
            EXPECT_EQ(m.chat_id(), 1) << label;
            EXPECT_EQ(m.chat_mark(), 1) << label;
            EXPECT_EQ(m.aid_from(), kMe) << label;
            const std::string want = c.sent;
            if (want == "roll") {
                int n = 0;
                // sscanf returns 1 as soon as the number is read and doesn't report a mismatch in
                // the text behind it. The message is therefore built again from the number and
                // compared whole.
                ASSERT_EQ(std::sscanf(m.msg().c_str(), "我:我掷出了%d点(0-100)", &n), 1) << m.msg();
                EXPECT_GE(n, 1);
                EXPECT_LE(n, 100);
                EXPECT_EQ(m.msg(), "我:我掷出了" + std::to_string(n) + "点(0-100)");
            } else {
                EXPECT_EQ(m.msg(), want == "limit" ? "我:" + limit : want) << label;
            }
            EXPECT_EQ(war->getChildByTag(WarLayer::kChatTag), nullptr) << label;
        } else {
            pumpUntil([] { return false; }, 0.3);
            EXPECT_EQ(sent<logic_msg::TableChatMsgIn>(game_cmd::WAR_CHAT).size(), count) << label;
            // A refused line leaves the same panel open, so the player's text isn't lost with it.
            EXPECT_EQ(war->getChildByTag(WarLayer::kChatTag), chat) << label;
        }
        // An empty text means that no box came up. For the 513 bytes at VIP 0 this proves the
        // order of the checks, since the VIP check would have raised its refusal.
        EXPECT_EQ(boxText(), c.box ? c.box : "") << label;
    }
}

// The server's settlement lasts long enough for the screen's longest: with three doors lost the won
// door is paid last, and its chips still reach the player before the server's next round.
TEST_F(HundredLoopback, WonChipsReachThePlayerWithinTheServersSettlement) {
    otherEnters();
    int settle = 0;  // the seconds the server gives its settlement, as its state notice says
    for (int i = 0; i < 240 && settle == 0; ++i) {
        logic_msg::WarState st;
        // The notices waiting on the connection are read before the clock moves again, up to the
        // first one of state 6, the settlement.
        while (settle == 0 && other.expect(WAR_STATE_NOTIFY, st, nullptr, 30))
            if (st.state() == 6)
                settle = st.ntime();
        clock->advance(0.5);
    }
    ASSERT_GT(settle, 0);
    // From here the screen is fed by the test and the server's part is over; just the length of
    // its settlement is used.
    login(kMe, 100000000);
    WarLayer* war = WarLayer::create();
    ASSERT_NE(war, nullptr);
    scene()->addChild(war, 30, 562);
    step();
    // Feeds the server's answer to a bet of 10000 by the player, which puts a chip on the door.
    auto bet = [](int door) {
        logic_msg::WarOddInfo b;
        b.mutable_odd()->set_men_id(door);
        b.mutable_odd()->set_account_id(kMe);
        b.mutable_odd()->set_money(10000);
        feed(game_cmd::WAR_ODD_RESP, &b);
    };
    for (int i = 0; i < 40; ++i) bet(2);
    for (int door : {1, 3, 4})
        for (int i = 0; i < 10; ++i) bet(door);
    advance(0.5f);
    logic_msg::WarRusultInfo r;
    for (int d = 1; d <= 4; ++d) r.mutable_men_list()->add_list()->set_win(d == 2 ? 1 : 0);
    // The net of the bets above: 40 won on door 2 and 30 lost on the others leave 10 times 10000.
    r.mutable_my_coin()->set_zong(100000);
    feed(game_cmd::WAR_RESULT_NOTIFY, &r);
    engine::Node* holder = war->door(2).chips;
    // The paid door holds its 40 bets; the bank adds one beside each when it pays, 9 s in.
    advance(9.1f);
    ASSERT_EQ(holder->getChildrenCount(), 80u);
    // The references keep the chips alive after they leave the door. Without them, asking a
    // removed chip for its parent would read freed memory.
    std::vector<engine::RefPtr<engine::Node>> chips;
    for (engine::Node* c : holder->getChildren()) chips.emplace_back(c);
    // Runs the rest of the settlement at 60 frames a second, less one frame so as to end before
    // the next round. A settlement of 15 s would leave 5.9 s, about 353 frames.
    for (int f = 0; f < 60 * (settle - 9.1) - 1; ++f) step();
    // A chip without a parent has finished its flight and been taken off the screen.
    for (size_t i = 0; i < chips.size(); ++i) EXPECT_EQ(chips[i]->getParent(), nullptr) << "chip " << i;
}

}  // namespace
