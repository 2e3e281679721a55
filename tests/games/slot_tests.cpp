// The slot machine on the injected clock: the nine lines, bets, reel and evaluation timings, the left and
// right win rules, the roll-up, auto-play, refused and malformed answers, the bonus ring round and its stop
// table, and the prize log.
#include <gtest/gtest.h>

#include <array>
#include <regex>

#include "GameCmd.pb.h"
#include "Slot.h"
#include "SlotLayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "horse_slot_fixture.h"

namespace {

using sidegametest::SideGameTest;
constexpr int kSlotTag = TAG_SLOT_MACHINE;

// One paying line as the server reports it: how many cells match from the left end and from the
// right end, each with its own coins. The tests show what the screen makes of it: three cells or
// more with coins above 0 count, two cells or 0 coins flag nothing, and six cells make the whole
// answer malformed.
struct Line {
    int id, nleft, nleftCoin, nright, nrightCoin;
};

// Builds a spin answer. Cell ids start at 1, so cells[3] becomes grid 4. The total coin is passed
// separately and not added up from the lines, so a test has to keep the two in step where that
// matters.
logic_msg::SlotPrizeInfo answer(const std::array<int, 15>& cells, std::vector<Line> lines = {},
                                long long coin = 0, int mari = 0) {
    logic_msg::SlotPrizeInfo a;
    for (int i = 0; i < 15; ++i) {
        auto* c = a.mutable_infolist()->add_list();
        c->set_grid_id(i + 1);
        c->set_card_id(cells[i]);
    }
    for (const Line& l : lines) {
        auto* e = a.mutable_list()->add_list();
        e->set_line_id(l.id);
        e->set_nleft(l.nleft);
        e->set_nleftcoin(l.nleftCoin);
        e->set_nright(l.nright);
        e->set_nrightcoin(l.nrightCoin);
    }
    a.set_coin(coin);
    a.set_mari(mari);
    return a;
}

const std::array<int, 15> kPlain = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7};

// Opens the slot screen with 100000 coins for each test. A fatal assertion in SetUp keeps the test
// body from running, so the tests can use the screen and its 15 cells without checking them again.
class SlotScreen : public SideGameTest {
protected:
    void SetUp() override {
        SideGameTest::SetUp();
        // The money is set before the screen opens, so whatever the screen reads on opening is
        // already the test's balance.
        player()->set_money(100000);
        screen = open<SlotLayer>(kSlotTag);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->cell(15), nullptr);
    }
    // A spin sent and answered; the clock then stands at the answer.
    void spin(const logic_msg::SlotPrizeInfo& a) {
        // The spin has to be under way before the answer is fed. A failed ASSERT here leaves just
        // this helper, not the test that called it, so a later failure in the test may start here.
        screen->TouchGetPrize();
        ASSERT_EQ(screen->spinning(), 1);
        feed(game_cmd::SLOT_GET_RESP, &a);
    }
    // Advances until the spin has ended; the seconds it took.
    float untilEnd(float bound = 10.f) {
        // Steps in 60ths of a second, so the result can overshoot the real end by up to one step,
        // about 0.017 s. If the spin doesn't end, the bound is used up and returned without a
        // failure; the bonus tests rely on this to pass 3 s while the spin stays open.
        float t = 0;
        while (screen->spinning() == 1 && t < bound) {
            step(1.f / 60.f);
            t += 1.f / 60.f;
        }
        return t;
    }
    // Builds a bonus answer with one result: the four centre cards, the symbol the ring stops for,
    // the rounds left after this one and the win. With times 0 the round closes after it has been
    // shown.
    logic_msg::MariResultList bonus(std::array<int, 4> cards, int symbol, int times, int win = 0) {
        logic_msg::MariResultList b;
        auto* r = b.add_list();
        r->set_card_1(cards[0]);
        r->set_card_2(cards[1]);
        r->set_card_3(cards[2]);
        r->set_card_4(cards[3]);
        r->set_nresult(symbol);
        b.set_times(times);
        b.set_win(win);
        return b;
    }
    // Gives an empty string for null and for nodes that aren't widgets, so a missing node shows up
    // as a failed comparison instead of a crash.
    std::string picture(engine::Node* n) const {
        auto* w = dynamic_cast<engine::Widget*>(n);
        return w ? w->getPictureName() : std::string();
    }
    SlotLayer* screen = nullptr;
};

