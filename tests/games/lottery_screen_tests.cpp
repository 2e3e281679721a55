// The lottery screen fed with frames: entering, the multiplier, local refusals, the bet answer and its
// codes, the repeat, the round state and the draw's cards, mark 0, the trend chart, the top list and the
// big-win block (web members of the wrong kind count as missing).
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "Base.pb.h"
#include "LogicMsg.pb.h"
#include "LotteryRules.h"
#include "lottery_fixture.h"
#include "sslLayer.h"

namespace lotterytest {
namespace {

// Fields other than mark and time stay unset, so feeding this also shows the screen an answer
// without cards, amounts or a bet list. The default mark 0 is a state in which bets are taken
// while enough time is left.
logic_msg::SSLInfo round(int time, int mark = 0) {
    logic_msg::SSLInfo i;
    i.set_mark(mark);
    i.set_time(time);
    return i;
}

// The bet answer carries its values by position: pool, number of bettors, bet type, then the count
// on that type. Tests pass fewer values to build a short answer.
base::Int64Array oddAnswer(std::initializer_list<int64_t> values) {
    base::Int64Array a;
    for (int64_t v : values) a.add_array(v);
    return a;
}

// The parse result is not checked, so a slip in a test's text would reach the screen as a null
// value and not as a parse failure here.
rapidjson::Document json(const char* text) {
    rapidjson::Document d;
    d.Parse(text);
    return d;
}

class LotteryScreen : public LotteryFixture {
protected:
    // A second call makes the newly opened screen the one that w(), digit() and repeatEnabled()
    // look at, which is how a test gets a fresh screen to compare with. Nodes fetched before that
    // call belong to the earlier screen.
    sslLayer* open() {
        lottery = ScreenBase::openChildOf<sslLayer>(lobby, TAG_TABLE_LOTTERY, sslLayer::kZ);
        step();
        settleHttp();  // the big-win request fails here: its message goes before the test looks
        hideBox();
        return lottery;
    }
    engine::Node* w(const std::string& path) const { return lottery->widget(path); }
    std::string digit(int n) const { return pictureOf(w("Panel_2/ssl_num1_0_" + std::to_string(n))); }
    bool repeatEnabled() const { return dynamic_cast<engine::Widget*>(w("Button_10"))->isEnabled(); }
    static std::string digitPicture(int d) { return "ssl/ssl_num1_" + std::to_string(d) + ".png"; }
    // Null until open() has run, so the helpers above must not be called before it. The node hangs
    // under the lobby; this is a plain pointer that holds no reference.
    sslLayer* lottery = nullptr;
};

TEST_F(LotteryScreen, LayoutsPicturesAndTheTwoText3) {
    open();
    EXPECT_EQ(lottery->usedLayout(), sslLayer::kLayout);
    // The lower bound keeps the next check from passing on an empty or badly shortened list of
    // paths.
    EXPECT_GT(lottery->declaredPaths().size(), 50u);
    EXPECT_TRUE(pelorin::test::layoutHasNames(lottery->usedLayout(), lottery->declaredPaths()));
    ASSERT_NE(lottery->countdownText(), nullptr);
    ASSERT_NE(lottery->coinsText(), nullptr);
    // The two texts must be different nodes, with the coins text directly under the layout root. A
    // lookup by bare name that gave the first match for both would fail here.
    EXPECT_NE(lottery->countdownText(), lottery->coinsText());
    EXPECT_EQ(lottery->coinsText()->getParent(), lottery->layoutRoot());
    EXPECT_NE(dynamic_cast<engine::BitmapText*>(lottery->coinsText()), nullptr);
    std::vector<std::string> pictures = {"ssl/ssl_yellow.png", "ssl/bg_geren.png", "ssl/rank_1st.png",
                                         "ssl/rank_2nd.png",   "ssl/rank_3rd.png", "card/card_0_0.png",
                                         "card/card_4_14.png", "vip/viplbl3.png"};
    // The multiplier or the digit is part of the file name, so each value needs a picture of its
    // own; a missing one would otherwise show up only when that value was drawn.
    for (int b : {1, 5, 10}) pictures.push_back("ssl/ssl_btn_yazhu" + std::to_string(b) + ".png");
    for (int d = 0; d <= 9; ++d) pictures.push_back(digitPicture(d));
    for (const std::string& p : pictures) EXPECT_NE(engine::Sprite::create(p), nullptr) << p;
    EXPECT_TRUE(engine::Manifest::getInstance()->hasFont("fonts/num.fnt"));
}

TEST_F(LotteryScreen, EnteringRestoresTheMultiplierWhichCyclesByTheButtonsTag) {
    // The setting has to be stored before open(), because the screen restores its multiplier on
    // entering.
    engine::Settings::getInstance()->setIntegerForKey("bei", 10);
    const size_t skip = server->receivedCount();
    open();
    EXPECT_TRUE(sentAny(game_cmd::SSL_GET, skip));
    EXPECT_FALSE(w("Text_2")->isVisible());
    EXPECT_EQ(textOf(lottery->coinsText()), "15万");
    EXPECT_EQ(lottery->multiplier(), 10);
    EXPECT_EQ(pictureOf(w("Panel_2/ssl_num2_0_12")), "ssl/ssl_btn_yazhu10.png");
    // The first tap after a restored 10 gives 5, not the 1 that nextMultiplier(10) returns: the
    // cycle follows the button's tag, which the restored setting has not moved. From there the
    // taps go on through 10 and 1 and back to 5.
    const int cycle[] = {5, 10, 1, 5};
    for (int m : cycle) {
        ASSERT_TRUE(tap(w("Button_7")));
        EXPECT_EQ(lottery->multiplier(), m);
        EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("bei"), m);
        EXPECT_EQ(pictureOf(w("Panel_2/ssl_num2_0_12")), "ssl/ssl_btn_yazhu" + std::to_string(m) + ".png");
    }
}

TEST_F(LotteryScreen, BetsAreRefusedLocallyInTheLastFiveSecondsAndWhileDrawing) {
    open();
    struct Case {
        int time, mark;
        bool sent;
    } cases[] = {{5, 0, false}, {6, 0, true}, {100, 2, false}, {100, 3, false}, {100, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + "/" + std::to_string(c.mark));
        // A bet is judged by the time and mark of the latest round answer, so each case feeds its
        // own round before the tap.
        logic_msg::SSLInfo r = round(c.time, c.mark);
        feed(game_cmd::SSL_GET_RESP, &r);
        // The box is hidden first so that a text left from an earlier case cannot satisfy the
        // check on this one.
        hideBox();
        const size_t skip = server->receivedCount();
        ASSERT_TRUE(tap(w("Button_3")));
        if (c.sent) {
            base::Int32IDValue odd;
            ASSERT_TRUE(sent(game_cmd::SSL_ODD, skip, odd));
            // The bet travels with its type in id and its number of bets in value, so Button_3
            // sends type 3 with a single bet. Sending also disables the repeat button until a new
            // round answer enables it.
            EXPECT_EQ(odd.id(), 3);
            EXPECT_EQ(odd.value(), 1);
            EXPECT_FALSE(repeatEnabled());
        } else {
            EXPECT_FALSE(sentAny(game_cmd::SSL_ODD, skip));
            EXPECT_EQ(boxText(), "等待开奖，暂时不允许投注！");
        }
    }
}

TEST_F(LotteryScreen, TheBetAnswerCountsTheStakeAndStoresTheCounts) {
    open();
    struct Refusal {
        int code;
        const char* text;
        int mode;
    } refusals[] = {{3, "投注单项不能超过98注，无法继续押注!", 0},
                    {4, "总投注不能超过449注，无法继续押注!", 0},
                    {2, "钱币不够", 1},
                    {9, "投注失败！", 0}};
    // Refusals come as a result code without a body. Code 9 has no text of its own and gets the
    // general one, and the mode differs only for missing money, code 2.
    for (const Refusal& r : refusals) {
        hideBox();
        feed(game_cmd::SSL_ODD_RESP, nullptr, r.code);
        EXPECT_EQ(boxText(), r.text) << r.code;
        EXPECT_EQ(box()->getMode(), r.mode) << r.code;
    }
    // Checked after the loop, so that none of the four refusals may have counted as a stake.
    EXPECT_EQ(lottery->ownStake(), 0);
    base::Int64Array a = oddAnswer({1230000, 7, 2, 98});
    // At 20000 a bet, 98 bets make an own stake of 1960000, which the stake digits show as 196.
    // The pool of 1230000 is shown as 123w.
    feed(game_cmd::SSL_ODD_RESP, &a);
    EXPECT_EQ(lottery->betCount(2), 98);
    EXPECT_EQ(lottery->ownStake(), 98 * 20000);
    EXPECT_EQ(lottery->poolCoin(), 1230000);
    EXPECT_EQ(lottery->bettors(), 7);
    // The count is also written to the settings under its type, and the repeat button later takes
    // its bets from these keys.
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("now_odd_2"), 98);
    EXPECT_EQ(digit(21), digitPicture(9));
    EXPECT_EQ(digit(22), digitPicture(8));
    EXPECT_EQ(digit(5), digitPicture(1));  // 196 ten thousands
    EXPECT_EQ(digit(6), digitPicture(9));
    EXPECT_EQ(digit(7), digitPicture(6));
    EXPECT_EQ(textOf(w("prize_coin")->getChildren().at(0)), "123w");
    // A type outside 1 to 6 and a short answer change no count and not the own stake.
    for (const base::Int64Array& bad :
         {oddAnswer({1, 1, 7, 5}), oddAnswer({1, 1, 0, 5}), oddAnswer({1, 1, 2})}) {
        // The last answer ends after the type, so taking a fourth value from it without checking
        // the size would read past the end of the array.
        feed(game_cmd::SSL_ODD_RESP, &bad);
        EXPECT_EQ(lottery->ownStake(), 98 * 20000);
        EXPECT_EQ(lottery->betCount(2), 98);
    }
}

