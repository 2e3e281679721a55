// The hundred-player table's screen fed with frames: phases and countdowns, bets and their banners, the
// deal and the result, the banker, seats, side bets, red packets, rankings and chat.
#include <gtest/gtest.h>

#include <map>

#include <rapidjson/document.h>

#include "Base.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "TextItem.h"
#include "TipsTwo.h"
#include "WarLayer.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "warChatLayer.h"

namespace {

// Account id the fixture logs in with. Frames carrying it count as the player's own: a bet by it
// changes the "mine" text, and a banker frame with it makes isBanker() true.
constexpr int kMe = 7001;

// Gives a test its own WarLayer hanging in the scene. A test pushes server answers in with feed(),
// moves time with step() or advance(), then reads the result from the layout by path or from the
// layer's accessors. Nothing is on the table until a test sends an enter frame, usually through
// enter().
class HundredScreen : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Ten million coins is the starting balance. login() hands back the player record itself,
        // so a test can change the money or power later and the layer sees the new value.
        info = login(kMe, 10000000);
        info->set_name("我");
        war = WarLayer::create();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use war
        // without checking it for null.
        ASSERT_NE(war, nullptr);
        // Depth 30 and tag 562. The tag matters: the test for a closed table looks the layer up by
        // 562 to see that it has left.
        scene()->addChild(war, 30, 562);
        step();
    }
    // Builds one player entry for the banker, a seat, the queue or the player list. The seat
    // number is not filled in, so a frame that depends on it must call set_seat_id() afterwards.
    static logic_msg::WarSeatInfo seat(int id, const char* name, int64_t money, int vip = 0) {
        logic_msg::WarSeatInfo s;
        s.set_account_id(id);
        s.set_name(name);
        s.set_money(money);
        s.set_vip(vip);
        return s;
    }
    // Feeds a phase change. The turn number matters to the banker's step-down button and the dice
    // point to the order of the deal; tests about neither leave both at 1.
    void state(int phase, int seconds, int turn = 1, int point = 1) {
        logic_msg::WarState st;
        st.set_state(phase);
        st.set_ntime(seconds);
        st.set_turn(turn);
        st.set_point1(point);
        feed(game_cmd::WAR_STATE_NOTIFY, &st);
    }
    // Feeds a full table: a banker with account 1, the own entry, six seats, four doors, and phase
    // 1 with 5 seconds left. Tests that follow rely on these values, for example account 900 on
    // seat 1.
    void enter() {
        logic_msg::WarTableInfo t;
        *t.mutable_banker() = seat(1, "庄", 2000000);
        *t.mutable_my() = seat(kMe, "我", 10000000);
        // Seats 1 and 2 get accounts 900 and 901; the other four get account 0, which stands for
        // an empty seat, as seatAccount() also returns 0 once somebody stands up.
        for (int k = 0; k < 6; ++k) *t.mutable_list()->add_list() = seat(k < 2 ? 900 + k : 0, "座", 0);
        for (int d = 1; d <= 4; ++d) t.mutable_men_list()->add_list()->set_men_id(d);
        // The two coin limits are 5,000,000 and 2,000,000. The banker test later gives the player
        // 6,000,000, above both.
        t.mutable_config()->set_shang_coin(5000000);
        t.mutable_config()->set_xia_coin(2000000);
        t.set_state(1);
        t.set_stime(5);
        t.set_turn(1);
        feed(game_cmd::WAR_ENTER_RESP, &t);
    }
    engine::Node* at(const std::string& path) const { return ScreenBase::widgetIn(war->layoutRoot(), path); }
    // dynamic_cast of a null pointer gives null, so a path that yields no node and a node that is
    // not a text both come back as "<absent>". A wrong path then shows up as a readable mismatch
    // instead of a crash.
    std::string textAt(const std::string& path) const {
        auto* t = dynamic_cast<engine::TextBase*>(at(path));
        return t ? t->getString() : "<absent>";
    }
    // Not owned here; it points at the record login() returned.
    base::PlayerInfo* info = nullptr;
    // Not owned here: the scene keeps the layer alive. A test that removes the layer must stop
    // using this pointer, which is why one of them sets it to null afterwards.
    WarLayer* war = nullptr;
};

TEST_F(HundredScreen, EveryHandlerIsRegisteredOnceAtCreationAndDroppedOnLeaving) {
    // The commands are written as plain numbers, not as game_cmd constants, so the check does not
    // silently follow when a constant gets another value.
    const int commands[] = {111852, 111864, 111858, 111869, 111854, 111872, 111100, 111866, 111865, 111873,
                            111862, 111856, 111874, 111876, 111878, 111881, 111883, 111885, 111893, 111894,
                            111896, 111898, 111887, 111888, 111890, 111891, 111889, 111899, 111901, 111902};
    // The layer made in SetUp has already registered itself, so the counts start from that
    // baseline. The test compares differences: one more per command for a second layer, then back
    // to the baseline.
    std::vector<size_t> before;
    for (int c : commands) before.push_back(EventManger::getInstance()->handlerCount(c));
    // The RefPtr keeps the second layer alive to the end of the test. The counts are compared
    // before it joins the scene, which shows that creation alone registers the handlers.
    engine::RefPtr<WarLayer> second(WarLayer::create());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(EventManger::getInstance()->handlerCount(commands[i]), before[i] + 1) << commands[i];
    scene()->addChild(second.get());
    step();
    // The reference above still holds the object, so the counts must fall because the layer left
    // the scene, not because it was destroyed.
    second->removeFromParent();
    step();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(EventManger::getInstance()->handlerCount(commands[i]), before[i]) << commands[i];
}

TEST_F(HundredScreen, EnterClosedShowsTheTextAndLeavesHalfASecondLater) {
    // A null body with code -10 is the server's refusal to open the table.
    feed(game_cmd::WAR_ENTER_RESP, nullptr, -10);
    EXPECT_EQ(boxText(), "暂时不开放！");
    // The layer must still be in place right after the refusal, so the text appears first and the
    // removal comes later; 0.6 s then steps just past the half second.
    EXPECT_EQ(war->getParent(), scene());
    advance(0.6f);
    EXPECT_EQ(scene()->getChildByTag(562), nullptr);
}

TEST_F(HundredScreen, PhasesAndCountdowns) {
    enter();
    EXPECT_EQ(war->phase(), 1);
    // The enter frame gave 5 seconds, so one second later the label counts 4.
    advance(1.0f);
    EXPECT_EQ(war->phaseLabel(), "休息一下：4");
    state(4, 20);
    // Remembers how many sounds were played so far, so the search below looks just at those of the
    // next second and an earlier ding cannot satisfy it.
    const size_t audioBefore = audioCalls().size();
    advance(1.0f);
    EXPECT_EQ(war->phaseLabel(), "请下注：19");
    bool ding = false;
    for (size_t i = audioBefore; i < audioCalls().size(); ++i)
        ding = ding || audioCalls()[i].file == "audio/ding.mp3";
    EXPECT_TRUE(ding);
    // Phase 6 arrives with no time left. The label shows a fixed text without a number, and after
    // two seconds the countdown is still 0 and has not gone negative.
    state(6, 0);
    advance(1.0f);
    EXPECT_EQ(war->phaseLabel(), "处理中...");
    advance(1.0f);
    EXPECT_EQ(war->phaseCountdown(), 0);
    // The same phase as at the start but with 0 seconds: the label switches from the rest
    // countdown to a text without a number.
    state(1, 0);
    advance(1.0f);
    EXPECT_EQ(war->phaseLabel(), "准备下注");
}

