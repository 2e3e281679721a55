// The stand-in server's dice table on a manual clock: odds and wins by area, the round chain, the bet
// and clear rules, joining mid-round and the settlement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base.pb.h"
#include "Cards.h"
#include "Clock.h"
#include "Commands.h"
#include "Dice.h"
#include "LogicMsg.pb.h"
#include "Players.h"
#include "Table.h"
#include "Timers.h"

namespace gameserver {
namespace {

// One captured frame. The body is kept serialized so a test can parse it later as whichever
// message type it expects; it stays empty when the table sends no message.
struct Sent {
    int account;
    int command;
    int result;
    std::string body;
};

// Stands in for the host that Dice talks to: outgoing frames and money changes are recorded
// instead of delivered, and time moves only through advance(). The random generator starts from a
// fixed seed, so throws and bot choices repeat from run to run.
class FakeHost : public TableHost {
public:
    FakeHost() : timers_(clock_), rng_(7) {}
    void send(int accountId, int command, int result, const google::protobuf::Message* body) override {
        Sent s{accountId, command, result, {}};
        // The partial form serializes even when required fields are unset, so an incomplete reply
        // is still recorded.
        if (body)
            body->SerializePartialToString(&s.body);
        sent.push_back(s);
    }
    Player* player(int accountId) override { return players.find(accountId); }
    void moneyChanged(int accountId, int64_t delta) override { changes.push_back({accountId, delta}); }
    void pointChanged(int, int64_t) override {}
    Player* newBot(int64_t money) override { return players.createBot(money); }
    Timers& timers() override { return timers_; }
    Rng& rng() override { return rng_; }
    void log(const std::string&) override {}

    // Moves the clock first and then runs the timers that have come due; moving the clock alone
    // would fire nothing.
    void advance(double seconds) {
        clock_.advance(seconds);
        timers_.runDue();
    }
    // The last frame of that command to the account; false when there is none.
    template <class M>
    bool last(int account, int command, M& out, int* result = nullptr) const {
        // Searches from the newest frame back, so a repeated command yields its latest state. The
        // result code is stored before the body is parsed, so it can be read even if parsing
        // fails. With no matching frame both outputs keep their old values.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
            if (it->account == account && it->command == command) {
                if (result)
                    *result = it->result;
                return out.ParseFromString(it->body);
            }
        }
        return false;
    }
    int count(int account, int command) const {
        int n = 0;
        for (const Sent& s : sent) n += s.account == account && s.command == command;
        return n;
    }

