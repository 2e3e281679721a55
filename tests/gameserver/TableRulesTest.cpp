// Table rules with a recording host and the manual clock: all-in, compare limits, card swap.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Base.pb.h"
#include "Clock.h"
#include "Commands.h"
#include "LogicMsg.pb.h"
#include "Table.h"

using namespace gameserver;

namespace {

// One frame as the table sent it. The body holds serialized bytes and is empty when the table sent
// no message, so a test can parse it into the type it expects.
struct Sent {
    int account;
    int command;
    int result;
    std::string body;
};

// Takes the place of the server around a Table: it keeps the players, the clock, the timers and
// the random numbers, and stores outgoing frames in `sent` in the order of sending. No sockets are
// involved.
class RecordingHost : public TableHost {
public:
    RecordingHost() : timers_(manual) {}
    void send(int accountId, int command, int result, const google::protobuf::Message* body) override {
        // The message is serialized at once because it belongs to the caller and need not outlive
        // the call. The partial form accepts messages whose required fields are not all set.
        Sent s{accountId, command, result, {}};
        if (body)
            body->SerializePartialToString(&s.body);
        sent.push_back(s);
    }
    Player* player(int accountId) override { return store.find(accountId); }
    void moneyChanged(int, int64_t) override {}
    // Diamond changes are recorded because the swap test checks how many there were. Money changes
    // are dropped, since the tests read the purses from the store.
    void pointChanged(int accountId, int64_t delta) override { pointChanges.push_back({accountId, delta}); }
    Player* newBot(int64_t money) override { return store.createBot(money); }
    Timers& timers() override { return timers_; }
    Rng& rng() override { return rng_; }
    void log(const std::string&) override {}

    // The clock moves first and the due timers then run in the calling thread, so whatever they
    // cause is already in `sent` when this returns.
    void advance(double s) {
        manual.advance(s);
        timers_.runDue();
    }
    // Last frame of `command` to `account`, parsed into msg; its result code, or -999 when none.
    template <class M>
    int last(int account, int command, M& msg) const {
        // Searching from the back finds the newest frame, which matters because most commands are
        // sent more than once in a hand. When nothing is found, msg keeps its former contents, so
        // check the code before reading it.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->account == account && it->command == command) {
                msg.ParsePartialFromString(it->body);
                return it->result;
            }
        return -999;
    }

    // `timers_` is built from this clock, so the clock has to stay declared before it.
    ManualClock manual;
    PlayerStore store;
    std::vector<Sent> sent;
    std::vector<std::pair<int, int64_t>> pointChanges;

private:
    Timers timers_;
    // The fixed seed gives the same random sequence in every run, so a failing hand can be
    // repeated.
    Rng rng_{11};
};

class GameServerTwoPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        host.store.create(1, "A", 1, 100000);
        // B's purse is far smaller than A's, so it is B's money that limits the all-in.
        host.store.create(2, "B", 2, 3000);
        rules.di = 100;
        rules.tableId = 9;
        ASSERT_NO_FATAL_FAILURE(dealUnderRules());
    }
    // A fresh table under `rules`: both sit, ready and are dealt in.
    void dealUnderRules() {
        // The new table is built before the old one is destroyed by the assignment. A test that
        // deals again resets `table` first, so that two tables do not share the host and the
        // players.
        table = std::make_unique<Table>(host, rules);
        seatA = table->sit(1);
        seatB = table->sit(2);
        table->ready(1);
        table->ready(2);
        // Both players are ready, and the clock moves by the whole ready time, after which the
        // hand must be under way.
        host.advance(rules.readySeconds);
        ASSERT_EQ(table->phase(), Table::Phase::Playing);
    }
    int accountOf(int seat) const { return seat == seatA ? 1 : 2; }
    // The player on turn follows until the given seat is on turn in the given turn.
    void followUntil(int turn, int seat) {
        // If the wanted point is already past or the hand ends early, the condition cannot come
        // true; the guard then stops after 40 tries and the checks below report it.
        for (int guard = 0; guard < 40 && !(table->turn() == turn && table->actor() == seat); ++guard)
            table->follow(accountOf(table->actor()));
        ASSERT_EQ(table->turn(), turn);
        ASSERT_EQ(table->actor(), seat);
    }

    RecordingHost host;
    TableRules rules;
    std::unique_ptr<Table> table;
    int seatA = 0, seatB = 0;
};

}  // namespace