// The count guard of the bet answer: type 1 to 6, count 0 to 449; anything else changes nothing.
TEST_F(LotteryScreen, TheBetAnswersCountGuard) {
    // The last case needs the range check to come before any narrowing: 2 to the power of 40 cut
    // to 32 bits is 0, which would pass as a valid count.
    const struct {
        int64_t type, count;
        bool taken;
    } cases[] = {{1, 0, true},    {6, 449, true}, {3, 1, true},
                 {0, 1, false},   {7, 1, false},  {2, -1, false},
                 {2, 450, false}, {-1, 5, false}, {2, int64_t(1) << 40, false}};
    open();
    // These totals follow what the screen should hold. Refused cases leave them alone, so the full
    // comparison after each case also shows that earlier counts survived: the stake stands at 449
    // bets after the second case and at 450 after the third.
    std::array<int, 6> counts{};
    int stake = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " x" + std::to_string(c.count));
        base::Int64Array a = oddAnswer({500, 3, c.type, c.count});
        feed(game_cmd::SSL_ODD_RESP, &a);
        if (c.taken) {
            counts[size_t(c.type - 1)] += int(c.count);
            stake += int(c.count) * 20000;
        }
        for (int t = 1; t <= 6; ++t) EXPECT_EQ(lottery->betCount(t), counts[size_t(t - 1)]) << t;
        EXPECT_EQ(lottery->ownStake(), stake);
    }
}

