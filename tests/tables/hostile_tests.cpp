// Frame values at the ends of their range (the seat ring, the countdowns and the pot stay in range), and
// what a finished hand leaves behind: no live actions, no stale swap cost, no sitting-out marker.
#include <climits>
#include <cstdint>

#include "TableFixture.h"
#include "TableRules.h"

namespace tabletest {
namespace {

// Checks the plain arithmetic without a scene. 2147483647 + 1 leaves 3 modulo 5, hence seat 3; the
// ring keeps the own id as given in its first place and wraps the ones after it into 1 to 5, so
// they run 3, 4, 5, 1.
TEST(TableRulesRange, SeatRingAndSumsOfFrameValues) {
    // INT_MAX is 2 modulo 5.
    EXPECT_EQ(TableRules::ringSeat(INT_MAX + 1LL), 3);
    const auto ring = TableRules::seatRing(INT_MAX);
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_EQ(ring[0].seatId, INT_MAX);
    EXPECT_EQ(ring[1].seatId, 3);
    EXPECT_EQ(ring[3].seatId, 5);
    EXPECT_EQ(ring[4].seatId, 1);
    EXPECT_TRUE(TableRules::fansLeft(5, INT_MAX));
    EXPECT_TRUE(TableRules::fansLeft(1, INT_MAX));

    // A sum that does not fit is refused and leaves the total as it was: 500 + INT64_MAX is too
    // large, -500 + INT64_MIN too small. The last row lands exactly on INT64_MAX and is still
    // accepted.
    const struct {
        long long total, amount;
        bool added;
        long long after;
    } sums[] = {{500, 100, true, 600},
                {500, INT64_MAX, false, 500},
                {-500, INT64_MIN, false, -500},
                {INT64_MAX - 1, 1, true, INT64_MAX}};
    for (const auto& c : sums) {
        // A copy, because addAmount changes its first argument.
        long long total = c.total;
        EXPECT_EQ(TableRules::addAmount(total, c.amount), c.added) << c.amount;
        EXPECT_EQ(total, c.after) << c.amount;
    }
}

class TableRange : public TableTest {};

// The seat rows run from 1 to 5, so the own seat id matches none of them and the table has to cope
// with an id beyond its rows.
TEST_F(TableRange, AnOwnSeatAtTheTopOfTheRangeSeatsBothTables) {
    gameLayer* t = seated<gameLayer>(1, INT_MAX);
    EXPECT_EQ(t->state().mySeatId, INT_MAX);
    // The first table leaves the scene before the second is opened under the same tag.
    t->removeFromParent();
    KingLayer* k = open<KingLayer>(5);
    logic_msg::TableInfo info = table(INT_MAX);
    feed(111002, &info);
    EXPECT_EQ(k->state().mySeatId, INT_MAX);
}

// The three frames carry a negative number of seconds. One injected second then passes, after
// which the ready clock must be hidden and the lottery countdown must read 0, not a negative rest.
TEST_F(TableRange, CountdownsFromTheBottomOfTheRangeEndAtOnce) {
    gameLayer* t = seated<gameLayer>();
    base::Int32ID secs;
    secs.set_id(INT_MIN);
    feed(111006, &secs);
    logic_msg::SSLInfo ssl;
    ssl.set_time(INT_MIN);
    feed(111522, &ssl);
    advance(1.0f);
    EXPECT_FALSE(t->view().readyClock->isVisible());
    EXPECT_EQ(t->state().lotteryCountdown, 0);
    logic_msg::SSLNoticeMsg notice;
    notice.set_timenum(INT_MIN);
    feed(111529, &notice);
    advance(1.0f);
    EXPECT_EQ(t->state().lotteryCountdown, 0);
}

TEST_F(TableRange, ACompareCostBeyondSixtyFourBitsLeavesThePot) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    const long long pot = t->state().potTotal;
    logic_msg::TableResultInfo r;
    r.set_win_id(2);
    r.set_lose_id(3);
    r.set_next_id(4);
    r.set_outcoin(INT64_MAX);
    feed(111022, &r);
    EXPECT_EQ(t->state().potTotal, pot);
    // The same frame with a cost that fits goes through, which shows that the refusal above came
    // from the amount and not from the frame.
    r.set_outcoin(250);
    feed(111022, &r);
    EXPECT_EQ(t->state().potTotal, pot + 250);
}

class HandEnd : public TableTest {};

// A hand can end by folds (end_mark) or by a compare (mark), and these arrive as different
// commands. The loop plays both on a fresh table and expects the same dark action bar.
TEST_F(HandEnd, TheActionBarGoesOffWhenTheHandEnds) {
    logic_msg::PlayerResultInfoList byFolds;
    byFolds.set_win_id(2);
    byFolds.set_end_mark(1);
    logic_msg::TableResultInfo byCompare;
    byCompare.set_win_id(2);
    byCompare.set_lose_id(3);
    byCompare.set_mark(1);
    for (int how = 0; how < 2; ++how) {
        gameLayer* t = seated<gameLayer>();
        readyOwn(1);
        deal(1);
        advance(3.5f);
        // The buttons must be live first, or finding them off afterwards would prove nothing.
        ASSERT_TRUE(on(t->view().foldButton)) << how;
        ASSERT_TRUE(on(t->view().lookButton)) << how;
        if (how == 0)
            feed(111030, &byFolds);
        else
            feed(111022, &byCompare);
        for (engine::Button* b :
             {t->view().foldButton, t->view().lookButton, t->view().followButton, t->view().compareButton})
            EXPECT_TRUE(off(b)) << how;
        EXPECT_FALSE(t->view().actionBar->isVisible()) << how;
        t->removeFromParent();
    }
}

// Seats 1 and 4 get a stake of -1, the marker for sitting out. It must not reach a label as text,
// neither at the deal nor when the table frame arrives again in mid-hand.
TEST_F(HandEnd, SittingOutShowsNoStakeAndTheSwapCostGoesWithTheHand) {
    KingLayer* t = seated<KingLayer>(120, 1);
    readyOwn(1);
    logic_msg::TableStartInfo start;
    start.set_banker_id(2);
    start.set_next_id(2);
    start.set_cur_di(100);
    start.set_total(400);
    for (int s = 1; s <= 5; ++s) {
        logic_msg::SeatInfo* row = start.add_list_info();
        row->set_seat_id(s);
        row->set_coin(5000);
        row->set_coin_out(s == 1 || s == 4 ? -1 : 100);
    }
    feed(111008, &start);
    for (int s : {1, 4}) {
        engine::Node* stake = part(t->seatPanel(s), "Label_coin");
        EXPECT_NE(textOf(stake), "-1") << s;
        EXPECT_EQ(stake->isVisible(), s == 1) << s;  // the own seat's label stays in view
    }
    EXPECT_EQ(textOf(part(t->seatPanel(2), "Label_coin")), "100");
    // Seated again while a hand runs: the sitting-out seat still shows no marker.
    logic_msg::TableInfo info = table(1, 12);
    // The list index starts at 0, so entry 3 is seat 4.
    info.mutable_list(3)->set_coin_out(-1);
    feed(111002, &info);
    EXPECT_EQ(textOf(part(t->seatPanel(4), "Label_coin")), "0");
    logic_msg::TableChangeCardResp swapped;  // one swap answered: the next one costs
    swapped.set_seat_id(1);
    feed(game_cmd::TABLE_CHAGNGE_CARD_RESP, &swapped);
    ASSERT_EQ(t->swapState().swapCount, 1);
    ASSERT_TRUE(t->swapView().swapCostText->isVisible());
    // Called directly, so the reset is checked without waiting for a settlement to run out.
    t->InitAfterEnd();
    EXPECT_FALSE(t->swapView().swapCostText->isVisible());
    EXPECT_EQ(textOf(t->swapView().swapCostText), "");
}

TEST_F(TableRange, ACompareCostThrowsAtMostFifteenChips) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    advance(3.5f);
    // Chips already on the table are counted beforehand, so the difference below is what the
    // compare cost threw.
    const size_t before = t->view().chipImage->getChildrenCount();
    logic_msg::TableResultInfo r;
    r.set_win_id(2);
    r.set_lose_id(3);
    r.set_next_id(4);
    r.set_outcoin(1000000);
    for (int s : {2, 3}) r.add_list()->set_seat_id(s);
    feed(111022, &r);
    EXPECT_EQ(t->view().chipImage->getChildrenCount() - before, 15u);
}

