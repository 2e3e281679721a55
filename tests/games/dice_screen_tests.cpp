// The dice screen on the running scene over the lobby, fed with frames as the dispatch would, on the
// injected clock; what it sends is read back from a stand-in game server on loopback. The last test plays
// bets across a real round of the server's dice table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CServerMsg.h"
#include "DiceLayer.h"
#include "DiceRules.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "LogicMsg.pb.h"
#include "TipsTwo.h"
#include "Token.h"
#include "engine/engine.h"
#include "lobby/LobbyFixture.h"
#include "support/PeersFixture.h"

namespace dicetest {
namespace {

// The player's own id. It goes into the answers built below, the sent frames are checked against
// it, and DiceRound adds its server player under it.
constexpr int kOwn = 4321;

std::string textOf(engine::Node* n) {
    auto* t = dynamic_cast<engine::TextBase*>(n);
    return t ? t->getString() : std::string("<none>");
}

std::string pictureOf(engine::Node* n) {
    auto* w = dynamic_cast<engine::Widget*>(n);
    return w ? w->getPictureName() : std::string("<none>");
}

// The children of a node with that picture.
int countPicture(engine::Node* parent, const std::string& picture) {
    // Looks at direct children only. Chips in flight and banners lie on Panel_1 itself, landed
    // chips on the area sprites, so the parent passed in tells them apart.
    int n = 0;
    if (parent)
        for (engine::Node* c : parent->getChildren()) n += pictureOf(c) == picture;
    return n;
}

// Keeps the child order and skips everything that is not text, so list rows can be compared as one
// flat sequence although dice pictures may lie between the texts.
std::vector<std::string> texts(engine::Node* parent) {
    std::vector<std::string> out;
    if (parent)
        for (engine::Node* c : parent->getChildren())
            if (dynamic_cast<engine::TextBase*>(c))
                out.push_back(textOf(c));
    return out;
}

// State 0 is open for betting, 1 closed. ntime is the time already gone and zong the length of the
// phase. The three counters get different values so that a mix-up between their labels would show.
logic_msg::DiceTableInfo table(int state, int ntime, int zong, int limit = 10000, int did = 7) {
    logic_msg::DiceTableInfo info;
    info.set_state(state);
    info.set_ntime(ntime);
    info.set_ntimezong(zong);
    info.set_maxcoin(limit);
    info.set_did(did);
    info.set_pnum(3);
    info.set_pzhu(4);
    info.set_pcoin(5);
    return info;
}

// Round 7 is also the default of table() and result(), so the frames built here belong to one
// round unless a test passes another.
logic_msg::DiceOdd oddAnswer(int area, int amount) {
    logic_msg::DiceOdd o;
    o.set_aid(kOwn);
    o.mutable_odd()->set_id(area);
    o.mutable_odd()->set_value(amount);
    o.set_did(7);
    return o;
}

logic_msg::DiceResult result(int r1, int r2, int r3, int myWin, int did = 7) {
    logic_msg::DiceResult r;
    r.set_result_1(r1);
    r.set_result_2(r2);
    r.set_result_3(r3);
    r.set_my_win(myWin);
    r.set_did(did);
    return r;
}

// Tests drive the screen from two sides: frames are fed straight into the client's dispatch, as if
// the server had sent them, and what the screen sends is read from the server's record of received
// commands. SetUp() needs its order: peers, command handlers, connection, then the lobby that
// openDice() adds the screen to.
class DiceScreen : public pelorin::test::PeersFixture<lobbytest::LobbyTest> {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        pelorin::test::PeerOptions peers;
        peers.game.clock = clock;
        peers.game.dice.bots = 0;
        peers.game.dice.limit = 10000;
        // An ASSERT inside startPeers() only leaves that function; this stops SetUp() as well.
        ASSERT_NO_FATAL_FAILURE(startPeers(peers));
        server = game.get();
        // Empty handlers for the dice commands keep the server from answering them, so the fed
        // frames are the only ones the screen gets. The virtual call reaches the override in
        // DiceRound because SetUp() runs after construction.
        if (absorbDice())
            for (int c :
                 {game_cmd::DICE_ENTER, game_cmd::DICE_ODD, game_cmd::DICE_CLEAN, game_cmd::DICE_QUSHI})
                server->onCommand(c, {});
        ASSERT_TRUE(connectClient());
        lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        // The notices the lobby opens on entering lie above the side games: closed, as a player would.
        lobby->removeChildByTag(TAG_ACTIVITIES);
    }
    // The screen tests answer the dice commands themselves.
    virtual bool absorbDice() const { return true; }

    // The screen over the lobby, once the server has heard what it sends on entering.
    DiceLayer* openDice() {
        // Taken before the screen exists, since the commands go out on entering and a later count
        // could already include them.
        const size_t before = server->receivedCount();
        dice = DiceLayer::create();
        lobby->addChild(dice, Z_SIDE_SCREEN, TAG_DICE);
        step();
        // The trend request is the last thing sent on entering, so once it has arrived the enter
        // command has too.
        EXPECT_TRUE(server->waitForCommand(game_cmd::DICE_QUSHI, 2000, nullptr, before));
        return dice;
    }
    engine::Node* w(const std::string& path) const { return dice->widget(path); }
    // ASSERT_TRUE returns from this helper alone; a failed tap is reported, but the calling test
    // goes on.
    void tapArea(const char* name) { ASSERT_TRUE(tap(w(std::string("Panel_1/Panel_2/") + name))); }