// The round's answer shows its time at once.
TEST_F(LotteryScreen, TheCountdownShowsTheAnswersTimeAtOnce) {
    open();
    logic_msg::SSLInfo r = round(0);
    r.set_time(137);
    feed(game_cmd::SSL_GET_RESP, &r);
    EXPECT_EQ(textOf(lottery->countdownText()), "开奖倒计时:137");
    // The extra 0.05 s takes the clock clearly past one whole second, so rounding in the float
    // time cannot leave it just short of the tick.
    advance(1.05f);
    EXPECT_EQ(textOf(lottery->countdownText()), "开奖倒计时:136");
}

TEST_F(LotteryScreen, RepeatSendsTheStoredBetsWhenTheMoneyReaches) {
    open();
    logic_msg::SSLInfo r = round(100);
    feed(game_cmd::SSL_GET_RESP, &r);
    // A betting round whose answer carries no bets of the own account leaves the repeat available.
    EXPECT_TRUE(repeatEnabled());
    auto* settings = engine::Settings::getInstance();
    // The counts are stored after the screen has opened, so they have to be read at the tap and
    // not remembered from entering.
    settings->setIntegerForKey("now_odd_1", 2);
    settings->setIntegerForKey("now_odd_6", 1);
    size_t skip = server->receivedCount();
    ASSERT_TRUE(tap(w("Button_10")));
    base::Int32IDValue first, second;
    ASSERT_TRUE(sent(game_cmd::SSL_ODD, skip, first));
    EXPECT_EQ(first.id(), 1);
    EXPECT_EQ(first.value(), 2);
    // One request goes out per type with a stored count, here types 1 and 6; types without a count
    // send nothing.
    EXPECT_EQ(sentCount(game_cmd::SSL_ODD, skip), 2);
    EXPECT_FALSE(repeatEnabled());
    // Not enough money for 150 bets: nothing goes.
    feed(game_cmd::SSL_GET_RESP, &r);
    // Together with the 2 and 1 from above this makes 150 bets, or 3000000 at 20000 each, far more
    // than the roughly 150000 the player enters with. The sum is checked before anything is sent,
    // so even the three affordable bets stay back.
    settings->setIntegerForKey("now_odd_3", 147);
    skip = server->receivedCount();
    ASSERT_TRUE(tap(w("Button_10")));
    EXPECT_EQ(boxText(), "钱币不够");
    EXPECT_FALSE(sentAny(game_cmd::SSL_ODD, skip));
    // All stored counts 0: nothing is sent and the button is still disabled.
    for (int t = 1; t <= 6; ++t) settings->setIntegerForKey("now_odd_" + std::to_string(t), 0);
    // The round is fed again to enable the button; otherwise the last check would only see the
    // state left by the earlier tap.
    feed(game_cmd::SSL_GET_RESP, &r);
    skip = server->receivedCount();
    ASSERT_TRUE(tap(w("Button_10")));
    EXPECT_FALSE(sentAny(game_cmd::SSL_ODD, skip));
    EXPECT_FALSE(repeatEnabled());
}