TEST_F(TableRange, ASwapAnswerNamesOnlyTheOwnThreeCards) {
    KingLayer* t = seated<KingLayer>(120, 1);
    readyOwn(1);
    deal(1);
    advance(3.5f);
    // This sprite is the child that a badly chosen card index could hit; its picture is kept to
    // see whether it changes.
    auto* dealt = dynamic_cast<engine::Sprite*>(t->seatPanel(1)->getChildByTag(1021));
    ASSERT_NE(dealt, nullptr);
    const std::string picture = dealt->getPictureName();
    // A card index that lands on another child of the seat: the dealt card.
    int turn = 2;
    // 1021 - 9599 is -8578, and adding 9599 again gives the dealt card's tag 1021. The other two
    // values lie just outside the valid cards 1 to 3.
    for (const int card : {1021 - 9599, 0, 4}) {
        logic_msg::TableHandleInfo h;  // a new own turn, then a swap asked for card 1
        h.set_seat_id(5);
        h.set_next_id(1);
        h.set_cur_di(100);
        // The turn number grows with each round, so every card index is tried in a new own turn.
        h.set_turn(turn++);
        feed(game_cmd::TABLE_GENZHU_RESP, &h);
        t->touchChangeCardAsk(t->swapView().swapCards[0], engine::Widget::TouchEventType::ENDED);
        // The request must be pending here, otherwise the 0 checked after the answer would not
        // show that the answer was handled.
        ASSERT_EQ(t->swapState().pendingSwapCard, 1);
        logic_msg::TableChangeCardResp resp;
        resp.set_seat_id(1);
        resp.set_card_id_last(card);
        resp.set_card_type(4);
        resp.set_card_num(13);
        feed(111062, &resp);
        EXPECT_EQ(dealt->getPictureName(), picture) << card;
        EXPECT_EQ(t->swapState().pendingSwapCard, 0);
    }
}

}  // namespace
}  // namespace tabletest