// Seats, doors and cards are taken only as far as they arrived and never past six, four and three.
TEST_F(HundredScreen, OnlyTheSeatsDoorsAndCardsPresentAreDrawn) {
    // Built by hand rather than with enter(), because the frame needs more seats and doors than
    // the table has places for.
    logic_msg::WarTableInfo t;
    *t.mutable_banker() = seat(1, "庄", 5);
    // Nine seats carry accounts 500 to 508. Seats count from 1, so seat 6 must hold 500 + 5 = 505,
    // and the last three entries have no place.
    for (int k = 0; k < 9; ++k) *t.mutable_list()->add_list() = seat(500 + k, "座", 0);
    for (int d = 1; d <= 7; ++d) {
        logic_msg::WarMenInfo* m = t.mutable_men_list()->add_list();
        m->set_men_id(d);
        // Door d holds 10000 * d, so door 4 has 40000, shown in units of ten thousand as "4.0万".
        // The different amounts would reveal a door that took a neighbour's entry.
        m->set_money(10000 * d);
    }
    t.set_state(4);
    feed(game_cmd::WAR_ENTER_RESP, &t);
    EXPECT_EQ(war->seatAccount(6), 505);
    EXPECT_EQ(textAt("Panel_1/door4/all"), "4.0万");

    logic_msg::WarRusultInfo r;
    logic_msg::WarResultMen* b = r.mutable_banker();
    // With two cards the third place gets no face, but the hand badge is still drawn there, so its
    // single child has to be the badge.
    for (int i = 0; i < 2; ++i) {  // two banker cards only
        logic_msg::CardInfo* c = b->mutable_card_list()->add_list();
        c->set_type(1);
        c->set_num(2 + i);
    }
    // Two doors and two cards per door too many. The loop after the frame checks that the real
    // four doors still get a face on their third card, so the surplus does not spoil the valid
    // entries.
    for (int d = 0; d < 6; ++d) {  // six doors, five cards each
        logic_msg::WarResultMen* m = r.mutable_men_list()->add_list();
        m->set_win(d % 2);
        for (int i = 0; i < 5; ++i) {
            logic_msg::CardInfo* c = m->mutable_card_list()->add_list();
            c->set_type(2);
            c->set_num(3 + i);
        }
    }
    feed(game_cmd::WAR_RESULT_NOTIFY, &r);
    EXPECT_EQ(war->resultsSeen(), 1);
    // One child on the first banker card is its face. The badge sits on card 3 and must not turn
    // up here.
    EXPECT_EQ(at("Panel_1/Panel_top/Image_cardszone/card1")->getChildrenCount(), 1u);
    engine::Node* third = at("Panel_1/Panel_top/Image_cardszone/card3");
    EXPECT_EQ(third->getChildrenCount(), 1u);  // the hand badge, no face
    EXPECT_NE(third->getChildByTag(WarLayer::kBankerBadgeTag), nullptr);
    for (int d = 1; d <= 4; ++d)
        EXPECT_NE(at("Panel_1/door" + std::to_string(d) + "/card3")->getChildByTag(WarLayer::kCardFaceTag),
                  nullptr);
}

TEST_F(HundredScreen, BetsTheirAnswersAndRefusalBanners) {
    enter();
    // With 5000 coins the refusal appears straight from the button call; no server answer is fed
    // for it.
    info->set_money(5000);
    war->Btn_odd(1);
    EXPECT_EQ(boxText(), "钱币不够");
    info->set_money(10000000);
    // Chip 6 is worth 30,000,000 and chip 2 is worth 50,000. Choosing a chip is not held back by
    // the balance: the player owns 10,000,000 here and chip 6 is still selected.
    war->Btn_oddSelect(6);
    EXPECT_EQ(war->chipValue(), 30000000);
    war->Btn_oddSelect(2);
    EXPECT_EQ(war->chipValue(), 50000);

    // A bet answer has two parts: odd says who bet how much on which door, and men_list carries
    // the new totals of the four doors in order.
    logic_msg::WarOddInfo odd;
    odd.mutable_odd()->set_men_id(2);
    odd.mutable_odd()->set_account_id(999);  // another player
    odd.mutable_odd()->set_money(30000000);
    for (int d = 1; d <= 4; ++d) {
        logic_msg::WarMenInfo* m = odd.mutable_men_list()->add_list();
        m->set_money(d == 2 ? 30000000 : 0);
        // The frame already carries an own stake of 50,000 on door 2, but while the bettor is
        // account 999 the "mine" text must not take it over. The same frame with the own id later
        // shows "5.0万".
        m->set_my_money(d == 2 ? 50000 : 0);
    }
    feed(game_cmd::WAR_ODD_RESP, &odd);
    EXPECT_EQ(textAt("Panel_1/door2/all"), "3000.0万");
    EXPECT_EQ(textAt("Panel_1/door2/mine"), "没有下注");  // not the own bet
    // The same 30,000,000 is written without a decimal here, while the door's text has one.
    EXPECT_EQ(textAt("Panel_1/Text_24"), "3000万");
    odd.mutable_odd()->set_account_id(kMe);
    feed(game_cmd::WAR_ODD_RESP, &odd);
    EXPECT_EQ(textAt("Panel_1/door2/mine"), "5.0万");
    // Two answers of 30,000,000 were fed, yet the total is 30,000,000 and not 60,000,000: it comes
    // from the door totals in the latest frame and is not added up bet by bet.
    EXPECT_EQ(war->roundBetTotal(), 30000000);
    // Beyond 49 chips a chip vanishes on arrival.
    engine::Node* chips = at("Panel_1/door2/door_1_48");
    ASSERT_NE(chips, nullptr);
    odd.mutable_odd()->set_money(10000);
    // With the two answers above, door 2 has had 62 bets. Half a second lets the flights end; the
    // holder then stays at 50 children.
    for (int i = 0; i < 60; ++i) feed(game_cmd::WAR_ODD_RESP, &odd);
    advance(0.5f);
    EXPECT_EQ(chips->getChildrenCount(), 50u);

    engine::Node* panel = at("Panel_1");
    // The banner is a direct child of Panel_1, so the number of children tells whether it is
    // there: one more after the refusal, the old number once it has gone.
    const size_t before = panel->getChildrenCount();
    base::Int32IDValue need;
    // The id field carries the amount needed, not an account: 200000 appears in the text as 20万.
    need.set_id(200000);
    need.set_value(0);
    feed(game_cmd::WAR_ODD_RESP, &need, -32);
    EXPECT_EQ(boxText(), "金币不足，非VIP玩家需要20万金币才能下注！");
    EXPECT_EQ(panel->getChildrenCount(), before + 1);
    advance(2.1f);
    EXPECT_EQ(panel->getChildrenCount(), before);  // the banner blinked and went
}

// A run of buttons bound as one row: each tap selects its own button and only that one.
TEST_F(HundredScreen, EachButtonOfARunSelectsItsOwnPlace) {
    enter();
    // The second run of buttons lies on this panel, so it has to be opened before they can be
    // tapped.
    ASSERT_TRUE(tap(at("Panel_1/Panel_btn/Button_24")));  // the red packets' panel
    struct Run {
        const char* prefix;
        int count;
    };
    for (const Run& run :
         {Run{"Panel_1/Panel_bottom/Panel_xian/btn_chip", 6}, Run{"Panel_1/Panel_bonus/Image_2/Button_", 4}})
        for (int pick = run.count; pick >= 1; --pick) {
            // Goes from the last button down to the first, so that after each tap the previous
            // choice must light up again. A handler bound to the wrong index would dim another
            // button than the one tapped.
            ASSERT_TRUE(tap(at(run.prefix + std::to_string(pick)))) << run.prefix << pick;
            for (int b = 1; b <= run.count; ++b) {
                auto* button = dynamic_cast<engine::Button*>(at(run.prefix + std::to_string(b)));
                ASSERT_NE(button, nullptr);
                // The chosen button is the dimmed one: after tapping 3, button 3 is not bright and
                // the others are.
                EXPECT_EQ(button->isBright(), b != pick) << run.prefix << b << " after " << pick;
            }
        }
    // A real tap has to reach the same result as calling Btn_oddSelect(2): a chip of 50,000.
    ASSERT_TRUE(tap(at("Panel_1/Panel_bottom/Panel_xian/btn_chip2")));
    EXPECT_EQ(war->chipValue(), 50000);
}