TEST_F(LotteryScreen, RoundStateDrawnCardsCountdownNoticesAndMarkZero) {
    open();
    logic_msg::SSLInfo r = round(0);
    r.mutable_card1()->set_type(1);
    r.mutable_card1()->set_num(14);
    r.mutable_card2()->set_type(2);
    r.mutable_card2()->set_num(14);  // card3 absent: type 0, num 0
    r.set_last_prize_id(7);
    r.set_last_coin(0);
    r.set_player_coin(8980000);
    // The list gives counts by type from type 1 and may hold fewer than six. Here 98 on type 1
    // reaches digit 23 as a 9, and 3 on type 4 reaches digit 18.
    for (int c : {98, 0, 0, 3}) r.mutable_betlist()->add_array(c);
    feed(game_cmd::SSL_GET_RESP, &r);
    EXPECT_EQ(CPlayer::getInstance()->get_ssl_mark(), 0);
    EXPECT_EQ(pictureOf(w("Panel_2/card_lishi_1")), "card/card_1_14.png");
    EXPECT_EQ(pictureOf(w("Panel_2/card_lishi_3")), "card/card_0_0.png");
    engine::Node* back = w("Panel_2/card_paibei_2");
    // The drawn cards are laid as children on the backs 2, 3 and 4 under the tags 10, 11 and 12,
    // so each back can lose its card again without being touched itself.
    ASSERT_NE(back->getChildByTag(10), nullptr);
    EXPECT_EQ(pictureOf(back->getChildByTag(10)), "card/card_1_14.png");
    EXPECT_NE(w("Panel_2/card_paibei_4")->getChildByTag(12), nullptr);
    EXPECT_EQ(textOf(w("Text_1")), "AAA");
    EXPECT_TRUE(w("Text_1")->isVisible());
    EXPECT_EQ(textOf(w("Text_prize")->getChildren().at(0)), "0");
    EXPECT_EQ(digit(5), digitPicture(8));
    EXPECT_EQ(digit(6), digitPicture(9));
    EXPECT_EQ(digit(7), digitPicture(8));
    EXPECT_EQ(digit(23), digitPicture(9));
    EXPECT_EQ(digit(18), digitPicture(3));
    EXPECT_FALSE(repeatEnabled());
    // The repeated answer arrives 1 s after the first. It must neither lay a second card nor
    // restart the wait, because at 2.1 s from the first answer the card has to be gone.
    advance(1.f);
    feed(game_cmd::SSL_GET_RESP, &r);  // within the 2 s: no second set
    EXPECT_EQ(back->getChildrenCount(), 1u);
    advance(1.1f);
    EXPECT_EQ(back->getChildByTag(10), nullptr);
    EXPECT_EQ(textOf(lottery->countdownText()), "开奖中。。。");

    logic_msg::SSLInfo betting = round(20);
    feed(game_cmd::SSL_GET_RESP, &betting);
    advance(1.f);
    EXPECT_EQ(textOf(lottery->countdownText()), "开奖倒计时:19");
    logic_msg::SSLNoticeMsg n;
    n.set_timenum(10);
    n.set_num(4);
    n.set_coin(-20000);
    feed(game_cmd::SSL_NOTICE, &n);
    // The notice's time of 10 is not taken over and the countdown stays at 19, while its number
    // and its coins are shown all the same. A time of 11 is taken.
    EXPECT_EQ(lottery->countdown(), 19);
    EXPECT_EQ(textOf(w("prize_num")->getChildren().at(0)), "4");
    EXPECT_EQ(textOf(w("prize_coin")->getChildren().at(0)), "-2w");
    n.set_timenum(11);
    feed(game_cmd::SSL_NOTICE, &n);
    EXPECT_EQ(lottery->countdown(), 11);

    logic_msg::SSLPrize prize;
    // A hand has three places, so the fourth card must find none. The second card, number 6, goes
    // to back 3, and the third, number 7, to history place 3.
    for (int k = 0; k < 4; ++k) {
        logic_msg::CardInfo* c = prize.add_list();
        c->set_type(3);
        c->set_num(5 + k);
    }
    feed(game_cmd::SSL_PRIZE_NOTIFY, &prize);
    EXPECT_EQ(pictureOf(w("Panel_2/card_paibei_3")->getChildByTag(11)), "card/card_3_6.png");
    EXPECT_EQ(pictureOf(w("Panel_2/card_lishi_3")), "card/card_3_7.png");
    advance(3.f);
    EXPECT_NE(w("Panel_2/card_paibei_3")->getChildByTag(11), nullptr);  // they stay until mark 0
    const size_t skip = server->receivedCount();
    base::Int32ID mark;
    // Mark 0 starts a new round: the laid cards go, the stake and count digits return to 0, and
    // the screen asks for the round state again.
    mark.set_id(0);
    feed(game_cmd::SSL_NOTIFY_MARK, &mark);
    EXPECT_EQ(w("Panel_2/card_paibei_3")->getChildByTag(11), nullptr);
    for (int d : {5, 6, 7, 13, 18, 23, 24}) EXPECT_EQ(digit(d), digitPicture(0)) << d;
    EXPECT_TRUE(sentAny(game_cmd::SSL_GET, skip));
}