    // Must stay declared before timers_, which is constructed from it: members are initialised in
    // declaration order.
    ManualClock clock_;
    Timers timers_;
    Rng rng_;
    PlayerStore players;
    std::vector<Sent> sent;
    std::vector<std::pair<int, int64_t>> changes;
};

constexpr int kMe = 501;
constexpr int kOther = 502;

// Builds the body for both entering and clearing. For DICE_ENTER, value 0 joins the table and 1
// leaves it.
std::string enterBody(int account, int value) {
    base::Int32IDValue v;
    v.set_id(account);
    v.set_value(value);
    return v.SerializePartialAsString();
}

// The account written here is separate from the one passed to handle(), which lets a test send a
// bet in another player's name.
std::string oddBody(int account, int area, int value, int did) {
    logic_msg::DiceOdd o;
    o.set_aid(account);
    o.mutable_odd()->set_id(area);
    o.mutable_odd()->set_value(value);
    o.set_did(did);
    return o.SerializePartialAsString();
}

class DiceServer : public ::testing::Test {
protected:
    // Each test gets a fresh host and table. Bots are off by default, so stakes and player counts
    // come from the two accounts alone.
    void SetUp() override {
        host.players.create(kMe, "me", 1, 100000);
        host.players.create(kOther, "other", 1, 100000);
        opt.bots = 0;
        opt.limit = 10000;
        dice = std::make_unique<Dice>(host, opt);
    }
    int money(int account) { return static_cast<int>(host.players.find(account)->money); }
    FakeHost host;
    DiceOptions opt;
    // Declared after host, so it is destroyed first, while the host it was given still exists.
    std::unique_ptr<Dice> dice;
};

TEST(DiceOdds, WinsAndOddsByAreaOnAThrow) {
    struct Case {
        int area, d1, d2, d3, wins, odds;
    };
    // Areas 1 to 6 win once per matching die, so 6,6,6 gives 3. The rows for 7, 11, 13 and 20 win
    // on totals 4, 8, 10 and 17, which is the area minus 3. Area 21 takes triple 1 and 23 triple
    // 3, while 27 takes other triples too, such as 5,5,5. Small (28) and big (29) both lose on a
    // triple: 2,2,2 totals 6 yet 28 gets 0. Areas 0 and 30 lie outside the table and have zero
    // odds.
    const Case cases[] = {
        {1, 1, 1, 3, 2, 1},   {3, 1, 1, 3, 1, 1},    {6, 6, 6, 6, 3, 1},    {2, 1, 1, 3, 0, 1},
        {7, 1, 1, 2, 1, 50},  {11, 4, 3, 1, 1, 8},   {13, 4, 4, 2, 1, 6},   {20, 6, 6, 5, 1, 50},
        {8, 1, 1, 2, 0, 18},  {21, 1, 1, 1, 1, 150}, {23, 3, 3, 3, 1, 150}, {22, 3, 3, 3, 0, 150},
        {27, 5, 5, 5, 1, 24}, {27, 5, 5, 4, 0, 24},  {28, 1, 2, 3, 1, 1},   {28, 2, 2, 2, 0, 1},
        {28, 5, 4, 2, 0, 1},  {29, 5, 4, 2, 1, 1},   {29, 6, 6, 6, 0, 1},   {0, 1, 2, 3, 0, 0},
        {30, 1, 2, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        EXPECT_EQ(diceWins(c.area, c.d1, c.d2, c.d3), c.wins);
        EXPECT_EQ(diceOdds(c.area), c.odds);
    }
}

TEST_F(DiceServer, RoundChainOnTheClockWithPhaseThrowResultAndNextRound) {
    dice->handle(kMe, cmd::DICE_ENTER, enterBody(kMe, 0));
    logic_msg::DiceTableInfo info;
    ASSERT_TRUE(host.last(kMe, cmd::DICE_ENTER_RESP, info));
    EXPECT_EQ(info.state(), 0);
    EXPECT_EQ(info.did(), 1);
    EXPECT_EQ(info.ntimezong(), opt.betSeconds);
    EXPECT_EQ(info.maxcoin(), 10000);
    EXPECT_EQ(info.list().array_size(), 29);
    EXPECT_FALSE(info.has_result());

    // Stops half a second short to prove that nothing is thrown early; the next step lands exactly
    // on the deadline.
    host.advance(opt.betSeconds - 0.5);
    EXPECT_EQ(host.count(kMe, cmd::DICE_NOTICE_POINT), 0);
    host.advance(0.5);
    logic_msg::DicePoint point;
    ASSERT_TRUE(host.last(kMe, cmd::DICE_NOTICE_POINT, point));
    EXPECT_EQ(dice->state(), 1);
    EXPECT_GE(point.point1(), 1);
    EXPECT_LE(point.point3(), 6);
    EXPECT_EQ(host.count(kMe, cmd::DICE_NOTICE_RESULT), 0);
    host.advance(opt.resultSeconds);
    logic_msg::DiceResult result;
    ASSERT_TRUE(host.last(kMe, cmd::DICE_NOTICE_RESULT, result));
    EXPECT_EQ(result.result_1(), point.point1());
    EXPECT_EQ(result.did(), 1);
    // Both delays count from the throw, so the part already spent waiting for the result is
    // subtracted.
    host.advance(opt.closedSeconds - opt.resultSeconds);
    logic_msg::DiceState phase;
    ASSERT_TRUE(host.last(kMe, cmd::DICE_PHASE, phase));
    EXPECT_EQ(phase.did(), 2);
    EXPECT_EQ(phase.state(), 0);

    // The trend keeps the throws, oldest first.
    dice->handle(kMe, cmd::DICE_QUSHI, "");
    logic_msg::DiceRecord rec;
    ASSERT_TRUE(host.last(kMe, cmd::DICE_QUSHI_RESP, rec));
    ASSERT_EQ(rec.list().list_size(), 1);
    EXPECT_EQ(rec.list().list(0).result_2(), point.point2());

    // With nobody left the table rests after its round.
    dice->handle(kMe, cmd::DICE_ENTER, enterBody(kMe, 1));
    // Value 1 above made the only player leave; this one jump covers the betting and closed phases
    // of round 2.
    host.advance(opt.betSeconds + opt.closedSeconds);
    EXPECT_FALSE(dice->running());
}

TEST_F(DiceServer, BetsAreCheckedSettledAndCleared) {
    dice->handle(kMe, cmd::DICE_ENTER, enterBody(kMe, 0));
    dice->handle(kOther, cmd::DICE_ENTER, enterBody(kOther, 0));
    struct Case {
        const char* what;
        int account, area, value, did, result;
    };
    // The rows run in order and build on each other. The first player's 5000 + 4000 + 1000 reaches
    // the 10000 limit exactly, so 500 more is refused. The second has 6000, stakes 5000, and
    // cannot cover another 5000 with the 1000 left.
    const Case cases[] = {
        {"single 2", kMe, 2, 5000, 1, 0},
        {"small", kMe, 28, 4000, 1, 0},
        {"to the limit", kMe, 9, 1000, 1, 0},
        {"over the limit", kMe, 9, 500, 1, kDiceOverLimit},
        {"old round", kOther, 9, 500, 0, kDiceClosed},
        {"area 0", kOther, 0, 500, 1, kDiceBadArea},
        {"area 30", kOther, 30, 500, 1, kDiceBadArea},
        {"no amount", kOther, 3, 0, 1, kDiceBadArea},
        {"other's single 3", kOther, 3, 5000, 1, 0},
        {"more than the purse", kOther, 22, 5000, 1, err::ERROR_MONEY_NOT_ENOUGH},
    };
    host.players.find(kOther)->money = 6000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dice->handle(c.account, cmd::DICE_ODD, oddBody(c.account, c.area, c.value, c.did));
        logic_msg::DiceOdd out;
        // Starts at a value no row expects, so a missing reply cannot pass for success.
        int result = 99;
        host.last(c.account, cmd::DICE_ODD_RESP, out, &result);
        EXPECT_EQ(result, c.result);
        if (c.result == 0) {
            EXPECT_EQ(out.odd().id(), c.area);
            EXPECT_EQ(out.odd().value(), c.value);
        }
    }
    // A bet for somebody else is refused.
    dice->handle(kMe, cmd::DICE_ODD, oddBody(kOther, 3, 500, 1));
    logic_msg::DiceOdd ignored;
    int result = 0;
    host.last(kMe, cmd::DICE_ODD_RESP, ignored, &result);
    EXPECT_EQ(result, err::ERROR_REQUEST_PARAM_ERROR);
    // Only the accepted bets were charged: 100000 - 10000.
    EXPECT_EQ(money(kMe), 90000);

    // The table sees both players' stakes by area.
    logic_msg::DiceTableNotice n;
    ASSERT_TRUE(host.last(kMe, cmd::DICE_NOTICE, n));
    // The array starts at area 1, so area n sits at index n - 1: index 1 is area 2 and index 2 is
    // area 3.
    EXPECT_EQ(n.list().array(1).value(), 5000);
    EXPECT_EQ(n.list().array(2).value(), 5000);
    // Four accepted bets, three from one player and one from the other; the refused ones leave no
    // trace in the totals.
    EXPECT_EQ(n.pzhu(), 4);
    EXPECT_EQ(n.pcoin(), 15000);
    EXPECT_EQ(n.pnum(), 2);

    // The other clears his bet: the stake comes back and the others hear of the table.
    dice->handle(kOther, cmd::DICE_CLEAN, enterBody(kOther, 1));
    ASSERT_TRUE(host.last(kOther, cmd::DICE_CLEAN_RESP, n, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(n.list().array(2).value(), 0);
    EXPECT_EQ(money(kOther), 6000);
    ASSERT_TRUE(host.last(kMe, cmd::DICE_NOTICE, n));
    EXPECT_EQ(n.pcoin(), 10000);

    // Two 2s and a 3 (total 7): the single 2 wins twice, small once, the total 6 not.
    dice->setNextThrow(2, 2, 3);
    host.advance(opt.betSeconds);
    dice->handle(kOther, cmd::DICE_CLEAN, enterBody(kOther, 1));
    host.last(kOther, cmd::DICE_CLEAN_RESP, n, &result);
    EXPECT_EQ(result, kDiceClosed);
    // The throw alone pays nothing; the balance changes only once the result is due.
    EXPECT_EQ(money(kMe), 90000);
    host.advance(opt.resultSeconds);
    logic_msg::DiceResult r;
    ASSERT_TRUE(host.last(kMe, cmd::DICE_NOTICE_RESULT, r));
    // Listed by area (2, 9, 28), not in the order the bets were placed (2, 28, 9).
    ASSERT_EQ(r.list_my().list_size(), 3);
    EXPECT_EQ(r.list_my().list(0).id(), 2);
    EXPECT_EQ(r.list_my().list(0).win(), 2);
    EXPECT_EQ(r.list_my().list(1).id(), 9);
    EXPECT_EQ(r.list_my().list(1).win(), 0);
    EXPECT_EQ(r.list_my().list(2).id(), 28);
    EXPECT_EQ(r.list_my().list(2).win(), 1);
    // Counts winnings without returned stakes or the lost 1000 on area 9, hence 14000, while the
    // balance below rises by 23000.
    EXPECT_EQ(r.my_win(), 2 * 5000 + 4000);
    // Stakes back on the winning areas, with their payouts.
    EXPECT_EQ(money(kMe), 90000 + 5000 + 10000 + 4000 + 4000);
    ASSERT_EQ(r.list().list_size(), 1);
    EXPECT_EQ(r.list().list(0).name(), "me");
    EXPECT_EQ(r.list().list(0).coin(), 14000);
    ASSERT_TRUE(host.last(kOther, cmd::DICE_NOTICE_RESULT, r));
    // Clearing removed the only bet, so this player still gets the result frame but with no
    // entries of his own.
    EXPECT_EQ(r.list_my().list_size(), 0);
    EXPECT_EQ(r.my_win(), 0);
}

TEST_F(DiceServer, JoiningWhileClosedGetsTheLatenessAndTheResult) {
    dice->handle(kMe, cmd::DICE_ENTER, enterBody(kMe, 0));
    dice->setNextThrow(6, 6, 5);
    host.advance(opt.betSeconds + 4);
    dice->handle(kOther, cmd::DICE_ENTER, enterBody(kOther, 0));
    logic_msg::DiceTableInfo info;
    ASSERT_TRUE(host.last(kOther, cmd::DICE_ENTER_RESP, info));
    EXPECT_EQ(info.state(), 1);
    // The throw was due 4 seconds before this player joined, and the reply carries that lateness
    // as the difference between the two times.
    EXPECT_EQ(info.ntime() - info.ntimezong(), 4);
    ASSERT_TRUE(info.has_result());
    EXPECT_TRUE(info.result().has_did());
    EXPECT_EQ(info.result().result_1() + info.result().result_2() + info.result().result_3(), 17);
    // A bad enter body is refused.
    dice->handle(kOther, cmd::DICE_ENTER, enterBody(kMe, 0));
    int result = 0;
    host.last(kOther, cmd::DICE_ENTER_RESP, info, &result);
    EXPECT_EQ(result, err::ERROR_REQUEST_PARAM_ERROR);
}

TEST_F(DiceServer, BotsBetDuringTheBettingPhase) {
    opt.bots = 3;
    // The table is rebuilt with the new options before anyone enters, so the player joins the one
    // that has bots.
    dice = std::make_unique<Dice>(host, opt);
    dice->handle(kMe, cmd::DICE_ENTER, enterBody(kMe, 0));
    EXPECT_EQ(dice->bots().size(), 3u);
    // Stays just inside the betting phase, so the last notice holds the bets made so far.
    host.advance(opt.betSeconds - 0.01);
    logic_msg::DiceTableNotice n;
    ASSERT_TRUE(host.last(kMe, cmd::DICE_NOTICE, n));
    EXPECT_GE(n.pzhu(), 3);
    EXPECT_GT(n.pcoin(), 0);
    // Three bots plus the player, who has placed no bet, so this counts those at the table and not
    // just those with stakes.
    EXPECT_EQ(n.pnum(), 4);
}

}  // namespace
}  // namespace gameserver