TEST_F(HundredScreen, BankerPanelQueueAndStepDown) {
    enter();
    logic_msg::WarBankerInfo b;
    *b.mutable_banker() = seat(kMe, "我", 6000000, 3);
    // The frame makes the player banker and updates the banker's money text at once, but the
    // banker's own panel waits for the next phase frame.
    feed(game_cmd::WAR_BANKER_CHANGE_NOTIFY, &b);
    EXPECT_TRUE(war->isBanker());
    EXPECT_EQ(textAt("Panel_1/Panel_top/Text_7"), "600.0万");
    EXPECT_FALSE(at("Panel_1/Panel_bottom/Panel_zhuang")->isVisible());  // only with the next state
    // At turn 3 the panel is shown with its step-down button locked; at turn 4 the same button can
    // be touched. The two calls differ in the turn alone.
    state(1, 5, 3);
    auto* down = dynamic_cast<engine::Button*>(at("Panel_1/Panel_bottom/Panel_zhuang/Button_xia"));
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(at("Panel_1/Panel_bottom/Panel_zhuang")->isVisible());
    EXPECT_FALSE(down->isTouchEnabled());
    state(1, 5, 4);
    EXPECT_TRUE(down->isTouchEnabled());

    logic_msg::WarMoneyChange m;
    // The banker is now kMe, so a money change for account 1 arrives for somebody else. Had it
    // been applied, the text would no longer read 600.0万.
    m.set_banker_id(1);  // a former banker
    m.set_coin(1);
    feed(game_cmd::WAR_MONEY_CHANGE_NOTIFY, &m);
    EXPECT_EQ(textAt("Panel_1/Panel_top/Text_7"), "600.0万");

    // The first three codes have their own text; -9 gets the general failure text.
    const std::pair<int, const char*> answers[] = {
        {-1, "钱币不够"}, {-2, "已经在队列中！"}, {-3, "上庄玩家太多，请稍后再试！"}, {-9, "上庄失败！"}};
    for (const auto& [code, text] : answers) {
        feed(game_cmd::WAR_BANKER_UP_RESP, nullptr, code);
        EXPECT_EQ(boxText(), text) << code;
    }
    logic_msg::WarSeatInfolist q;
    // The two amounts mark a boundary in the number format: exactly 1,000,000 is written out in
    // full, while 1,500,000 becomes "150.0万".
    for (int i = 0; i < 12; ++i) *q.add_list() = seat(100 + i, "排", i == 0 ? 1000000 : 1500000);
    feed(game_cmd::WAR_BANKER_UP_RESP, &q);
    auto* list = dynamic_cast<engine::ListView*>(at("Panel_1/Panel_queue/ListView_1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 12u);
    EXPECT_EQ(ScreenBase::widgetIn<engine::TextBase>(list->getItem(0), "Panel_1/Text_2")->getString(),
              "1000000");
    EXPECT_EQ(ScreenBase::widgetIn<engine::TextBase>(list->getItem(1), "Panel_1/Text_2")->getString(),
              "150.0万");
    // Rows from 10 on carry a second badge image.
    EXPECT_EQ(ScreenBase::widgetIn(list->getItem(8), "Panel_1")->getChildrenCount() + 1,
              ScreenBase::widgetIn(list->getItem(9), "Panel_1")->getChildrenCount());

    base::Int32IDValue v;
    // Value 2 brings the text that stepping down worked but the player must stay until the round
    // ends.
    v.set_value(2);
    feed(game_cmd::WAR_BANKER_DOWN_RESP, &v);
    EXPECT_EQ(boxText(), "下庄成功，请等待本轮结束再离开!");

    // Follow refusals.
    const std::pair<int, const char*> gens[] = {{-2, "庄家不能跟庄!"},         {-3, "只能跟庄一次!"},
                                                {-4, "已经下注玩家不能跟庄!"}, {-5, "跟庄金币不足!"},
                                                {-6, "跟庄金额已经满额!"},     {-7, "跟庄失败!"}};
    for (const auto& [code, text] : gens) {
        feed(game_cmd::WAR_GEN_RESP, nullptr, code);
        EXPECT_EQ(boxText(), text) << code;
    }
    // The leave box names the penalty as a 64-bit figure.
    logic_msg::WarOddInfo odd;
    // This bet names no bettor. What the leave box needs is the door total in men_list.
    odd.mutable_odd()->set_men_id(1);
    odd.mutable_odd()->set_money(10000);
    // 5,000,000,000 is larger than a signed 32-bit number can hold (2,147,483,647), so a narrower
    // type anywhere between the frame and the box would change the printed figure.
    odd.mutable_men_list()->add_list()->set_money(5000000000LL);
    feed(game_cmd::WAR_ODD_RESP, &odd);
    // The player is still banker at this point, which is why closing brings up the penalty text.
    war->TouchClose();
    auto* leave = dynamic_cast<TipsTwo*>(war->getChildByTag(WarLayer::kLeaveBoxTag));
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->getRichText()->getDumpText(), "您在坐庄期间离开，惩罚扣除金币5000000000");
    // Cancel removes the box immediately; no frame passes before the check.
    war->Exit_Cancel();
    EXPECT_EQ(war->getChildByTag(WarLayer::kLeaveBoxTag), nullptr);
}

TEST_F(HundredScreen, SeatsAndPlayerListPages) {
    enter();
    logic_msg::WarSeatInfo s = seat(kMe, "我", 1);
    // The seat number in the answer decides the place. The account being kMe makes it the own seat
    // as well, so both accessors must agree on 4.
    s.set_seat_id(4);
    feed(game_cmd::WAR_SEAT_UP_RESP, &s);
    EXPECT_EQ(war->ownSeat(), 4);
    EXPECT_EQ(war->seatAccount(4), kMe);
    feed(game_cmd::WAR_SEAT_UP_RESP, nullptr, -2);
    EXPECT_EQ(boxText(), "钱币不够");
    feed(game_cmd::WAR_SEAT_UP_RESP, nullptr, -3);
    EXPECT_EQ(boxText(), "入座失败!");
    base::Int32IDValue down;
    // In this answer id is the seat and value the account that left. Account 900 leaving seat 1
    // empties that seat but must not touch the own seat 4.
    down.set_id(1);
    down.set_value(900);
    feed(game_cmd::WAR_SEAT_DOWN_RESP, &down);
    EXPECT_EQ(war->ownSeat(), 4);
    EXPECT_EQ(war->seatAccount(1), 0);
    // Now the own account leaves seat 4, and ownSeat() falls back to 0, meaning not seated.
    down.set_id(4);
    down.set_value(kMe);
    feed(game_cmd::WAR_SEAT_DOWN_RESP, &down);
    EXPECT_EQ(war->ownSeat(), 0);

    logic_msg::WarPlayerlist list;
    // Eleven players at five rows a page make pages of 5, 5 and 1. The first has 150,000,000
    // coins, which is shown in units of a hundred million as "1.50亿".
    for (int i = 0; i < 11; ++i) *list.add_list() = seat(i + 1, "人", i == 0 ? 150000000 : 999999);
    list.set_num(11);
    feed(game_cmd::WAR_PLAYER_LIST_RESP, &list);
    auto* rows = dynamic_cast<engine::ListView*>(at("Panel_1/Panel_seat/ListView_2"));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->getItemCount(), 5u);
    EXPECT_EQ(ScreenBase::widgetIn<engine::TextBase>(rows->getItem(0), "Panel_1/Text_2")->getString(),
              "1.50亿");
    // Argument 1 pages back and 2 pages forward. Going back on page 1 stays on page 1.
    war->Btn_player_page(1);
    EXPECT_EQ(war->playerPage(), 1);
    war->Btn_player_page(2);
    war->Btn_player_page(2);
    EXPECT_EQ(textAt("Panel_1/Panel_seat/Text_10"), "第3页");
    EXPECT_EQ(rows->getItemCount(), 1u);
    // Page 3 is the last one with a row, so another step forward must leave the page unchanged.
    war->Btn_player_page(2);
    EXPECT_EQ(war->playerPage(), 3);
}