    std::shared_ptr<gameserver::ManualClock> clock = std::make_shared<gameserver::ManualClock>();
    gameserver::GameServer* server = nullptr;  // the peers' game server
    roomLayer* lobby = nullptr;
    DiceLayer* dice = nullptr;
};

TEST_F(DiceScreen, LayoutPicturesAndSoundsArePresent) {
    openDice();
    EXPECT_EQ(dice->usedLayout(), DiceLayer::kLayout);
    EXPECT_GT(dice->declaredPaths().size(), 90u);
    // Every path the screen declares has to exist in the layout, or looking it up would find no
    // widget.
    EXPECT_TRUE(pelorin::test::layoutHasNames(dice->usedLayout(), dice->declaredPaths()));
    engine::Timeline* cup = engine::LayoutLoader::createTimeline(DiceLayer::kLayout);
    ASSERT_NE(cup, nullptr);
    EXPECT_GE(cup->getDuration(), 12);
    std::vector<std::string> pictures = {"shaibao/no.png",  "shaibao/xian.png",      "shaibao/kai.png",
                                         "shaibao/mai.png", "shaibao/history_2.png", "chatpop.png"};
    for (int i = 0; i < DiceRules::kChipCount; ++i) pictures.push_back(DiceRules::chip(i).image);
    for (int d = 1; d <= 6; ++d) {
        pictures.push_back("shaibao/shai" + std::to_string(d) + ".png");
        pictures.push_back("shaibao/touzi" + std::to_string(d) + ".png");
    }
    // Sprite::create() returns null for a picture the manifest does not list, so a missing or
    // renamed entry shows up here by name.
    for (const std::string& p : pictures) EXPECT_NE(engine::Sprite::create(p), nullptr) << p;
    for (const char* s : {"audio/shaizi_game.mp3", "audio/shaizi.mp3", "audio/shaizi_result.mp3",
                          "audio/Yajinbi.mp3", "audio/ding.mp3"})
        EXPECT_TRUE(engine::Manifest::getInstance()->hasSound(s)) << s;
}

TEST_F(DiceScreen, EnteringSendsEnterThenTrendAndDrawsTheTableStacks) {
    const size_t skip = server->receivedCount();
    openDice();
    base::Int32IDValue enter;
    ASSERT_TRUE(sent(game_cmd::DICE_ENTER, skip, enter));
    EXPECT_EQ(enter.id(), kOwn);
    // 0 enters the table; leaving sends the same command with 1.
    EXPECT_EQ(enter.value(), 0);
    EXPECT_TRUE(sentAny(game_cmd::DICE_QUSHI, skip));
    EXPECT_FALSE(w("Panel_1/Panel_50")->isVisible());
    EXPECT_FALSE(w("Panel_1/LoadingBar_1")->isVisible());
    EXPECT_EQ(dice->chipValue(), 500);
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/shaizi_game.mp3");
    EXPECT_NE(dice->getChildByTag(TAG_HORN_BAR), nullptr);

    logic_msg::DiceTableInfo info = table(0, 5, 60);
    // The stacks follow DiceRules::stackFor(): 500 is one small chip, 9999 gives nine, 10000 two
    // of the next kind, 150000 seven and 2000000 the full ten.
    const int stakes[] = {500, 9999, 10000, 150000, 2000000};
    // Twenty entries fill areas 1 to 20, entry i going to area i + 1, so area 21 stays empty.
    for (int i = 0; i < 20; ++i) {
        base::Int32IDValue* e = info.mutable_list()->add_array();
        e->set_id(99);  // the id is not read: entries go by position
        e->set_value(i < 5 ? stakes[i] : 1000);
    }
    coretest::CoreTest::feed(game_cmd::DICE_ENTER_RESP, &info);
    EXPECT_EQ(dice->limit(), 10000);
    EXPECT_EQ(dice->roundId(), 7);
    EXPECT_EQ(textOf(w("Panel_1/Text_35_1")), "10000");
    EXPECT_EQ(textOf(w("Panel_1/Text_35_1_0")), "150000");
    EXPECT_EQ(textOf(w("Panel_1/Panel_15/Text_1")), "3");
    EXPECT_EQ(countPicture(dice->areaSprite(1), "shaibao/chip1_1.png"), 1);
    EXPECT_EQ(countPicture(dice->areaSprite(2), "shaibao/chip1_1.png"), 9);
    EXPECT_EQ(countPicture(dice->areaSprite(3), "shaibao/chip2_1.png"), 2);
    EXPECT_EQ(countPicture(dice->areaSprite(4), "shaibao/chip4_1.png"), 7);
    EXPECT_EQ(countPicture(dice->areaSprite(5), "shaibao/chip5_1.png"), 10);
    EXPECT_EQ(dice->areaSprite(20)->getChildrenCount(), 1u);
    EXPECT_EQ(dice->areaSprite(21)->getChildrenCount(), 0u);
    // Seven chips: six in the first row, the seventh one sixth of a chip lower at the start of the row.
    engine::Node* area4 = dice->areaSprite(4);
    // Chip j of a stack carries the tag TAG_DICE_STACK + j, so + 6 is the seventh.
    engine::Node* seventh = area4->getChildByTag(TAG_DICE_STACK + 6);
    ASSERT_NE(seventh, nullptr);
    EXPECT_FLOAT_EQ(seventh->getPositionX(), 0);
    EXPECT_FLOAT_EQ(seventh->getPositionY(), -80.f / 6);
    EXPECT_FLOAT_EQ(area4->getChildByTag(TAG_DICE_STACK + 5)->getPositionX(), 50);
    EXPECT_FLOAT_EQ(seventh->getScale(), 0.5f);

    // The bar runs from the server's elapsed time, one second a tick.
    advance(1.0f);
    EXPECT_TRUE(w("Panel_1/LoadingBar_1")->isVisible());
    // 5 s had gone on entering and one tick adds another: (60 - 6) / 60 is 90 percent.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(w("Panel_1/LoadingBar_1"))->getPercent(), 90.f);
}

TEST_F(DiceScreen, BetsStopAtTheLimitAndWhileClosed) {
    openDice();
    logic_msg::DiceTableInfo info = table(0, 0, 60);
    coretest::CoreTest::feed(game_cmd::DICE_ENTER_RESP, &info);
    // 5000 + 4000 + 500 leaves exactly one chip of 500 below the limit of 10000.
    for (int amount : {5000, 4000, 500}) {
        logic_msg::DiceOdd o = oddAnswer(28, amount);
        coretest::CoreTest::feed(game_cmd::DICE_ODD_RESP, &o);
    }
    ASSERT_EQ(dice->ownTotal(), 9500);
    EXPECT_EQ(textOf(w("Panel_1/Text_35_2")), "9500");

    size_t skip = server->receivedCount();
    // 9500 + 500 only reaches the limit, so the bet goes out. The stake itself is added by the
    // answer, which this server does not send.
    tapArea("Button_2_10");
    logic_msg::DiceOdd odd;
    ASSERT_TRUE(sent(game_cmd::DICE_ODD, skip, odd));
    EXPECT_EQ(odd.aid(), kOwn);
    EXPECT_EQ(odd.odd().id(), 13);
    EXPECT_EQ(odd.odd().value(), 500);
    EXPECT_EQ(odd.did(), 7);

    ASSERT_TRUE(tap(w("Panel_1/Button_3")));
    EXPECT_EQ(dice->chipValue(), 1000);
    EXPECT_FALSE(dynamic_cast<engine::Button*>(w("Panel_1/Button_3"))->isBright());
    EXPECT_TRUE(dynamic_cast<engine::Button*>(w("Panel_1/Button_2"))->isBright());
    skip = server->receivedCount();
    // 9500 + 1000 is over the limit: a banner appears on Panel_1 and nothing is sent.
    tapArea("Button_da");
    engine::Node* panel1 = w("Panel_1");
    EXPECT_EQ(countPicture(panel1, "shaibao/xian.png"), 1);
    EXPECT_FALSE(sentAny(game_cmd::DICE_ODD, skip));
    advance(2.1f);
    EXPECT_EQ(countPicture(panel1, "shaibao/xian.png"), 0);

    // Closed: the area shows the closed banner, the chips do not change.
    logic_msg::DicePoint point;
    point.set_point1(1);
    point.set_point2(2);
    point.set_point3(3);
    coretest::CoreTest::feed(game_cmd::DICE_NOTICE_POINT, &point);
    EXPECT_EQ(dice->state(), 1);
    tapArea("Button_1_3");
    EXPECT_EQ(countPicture(panel1, "shaibao/no.png"), 1);
    ASSERT_TRUE(tap(w("Panel_1/Button_6")));
    EXPECT_EQ(dice->chipValue(), 1000);
    EXPECT_FALSE(sentAny(game_cmd::DICE_ODD, skip));
}

TEST_F(DiceScreen, BetAnswerFliesAChipAndMarksTheArea) {
    openDice();
    logic_msg::DiceTableInfo info = table(0, 0, 60, 1000000);
    coretest::CoreTest::feed(game_cmd::DICE_ENTER_RESP, &info);
    // Areas run from 1 to 29; 0 and 30 lie just outside, so their stakes must not count: 5000 +
    // 1000 = 6000.
    const struct {
        int area, amount;
        bool counted;
    } answers[] = {{3, 5000, true}, {3, 1000, true}, {0, 500, false}, {30, 500, false}};
    for (const auto& a : answers) {
        logic_msg::DiceOdd o = oddAnswer(a.area, a.amount);
        coretest::CoreTest::feed(game_cmd::DICE_ODD_RESP, &o);
    }
    // A refused bet or a body that does not parse changes nothing.
    logic_msg::DiceOdd refused = oddAnswer(3, 500);
    coretest::CoreTest::feed(game_cmd::DICE_ODD_RESP, &refused, -2);
    // Three bytes that never end a protobuf varint, passed with an explicit length and a result of
    // 0, so the parse itself has to fail.
    EventManger::getInstance()->executeCEvent(game_cmd::DICE_ODD_RESP, "\xff\xff\xff", 3, 0);
    EXPECT_EQ(dice->ownTotal(), 6000);
    EXPECT_EQ(dice->ownStake(3), 6000);
    EXPECT_EQ(dice->GetOddCoin(), 6000);
    engine::Node* panel1 = w("Panel_1");
    EXPECT_EQ(countPicture(panel1, "shaibao/chip3_1.png"), 1);
    EXPECT_EQ(countPicture(panel1, "shaibao/chip2_1.png"), 1);
    EXPECT_EQ(dice->lastChipImage(), "shaibao/chip2_1.png");
    advance(3.f);
    EXPECT_EQ(countPicture(panel1, "shaibao/chip3_1.png"), 0);
    engine::Node* area = dice->areaSprite(3);
    EXPECT_EQ(textOf(area->getChildByTag(TAG_DICE_STAKE_LABEL)), "6000");
    // After an own bet the stack shows the picture of the last chip played, not the one
    // stackFor(6000) would choose, which is chip1.
    EXPECT_EQ(pictureOf(area->getChildByTag(TAG_DICE_STACK)), "shaibao/chip2_1.png");
    EXPECT_EQ(dynamic_cast<engine::TextBase*>(area->getChildByTag(TAG_DICE_STAKE_LABEL))->getTextColor(),
              engine::Color3(255, 0, 0));
}

TEST_F(DiceScreen, ClearSendsOnlyWithStakesAndTheAnswerResets) {
    openDice();
    logic_msg::DiceTableInfo info = table(0, 0, 60);
    coretest::CoreTest::feed(game_cmd::DICE_ENTER_RESP, &info);
    size_t skip = server->receivedCount();
    ASSERT_TRUE(tap(w("Panel_1/Button_1")));
    EXPECT_FALSE(sentAny(game_cmd::DICE_CLEAN, skip));

    logic_msg::DiceOdd o = oddAnswer(5, 1000);
    coretest::CoreTest::feed(game_cmd::DICE_ODD_RESP, &o);
    advance(3.f);
    ASSERT_TRUE(tap(w("Panel_1/Button_1")));
    base::Int32IDValue clean;
    ASSERT_TRUE(sent(game_cmd::DICE_CLEAN, skip, clean));
    EXPECT_EQ(clean.id(), kOwn);
    EXPECT_EQ(clean.value(), 7);
    auto* button = dynamic_cast<engine::Button*>(w("Panel_1/Button_1"));
    // The button stays off until the answer, so a second tap cannot send the request again.
    EXPECT_FALSE(button->isBright());
    EXPECT_FALSE(button->isTouchEnabled());

    // A refusal restores the button and keeps the stakes.
    coretest::CoreTest::feed(game_cmd::DICE_CLEAN_RESP, nullptr, -1);
    EXPECT_TRUE(button->isBright());
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_EQ(dice->ownTotal(), 1000);

    logic_msg::DiceTableNotice n;
    n.set_pnum(-3);
    n.set_pzhu(-1);
    n.set_pcoin(8);
    n.set_ntimezong(60);
    n.set_ntime(20);
    coretest::CoreTest::feed(game_cmd::DICE_CLEAN_RESP, &n);
    EXPECT_EQ(dice->ownTotal(), 0);
    EXPECT_EQ(dice->ownStake(5), 0);
    EXPECT_EQ(dice->areaSprite(5)->getChildByTag(TAG_DICE_STAKE_LABEL), nullptr);
    EXPECT_EQ(dice->areaSprite(5)->getChildByTag(TAG_DICE_STACK), nullptr);
    EXPECT_EQ(textOf(w("Panel_1/Panel_15/Text_1")), "0");
    EXPECT_EQ(textOf(w("Panel_1/Panel_15/Text_3")), "8");
    EXPECT_EQ(dice->elapsed(), 20);
    // The table notice copies without clamping.
    coretest::CoreTest::feed(game_cmd::DICE_NOTICE, &n);
    EXPECT_EQ(textOf(w("Panel_1/Panel_15/Text_1")), "-3");
}

// Joining while betting is closed, by how late it is: the dice of the stored result after the first wait,
// the panel after the second.
TEST_F(DiceScreen, JoinTimingLateFourElevenAndMinusTwo) {
    // The waits follow joinTiming(): 4 late gives (10 - 4) / 2 = 3 s, -2 gives (10 + 2) / 2 = 6 s,
    // and 11 is over 10.
    const struct {
        int late;
        float firstWait;  // < 0: the panel at once
    } cases[] = {{4, 3.f}, {11, -1.f}, {-2, 6.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.late);
        openDice();
        logic_msg::DiceTableInfo info = table(1, 60 + c.late, 60);
        *info.mutable_result() = result(6, 5, 4, 0);
        coretest::CoreTest::feed(game_cmd::DICE_ENTER_RESP, &info);
        engine::Node* panel10 = w("Panel_1/Panel_10");
        engine::Node* panel17 = w("Panel_1/Panel_17");
        if (c.firstWait < 0) {
            EXPECT_TRUE(panel10->isVisible());
            EXPECT_FALSE(dice->resultFresh());
        } else {
            EXPECT_TRUE(panel17->isVisible());
            EXPECT_FALSE(w("Panel_1/Panel_15")->isVisible());
            EXPECT_TRUE(w("Panel_1/Panel_17/ani1_1")->isVisible());
            EXPECT_NE(panel17->getActionByTag(DiceLayer::kCupActionTag), nullptr);
            // Checked 0.1 s on either side of the first wait, since the exact frame is left open.
            advance(c.firstWait - 0.1f);
            EXPECT_FALSE(w("Panel_1/Panel_17/shai1")->isVisible());
            advance(0.2f);
            EXPECT_TRUE(w("Panel_1/Panel_17/shai1")->isVisible());
            EXPECT_EQ(pictureOf(w("Panel_1/Panel_17/shai1")), "shaibao/shai6.png");
            EXPECT_EQ(textOf(w("Panel_1/Panel_17/Text_40")), "15");
            EXPECT_FALSE(panel10->isVisible());
            // The second wait is as long as the first; the 0.1 s already past puts the check just
            // after its end.
            advance(c.firstWait);
            EXPECT_TRUE(panel10->isVisible());
            EXPECT_FALSE(panel17->isVisible());
        }
        EXPECT_EQ(textOf(w("Panel_1/Panel_10/Panel_11_0/Text_28")), "15");
        dice->removeFromParent();
        step();
    }
}

TEST_F(DiceScreen, RoundChainOnTheInjectedClock) {
    openDice();
    logic_msg::DiceTableInfo info = table(0, 0, 60);
    coretest::CoreTest::feed(game_cmd::DICE_ENTER_RESP, &info);
    logic_msg::DiceOdd o = oddAnswer(2, 5000);
    coretest::CoreTest::feed(game_cmd::DICE_ODD_RESP, &o);

    logic_msg::DicePoint point;
    point.set_point1(2);
    point.set_point2(2);
    point.set_point3(6);
    coretest::CoreTest::feed(game_cmd::DICE_NOTICE_POINT, &point);
    EXPECT_TRUE(w("Panel_1/Panel_16")->isVisible());
    // The point notice closes the betting and moves the elapsed time to the full phase, which
    // empties the bar.
    EXPECT_EQ(dice->elapsed(), 60);
    advance(1.f);
    EXPECT_FLOAT_EQ(dynamic_cast<engine::LoadingBar*>(w("Panel_1/LoadingBar_1"))->getPercent(), 0.f);
    logic_msg::DiceResult r = result(2, 2, 6, 10000);
    logic_msg::DiceInfo* row = r.mutable_list_my()->add_list();
    row->set_id(2);
    row->set_odds(1);
    row->set_zhu(5000);
    // The payout is win x odds x stake: 2 x 1 x 5000 = 10000, the same as my_win.
    row->set_win(2);
    // The result arrives while the closing banner is still up. It is kept, and the delayed steps
    // below bring it out one after another.
    coretest::CoreTest::feed(game_cmd::DICE_NOTICE_RESULT, &r);

    // The banner ends at 2 s; the countdown shows 3, 2, 1; the cup shakes 4 s after the banner.
    engine::Node* shake = w("Panel_1/Panel_18/Text_1_32");
    // Together with the second above this is 2.05 s after the notice. The odd 0.05 keeps each
    // later check just past a change instead of on it.
    advance(1.05f);
    EXPECT_TRUE(w("Panel_1/Panel_18")->isVisible());
    EXPECT_FALSE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    std::vector<std::string> counted;
    // Read at 3.05, 4.05 and 5.05 s. A hidden label counts as empty, so a number left over from
    // before would not pass.
    for (int i = 0; i < 3; ++i) {
        advance(1.f);
        counted.push_back(shake->isVisible() ? textOf(shake) : "");
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(w("Panel_1/Panel_17")->isVisible());
    advance(1.f);
    EXPECT_TRUE(w("Panel_1/Panel_17")->isVisible());
    EXPECT_FALSE(w("Panel_1/Panel_18")->isVisible());
    auto* cup =
        dynamic_cast<engine::Timeline*>(w("Panel_1/Panel_17")->getActionByTag(DiceLayer::kCupActionTag));
    ASSERT_NE(cup, nullptr);
    EXPECT_TRUE(cup->isPlaying());
    // By 3 s later the cup has stopped and the dice show: 2 + 2 + 6 = 10, the highest total that
    // still counts as small.
    advance(3.f);
    EXPECT_FALSE(cup->isPlaying());
    EXPECT_EQ(textOf(w("Panel_1/Panel_17/Text_40")), "10  小");
    EXPECT_EQ(pictureOf(w("Panel_1/Panel_17/shai3")), "shaibao/shai6.png");
    advance(3.f);
    EXPECT_TRUE(w("Panel_1/Panel_10")->isVisible());
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/shaizi_result.mp3");
    EXPECT_EQ(textOf(w("Panel_1/Panel_10/Text_27")), "小");
    std::vector<std::string> countdown;
    // The countdown shows 9 after one second and 0 after ten. The eleventh tick ends it, which
    // leaves the counter at -1.
    for (int i = 0; i < 11; ++i) {
        advance(1.f);
        countdown.push_back(textOf(w("Panel_1/Panel_10/Text_23")));
    }
    EXPECT_EQ(countdown.front(), "9");
    EXPECT_EQ(countdown[9], "0");
    EXPECT_EQ(dice->resultCountdown(), -1);

    // The next round resets the own stakes and the stacks and asks for the trend.
    const size_t skip = server->receivedCount();
    logic_msg::DiceState phase;
    phase.set_did(8);
    phase.set_state(0);
    // State 0 with a new round id starts the next round: own stakes, labels and panels of the last
    // one go, and a new trend is asked for.
    coretest::CoreTest::feed(game_cmd::DICE_PHASE, &phase);
    EXPECT_EQ(dice->state(), 0);
    EXPECT_EQ(dice->roundId(), 8);
    EXPECT_EQ(dice->ownTotal(), 0);
    EXPECT_EQ(dice->ownStake(2), 0);
    EXPECT_EQ(dice->elapsed(), 0);
    EXPECT_FALSE(w("Panel_1/Panel_10")->isVisible());
    EXPECT_FALSE(w("Panel_1/Panel_16")->isVisible());
    EXPECT_EQ(dice->areaSprite(2)->getChildByTag(TAG_DICE_STAKE_LABEL), nullptr);
    EXPECT_EQ(countPicture(w("Panel_1"), "shaibao/kai.png"), 1);
    EXPECT_TRUE(sentAny(game_cmd::DICE_QUSHI, skip));
}

// The next round 3 s after the point notice stops the reveal: 15 s on, no cup, countdown or result panel.
TEST_F(DiceScreen, ANewRoundStopsTheLastRoundsReveal) {
    openDice();
    logic_msg::DiceTableInfo info = table(0, 40, 60);
    coretest::CoreTest::feed(game_cmd::DICE_ENTER_RESP, &info);
    logic_msg::DicePoint point;
    point.set_point1(1);
    point.set_point2(3);
    point.set_point3(5);
    coretest::CoreTest::feed(game_cmd::DICE_NOTICE_POINT, &point);
    logic_msg::DiceResult r = result(1, 3, 5, 0);
    coretest::CoreTest::feed(game_cmd::DICE_NOTICE_RESULT, &r);
    advance(3.f);
    EXPECT_TRUE(w("Panel_1/Panel_18")->isVisible());  // the shake countdown runs
    logic_msg::DiceState phase;
    phase.set_did(9);
    phase.set_state(0);
    // The cup and the result panel are still to come here, so the phase change has to cancel the
    // waiting steps, not just hide what is showing.
    coretest::CoreTest::feed(game_cmd::DICE_PHASE, &phase);
    // Gathered second by second, since a panel that opens and closes again would be missed by one
    // look at the end.
    bool opened = false;
    for (int i = 0; i < 15; ++i) {
        advance(1.f);
        opened = opened || w("Panel_1/Panel_10")->isVisible() || w("Panel_1/Panel_17")->isVisible() ||
                 w("Panel_1/Panel_18")->isVisible();
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(countPicture(w("Panel_1"), "shaibao/mai.png"), 0);
    EXPECT_TRUE(w("Panel_1/Panel_15")->isVisible());
}

// A chip still flying when its area is cleared lands on nothing: no stake bubble of "0".
TEST_F(DiceScreen, AChipLandingOnAClearedAreaLeavesNoBubble) {
    openDice();
    logic_msg::DiceTableInfo info = table(0, 0, 60);
    coretest::CoreTest::feed(game_cmd::DICE_ENTER_RESP, &info);
    logic_msg::DiceOdd o = oddAnswer(5, 1000);
    coretest::CoreTest::feed(game_cmd::DICE_ODD_RESP, &o);
    logic_msg::DiceTableNotice n;
    n.set_ntimezong(60);
    // Fed with no frame in between, so the chip is still in flight when the stakes go to 0.
    coretest::CoreTest::feed(game_cmd::DICE_CLEAN_RESP, &n);
    advance(3.f);
    EXPECT_EQ(dice->areaSprite(5)->getChildByTag(TAG_DICE_STAKE_LABEL), nullptr);
    EXPECT_EQ(dice->areaSprite(5)->getChildByTag(TAG_DICE_STACK), nullptr);
}

TEST_F(DiceScreen, ResultPanelRowsAndFormats) {
    openDice();
    logic_msg::DiceResult r = result(1, 1, 5, 34000);
    const struct {
        // Areas 3 and 20 have win 0 and lost. Area 7 stands for a total of 4 and is labelled so
        // although 1 + 1 + 5 is 7: the label of a total comes from the area, not from the throw.
        int id, odds, zhu, win;
    } rows[] = {{1, 1, 5000, 2}, {3, 1, 500, 0}, {5, 1, 1000, 1}, {20, 50, 100, 0}, {7, 1000, 2000000, 2}};
    for (const auto& x : rows) {
        logic_msg::DiceInfo* row = r.mutable_list_my()->add_list();
        row->set_id(x.id);
        row->set_odds(x.odds);
        row->set_zhu(x.zhu);
        row->set_win(x.win);
    }
    for (int coin : {10000, 15000}) {
        logic_msg::DiceWin* win = r.mutable_list()->add_list();
        win->set_name("w" + std::to_string(coin));
        win->set_coin(coin);
    }
    coretest::CoreTest::feed(game_cmd::DICE_NOTICE_RESULT, &r);
    dice->updateResultLayer();
    EXPECT_EQ(textOf(w("Panel_1/Panel_10/Panel_11/Text_26")), "34000");
    EXPECT_EQ(texts(w("Panel_1/Panel_10/Panel_14")),
              (std::vector<std::string>{"w10000", "10000", "w15000", "2w"}));
    // Losing rows take no place; the 64-bit payout of the last row is 4,000,000,000.
    EXPECT_EQ(texts(w("Panel_1/Panel_10/Panel_13")),
              (std::vector<std::string>{"双骰", "1", "5000", "1w", "单骰", "1", "1000", "1000", "点数4",
                                        "1000", "2000000", "400000w"}));
    engine::Node* own = w("Panel_1/Panel_10/Panel_13");
    // A row is four texts, so child 4 opens the second own row, at ownRowY(1) = 20 - 32 = -12, and
    // child 3 is the payout column of the first.
    EXPECT_FLOAT_EQ(own->getChildren()[4]->getPositionY(), -12);
    EXPECT_FLOAT_EQ(own->getChildren()[3]->getPositionX(), 250);
    // Winner rows have two texts, so child 2 is the second name, at 10 - 32 = -22.
    EXPECT_FLOAT_EQ(w("Panel_1/Panel_10/Panel_14")->getChildren()[2]->getPositionY(), -22);
    engine::Node* coins = dice->getChildByTag(TAG_COIN_OVERLAY);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getLocalZOrder(), Z_COIN_OVERLAY);
    EXPECT_EQ(pictureOf(w("Panel_1/Panel_10/touzi3")), "shaibao/shai5.png");
    EXPECT_FALSE(dice->resultFresh());

    // Shown once: a second request without a fresh result does nothing.
    w("Panel_1/Panel_10")->setVisible(false);
    dice->updateResultLayer();
    EXPECT_FALSE(w("Panel_1/Panel_10")->isVisible());

    // Only losing bets: an empty own list and the own win as it comes.
    logic_msg::DiceResult lost = result(2, 3, 4, 0, 8);
    logic_msg::DiceInfo* row = lost.mutable_list_my()->add_list();
    row->set_id(1);
    row->set_odds(1);
    row->set_zhu(500);
    row->set_win(0);
    coretest::CoreTest::feed(game_cmd::DICE_NOTICE_RESULT, &lost);
    dice->updateResultLayer();
    EXPECT_TRUE(texts(w("Panel_1/Panel_10/Panel_13")).empty());
    EXPECT_EQ(textOf(w("Panel_1/Panel_10/Panel_11/Text_26")), "0");
}

TEST_F(DiceScreen, TrendRowsFourOrTen) {
    openDice();
    logic_msg::DiceRecord rec;
    for (int i = 0; i < 3; ++i) {
        logic_msg::DicePointRecord* p = rec.mutable_list()->add_list();
        // Totals of 12, 13 and 14, in the order thrown. The list shows them the other way round,
        // so 14 comes first.
        p->set_result_1(i + 1);
        p->set_result_2(5);
        p->set_result_3(6);
    }
    coretest::CoreTest::feed(game_cmd::DICE_QUSHI_RESP, &rec);
    engine::Node* list = w("Panel_1/Panel_3/Panel_4");
    EXPECT_TRUE(list->isVisible());
    // The last throw first: 3 + 5 + 6.
    EXPECT_EQ(texts(list), (std::vector<std::string>{"14", "大", "13", "大", "12", "大"}));
    EXPECT_EQ(pictureOf(list->getChildren()[0]), "shaibao/touzi3.png");
    const float dieW = 24, dieH = 24;
    EXPECT_FLOAT_EQ(list->getChildren()[0]->getPositionX(), dieW / 2 + 15);
    EXPECT_FLOAT_EQ(list->getChildren()[1]->getPositionX(), dieW / 2 + 15 + 10 + dieW);
    EXPECT_FLOAT_EQ(list->getChildren()[0]->getPositionY(), dieH / 2);
    // A trend row is five children, three dice and two texts, so child 5 is the first die of the
    // second row.
    EXPECT_FLOAT_EQ(list->getChildren()[5]->getPositionY(), dieH / 2 - dieH);
    EXPECT_EQ(list->getChildByTag(TAG_DICE_HISTORY_BACK), nullptr);

    // The button switches between four rows and ten. With three entries both show three; the tall
    // background of 27 x 10 = 270 belongs to the long form alone.
    ASSERT_TRUE(tap(w("Panel_1/Panel_3/Button_history")));
    EXPECT_EQ(dice->historyRows(), 10);
    engine::Node* back = list->getChildByTag(TAG_DICE_HISTORY_BACK);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getContentSize().height, 270);
    EXPECT_EQ(texts(list).size(), 6u);
    ASSERT_TRUE(tap(w("Panel_1/Panel_3/Button_history")));
    EXPECT_EQ(dice->historyRows(), 4);
    EXPECT_EQ(list->getChildByTag(TAG_DICE_HISTORY_BACK), nullptr);

    for (int i = 0; i < 9; ++i) {
        logic_msg::DicePointRecord* p = rec.mutable_list()->add_list();
        p->set_result_1(1);
        p->set_result_2(1);
        // Only the newest throw differs, 1 + 1 + 2 = 4 against 3, so the first text proves that
        // the latest entry leads. Twelve entries are cut to four rows, eight texts.
        p->set_result_3(i == 8 ? 2 : 1);
    }
    coretest::CoreTest::feed(game_cmd::DICE_QUSHI_RESP, &rec);
    EXPECT_EQ(texts(list).size(), 8u);
    EXPECT_EQ(texts(list).front(), "4");
}

TEST_F(DiceScreen, BackKeyLeavesOnlyWithoutFriendsOrRechargeOpen) {
    openDice();
    // Recharge opens on the dice screen itself; the back key must not offer the leave box over it.
    ASSERT_TRUE(tap(w("Panel_1/Button_38")));
    ASSERT_NE(dice->getChildByTag(TAG_STORE), nullptr);
    // While recharge is open the key must open no leave box. The same goes for friends, which
    // opens on the lobby and not on this screen, so both parents have to be looked at.
    releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(dice->getChildByTag(TAG_DICE_LEAVE_CONFIRM), nullptr);
    dice->removeChildByTag(TAG_STORE);

    ASSERT_TRUE(tap(w("Panel_1/Button_39")));
    ASSERT_NE(lobby->getChildByTag(TAG_FRIENDS), nullptr);
    releaseKey(engine::KeyCode::Backspace);
    EXPECT_EQ(dice->getChildByTag(TAG_DICE_LEAVE_CONFIRM), nullptr);
    lobby->removeChildByTag(TAG_FRIENDS);

    releaseKey(engine::KeyCode::Return);
    auto* box = dynamic_cast<TipsTwo*>(dice->getChildByTag(TAG_DICE_LEAVE_CONFIRM));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), Z_CONFIRM_BOX);
    EXPECT_NE(box->getRichText()->getDumpText().find(DiceRules::kLeaveText), std::string::npos);
    dice->Exit_Cancel();
    EXPECT_EQ(dice->getChildByTag(TAG_DICE_LEAVE_CONFIRM), nullptr);

    // The leave button asks without the checks; yes leaves the table and the screen.
    ASSERT_TRUE(tap(w("Panel_1/Button_guize")));
    EXPECT_TRUE(w("Panel_1/Panel_50")->isVisible());
    ASSERT_TRUE(tap(w("Panel_1/Panel_50/Button_close")));
    EXPECT_FALSE(w("Panel_1/Panel_50")->isVisible());
    ASSERT_TRUE(tap(w("Panel_1/Button_37")));
    ASSERT_NE(dice->getChildByTag(TAG_DICE_LEAVE_CONFIRM), nullptr);
    const size_t skip = server->receivedCount();
    // The yes handler of the box, called directly. It sends the leave command, takes the screen
    // off the lobby and gives the lobby its music back.
    dice->Exit_OK();
    step();
    EXPECT_EQ(lobby->getChildByTag(TAG_DICE), nullptr);
    base::Int32IDValue leave;
    ASSERT_TRUE(sent(game_cmd::DICE_ENTER, skip, leave));
    EXPECT_EQ(leave.value(), 1);
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/bgroom.mp3");
}