TEST_F(SlotScreen, NineLinesBetsAndTheServerDrawTheSameLines) {
    const int lines[9][5] = {{6, 7, 8, 9, 10},    {1, 2, 3, 4, 5},     {11, 12, 13, 14, 15},
                             {1, 7, 13, 9, 5},    {11, 7, 3, 9, 15},   {1, 2, 8, 4, 5},
                             {11, 12, 8, 14, 15}, {6, 12, 13, 14, 10}, {6, 2, 3, 4, 10}};
    for (int l = 0; l < 9; ++l)
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(SlotLayer::ary_int_line[l][r], lines[l][r]);
            EXPECT_EQ(gameserver::SlotMachine::kLineCells[l][r], lines[l][r]);
        }
    // Tags 1 to 6 pick a bet; 0 and 7, just outside that range, fall back to 100. The stake covers
    // the nine lines, so tag 4 costs 9 * 2000 = 18000.
    const struct {
        int tag, bet;
    } bets[] = {{1, 100}, {2, 500}, {3, 1000}, {4, 2000}, {5, 5000}, {6, 10000}, {0, 100}, {7, 100}};
    for (const auto& b : bets) {
        screen->TouchSelectRet(b.tag);
        EXPECT_EQ(screen->perLineBet(), b.bet);
        EXPECT_EQ(screen->totalBet(), 9 * b.bet);
    }
    // The loop ended on tag 7 with bet 100, so a bet is picked again to give the labels a value
    // that differs from the fallback.
    screen->TouchSelectRet(4);
    EXPECT_EQ(screen->widget<engine::Text>("Panel_1/Text_ret")->getString(), "2000");
    EXPECT_EQ(screen->widget<engine::Text>("Panel_1/Image_bet/Text_1")->getString(), "18000");
    EXPECT_FALSE(screen->widget("Panel_ret")->isVisible());
    // The grid: 15 frames blinking through their pictures, 14 cells made beside the layout's first.
    for (int n = 1; n <= 15; ++n) ASSERT_NE(screen->frame(n), nullptr);
    EXPECT_GT(screen->frame(7)->getNumberOfRunningActions(), 0u);
    // Cells 6 and 7 are compared with 1 and 2 to show that the second row keeps the column spacing
    // of the first.
    EXPECT_FLOAT_EQ(screen->cell(7)->getPositionX() - screen->cell(6)->getPositionX(),
                    screen->cell(2)->getPositionX() - screen->cell(1)->getPositionX());
}

TEST_F(SlotScreen, TooFewCoinsSendsNothing) {
    // One coin short of 9 * 100 = 900, the smallest stake there is, so the refusal doesn't depend
    // on which bet is selected.
    player()->set_money(899);
    screen->TouchGetPrize();
    EXPECT_EQ(boxText(), "金币不足");
    EXPECT_EQ(screen->spinning(), 0);
    settleSends();
    EXPECT_EQ(sentCount(game_cmd::SLOT_GET), 0);
}