// Only doors 1..4 and hand types 1..6 have an entry; anything else is no entry.
TEST_F(HundredScreen, SideBetsOnlyForDoorsOneToFourAndSixTypes) {
    enter();
    logic_msg::YaTableInfo t;
    t.set_ya_max(10000000);
    for (int d = 0; d < 4; ++d) {
        logic_msg::YaMen* m = t.mutable_list()->add_rows();
        // Eight types per door, two more than the panel has places for.
        for (int j = 0; j < 8; ++j) {
            logic_msg::YaInfo* r = m->mutable_list()->add_rows();
            r->set_mycoin(250000);
            // Type number n gets the return n + 1, since j starts at 0: the sixth row has j = 5
            // and returns 7, which must appear as "x7" at mark 6.
            r->set_ret(std::to_string(j + 2));
        }
    }
    feed(game_cmd::WAR_YA_INFO_RESP, &t);
    war->TouchYaMen(1);
    // The own stake of 250,000 is written as a bare count of ten thousands, hence "25".
    EXPECT_EQ(textAt("Panel_1/Panel_ya/Image_7/tx_num_1"), "25");
    EXPECT_EQ(textAt("Panel_1/Panel_ya/Image_7/Image_mark_6/tx"), "x7");
    EXPECT_EQ(textAt("Panel_1/Panel_ya/Image_7/Text_max"), "1000万");
    war->TouchYaMen(0);  // no door 0: the texts stay as they were
    EXPECT_EQ(textAt("Panel_1/Panel_ya/Image_7/tx_num_1"), "25");
    // The fifth base is an index, not an amount; war_rules::sideStake() turns it into a stake of
    // 3,000,000.
    war->TouchYaSelectDi(5);
    EXPECT_EQ(war->sideBase(), 5);
    EXPECT_EQ(war_rules::sideStake(war->sideBase()), 3000000);

    // Code -10 has its own text about the limit, while -1 gets the general failure text.
    feed(game_cmd::WAR_YA_RESP, nullptr, -10);
    EXPECT_EQ(boxText(), "压注超过上限！");
    feed(game_cmd::WAR_YA_RESP, nullptr, -1);
    EXPECT_EQ(boxText(), "压注失败！");

    engine::Node* panel = at("Panel_1");
    const size_t before = panel->getChildrenCount();
    logic_msg::YaMenList wins;
    // Rows count from 0, so the winning rows 1, 3 and 6 stand for doors 2, 4 and a seventh that
    // does not exist. Two effects are therefore added to Panel_1, not three.
    for (int d = 0; d < 7; ++d) wins.add_rows()->set_win(d == 1 || d == 3 || d == 6 ? 100000 : 0);
    feed(game_cmd::WAR_YA_RESULT_NOTIFY, &wins);
    EXPECT_EQ(panel->getChildrenCount(), before + 2);  // doors 2 and 4; the seventh row is no door
    // The result also clears the own side stakes, which were 250,000 before, and closes the panel.
    EXPECT_EQ(war->sideTable().list().rows(0).list().rows(0).mycoin(), 0);
    EXPECT_FALSE(at("Panel_1/Panel_ya")->isVisible());
    feed(game_cmd::WAR_YA_RESULT_NOTIFY, nullptr, -5);  // a failure still resets and hides
    EXPECT_FALSE(at("Panel_1/Panel_ya")->isVisible());
}

TEST_F(HundredScreen, RedPacketsSendOnlyWithEnoughMoneyAndFly) {
    enter();
    // Opening the panel with 799,999 coins locks the send button. Opening it again with ten
    // million refreshes the money text to "1000万" but leaves the lock in place.
    info->set_money(799999);
    war->OpenBag();
    info->set_money(10000000);
    war->OpenBag();  // never made touchable again
    auto* send = dynamic_cast<engine::Button*>(at("Panel_1/Panel_bonus/Image_2/Button_5"));
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isTouchEnabled());
    EXPECT_EQ(textAt("Panel_1/Panel_bonus/Image_2/Text_2"), "1000万");

    feed(game_cmd::WAR_BAG_RESP, nullptr, -1);
    EXPECT_EQ(boxText(), "红包发放失败，请检查金币是否足够！");
    logic_msg::WarBag bag;
    bag.set_id(77);
    bag.set_ntime(5);
    feed(game_cmd::WAR_BAG_NOTIFY, &bag);
    EXPECT_EQ(war->bagId(), 77);
    // Nobody here holds a reference to the packet. The pointer may be read after the first 2.7 s,
    // while it still flies, but not after the second, when it has gone.
    engine::Node* flying = war->flyingBag(77);
    ASSERT_NE(flying, nullptr);
    EXPECT_FLOAT_EQ(flying->getPositionY(), 550);
    // The packet keeps a height of 550 and is near x 480 after 2.7 s. After 5.4 s, past its time
    // of 5 s, it can no longer be found by its id.
    advance(2.7f);
    EXPECT_NEAR(flying->getPositionX(), 480, 20);
    advance(2.7f);
    EXPECT_EQ(war->flyingBag(77), nullptr);
    feed(game_cmd::WAR_BAG_GET_RESP, nullptr, -1);
    EXPECT_EQ(boxText(), "真遗憾，红包抢完了！");
}

TEST_F(HundredScreen, PoolAndPrizeNotices) {
    enter();
    logic_msg::WarPrizeInfo p;
    p.set_prize_pool(123);
    // No money means the prize text is hidden.
    p.set_money(0);
    p.set_card1(1);
    // Card numbers 1 and 15 lie outside the range that has a picture, so cards 1 and 2 stay
    // hidden; 14 is inside it, so card 3 shows.
    p.set_card_num_1(1);
    p.set_card2(2);
    p.set_card_num_2(15);
    p.set_card3(3);
    p.set_card_num_3(14);
    feed(game_cmd::WAR_PRIZE_GETINFO_RESP, &p);
    EXPECT_FALSE(at("Panel_1/Panel_pool/Text_2")->isVisible());
    EXPECT_FALSE(at("Panel_1/Panel_pool/Image_1")->isVisible());
    EXPECT_FALSE(at("Panel_1/Panel_pool/Image_2")->isVisible());
    EXPECT_TRUE(at("Panel_1/Panel_pool/Image_3")->isVisible());
    base::Int64IDValue n;
    // Id 2 selects the name of the prize in the text and value is the amount.
    n.set_id(2);
    n.set_value(500);
    feed(game_cmd::WAR_PRIZE_NOTIFY, &n);
    // The notice is held back: nothing shows after 7.5 s and the box is there after 8.5 s, so its
    // delay lies between the two.
    advance(7.5f);
    EXPECT_FALSE(boxShowing());
    advance(1.0f);
    EXPECT_TRUE(boxShowing());
    EXPECT_EQ(boxText(), "获得豹子奖金：500");
}

TEST_F(HundredScreen, RankingBoardsDrawOnlyWellTypedRows) {
    rapidjson::Document d;
    // Numbers are expected as strings, such as "23". The second row has an object as gid and a
    // number as nick, and the red packet board has a number for "my" and a string where the array
    // belongs. None of this may stop the well-typed fields from being read.
    d.Parse(
        R"({"tdbanker":{"my":"4","ranks":[{"gid":"9","rank":"23","nick":"乙","viplevel":"2","totalwin":"5"},
               {"gid":{},"rank":"1","nick":5,"totalwin":"6"}]},"tdhongbao":{"my":1,"ranks":"x"}})");
    war->setRank1(d);
    // List 2 comes from "tdbanker" and list 5 from "tdhongbao". A row with bad fields is kept,
    // with 0 or an empty text in their place.
    ASSERT_EQ(war->rankList(2).size(), 2u);
    EXPECT_EQ(war->rankList(2)[0].rank, 23);
    EXPECT_EQ(war->rankList(2)[1].gid, 0);  // not a number: missing
    EXPECT_EQ(war->rankList(2)[1].nick, "");
    // 999 is the rank shown when none could be read.
    EXPECT_EQ(war->ownRank(5), "999");  // "my" not a string: missing
    EXPECT_TRUE(war->rankList(5).empty());
    EXPECT_TRUE(at("Panel_1/Panel_rank/Panel_5")->isVisible());
    EXPECT_FALSE(at("Panel_1/Panel_rank/Panel_2")->isVisible());
    auto* list = dynamic_cast<engine::ListView*>(at("Panel_1/Panel_rank/Panel_2/ListView_1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 2u);
    // Rank 23: the tens and units pictures.
    auto* badge = ScreenBase::widgetIn<engine::Sprite>(list->getItem(0), "Panel_1/Sprite_rank");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->getTexture(), nullptr);
    // The main picture of the badge shows the tens digit: 23 gives r2.
    EXPECT_EQ(badge->getTexture()->getName(), "rank/r2.png");
}