TEST_F(GameServerTwoPlayers, CompareAndAllInWaitForTheTurnLimit) {
    // Who begins is the table's choice, so the first checks are written in terms of the player on
    // turn and not of A or B.
    int actor = table->actor();
    logic_msg::TableHandleInfo handle;
    table->compare(accountOf(actor), -1);
    EXPECT_EQ(host.last(accountOf(actor), cmd::TABLE_BIPAI_RESP, handle), kResultRefused);
    table->allIn(accountOf(actor));
    EXPECT_EQ(host.last(accountOf(actor), cmd::TABLE_SUOHA_RESP, handle), kResultRefused);
    // Only the player on turn may follow.
    table->follow(accountOf(actor == seatA ? seatB : seatA));
    EXPECT_EQ(host.last(accountOf(actor == seatA ? seatB : seatA), cmd::TABLE_GENZHU_RESP, handle),
              kResultRefused);

    // Compare and all-in were refused in the first turn; one turn past the limit, all-in must be
    // accepted. A has to be on turn because he opens it.
    followUntil(rules.biTurn + 1, seatA);
    // All-in: both are in for the smaller purse, then the hands decide; money is conserved.
    int64_t before = host.store.find(1)->money + host.store.find(2)->money + table->pot();
    // This is read after the ante and the follows, so it is what is left of B's 3000 and not the
    // full sum.
    int64_t smaller = std::min(host.store.find(1)->money, host.store.find(2)->money);
    table->allIn(1);
    ASSERT_EQ(host.last(2, cmd::TABLE_SUOHA_RESP, handle), 0);
    EXPECT_EQ(handle.seat_id(), seatA);
    EXPECT_EQ(handle.ya_coin(), smaller);
    EXPECT_EQ(handle.next_id(), seatB);
    EXPECT_EQ(handle.quan_mark(), 2);
    EXPECT_EQ(handle.quan_coin(), smaller);
    table->follow(2);  // only the call or a fold are open now
    EXPECT_EQ(host.last(2, cmd::TABLE_GENZHU_RESP, handle), kResultRefused);
    // B answers the all-in with one of his own. That is the call, and it ends the hand by
    // comparing.
    table->allIn(2);

    logic_msg::PlayerResultInfoList end;
    ASSERT_EQ(host.last(1, cmd::TABLE_END_NOTIFY, end), 0);
    // A hand that a compare ends: the compare result with mark 1 (every hand of it), then the end
    // notice, which carries the compare too.
    logic_msg::TableResultInfo result;
    EXPECT_EQ(host.last(1, cmd::TABLE_RESULT_NOTIFY, result), 0);
    EXPECT_EQ(result.mark(), 1);
    EXPECT_EQ(result.list_size(), 2);
    EXPECT_EQ(result.win_id(), end.win_id());
    auto lastAt = [&](int command) {
        // The index is tested before it is lowered, so the loop reaches entry 0 and stops without
        // the unsigned value wrapping around.
        for (size_t i = host.sent.size(); i-- > 0;)
            if (host.sent[i].account == 1 && host.sent[i].command == command)
                return int(i);
        return -1;
    };
    EXPECT_LT(lastAt(cmd::TABLE_RESULT_NOTIFY), lastAt(cmd::TABLE_END_NOTIFY));
    EXPECT_EQ(end.mark(), 1);
    EXPECT_EQ(end.bi_info().mark(), 1);
    EXPECT_EQ(end.bi_info().list_size(), 2);
    // The pot was part of `before`; now the two purses alone must make up that sum, so the whole
    // pot has been paid out.
    EXPECT_EQ(host.store.find(1)->money + host.store.find(2)->money, before);
    ASSERT_EQ(end.list_size(), 2);
    std::map<int, Hand> cards;
    int64_t sum = 0;
    for (const auto& row : end.list()) {
        sum += row.coin();
        ASSERT_EQ(row.mylist_size(), 3);
        Hand h;
        for (int i = 0; i < 3; ++i)
            h[static_cast<size_t>(i)] = Card{row.mylist(i).type(), row.mylist(i).num()};
        cards[row.seat_id()] = h;
    }
    EXPECT_EQ(sum, 0);
    int winner = end.win_id();
    int loser = winner == seatA ? seatB : seatA;
    // The caller (B) is the challenger: on equal hands he loses.
    int cmp = compareHands(cards[winner], cards[loser]);
    // A tie is accepted in one direction: if the hands are equal, A must have won, because B was
    // the one who called.
    EXPECT_TRUE(cmp > 0 || (cmp == 0 && winner == seatA));
}