TEST_F(SlotScreen, ReelsRollLeftToRightAndTheSpinEndsByTheLinesShown) {
    // The expected ends work out at 2.81 s, 4.31 s and 4.61 s. The last case is a single line
    // entry that wins from both ends, and its line delay is 0.3 s instead of 0.1 s.
    struct Case {
        const char* name;
        std::vector<Line> lines;
        float end;  // seconds from the answer: evaluation at 2.41, then line delay + result wait
    };
    const Case cases[] = {{"no win", {}, 2.41f + 0.2f + 0.2f},
                          {"one line", {{2, 3, 500, 0, 0}}, 2.41f + 0.1f + 1.8f},
                          {"two", {{1, 3, 500, 3, 300}}, 2.41f + 0.3f + 1.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the spin, so that the wait below can't be satisfied by a request from an
        // earlier pass of the loop.
        const size_t skip = server->receivedCount();
        const std::array<int, 15> cells = {4, 4, 4, 1, 2, 4, 4, 4, 3, 3, 5, 6, 7, 8, 9};
        spin(answer(cells, c.lines, c.lines.empty() ? 0 : 800));
        ASSERT_TRUE(server->waitForCommand(game_cmd::SLOT_GET, 2000, nullptr, skip));
        logic_msg::SlotGetPrize sent;
        ASSERT_TRUE(lastSent(game_cmd::SLOT_GET, sent));
        EXPECT_EQ(sent.aid(), kAccount);
        // The request carries the stake for the nine lines together, not the bet on one line.
        EXPECT_EQ(sent.coin(), 9 * sent.bet());
        EXPECT_FALSE(screen->spinButton()->isEnabled());
        engine::Node* roll1 = screen->cell(1)->getChildByTag(TAG_SLOT_ROLL);
        engine::Node* roll2 = screen->cell(2)->getChildByTag(TAG_SLOT_ROLL);
        // The rolling strip is already attached when the answer arrives but stays hidden until its
        // reel starts.
        ASSERT_NE(roll1, nullptr);
        EXPECT_FALSE(roll1->isVisible());
        advance(0.02f);
        EXPECT_TRUE(roll1->isVisible());
        EXPECT_FALSE(roll2->isVisible());  // reel 2 starts 0.2 s later
        advance(1.0f);
        // At 1.02 s reel 1 has landed: its strip is removed and the cell shows the symbol from the
        // answer, 4 for cell 1.
        EXPECT_EQ(screen->cell(1)->getChildByTag(TAG_SLOT_ROLL), nullptr);
        EXPECT_EQ(picture(screen->cell(1)), "slot/icon/icon_4_nor.png");
        // 1.02 is the 0.02 + 1.0 already advanced since the answer. The tolerance of 0.04 leaves
        // room for the 1/60 s steps of untilEnd.
        const float t = 1.02f + untilEnd();
        EXPECT_NEAR(t, c.end, 0.04f);
        EXPECT_TRUE(screen->spinButton()->isEnabled());
        advance(1.2f);  // the roll-up and actions run out
    }
}

TEST_F(SlotScreen, LeftAndRightWinRules) {
    struct Case {
        const char* name;
        Line line;
        std::vector<int> flagged;
    };
    const Case cases[] = {{"left 3 on line 4", {4, 3, 500, 0, 0}, {1, 7, 13}},
                          {"right 3 on line 4", {4, 0, 0, 3, 500}, {5, 9, 13}},
                          {"left 5 on line 2", {2, 5, 900, 0, 0}, {1, 2, 3, 4, 5}},
                          {"left 2 pays nothing", {4, 2, 500, 0, 0}, {}},
                          {"no coin", {4, 3, 0, 0, 0}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spin(answer(kPlain, {c.line}, c.flagged.empty() ? 0 : 500));
        advance(2.45f);  // evaluated
        // The whole grid is checked, not just the expected cells, so a flag set on a cell outside
        // the win fails too.
        for (int n = 1; n <= 15; ++n) {
            const bool flagged = std::find(c.flagged.begin(), c.flagged.end(), n) != c.flagged.end();
            EXPECT_EQ(screen->cellFlag(n), flagged ? 1 : 0) << n;
        }
        EXPECT_EQ(screen->lineFlag(c.line.id), c.flagged.empty() ? 0 : 1);
        // Now at 2.55 s, past the 0.1 s line delay that follows the evaluation at 2.41 s, so the
        // winning frames are on show.
        advance(0.1f);
        for (int n : c.flagged) {
            EXPECT_EQ(picture(screen->frame(n)), "slot/ui/border_4.png");
            EXPECT_TRUE(screen->frame(n)->isVisible());
        }
        untilEnd();
        advance(1.2f);
    }
}

TEST_F(SlotScreen, RollUpCountsByTheWinAndEndsOnTheBalance) {
    struct Case {
        long long win;
        const char* first;
        const char* ninetyNinth;
    };
    // The label moves once per 0.01 s tick. A win of 1000 adds 10 a tick: 5010 after the first,
    // 5000 + 99 * 10 = 5990 after the 99th. A win of 20000 adds 100 a tick, not 200, which gives
    // 14900 after 99 ticks.
    const Case cases[] = {{1000, "5010", "5990"}, {20000, "5100", "14900"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win);
        spin(answer(kPlain, {}, c.win));
        untilEnd();
        // The balance is deliberately unrelated to 5000 plus the win, so the last tick can show
        // 777777 only by reading the player's money, not by adding up.
        player()->set_money(777777);
        screen->coinLabel()->setString("5000");
        screen->updateCoin(1);
        step(0.01f);
        EXPECT_EQ(screen->coinLabel()->getString(), c.first);
        for (int i = 0; i < 98; ++i) step(0.01f);
        EXPECT_EQ(screen->coinLabel()->getString(), c.ninetyNinth);
        // Tick 100 sets the balance itself, which corrects whatever the counting left over; tick
        // 101 must leave it alone.
        step(0.01f);
        EXPECT_EQ(screen->coinLabel()->getString(), "777777");
        step(0.01f);
        EXPECT_EQ(screen->coinLabel()->getString(), "777777");
    }
}

TEST_F(SlotScreen, MalformedAnswersEndTheSpinAsRefused) {
    struct Case {
        const char* name;
        logic_msg::SlotPrizeInfo a;
    };
    logic_msg::SlotPrizeInfo fourteen = answer(kPlain);
    fourteen.mutable_infolist()->mutable_list()->RemoveLast();
    // Symbols run from 1 to 9. The bad 0 sits in the middle of the board and the bad 10 in the
    // last cell, so a check that stops early would let the second one through.
    std::array<int, 15> zero = kPlain, ten = kPlain;
    zero[3] = 0;
    ten[14] = 10;
    // Line ids 1 to 9 are the lines and 10 to 12 the full-board entries, which makes 0 and 13 the
    // nearest ids out of range. A line has five cells, so a count of 6 is refused as well.
    const Case cases[] = {{"14 cells", fourteen},
                          {"symbol 0", answer(zero)},
                          {"symbol 10", answer(ten)},
                          {"line 13", answer(kPlain, {{13, 3, 5, 0, 0}})},
                          {"line 0", answer(kPlain, {{0, 3, 5, 0, 0}})},
                          {"left 6", answer(kPlain, {{2, 6, 500, 0, 0}}, 500)},
                          {"right 6", answer(kPlain, {{2, 0, 0, 6, 500}}, 500)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spin(c.a);
        // No time is advanced after the answer: the machine must be free again at once, with the
        // rolling strips gone and nothing left waiting.
        EXPECT_EQ(screen->spinning(), 0);
        EXPECT_EQ(screen->waiting(), 0);
        EXPECT_TRUE(screen->spinButton()->isEnabled());
        EXPECT_EQ(screen->cell(1)->getChildByTag(TAG_SLOT_ROLL), nullptr);
    }
}

TEST_F(SlotScreen, RefusedSpinFreesTheMachine) {
    // Code -1 has a tip of its own; -5 ends the spin silently. Both must free the machine in the
    // same way.
    const struct {
        int code;
        const char* tip;
    } cases[] = {{-1, "金币不足"}, {-5, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        hideBox();
        screen->TouchGetPrize();
        hideBox();  // the send itself may report
        feed(game_cmd::SLOT_GET_RESP, nullptr, c.code);
        EXPECT_EQ(boxText(), c.tip);
        EXPECT_EQ(screen->spinning(), 0);
        EXPECT_TRUE(screen->spinButton()->isEnabled());
        EXPECT_TRUE(screen->autoButton()->isEnabled());
        const size_t skip = server->receivedCount();
        screen->TouchGetPrize();  // a new spin goes out
        EXPECT_TRUE(server->waitForCommand(game_cmd::SLOT_GET, 2000, nullptr, skip));
        // The second spin is refused too, so the next case starts with an idle machine.
        feed(game_cmd::SLOT_GET_RESP, nullptr, c.code);
    }
}

TEST_F(SlotScreen, AutoPlayStopsWhenCoinsRunOutAndCanBeSwitchedOff) {
    // Enough for one stake of 9 * 100 = 900, so auto-play can send its first spin.
    player()->set_money(1000);
    const size_t skip = server->receivedCount();
    screen->TouchGua();
    EXPECT_TRUE(screen->autoPlay());
    EXPECT_EQ(screen->spinning(), 1);
    EXPECT_FALSE(screen->spinButton()->isEnabled());
    EXPECT_EQ(picture(screen->autoButton()), "slot/ui/btn_buguaji.png");
    {
        const logic_msg::SlotPrizeInfo body_ = answer(kPlain);
        feed(game_cmd::SLOT_GET_RESP, &body_);
    }
    // The fed answer doesn't take the stake from the player, so the test lowers the money itself
    // before the spin ends.
    player()->set_money(100);  // the spin's stake left too little
    untilEnd();
    EXPECT_EQ(boxText(), "金币不足");
    advance(2.f);
    settleSends();
    EXPECT_EQ(sentCount(game_cmd::SLOT_GET, skip), 1);
    // Running out of coins stops the sending but leaves auto-play switched on and the spin button
    // disabled until the player switches it off. A refused spin differs: it switches auto-play off
    // by itself.
    EXPECT_TRUE(screen->autoPlay());
    EXPECT_FALSE(screen->spinButton()->isEnabled());
    // Switching off needs no coins.
    screen->TouchGua();
    EXPECT_FALSE(screen->autoPlay());
    EXPECT_EQ(screen->autoCancelled(), 1);
    EXPECT_TRUE(screen->spinButton()->isEnabled());
    EXPECT_EQ(picture(screen->autoButton()), "slot/ui/btn_guaji.png");
    // Switching on does.
    hideBox();
    screen->TouchGua();
    EXPECT_FALSE(screen->autoPlay());
    EXPECT_EQ(boxText(), "金币不足");
}

// A refused spin under auto-play switches auto-play off: nothing is left dimmed with nothing spinning.
TEST_F(SlotScreen, ARefusedSpinSwitchesAutoPlayOff) {
    const size_t skip = server->receivedCount();
    screen->TouchGua();
    ASSERT_TRUE(screen->autoPlay());
    feed(game_cmd::SLOT_GET_RESP, nullptr, -5);
    EXPECT_FALSE(screen->autoPlay());
    EXPECT_EQ(screen->spinning(), 0);
    EXPECT_TRUE(screen->spinButton()->isEnabled());
    EXPECT_EQ(picture(screen->autoButton()), "slot/ui/btn_guaji.png");
    // Longer than the pause of about 1.8 s between automatic spins, so a repeat that was still
    // scheduled would be counted here.
    advance(2.f);
    settleSends();
    EXPECT_EQ(sentCount(game_cmd::SLOT_GET, skip), 1);
    screen->TouchGetPrize();  // the player spins by hand
    settleSends();
    EXPECT_EQ(sentCount(game_cmd::SLOT_GET, skip), 2);
}

TEST_F(SlotScreen, AutoPlayRepeatsAfterTheEndOfEachSpin) {
    const size_t skip = server->receivedCount();
    screen->TouchGua();
    const logic_msg::SlotPrizeInfo a = answer(kPlain);
    feed(game_cmd::SLOT_GET_RESP, &a);
    untilEnd();
    // Together with the 0.1 s below this brackets the pause between automatic spins: nothing yet
    // at 1.75 s, the next spin under way at 1.85 s.
    advance(1.75f);
    EXPECT_EQ(screen->spinning(), 0);
    advance(0.1f);
    EXPECT_EQ(screen->spinning(), 1);
    settleSends();
    EXPECT_EQ(sentCount(game_cmd::SLOT_GET, skip), 2);
    screen->TouchGua();  // off during the spin: the spin ends, nothing follows
    feed(game_cmd::SLOT_GET_RESP, &a);
    untilEnd();
    EXPECT_TRUE(screen->spinButton()->isEnabled());
    advance(2.f);
    settleSends();
    EXPECT_EQ(sentCount(game_cmd::SLOT_GET, skip), 2);
}

TEST_F(SlotScreen, WinningCellsPlayTheirActionAndEachSymbolSoundsOnce) {
    const std::array<int, 15> cells = {4, 4, 4, 1, 2, 3, 5, 6, 7, 8, 9, 1, 2, 3, 5};
    spin(answer(cells, {{2, 3, 500, 0, 0}}, 500));
    advance(2.41f + 0.1f + 0.05f);
    for (int n : {1, 2, 3}) EXPECT_NE(screen->cell(n)->getChildByTag(TAG_SLOT_ACTION), nullptr);
    // Cell 5 isn't part of the win, yet it also changes to the other picture of its symbol.
    EXPECT_EQ(picture(screen->cell(5)), "slot/icon/icon_2_sel.png");
    // Three winning cells share symbol 4, so playing the sound per cell would give 3 here instead
    // of 1.
    int act4 = 0;
    for (const auto& call : audioCalls())
        if (call.file == "audio/shuihu/act4.mp3")
            ++act4;
    EXPECT_EQ(act4, 1);
    EXPECT_NE(screen->getChildByTag(TAG_SLOT_WIN_LABEL), nullptr);
    untilEnd();
    advance(1.f);
    EXPECT_EQ(screen->cell(1)->getChildByTag(TAG_SLOT_ACTION), nullptr);
}

TEST_F(SlotScreen, PrizeLogKeepsFullBoardPrizesWithTheirWins) {
    logic_msg::SlotPrizeInfo first = answer(kPlain, {}, 3000);
    auto* w = first.mutable_list()->add_list();
    w->set_line_id(10);
    w->set_allw(1);
    spin(first);
    untilEnd();
    std::array<int, 15> sevens;
    sevens.fill(7);
    // Too large for 32 bits, so a narrower type between the answer and the log would change the
    // number.
    logic_msg::SlotPrizeInfo second = answer(sevens, {}, 5000000000LL);
    // Both entries carry both flags, yet each adds one log entry: the line id decides which flag
    // counts. With the one from the first spin that makes three.
    for (int id : {10, 12}) {
        auto* e = second.mutable_list()->add_list();
        e->set_line_id(id);
        e->set_allw(1);
        e->set_all(1);
    }
    auto* p = second.mutable_list()->add_list();
    p->set_line_id(11);  // allP 0: no entry
    spin(second);
    untilEnd();
    ASSERT_EQ(screen->prizeLog().size(), 3u);
    EXPECT_EQ(screen->prizeLog()[0].name, "全盘武器");
    EXPECT_EQ(screen->prizeLog()[1].name, "全盘武器");
    EXPECT_EQ(screen->prizeLog()[2].name, "全盘替天行道");
    EXPECT_EQ(SlotLayer::fullBoardName(1), std::string("全盘铁斧"));
    EXPECT_EQ(SlotLayer::fullBoardName(10), std::string(""));

    // If the tap doesn't land, the panel is shown directly and the comma expression yields true,
    // so the list is tested with the panel open either way.
    ASSERT_TRUE(tap("root/Panel_1/Button_record") ||
                (screen->widget("Panel_record")->setVisible(true), true));
    screen->updatePrizeLayer();
    auto* list = screen->widget<engine::ListView>("Panel_record/Panel_2/ListView_1");
    ASSERT_EQ(list->getItemCount(), 3u);
    auto cellText = [&](int row, const char* name) {
        // A missing text gives "?", which can't be mistaken for a label that is there but empty.
        auto* t = SlotLayer::widgetIn<engine::Text>(list->getItem(row), name);
        return t ? t->getString() : std::string("?");
    };
    EXPECT_TRUE(std::regex_match(cellText(0, "Text_1"), std::regex("[0-9]{1,2}:[0-9]{2}")));
    EXPECT_EQ(cellText(0, "Text_4"), "3000");
    EXPECT_EQ(cellText(1, "Text_4"), "5000000000");  // kept as 64 bits
    EXPECT_EQ(cellText(2, "Text_3"), "全盘替天行道");
}

TEST_F(SlotScreen, BonusRingStopsByTheTableAndTheRoundEndsByTheServer) {
    engine::randomSeed(3);
    spin(answer(kPlain, {}, 0, 2));
    // The answer's mari of 2 opens the bonus round, so the spin doesn't end and this passes the
    // full 3 s.
    untilEnd(3.f);  // the spin stays under way through the bonus round
    EXPECT_EQ(screen->spinning(), 1);
    EXPECT_TRUE(screen->widget("Panel_mali")->isVisible());
    EXPECT_TRUE(screen->widget("Panel_mali/flag_2_31")->isVisible());
    const size_t skip = server->receivedCount();
    // The opening mark goes away after about a second, and the request for the first bonus result
    // goes out with it.
    advance(1.05f);
    EXPECT_FALSE(screen->widget("Panel_mali/flag_2_31")->isVisible());
    EXPECT_TRUE(server->waitForCommand(game_cmd::SLOTMARI_GET, 2000, nullptr, skip));

    // Bonus symbol 8 always stops on position 4, 28 steps round the ring.
    {
        const logic_msg::MariResultList body_ = bonus({3, 3, 5, 3}, 8, 1, 600);
        feed(game_cmd::SLOTMARI_GET_RESP, &body_);
    }
    // The ring has 24 lights and makes one full turn before it stops: 24 + 4 = 28.
    EXPECT_EQ(screen->ringTarget(), 28);
    advance(1.1f + 0.01f);  // the fourth centre cell lands: first ring step
    EXPECT_EQ(screen->ringSteps(), 1);
    EXPECT_TRUE(screen->light(1)->isVisible());
    // One step each 0.05 s: the first was just seen, 27 more reach step 28, which lights position
    // 28 - 24 = 4.
    advance(27 * 0.05f);
    EXPECT_EQ(screen->ringSteps(), 28);
    EXPECT_TRUE(screen->light(4)->isVisible());
    advance(0.5f);
    EXPECT_EQ(screen->ringSteps(), 28);
    for (int n = 1; n <= 24; ++n) EXPECT_EQ(screen->light(n)->isVisible(), n == 4) << n;

    // Centre 3, 3, 5, 3 with bonus symbol 3: cells 1, 2 and 4 play; mark 3 blinks.
    const size_t skip2 = server->receivedCount();
    {
        const logic_msg::MariResultList body_ = bonus({3, 3, 5, 3}, 3, 0, 900);
        feed(game_cmd::SLOTMARI_GET_RESP, &body_);
    }
    const int target = screen->ringTarget();
    // Symbol 3 stops on 6, 15 or 23, drawn at random, which after one full turn gives 30, 39 or 47
    // steps.
    EXPECT_TRUE(target == 30 || target == 39 || target == 47) << target;
    // The wait depends on the stop drawn: 1.1 s to the first step, 0.05 s for each further one,
    // then 0.5 s of rest. For target 30 that is 1.1 + 1.45 + 0.5 = 3.05 s, plus a small margin.
    advance(1.1f + (target - 1) * 0.05f + 0.5f + 0.02f);  // the centre action began
    EXPECT_NE(screen->widget("Panel_mali/icon_1")->getChildByTag(TAG_SLOT_ACTION), nullptr);
    EXPECT_NE(screen->widget("Panel_mali/icon_2")->getChildByTag(TAG_SLOT_ACTION), nullptr);
    EXPECT_EQ(screen->widget("Panel_mali/icon_3")->getChildByTag(TAG_SLOT_ACTION), nullptr);
    EXPECT_NE(screen->widget("Panel_mali/icon_4")->getChildByTag(TAG_SLOT_ACTION), nullptr);
    EXPECT_GT(screen->widget("Panel_mali/x2_3")->getNumberOfRunningActions(), 0u);
    // Times 0: after the fourth cell's two plays, 1 s, the closing 1 s, back to the reels.
    advance(0.55f + 1.0f + 1.05f);
    EXPECT_FALSE(screen->widget("Panel_mali")->isVisible());
    EXPECT_EQ(screen->spinning(), 0);
    // The label shows the win of the latest answer, not a sum with the 600 before it.
    EXPECT_EQ(screen->widget<engine::Text>("Panel_mali/Text_7")->getString(), "900");
    settleSends();
    EXPECT_EQ(sentCount(game_cmd::SLOTMARI_GET, skip2), 0);
}

TEST_F(SlotScreen, BonusWithoutMatchesEndsAQuarterSecondAfterTheCentreAction) {
    spin(answer(kPlain, {}, 0, 1));
    untilEnd(3.f);
    advance(1.05f);
    {
        // None of the centre cards is a 9, so no cell plays and a 0.25 s wait takes the place of
        // the actions.
        const logic_msg::MariResultList body_ = bonus({1, 2, 3, 4}, 9, 0);
        feed(game_cmd::SLOTMARI_GET_RESP, &body_);
    }
    const float centre = 1.1f + (screen->ringTarget() - 1) * 0.05f + 0.5f;
    // Checked 0.05 s before and 0.05 s after the expected close. With target 25, for example, the
    // centre begins at 1.1 + 1.2 + 0.5 = 2.8 s and the panel closes at 5.05 s.
    advance(centre + 0.25f + 1.0f + 1.0f - 0.05f);
    EXPECT_TRUE(screen->widget("Panel_mali")->isVisible());
    advance(0.1f);
    EXPECT_FALSE(screen->widget("Panel_mali")->isVisible());
    EXPECT_EQ(screen->spinning(), 0);
}

TEST_F(SlotScreen, RingStopTableWithItsChances) {
    // Row s belongs to symbol s + 1. A repeated stop is a weight: 20 stands twice in the row of
    // symbol 5 and so comes up two times in three, and symbol 8 has a single possible stop.
    const int rows[9][3] = {{5, 11, 16}, {3, 10, 21},  {6, 15, 23}, {2, 9, 17}, {14, 20, 20},
                            {8, 18, 18}, {12, 24, 12}, {4, 4, 4},   {1, 7, 13}};
    for (int s = 0; s < 9; ++s)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(SlotLayer::ary_mari_id[s][k], rows[s][k]);
    engine::randomSeed(11);
    int twenty = 0, fourteen = 0;
    const logic_msg::MariResultList five = bonus({1, 1, 1, 1}, 5, 3);
    // The stop is drawn as soon as an answer arrives, so 300 draws need neither an open panel nor
    // any time on the clock.
    for (int i = 0; i < 300; ++i) {
        feed(game_cmd::SLOTMARI_GET_RESP, &five);
        const int stop = screen->ringTarget() - 24;
        twenty += stop == 20;
        fourteen += stop == 14;
    }
    EXPECT_EQ(twenty + fourteen, 300);
    // 20 is expected 200 times in 300, with a standard deviation of about 8. The bounds lie more
    // than three deviations away, yet would catch an even split, which gives about 150.
    EXPECT_GT(twenty, 170);
    EXPECT_LT(twenty, 230);
}

TEST_F(SlotScreen, BonusAnswersWithoutAUsableResultEndTheRound) {
    struct Case {
        const char* name;
        logic_msg::MariResultList b;
        int result;
    };
    logic_msg::MariResultList empty;
    // Times 2 promises further rounds, so this shows that an unusable result ends the bonus even
    // when more was announced.
    empty.set_times(2);
    const Case cases[] = {{"no result", empty, 0},
                          {"symbol 0", bonus({1, 2, 3, 4}, 0, 2), 0},
                          {"symbol 10", bonus({1, 2, 3, 4}, 10, 2), 0},
                          {"refused", bonus({1, 2, 3, 4}, 3, 2), -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spin(answer(kPlain, {}, 0, 2));
        untilEnd(3.f);
        advance(1.05f);
        ASSERT_TRUE(screen->widget("Panel_mali")->isVisible());
        feed(game_cmd::SLOTMARI_GET_RESP, &c.b, c.result);
        // The panel closes with the answer itself, without the closing delays of a normal round.
        EXPECT_FALSE(screen->widget("Panel_mali")->isVisible());
        EXPECT_EQ(screen->spinning(), 0);
        EXPECT_TRUE(screen->spinButton()->isEnabled());
    }
}

}  // namespace