TEST_F(HundredScreen, ChatLogKeepsTwentyOneLinesAndBubblesBySeat) {
    enter();
    for (int i = 1; i <= 22; ++i) {
        logic_msg::TableChatMsgIn in;
        in.set_aid_from(5);
        // Just the last line names a seat, so seat 1 gets a single bubble; the other lines come
        // from nobody seated.
        in.set_seat_id(i == 22 ? 1 : 0);
        in.set_msg("甲:第" + std::to_string(i) + ":尾");
        feed(game_cmd::WAR_CHAT_NOTIFY, &in);
    }
    ASSERT_EQ(war->chatLog().size(), 21u);
    EXPECT_EQ(war->chatLog().front(), "甲:第2:尾");
    engine::Node* bubble = war->seat(1).avatar->getChildByTag(WarLayer::kBubbleTag);
    ASSERT_NE(bubble, nullptr);
    EXPECT_FLOAT_EQ(bubble->getAnchorPoint().x, 0);
    advance(2.1f);
    EXPECT_EQ(war->seat(1).avatar->getChildByTag(WarLayer::kBubbleTag), nullptr);

    war->TouchChat();
    auto* chat = dynamic_cast<warChatLayer*>(war->getChildByTag(WarLayer::kChatTag));
    ASSERT_NE(chat, nullptr);
    // The panel's lines are counted after one frame has run.
    step();
    EXPECT_EQ(chat->shownLines(), 21);
    // Power 0 is below VIP 1, so the quick phrase is refused with a text.
    info->set_power(0);
    chat->btnFast(3);
    EXPECT_EQ(boxText(), "VIP等级不够,VIP1才能聊天！");
}

TEST_F(HundredScreen, ShortcutsAndTheProfileOpenThroughTheScreenFactory) {
    enter();
    engine::Node* horn = war->getChildByTag(WarLayer::kHornTag);
    ASSERT_NE(horn, nullptr);
    // The screens are compared by type name, so this test needs none of their headers.
    EXPECT_STREQ(horn->getTypeName(), "DaLayer");
    ASSERT_TRUE(tap(at("Panel_1/Panel_btn/Button_9")));
    ASSERT_NE(war->getChildByTag(558), nullptr);
    EXPECT_STREQ(war->getChildByTag(558)->getTypeName(), "fastLayer");
    war->removeChildByTag(558);
    EXPECT_FALSE(at("Panel_1/Panel_btn/Button_zadan")->isVisible());
    // An occupied seat opens the other player's profile; an empty one asks for the seat.
    war->Btn_xian(1);
    ASSERT_NE(war->getChildByTag(WarLayer::kProfileTag), nullptr);
    EXPECT_STREQ(war->getChildByTag(WarLayer::kProfileTag)->getTypeName(), "FullInfoLayer");
    war->removeChildByTag(WarLayer::kProfileTag);
    // The queue panel hides the horn bar; closing it shows the bar again.
    logic_msg::WarSeatInfolist q;
    // An empty queue is enough to open the panel and hide the horn bar.
    feed(game_cmd::WAR_BANKER_LIST_RESP, &q);
    EXPECT_FALSE(horn->isVisible());
    ASSERT_TRUE(tap(at("Panel_1/Panel_queue/Button_close")));
    EXPECT_TRUE(horn->isVisible());
    base::Int64IDValue got;
    // The id field carries the coins won, 160,000, and value 1 goes with it; the answer opens the
    // coin overlay.
    got.set_id(160000);
    got.set_value(1);
    feed(game_cmd::WAR_BAG_GET_RESP, &got);
    ASSERT_NE(war->getChildByTag(WarLayer::kCoinRewardTag), nullptr);
    EXPECT_STREQ(war->getChildByTag(WarLayer::kCoinRewardTag)->getTypeName(), "DropCoin");
    // Bound to no button: the recharge dialog at 557.
    war->TouchShop();
    ASSERT_NE(war->getChildByTag(557), nullptr);
    EXPECT_STREQ(war->getChildByTag(557)->getTypeName(), "rechargeLayer");
    // Leaving stops the table's music and the lobby's comes back.
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/shaizi_game.mp3");
    // The scene held the layer, so the pointer is cleared right after the removal and nothing in
    // the test can reach through it.
    war->removeFromParent();
    war = nullptr;
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/bgroom.mp3");
}

// Follows chips frame by frame: where each last was before it left its holder.
struct ChipTrack {
    // The reference keeps the chip readable after it has left its holder; without it, follow()
    // could look at a destroyed node.
    engine::RefPtr<engine::Node> chip;
    // The fields are filled by position in trackChildren(), so their order must not change without
    // changing the initializer there.
    engine::Vec2 last;
    engine::Vec2 first;
    bool gone = false;
};

// Takes the chips a holder has at this moment. Chips added later are not followed, so the call has
// to come at the right point of the animation.
std::vector<ChipTrack> trackChildren(engine::Node* holder) {
    std::vector<ChipTrack> out;
    for (engine::Node* c : holder->getChildren())
        out.push_back({engine::RefPtr<engine::Node>(c), c->getPosition(), c->getPosition(), false});
    return out;
}

// Has to run after every step: last is the position seen at the end of the latest frame in which
// the chip still had a parent. With larger steps it could be far from the real end of the flight.
void follow(std::vector<ChipTrack>& tracks) {
    for (ChipTrack& t : tracks) {
        if (t.gone)
            continue;
        // Once a chip has left, gone stays set and last is frozen at the landing point.
        if (!t.chip->getParent())
            t.gone = true;
        else
            t.last = t.chip->getPosition();
    }
}