TEST_F(GameServerTwoPlayers, CardSwapRules) {
    // The table from SetUp goes before the rules change, and its frames are cleared, so `last`
    // cannot find an answer from the earlier hand.
    table.reset();
    host.sent.clear();
    rules.cardSwap = true;
    rules.roomId = 120;
    ASSERT_NO_FATAL_FAILURE(dealUnderRules());

    logic_msg::TableChangeCardResp resp;
    table->swapCard(1, 1);
    EXPECT_EQ(host.last(1, cmd::TABLE_CHAGNGE_CARD_RESP, resp), kResultRefused) << "before looking";
    table->look(1);
    table->swapCard(1, 1);
    EXPECT_EQ(host.last(1, cmd::TABLE_CHAGNGE_CARD_RESP, resp), kResultRefused) << "in the first turn";

    followUntil(2, seatA);
    Hand old = table->cardsOf(seatA);
    // Card positions count from 1 in the request and from 0 in the hand, so position 2 is old[1].
    table->swapCard(1, 2);
    ASSERT_EQ(host.last(1, cmd::TABLE_CHAGNGE_CARD_RESP, resp), 0) << "the first swap is free";
    EXPECT_EQ(resp.card_id_last(), 2);
    EXPECT_EQ(resp.card_num_last(), old[1].rank);
    EXPECT_EQ(resp.card_type_last(), old[1].suit);
    Hand now = table->cardsOf(seatA);
    EXPECT_EQ(now[1], (Card{resp.card_type(), resp.card_num()}));
    EXPECT_EQ(now[0], old[0]);
    // 45 cards are left: six were dealt to two players and one was drawn for the swap. The card
    // given back does not return to the deck.
    EXPECT_EQ(resp.cards(), 52 - 6 - 1);
    logic_msg::TableChangeCardResp notice;
    ASSERT_EQ(host.last(2, cmd::TABLE_CHAGNGE_CARD_NOTIFY, notice), 0);
    EXPECT_EQ(notice.seat_id(), seatA);
    EXPECT_EQ(notice.card_num_last(), old[1].rank);
    EXPECT_FALSE(notice.has_card_num()) << "the table must not learn the new card";
    EXPECT_FALSE(notice.has_card_type());

    table->swapCard(1, 3);
    EXPECT_EQ(host.last(1, cmd::TABLE_CHAGNGE_CARD_RESP, resp), kResultRefused) << "twice in one turn";

    followUntil(3, seatA);
    // A new turn allows another swap, but the free one is used up and A has no diamond yet. The
    // refusal does not use up this turn's swap: the same request succeeds once he has one.
    table->swapCard(1, 1);
    EXPECT_EQ(host.last(1, cmd::TABLE_CHAGNGE_CARD_RESP, resp), kResultNoDiamonds)
        << "later swaps cost a diamond";
    host.store.find(1)->point = 1;
    table->swapCard(1, 1);
    EXPECT_EQ(host.last(1, cmd::TABLE_CHAGNGE_CARD_RESP, resp), 0);
    EXPECT_EQ(host.store.find(1)->point, 0);
    // A single change is recorded, so neither the free swap nor the refused tries touched the
    // diamonds.
    ASSERT_EQ(host.pointChanges.size(), 1u);
    EXPECT_EQ(host.pointChanges[0], (std::pair<int, int64_t>{1, -1}));

    // The first to act in a turn has bet in it once he has acted: no swap for him in that turn.
    for (int guard = 0; guard < 10 && table->turn() < 4; ++guard) table->follow(accountOf(table->actor()));
    ASSERT_EQ(table->turn(), 4);
    int first = table->actor();
    // Diamonds and a look at the cards are given to him so that his bet is the one reason left for
    // the refusal.
    host.store.find(accountOf(first))->point = 5;
    table->look(accountOf(first));
    table->follow(accountOf(first));
    // One of the two players has acted, so the turn must still be 4; otherwise the swap would be
    // tried in a new turn.
    ASSERT_EQ(table->turn(), 4);
    table->swapCard(accountOf(first), 1);
    EXPECT_EQ(host.last(accountOf(first), cmd::TABLE_CHAGNGE_CARD_RESP, resp), kResultRefused)
        << "after betting";
}