// Amounts shown again (the shown text given the new figure) read as a fresh screen's after the same answer.
TEST_F(LotteryScreen, LaterAmountsReadAsOnAFreshScreen) {
    open();
    logic_msg::SSLInfo first = round(20);
    // The first amounts differ from the later ones in size, sign and length, so anything kept from
    // them, a text or a size, would show in the comparison.
    first.set_coin(123456789);
    first.set_player_num(12);
    first.set_last_coin(50000);
    feed(game_cmd::SSL_GET_RESP, &first);
    logic_msg::SSLInfo later = round(20);
    later.set_coin(-20000);
    later.set_player_num(3);
    later.set_last_coin(7);
    feed(game_cmd::SSL_GET_RESP, &later);
    auto amounts = [this] {
        std::string out;
        for (const char* host : {"Text_prize", "prize_num", "prize_coin"}) {
            // An amount shown again may not stack a second label on its host; exactly one child
            // has to remain.
            EXPECT_EQ(w(host)->getChildrenCount(), 1u) << host;
            out += pelorin::test::dumpScene(w(host));
        }
        return out;
    };
    const std::string shownAgain = amounts();
    EXPECT_EQ(textOf(w("prize_coin")->getChildren().at(0)), "-2w");
    // The second screen gets only the later answer and serves as the reference for the first one's
    // refreshed amounts.
    open();
    feed(game_cmd::SSL_GET_RESP, &later);
    EXPECT_EQ(amounts(), shownAgain);
}