TEST_F(HundredScreen, TheCupSpecialSeatsAndVipAvatarsPlayTheirTimelines) {
    enter();
    engine::Timeline* cup = war->cupTimeline();
    // The cup's timeline exists from the start, prepared for frames 10 to 25 and looping, but it
    // must stand still until the dice arrive.
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->getTarget(), war->layoutRoot());
    EXPECT_EQ(cup->getStartFrame(), 10);
    EXPECT_EQ(cup->getEndFrame(), 25);
    EXPECT_TRUE(cup->isLooping());
    EXPECT_FALSE(cup->isPlaying());
    EXPECT_FLOAT_EQ(cup->getTimeSpeed(), war->layoutTimeline()->getTimeSpeed());
    state(2, 4);
    base::Int32IDValue point;
    point.set_value(3);
    feed(game_cmd::WAR_SHAI_NOTIFY, &point);
    EXPECT_TRUE(cup->isPlaying());
    // The throw takes 1.2 s. Just after that the looping cup has been stopped and the phase has
    // moved from 2 to 22.
    advance(1.25f);
    EXPECT_FALSE(cup->isPlaying());
    EXPECT_EQ(war->phase(), 22);

    // Before any avatar is placed no special seat shows anybody: a bet without an account flashes nothing.
    logic_msg::WarOddInfo nobody;
    // The account is left out, so it reads as 0, the same value an unfilled special seat has. The
    // two must not be taken for a match.
    nobody.mutable_odd()->set_men_id(1);
    nobody.mutable_odd()->set_money(10000);
    feed(game_cmd::WAR_ODD_RESP, &nobody);
    EXPECT_EQ(war->layoutRoot()->getActionByTag(WarLayer::kSeat11Flash), nullptr);
    // A bet by the player shown at special seat 11 flies from its head and flashes frames 30 to 40.
    engine::Image image;
    image.initBlank(2, 2);
    // The cache knows avatars by account number. Putting "888" there lets seat 11 be filled at
    // once, while 999 is not cached and its seat keeps the id 0.
    engine::TextureCache::getInstance()->addImage(&image, "888");
    rapidjson::Document seats;
    seats.Parse(R"({"hao": {"gid": 888}, "lucky": {"gid": 999}})");
    war->updateSeatInfoTp(seats);
    ASSERT_EQ(war->specialSeatIds()[0], 888);
    EXPECT_EQ(war->specialSeatIds()[1], 0);  // its avatar is only asked for
    EXPECT_EQ(at("Panel_1/Seat11/Image_head")->getChildrenCount(), 1u);
    ASSERT_TRUE(tap(at("Panel_1/Seat11/Button1")));
    EXPECT_TRUE(at("Panel_1/Panel_seat_11")->isVisible());
    EXPECT_EQ(at("Panel_1/Panel_seat_11/Image_head")->getChildrenCount(), 1u);
    logic_msg::WarOddInfo bet;
    bet.mutable_odd()->set_men_id(1);
    bet.mutable_odd()->set_account_id(888);
    bet.mutable_odd()->set_money(10000);
    feed(game_cmd::WAR_ODD_RESP, &bet);
    auto* flash = dynamic_cast<engine::Timeline*>(war->layoutRoot()->getActionByTag(WarLayer::kSeat11Flash));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getStartFrame(), 30);
    EXPECT_EQ(flash->getEndFrame(), 40);
    EXPECT_FALSE(flash->isLooping());
    EXPECT_FLOAT_EQ(flash->getTimeSpeed(), cup->getTimeSpeed());
    EXPECT_EQ(war->layoutRoot()->getActionByTag(WarLayer::kSeat12Flash), nullptr);
    // The newest chip is the last child. It is read before any frame runs, so it still stands
    // where its flight begins.
    engine::Node* chip = war->door(1).chips->getChildren().back();
    engine::Node* head = at("Panel_1/Seat11/Image_head");
    // Carries the head's position through world space into the door's own space. Chip positions
    // are measured from the middle of the door, so half the width and height are taken off
    // afterwards.
    engine::Vec2 from =
        war->door(1).layout->convertToNodeSpace(head->getParent()->convertToWorldSpace(head->getPosition()));
    from.x -= war->door(1).layout->getContentSize().width / 2;
    from.y -= war->door(1).layout->getContentSize().height / 2;
    EXPECT_NEAR(chip->getPositionX(), from.x, 1e-3);
    EXPECT_NEAR(chip->getPositionY(), from.y, 1e-3);
    advance(1.f);
    EXPECT_EQ(war->layoutRoot()->getActionByTag(WarLayer::kSeat11Flash), nullptr);

    // A VIP 20 banker's avatar gets the aura, whose own timeline loops frames 0 to 20 at a third speed.
    logic_msg::WarBankerInfo banker;
    *banker.mutable_banker() = seat(2, "金", 3000000, 20);
    feed(game_cmd::WAR_BANKER_CHANGE_NOTIFY, &banker);
    // The same tag names both the aura among the avatar's children and the timeline running on the
    // aura itself.
    engine::Node* aura = at("Panel_1/Panel_top/Image_avatar")->getChildByTag(WarLayer::kVipMoveTag);
    ASSERT_NE(aura, nullptr);
    auto* own = dynamic_cast<engine::Timeline*>(aura->getActionByTag(WarLayer::kVipMoveTag));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getStartFrame(), 0);
    EXPECT_EQ(own->getEndFrame(), 20);
    EXPECT_TRUE(own->isLooping());
    EXPECT_TRUE(own->isPlaying());
    EXPECT_NEAR(own->getTimeSpeed(), 1.f / 3, 1e-6);
}

TEST_F(HundredScreen, FollowTextHasARedShadowAndWinEffectsEndWithTheirTimeline) {
    enter();
    logic_msg::WarGenInfo gen;
    gen.set_msg("跟庄成功");
    feed(game_cmd::WAR_GEN_NOTIFY, &gen);
    auto* text = dynamic_cast<engine::TextBase*>(war->getChildByTag(WarLayer::kFollowTextTag));
    ASSERT_NE(text, nullptr);
    // The scene dump is searched because it prints the text together with its shadow: red, offset
    // by (2,-2).
    EXPECT_NE(pelorin::test::dumpScene(war).find("text=\"跟庄成功\" shadow=(255,0,0)@(2,-2)"),
              std::string::npos);

    // "coinParticle.csb" plays frames 0 to 60 at its speed / 2.5 (2.5 s), then leaves.
    logic_msg::YaMenList wins;
    // Door 1 won nothing and door 2 won 500, so exactly one effect may appear.
    wins.add_rows()->set_win(0);
    wins.add_rows()->set_win(500);
    feed(game_cmd::WAR_YA_RESULT_NOTIFY, &wins);
    engine::Node* panel = at("Panel_1");
    // The effects are recognised by a node inside their own layout, so other children of Panel_1,
    // such as banners, are not counted.
    auto effectCount = [panel] {
        int n = 0;
        for (engine::Node* c : panel->getChildren())
            if (ScreenBase::widgetIn(c, "Panel_1/wincoin"))
                ++n;
        return n;
    };
    EXPECT_EQ(effectCount(), 1);
    advance(2.4f);
    EXPECT_EQ(effectCount(), 1);
    advance(0.2f);
    EXPECT_EQ(effectCount(), 0);
}

TEST_F(HundredScreen, LostDoorChipsGoToTheBankerAndWonDoorChipsToThePlayer) {
    enter();
    // Feeds one bet of 10,000 without door totals. The chips are what matters here, not the texts.
    auto bet = [](int door, int who) {
        logic_msg::WarOddInfo b;
        b.mutable_odd()->set_men_id(door);
        b.mutable_odd()->set_account_id(who);
        b.mutable_odd()->set_money(10000);
        feed(game_cmd::WAR_ODD_RESP, &b);
    };
    for (int i = 0; i < 3; ++i) {
        bet(1, 5);
        bet(2, kMe);
        bet(3, kMe);
    }
    advance(0.5f);
    // Door 1 loses and doors 2 to 4 win. zong is the player's own win for the round, and whether
    // it is 0 decides where the paid chips land.
    auto result = [this](int64_t zong) {
        logic_msg::WarRusultInfo r;
        for (int d = 1; d <= 4; ++d) r.mutable_men_list()->add_list()->set_win(d == 1 ? 0 : 1);
        r.mutable_my_coin()->set_zong(zong);
        feed(game_cmd::WAR_RESULT_NOTIFY, &r);
    };
    result(500);
    // Taken right after the result, while the three lost chips still lie on the door.
    std::vector<ChipTrack> lost = trackChildren(war->door(1).chips);
    ASSERT_EQ(lost.size(), 3u);
    // Door 1 is the only lost door: its chips leave at 4 s; the won doors are paid at 5 s.
    advance(3.9f);
    for (ChipTrack& t : lost) EXPECT_TRUE(t.first == t.chip->getPosition());
    EXPECT_EQ(war->door(2).chips->getChildrenCount(), 3u);
    // 3.9 s and 1.2 s make 5.1 s, just past the payout at 5 s. Tracking door 2 from here catches
    // the three bets and the three paid chips before they leave.
    advance(1.2f);
    ASSERT_EQ(war->door(2).chips->getChildrenCount(), 6u);  // one paid chip beside each bet
    std::vector<ChipTrack> paid = trackChildren(war->door(2).chips);
    // Eight seconds in single frames, because follow() needs to see each frame.
    for (int f = 0; f < 60 * 8; ++f) {
        step();
        follow(lost);
        follow(paid);
    }
    // The banker's point: its money text as the door sees it, within the random spread.
    const WarLayer::Door& one = war->door(1);
    const engine::Vec2 bank = one.layout->convertToNodeSpace(
        at("Panel_1/Panel_top/Text_7")
            ->getParent()
            ->convertToWorldSpace(at("Panel_1/Panel_top/Text_7")->getPosition()));
    // The target lies 100 left of and 80 below the money text, with a random shift of -15 to 14 on
    // both axes: x ends between bank.x - 115 and bank.x - 86.
    for (const ChipTrack& t : lost) {
        EXPECT_TRUE(t.gone);
        EXPECT_GE(t.last.x, bank.x - 100 - 15);
        EXPECT_LE(t.last.x, bank.x - 100 + 14);
        EXPECT_GE(t.last.y, bank.y - 80 - 15);
        EXPECT_LE(t.last.y, bank.y - 80 + 14);
    }
    // The player's point: the coin icon carried through the panel, the door and the holder.
    const WarLayer::Door& two = war->door(2);
    engine::Node* icon = at("Panel_1/Panel_bottom/gold_ingame_31");
    engine::Vec2 me =
        at("Panel_1")->convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition()));
    // The point goes through the door's space and then the holder's, in this order, and half the
    // holder's size comes off last. Skipping or swapping a step gives another point than the one
    // the chips reach.
    me = two.chips->convertToNodeSpace(two.layout->convertToNodeSpace(me));
    me.x -= two.chips->getContentSize().width / 2;
    me.y -= two.chips->getContentSize().height / 2;
    for (const ChipTrack& t : paid) {
        EXPECT_TRUE(t.gone);
        EXPECT_NEAR(t.last.x, me.x, 1e-3);
        EXPECT_NEAR(t.last.y, me.y, 1e-3);
    }
    // Without an own win every paid chip lands beside the icon, up to 4 off.
    state(1, 5);
    for (int i = 0; i < 2; ++i) bet(2, kMe);
    advance(0.5f);
    result(0);
    advance(5.1f);
    std::vector<ChipTrack> beside = trackChildren(war->door(2).chips);
    ASSERT_EQ(beside.size(), 4u);
    for (int f = 0; f < 60 * 6; ++f) {
        step();
        follow(beside);
    }
    for (const ChipTrack& t : beside) {
        EXPECT_TRUE(t.gone);
        // Here the target is 20 to the left of the icon, with a random shift of 0 to 4 on both
        // axes.
        EXPECT_GE(t.last.x, me.x - 20);
        EXPECT_LE(t.last.x, me.x - 16);
        EXPECT_GE(t.last.y, me.y);
        EXPECT_LE(t.last.y, me.y + 4);
    }
}