TEST(GameServerTableSeats, LeaverFoldsAndTheTableIsTold) {
    RecordingHost host;
    host.store.create(1, "A", 1, 5000);
    host.store.create(2, "B", 1, 5000);
    host.store.create(3, "C", 1, 5000);
    TableRules rules;
    Table table(host, rules);
    // Seats are handed out from 1 upward, so in this test account and seat numbers are equal. The
    // fold below relies on that.
    ASSERT_EQ(table.sit(1), 1);
    ASSERT_EQ(table.sit(2), 2);
    ASSERT_EQ(table.sit(3), 3);
    logic_msg::SeatInfo entered;
    ASSERT_EQ(host.last(1, cmd::TABLE_ENTER_NOTIFY, entered), 0);
    EXPECT_EQ(entered.seat_id(), 3);
    EXPECT_EQ(entered.account_id(), 3);
    for (int a = 1; a <= 3; ++a) table.ready(a);
    host.advance(rules.readySeconds);
    ASSERT_EQ(table.phase(), Table::Phase::Playing);
    // The antes have already left the purses, so the pot must be added to get the full sum.
    int64_t total = table.pot();
    for (int a = 1; a <= 3; ++a) total += host.store.find(a)->money;

    table.leave(2);
    logic_msg::TableQiResp fold;
    // Leaving during a hand produces two notices for the others: the fold, with two players still
    // in, and then the quit.
    ASSERT_EQ(host.last(1, cmd::TABLE_QIPAI_RESP, fold), 0);
    EXPECT_EQ(fold.id(), 2);
    EXPECT_EQ(fold.player_in_num(), 2);
    base::Int32ID quit;
    ASSERT_EQ(host.last(1, cmd::TABLE_QUIT_RESP, quit), 0);
    EXPECT_EQ(quit.id(), 2);
    EXPECT_EQ(table.seatOf(2), 0);
    // The person on turn folds too: the last one wins the pot, and money is conserved.
    int actor = table.actor();
    // `actor` is a seat, used here as the account because the two numbers agree.
    table.fold(actor);
    logic_msg::PlayerResultInfoList end;
    ASSERT_EQ(host.last(1, cmd::TABLE_END_NOTIFY, end), 0);
    // With 2 gone, seats 1 and 3 are left, so whoever did not fold wins. No hands were compared,
    // hence the mark of 0.
    EXPECT_EQ(end.win_id(), actor == 1 ? 3 : 1);
    EXPECT_EQ(end.mark(), 0);
    int64_t after = 0;
    for (int a = 1; a <= 3; ++a) after += host.store.find(a)->money;
    EXPECT_EQ(after, total);
}