TEST_F(LotteryScreen, TrendChartRowsPointsAndLines) {
    open();
    ASSERT_TRUE(tap(w("Button_8")));
    EXPECT_TRUE(w("Panel_3")->isVisible());
    engine::Node* panel = w("Panel_3");
    // The node is looked up again on each call, because an answer may put a new one under the same
    // tag and a kept pointer would then be stale.
    auto lines = [panel] {
        return dynamic_cast<engine::LineNode*>(panel->getChildByTag(TAG_LOTTERY_CHART_LINES));
    };
    base::Int32Array empty;
    feed(game_cmd::SSL_QUSHI_RESP, &empty);
    ASSERT_NE(panel->getChildByTag(TAG_LOTTERY_CHART_DOTS), nullptr);
    EXPECT_EQ(panel->getChildByTag(TAG_LOTTERY_CHART_DOTS)->getChildrenCount(), 0u);
    ASSERT_NE(lines(), nullptr);
    EXPECT_TRUE(lines()->getLines().empty());
    base::Int32Array one;
    one.add_array(4);
    feed(game_cmd::SSL_QUSHI_RESP, &one);
    // A line needs two points, so a single draw gives one dot and no line, and two draws give the
    // first line.
    EXPECT_EQ(panel->getChildByTag(TAG_LOTTERY_CHART_DOTS)->getChildrenCount(), 1u);
    EXPECT_TRUE(lines()->getLines().empty());
    base::Int32Array two;
    two.add_array(4);
    two.add_array(7);
    feed(game_cmd::SSL_QUSHI_RESP, &two);
    // Points are measured from Sprite_0. The first draw, type 4, sits in row 1 and is not raised;
    // the second, type 7, sits one column of 39.3 to the right and 6 rows of 38.8 up.
    const engine::Vec2 o = panel->getChildByName("Sprite_0")->getPosition();
    engine::Node* dots = panel->getChildByTag(TAG_LOTTERY_CHART_DOTS);
    ASSERT_EQ(dots->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(dots->getChildren()[0]->getPositionY(), o.y);
    EXPECT_FLOAT_EQ(dots->getChildren()[1]->getPositionY(), o.y + static_cast<float>(6 * 38.8));
    EXPECT_FLOAT_EQ(dots->getChildren()[1]->getPositionX(), o.x + static_cast<float>(39.3));
    ASSERT_EQ(lines()->getLines().size(), 1u);
    // A failed answer leaves an empty dot layer; the lines stay.
    feed(game_cmd::SSL_QUSHI_RESP, nullptr, 1);
    EXPECT_EQ(panel->getChildByTag(TAG_LOTTERY_CHART_DOTS)->getChildrenCount(), 0u);
    EXPECT_EQ(lines()->getLines().size(), 1u);
    ASSERT_TRUE(tap(w("Panel_3/Button_11")));
    EXPECT_FALSE(w("Panel_3")->isVisible());
}

TEST_F(LotteryScreen, TopListRowsMedalsAndMembersOfTheWrongKind) {
    open();
    ASSERT_TRUE(tap(w("Button_top")));
    EXPECT_TRUE(w("Panel_4")->isVisible());
    auto* list = dynamic_cast<engine::ListView*>(w("Panel_4/Panel_top/ListView_1"));
    ASSERT_NE(list, nullptr);
    // The second value, 7x, is read up to its first character that is not a digit and so counts as
    // 7.
    lottery->setRankRich(
        json(R"([{"rank":"1","nick":"甲","value":"900"},{"rank":"2","nick":"乙","value":"7x"}])"));
    ASSERT_EQ(list->getItems().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // Child 99 is the medal and child 100 the rank as a number; the first two ranks show the
        // medal in place of the number.
        EXPECT_TRUE(list->getItem(i)->getChildByTag(99)->isVisible());
        EXPECT_FALSE(list->getItem(i)->getChildByTag(100)->isVisible());
    }
    EXPECT_EQ(pictureOf(list->getItem(1)->getChildByTag(99)), "ssl/rank_2nd.png");
    EXPECT_EQ(textOf(list->getItem(0)->getChildByTag(102)), "900万");
    EXPECT_EQ(textOf(list->getItem(1)->getChildByTag(102)), "7万");
    // Rows of the wrong kind and members that are not texts count as missing.
    lottery->setRankRich(json(R"([{"rank":"1","nick":"甲","value":"1"},7,{"rank":"3","nick":"丙","value":"3"},
                                  {"rank":9,"nick":["丁"],"value":{"v":1}},{"rank":"12","nick":"戊","value":"5"}])"));
    // A row of the wrong kind keeps its place in the list as an empty row, so the rows after it do
    // not move up.
    ASSERT_EQ(list->getItems().size(), 5u);
    EXPECT_EQ(textOf(list->getItem(1)->getChildByTag(101)), "");
    // Its rank is the number 9 and not a text, so it counts as missing and reads 0. That gives no
    // medal, an empty name and an amount of 0万.
    engine::Widget* fourth = list->getItem(3);
    EXPECT_FALSE(fourth->getChildByTag(99)->isVisible());
    EXPECT_EQ(textOf(fourth->getChildByTag(100)), "0");
    EXPECT_EQ(textOf(fourth->getChildByTag(101)), "");
    EXPECT_EQ(textOf(fourth->getChildByTag(102)), "0万");
    EXPECT_EQ(textOf(list->getItem(4)->getChildByTag(100)), "12");  // its rank, not its position
    lottery->setRankRich(json(R"({"rank":"1"})"));                  // not an array: ignored
    EXPECT_EQ(list->getItems().size(), 5u);

    const std::string block = "Panel_4/Panel_top/tdmax/";
    lottery->setSslExtraInfos(json(R"({"xLastBignick":"幸运","xLastBigvip":"3","xLastBiggid":"77",
                                       "xLastBigtime":5,"vBaoziCoin":"100","V3Acoin":[1]})"));
    // The members are texts even where they hold numbers: the account 77 is read from a text,
    // whereas the bare number in xLastBigtime and the array in V3Acoin leave their labels empty.
    EXPECT_EQ(textOf(w(block + "Text_name")), "幸运");
    EXPECT_EQ(textOf(w(block + "Text_3")), "");
    EXPECT_EQ(textOf(w("Panel_3/Image_2/Text_4_0")), "100");
    EXPECT_EQ(textOf(w("Panel_3/Image_3/Text_4_0")), "");
    EXPECT_TRUE(w(block + "Sprite_viplevel")->isVisible());
    EXPECT_EQ(pictureOf(w(block + "Sprite_viplevel")), "vip/viplbl3.png");
    EXPECT_EQ(lottery->bigWinner(), 77);
    engine::Image image;
    image.initBlank(4, 4);
    engine::Texture* t = engine::TextureCache::getInstance()->addImage(&image, "big-77");
    // The picture is matched by account, so a late one for somebody else cannot land on the
    // current winner.
    lottery->updateTpIcon(78, t);  // another account: unchanged
    EXPECT_EQ(w(block + "Sprite_avatar")->getChildrenCount(), 0u);
    lottery->updateTpIcon(77, t);
    EXPECT_EQ(w(block + "Sprite_avatar")->getChildrenCount(), 1u);
    // A level of 0 hides the badge, and an account of the wrong kind resets the winner to 0, so
    // that the earlier 77 does not stay behind.
    lottery->setSslExtraInfos(json(R"({"xLastBigvip":"0","xLastBiggid":{}})"));
    EXPECT_FALSE(w(block + "Sprite_viplevel")->isVisible());
    EXPECT_EQ(lottery->bigWinner(), 0);
    lottery->setSslExtraInfos(json("[]"));  // not an object: logged only
    EXPECT_TRUE(log().contains("value not object"));
}

}  // namespace
}  // namespace lotterytest