TEST_F(HundredScreen, ChatPanelDrawsItsLinesAsTextItems) {
    enter();
    logic_msg::TableChatMsgIn in;
    in.set_aid_from(5);
    // The line has two colons. The text up to the first is the name; the rest, with the second
    // colon and the "/5", stays in the message.
    in.set_msg("甲:你好/5:尾");
    feed(game_cmd::WAR_CHAT_NOTIFY, &in);
    war->TouchChat();
    auto* chat = dynamic_cast<warChatLayer*>(war->getChildByTag(WarLayer::kChatTag));
    ASSERT_NE(chat, nullptr);
    step();
    engine::Node* scroll = ScreenBase::widgetIn(chat->layoutRoot(), "Panel_2/Panel_3_3/ScrollView_1_2");
    ASSERT_EQ(scroll->getChildrenCount(), 1u);
    auto* line = dynamic_cast<TextItem*>(scroll->getChildren().front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->nameText(), "甲");
    EXPECT_EQ(line->messageText(), "你好/5:尾");
    EXPECT_FALSE(ScreenBase::widgetIn(chat->layoutRoot(), "Panel_2/Button_3_6")->isVisible());
    EXPECT_FALSE(ScreenBase::widgetIn(chat->layoutRoot(), "Panel_2/Button_4_4")->isVisible());
    // Faces are tagged 1, 2, ... and VIP faces 11, 12, ... in child order.
    EXPECT_EQ(ScreenBase::widgetIn(chat->layoutRoot(), "Panel_2/Panel_6")->getChildren().at(1)->getTag(), 2);
    EXPECT_EQ(ScreenBase::widgetIn(chat->layoutRoot(), "Panel_2/Panel_7")->getChildren().at(0)->getTag(), 11);
}

// Red packets are found by their own ids: packets 28, 101 and 559 fly and are grabbed while the horn bar,
// the chat panel and the coin overlay (the table's children 28, 101 and 559) stay open.
TEST_F(HundredScreen, RedPacketsAreKeptByTheirIdsApartFromTheTablesChildren) {
    enter();
    war->TouchChat();
    base::Int64IDValue got;
    // Opens the coin overlay, the third of the children whose tags equal the packet ids.
    got.set_id(160000);
    got.set_value(1);
    feed(game_cmd::WAR_BAG_GET_RESP, &got);
    step();
    engine::Node* horn = war->getChildByTag(WarLayer::kHornTag);
    engine::Node* chat = war->getChildByTag(WarLayer::kChatTag);
    engine::Node* coins = war->getChildByTag(WarLayer::kCoinRewardTag);
    ASSERT_NE(horn, nullptr);
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(coins, nullptr);
    const std::vector<int> ids = {28, 101, 559};
    for (int id : ids) {
        logic_msg::WarBag bag;
        bag.set_id(id);
        bag.set_ntime(5);
        feed(game_cmd::WAR_BAG_NOTIFY, &bag);
    }
    // The ids come back in the order the packets were announced.
    EXPECT_EQ(war->flyingBags(), ids);
    advance(1.0f);
    for (int id : ids) {
        engine::Node* bag = war->flyingBag(id);
        ASSERT_NE(bag, nullptr) << id;
        EXPECT_GT(bag->getPositionX(), 100) << id;
        EXPECT_FLOAT_EQ(bag->getPositionY(), 550) << id;
    }
    // The packets fly together: a tap takes the topmost, the last announced.
    std::vector<int> left = ids;
    // Goes backwards because the packets overlap. After tapping 559 the list must be 28, 101;
    // after 101 just 28; after that it is empty.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        ASSERT_TRUE(tap(war->flyingBag(*it))) << *it;
        step();
        left.pop_back();
        EXPECT_EQ(war->flyingBags(), left) << *it;
        // Compares the nodes themselves, so a bar or panel that was removed and made anew would be
        // noticed too.
        EXPECT_EQ(war->getChildByTag(WarLayer::kHornTag), horn) << *it;
        EXPECT_EQ(war->getChildByTag(WarLayer::kChatTag), chat) << *it;
        EXPECT_EQ(war->getChildByTag(WarLayer::kCoinRewardTag), coins) << *it;
    }
    EXPECT_TRUE(horn->isVisible());
}

// The countdown of the betting phase shows from its first tick to its end, whenever the dice came in
// the dice phase: early, as the server throws, or so late that their 1.2 s animation ends in the
// betting phase.
TEST_F(HundredScreen, TheBetCountdownShowsThroughTheWholeBettingPhase) {
    enter();
    for (float before : {2.0f, 1.0f, 0.3f}) {  // seconds from the throw to the deal
        state(1, 5);
        state(2, 4);
        // The dice phase lasts 4 s, so the throw comes at 2.0, 3.0 and 3.7 s. Its 1.2 s animation
        // then ends 0.8 s before betting starts, 0.2 s into it and 0.9 s into it.
        advance(4.0f - before);
        base::Int32IDValue point;
        point.set_value(2);
        feed(game_cmd::WAR_SHAI_NOTIFY, &point);
        advance(before);
        // With 2 s to spare the animation is over and the phase reads 22. With 1.0 or 0.3 s it is
        // still running and the phase is still 2.
        EXPECT_EQ(war->phase(), before > 1.2f ? 22 : 2) << before;
        state(4, 20);
        // One second more than the countdown of 20, so the change to the waiting text at 0 is
        // checked as well. A late end of the dice animation must never pull the phase away from 4.
        for (int s = 1; s <= 21; ++s) {
            advance(1.0f);
            EXPECT_EQ(war->phase(), 4) << before << " s " << s;
            const int c = war->phaseCountdown();
            EXPECT_EQ(war->phaseLabel(), c > 0 ? "请下注：" + std::to_string(c) : std::string("等待开奖"))
                << before << " s " << s;
        }
    }
}