// Bets on areas across a real round of the server's dice table, settled as the server says.
class DiceRound : public DiceScreen {
protected:
    // The server's own dice handlers stay in place, so here the real answers and notices come over
    // the connection and nothing is fed.
    bool absorbDice() const override { return false; }
    void SetUp() override {
        DiceScreen::SetUp();
        ASSERT_TRUE(server->addPlayer(kOwn, "me", 150000));
        // The account is added before the login goes out, so the server can find it when the
        // request arrives.
        agent_msg::Login l = loginRequest(kOwn);
        const size_t skip = server->receivedCount();
        CClientFunctions::getInstance()->sendMsg(game_cmd::LOGIN, &l);
        ASSERT_TRUE(sentAny(game_cmd::LOGIN, skip));
    }
    // Server time moves on a second at a time while the client runs its frames.
    void play(double seconds) {
        // Order matters: the server's second comes first, then 0.02 s of real time to carry its
        // frames over the loopback, then the client's frames. The predicate is false throughout,
        // so the pump uses its full time.
        for (int i = 0; i < seconds; ++i) {
            clock->advance(1.0);
            pumpUntil([] { return false; }, 0.02);
            advance(1.f);
        }
    }
};

TEST_F(DiceRound, BetsAcrossARollSettledAsTheServerSays) {
    openDice();
    ASSERT_TRUE(pumpUntil([&] { return dice->roundId() == 1; }, 5));
    // Own bets on three areas: a single number, small and a total.
    const struct {
        const char* chip;
        const char* area;
    } bets[] = {{"Button_4", "Button_1_4"}, {"Button_3", "Button_xiao"}, {"Button_2", "Button_2_10"}};
    // 5000 on area 4, 1000 on small and 500 on a total of 10 make 6500, so 150000 falls to 143500
    // as soon as the bets are taken.
    for (const auto& b : bets) {
        ASSERT_TRUE(tap(w(std::string("Panel_1/") + b.chip)));
        tapArea(b.area);
    }
    ASSERT_TRUE(pumpUntil([&] { return dice->ownTotal() == 6500; }, 5));
    ASSERT_TRUE(pumpUntil([&] { return CPlayer::getInstance()->Get_PlayerInfo()->money() == 143500; }, 5));
    EXPECT_EQ(server->player(kOwn)->money, 143500);

    play(15 + 14);
    ASSERT_TRUE(w("Panel_1/Panel_10")->isVisible());
    const std::string total = textOf(w("Panel_1/Panel_10/Panel_11_0/Text_28"));
    int64_t expected = 143500;
    int d[3];
    for (int i = 0; i < 3; ++i) {
        const std::string pic = pictureOf(w("Panel_1/Panel_10/touzi" + std::to_string(i + 1)));
        // The throw is not fixed, so the dice are read off the pictures: the digit is the
        // character before .png, fifth from the end.
        d[i] = pic[pic.size() - 5] - '0';
    }
    EXPECT_EQ(std::to_string(d[0] + d[1] + d[2]), total);
    // What the client shows of its winning rows follows the server's rule for these three areas.
    const bool triple = d[0] == d[1] && d[1] == d[2];
    const int fours = (d[0] == 4) + (d[1] == 4) + (d[2] == 4);
    // The stake comes back with one more for every four thrown. Dice 4, 4, 2 give 15000 here, 2000
    // for small and 3500 for the total of 10, in all 143500 + 20500 = 164000.
    if (fours > 0)
        expected += 5000 + 5000 * fours;
    // A triple loses small even when its total is 10 or less, so 2, 2, 2 pays nothing here.
    if (!triple && d[0] + d[1] + d[2] <= 10)
        expected += 2000;
    if (d[0] + d[1] + d[2] == 10)
        expected += 500 + 500 * 6;
    ASSERT_TRUE(pumpUntil([&] { return CPlayer::getInstance()->Get_PlayerInfo()->money() == expected; }, 5));
    EXPECT_EQ(server->player(kOwn)->money, expected);
    // Each winning row shows the stake and the payout the server counted.
    const std::vector<std::string> rows = texts(w("Panel_1/Panel_10/Panel_13"));
    // One row for every bet that won, from none to three; each is four texts.
    EXPECT_EQ(rows.size() % 4, 0u);
    EXPECT_EQ(rows.size() / 4,
              size_t((fours > 0) + (!triple && d[0] + d[1] + d[2] <= 10) + (d[0] + d[1] + d[2] == 10)));
}

}  // namespace
}  // namespace dicetest