// The trend draws the last entry first: the c-th drawn entry is the column at x 60 c, door 4 at y 0 up
// to door 1 at y 210, a won icon for the value 2 only.
TEST_F(HundredScreen, TheTrendPlacesEachRoundInItsColumn) {
    enter();
    logic_msg::WarWinOrLoselist list;
    // Besides 1 and 2 the rounds hold a 0 and a 3, to show that any value other than 2 gives the
    // loss icon.
    const int rounds[3][4] = {{2, 1, 1, 1}, {1, 2, 0, 3}, {2, 2, 1, 2}};  // men_1..men_4
    for (const auto& r : rounds) {
        logic_msg::WarWinOrLose* w = list.add_list();
        w->set_men_1(r[0]);
        w->set_men_2(r[1]);
        w->set_men_3(r[2]);
        w->set_men_4(r[3]);
    }
    feed(game_cmd::WAR_QUSHI_RESP, &list);
    EXPECT_TRUE(at("Panel_1/Panel_zoushi")->isVisible());
    EXPECT_FALSE(war->getChildByTag(WarLayer::kHornTag)->isVisible());
    engine::Node* chart = at("Panel_1/Panel_zoushi/Sprite_st");
    // Three rounds of four doors make twelve icons.
    ASSERT_EQ(chart->getChildrenCount(), 12u);
    std::map<std::pair<int, int>, std::string> drawn;  // (x, y) -> picture
    for (engine::Node* c : chart->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(c);
        ASSERT_TRUE(s && s->getTexture());
        drawn[{static_cast<int>(c->getPositionX()), static_cast<int>(c->getPositionY())}] =
            s->getTexture()->getName();
    }
    const std::string win = "bipai/jiesuan_iconwin.png", loss = "bipai/jiesuan_iconloose.png";
    for (int entry = 0; entry < 3; ++entry)
        for (int door = 1; door <= 4; ++door) {
            // The first entry is drawn last: entry 0 stands at x 60 * 2 = 120 and entry 2 at x 0.
            // Door 1 is at y 70 * 3 = 210.
            const std::pair<int, int> where{60 * (2 - entry), 70 * (4 - door)};
            // Looking up a place where nothing was drawn gives an empty string, which matches
            // neither picture, so a misplaced icon fails here.
            EXPECT_EQ(drawn[where], rounds[entry][door - 1] == 2 ? win : loss) << entry << " door " << door;
        }
    ASSERT_TRUE(tap(at("Panel_1/Panel_zoushi/Button_close")));
    EXPECT_FALSE(at("Panel_1/Panel_zoushi")->isVisible());
    EXPECT_TRUE(war->getChildByTag(WarLayer::kHornTag)->isVisible());
}

// The deal as the screen shows it: dice point 3 gives door 3, door 4, the banker, door 1, door 2 their
// card of each round; the e-th of a round leaves at 0.25 e + 0.8 f s, a door's card lands 0.25 s later.
TEST_F(HundredScreen, TheDealGivesEachCardInOrderAtItsTime) {
    enter();
    state(1, 5);
    state(4, 20, 1, 3);
    std::map<std::pair<int, int>, float> shown;  // (position, card) -> first time visible
    // Position 0 is the banker, whose cards are named nodes counted from 1; positions 1 to 4 are
    // the doors, whose cards are counted from 0.
    auto cardOf = [this](int position, int f) {
        return position == 0 ? at("Panel_1/Panel_top/Image_cardszone/card" + std::to_string(f + 1))
                             : war->door(position).cards[static_cast<size_t>(f)];
    };
    // The last card is the third one of door 2, due at 0.25 * 4 + 0.8 * 2 + 0.25 = 2.85 s, so
    // three seconds of frames cover the whole deal.
    for (int frame = 1; frame <= 60 * 3; ++frame) {
        step();
        for (int p = 0; p <= 4; ++p)
            for (int f = 0; f < 3; ++f)
                if (cardOf(p, f)->isVisible() && !shown.count({p, f}))
                    shown[{p, f}] = frame / 60.0f;
    }
    const int order[5] = {3, 4, 0, 1, 2};
    for (int f = 0; f < 3; ++f)
        for (int e = 0; e < 5; ++e) {
            const int p = order[e];
            // Door 4 is second in the order, so its second card is due at 0.25 + 0.8 + 0.25 = 1.30
            // s. The banker is third, and its first card shows at 0.50 s, without the extra
            // quarter second.
            const float due = 0.25f * e + 0.8f * f + (p == 0 ? 0.f : 0.25f);
            const std::pair<int, int> card{p, f};
            ASSERT_TRUE(shown.count(card)) << p << " card " << f;
            // The allowance is one and a half frames, since a card can be noticed only at the end
            // of a frame.
            EXPECT_NEAR(shown[card], due, 1.5f / 60) << p << " card " << f;
        }
    // Only the card backs in flight were on the panel; none is left.
    for (engine::Node* c : at("Panel_1")->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(c);
        EXPECT_FALSE(s && s->getTexture() && s->getTexture()->getName() == "card/card_n.png");
    }
}

// Each special seat shows its own player's VIP label; a level below 1 hides it.
TEST_F(HundredScreen, EachSpecialSeatShowsItsOwnVipLabel) {
    enter();
    struct Case {
        int hao, lucky;
    };
    // The cases cover both labels shown, the second hidden, and the first hidden after it had
    // shown level 12, so a label left over from the previous update would be caught.
    for (const Case& c : {Case{3, 7}, Case{12, 0}, Case{0, 1}}) {
        rapidjson::Document d;
        const std::string json = R"({"hao":{"gid":11,"vip":)" + std::to_string(c.hao) +
                                 R"(,"nick":"富"},"lucky":{"gid":12,"vip":)" + std::to_string(c.lucky) +
                                 R"(,"nick":"运"}})";
        d.Parse(json.c_str());
        war->updateSeatInfoTp(d);
        const std::pair<const char*, int> seats[] = {{"Panel_1/Seat11/imgvip", c.hao},
                                                     {"Panel_1/Seat12/imgvip", c.lucky}};
        for (const auto& [path, vip] : seats) {
            auto* label = dynamic_cast<engine::Widget*>(at(path));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->isVisible(), vip >= 1) << path << " " << vip;
            if (vip >= 1) {
                EXPECT_EQ(label->getPictureName(), "vip/viplbl" + std::to_string(vip) + ".png") << path;
            }
        }
        // The name is written in all three cases, even when the level of 0 hides the label.
        EXPECT_EQ(textAt("Panel_1/Seat12/Text_name"), "运");
    }
}

// Every layout the table and its chat panel load, with every name they look up: the screens' own
// tables, and the names each list row and effect looks up in its own file.
using HundredLayouts = HundredScreen;
// The alias gives this test a suite name of its own in gtest while it uses the same set-up.
TEST_F(HundredLayouts, EveryNameTheScreensLookUpIsThere) {
    const std::vector<std::string> table = war->declaredPaths();
    // Guards the check that follows: an empty or shortened list of paths would have nothing
    // missing and pass without proving anything.
    EXPECT_GT(table.size(), 200u);
    EXPECT_EQ(war->usedLayout(), "hunderd_2.csb");
    // Compared with an empty list instead of testing for emptiness, so a failure prints the names
    // that are missing.
    EXPECT_EQ(engine::LayoutLoader::missingNames(war->usedLayout(), table), std::vector<std::string>());
    for (const LayoutParts& row : WarLayer::rowLayouts())
        EXPECT_TRUE(pelorin::test::layoutHasNames(row.layout, row.paths)) << row.layout;
    // The chat panel exists only after it is opened, so its paths can be read just from here on.
    war->TouchChat();
    step();
    auto* chat = dynamic_cast<warChatLayer*>(war->getChildByTag(WarLayer::kChatTag));
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->usedLayout(), "chat.csb");
    EXPECT_GT(chat->declaredPaths().size(), 10u);
    EXPECT_EQ(engine::LayoutLoader::missingNames(chat->usedLayout(), chat->declaredPaths()),
              std::vector<std::string>());
    // Pictures, sounds and fonts the table names are in the manifest.
    for (const char* picture : {"bairen/error1.png",
                                "bairen/error8.png",
                                "bairen/br_7.png",
                                "card/card_n.png",
                                "card/card_4_14.png",
                                "bairen/dice/dice_5.png",
                                "rank/r0.png",
                                "rank/rank_3.png",
                                "vip/viplbl20.png",
                                "bigvip/bigvip20.png",
                                "hundred_2/chip_3000w.png",
                                "bairen/gold_indesk.png",
                                "bipai/jiesuan_iconwin.png",
                                "bipai/jiesuan_iconloose.png",
                                "shaibao/kai.png",
                                "hundred_2/btn_bonus.png",
                                "bubble_left.png",
                                "bubble_right.png",
                                "touxiang1.png",
                                "hundred/img_gong.png",
                                "hundred/img_cai.png"})
        EXPECT_TRUE(engine::Manifest::getInstance()->hasPicture(picture)) << picture;
    EXPECT_TRUE(engine::Manifest::getInstance()->hasFont("fonts/winfont.fnt"));
    for (const char* sound : {"audio/shaizi_game.mp3", "audio/ding.mp3", "audio/btn2.mp3",
                              "audio/Yajinbi.mp3", "audio/shaizi.mp3"})
        EXPECT_TRUE(engine::Manifest::getInstance()->hasSound(sound)) << sound;
}

}  // namespace
