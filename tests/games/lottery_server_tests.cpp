// The stand-in server's lottery on a manual clock: the round chain and its marks, the bet limits and
// answer codes, the pool shared by the winning bets, the state and the trend.
#include <gtest/gtest.h>

#include "Base.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "Lottery.h"
#include "lottery_fake_host.h"

namespace lotterytest {
namespace {

using gameserver::Card;
using gameserver::Hand;
using gameserver::Lottery;
using gameserver::LotteryOptions;

constexpr int kMe = 501;
constexpr int kOther = 502;

// Packs a bet as the request body: the type in id, the count in value.
std::string odd(int type, int count) {
    base::Int32IDValue v;
    v.set_id(type);
    v.set_value(count);
    return v.SerializeAsString();
}

class LotteryServer : public ::testing::Test {
protected:
    // Each account starts with 100000000, far above the 8980000 that 449 bets cost, so refusals
    // come from the limits unless a test lowers the money. The options must be set before the
    // lottery is built with them.
    void SetUp() override {
        host.players.create(kMe, "甲", 1, 100000000);
        host.players.create(kOther, "乙", 1, 100000000);
        opt.betSeconds = 60;
        opt.noticeSeconds = 20;
        lottery = std::make_unique<Lottery>(host, opt);
    }
    // Returns the latest result code recorded for the account, which the bet just handled has to
    // have written.
    int bet(int account, int type, int count) {
        lottery->handle(account, game_cmd::SSL_ODD, odd(type, count));
        return host.lastResult(account, game_cmd::SSL_ODD_RESP);
    }
    logic_msg::SSLInfo info(int account) {
        lottery->handle(account, game_cmd::SSL_GET, "");
        logic_msg::SSLInfo i;
        host.last(account, game_cmd::SSL_GET_RESP, i);
        return i;
    }
    FakeHost host;
    LotteryOptions opt;
    std::unique_ptr<Lottery> lottery;
};

TEST(LotteryHands, TypesOfDrawnHands) {
    struct Case {
        Hand hand;
        int type;
    } cases[] = {
        {{Card{1, 14}, Card{2, 14}, Card{3, 14}}, 7}, {{Card{1, 9}, Card{2, 9}, Card{3, 9}}, 6},
        {{Card{1, 5}, Card{1, 6}, Card{1, 7}}, 5},    {{Card{1, 2}, Card{2, 9}, Card{3, 13}}, 4},
        {{Card{2, 2}, Card{2, 9}, Card{2, 13}}, 3},   {{Card{1, 14}, Card{2, 2}, Card{3, 3}}, 2},
        {{Card{1, 8}, Card{2, 8}, Card{3, 3}}, 1},
    };
    // The ace counts as 14, yet an ace with 2 and 3 is still a run, type 2. Three aces have their
    // own type 7 above the other triples.
    for (const Case& c : cases) EXPECT_EQ(gameserver::lotteryType(c.hand), c.type) << c.type;
    // There is no separate bet on type 7: it is paid through the bets on type 6, while type 3 maps
    // to itself.
    EXPECT_EQ(gameserver::lotteryBetType(7), 6);
    EXPECT_EQ(gameserver::lotteryBetType(3), 3);
}

TEST_F(LotteryServer, BetLimitsAndAnswerCodes) {
    // 30000 covers one bet of 20000 but not two, so this account gets code 2 for two bets and then
    // 0 for one, which leaves 10000.
    host.players.find(kOther)->money = 30000;
    struct Case {
        int account, type, count, code;
    } cases[] = {
        {kMe, 0, 1, 1},  {kMe, 7, 1, 1}, {kMe, 1, 0, 1},    {kMe, 1, -5, 1},   {kMe, 1, 99, 1},
        {kMe, 1, 98, 0}, {kMe, 1, 1, 3}, {kMe, 2, 98, 0},   {kMe, 3, 98, 0},   {kMe, 4, 98, 0},
        {kMe, 5, 57, 0}, {kMe, 6, 1, 4}, {kOther, 1, 2, 2}, {kOther, 1, 1, 0},
    };
    // The cases build on each other and must run in this order. After 98 bets on type 1 a further
    // one there gives code 3; four types at 98 and 57 on the fifth reach 449, so the next bet
    // gives code 4.
    for (const Case& c : cases)
        EXPECT_EQ(bet(c.account, c.type, c.count), c.code) << c.type << "x" << c.count;
    base::Int64Array a;
    ASSERT_TRUE(host.last(kOther, game_cmd::SSL_ODD_RESP, a));
    ASSERT_EQ(a.array_size(), 4);
    EXPECT_EQ(a.array(0), (449 + 1) * 20000);  // pool
    EXPECT_EQ(a.array(1), 2);                  // bettors
    EXPECT_EQ(a.array(2), 1);
    EXPECT_EQ(a.array(3), 1);
    // Only accepted bets are charged, so the refused ones have left the money alone.
    EXPECT_EQ(host.players.find(kMe)->money, 100000000 - 449 * 20000);
    EXPECT_EQ(host.players.find(kOther)->money, 10000);
    const logic_msg::SSLInfo me = info(kMe);
    EXPECT_EQ(me.player_coin(), 8980000);
    ASSERT_EQ(me.betlist().array_size(), 6);
    EXPECT_EQ(me.betlist().array(0), 98);
    EXPECT_EQ(me.betlist().array(4), 57);
    EXPECT_EQ(me.player_num(), 2);
    EXPECT_EQ(me.mark(), 0);
    EXPECT_EQ(me.time(), 60);
}

TEST_F(LotteryServer, RoundChainSharesThePoolAmongTheWinningBets) {
    info(kMe);
    info(kOther);
    ASSERT_EQ(bet(kMe, 6, 3), 0);
    ASSERT_EQ(bet(kOther, 6, 1), 0);
    ASSERT_EQ(bet(kOther, 1, 6), 0);
    const int64_t pool = 10 * 20000;
    host.advance(20);
    logic_msg::SSLNoticeMsg n;
    ASSERT_TRUE(host.last(kMe, game_cmd::SSL_NOTICE, n));
    EXPECT_EQ(n.timenum(), 40);
    EXPECT_EQ(n.coin(), pool);
    EXPECT_EQ(n.num(), 2);
    // The hand must be fixed before the betting time runs out, since the following 40 seconds
    // bring the draw.
    lottery->fixNextDraw({Card{1, 14}, Card{2, 14}, Card{3, 14}});  // AAA pays the bets on 豹子
    host.advance(40);
    EXPECT_EQ(lottery->mark(), 2);
    EXPECT_EQ(bet(kMe, 6, 1), 1);  // no bets while drawing
    logic_msg::SSLPrize prize;
    ASSERT_TRUE(host.last(kMe, game_cmd::SSL_PRIZE_NOTIFY, prize));
    EXPECT_EQ(prize.prize_id(), 7);
    ASSERT_EQ(prize.list_size(), 3);
    EXPECT_EQ(prize.list(2).num(), 14);
    EXPECT_EQ(info(kMe).time(), 0);
    host.advance(opt.drawSeconds);
    EXPECT_EQ(lottery->mark(), 3);
    const Lottery::Draw& d = lottery->lastDraw();
    EXPECT_EQ(d.pool, pool);
    // The whole pool of ten bets, 200000, goes to the four bets on type 6: three quarters, 150000,
    // to the first account and 50000 to the other. The six losing bets only add to the pool.
    EXPECT_EQ(d.prizes.at(kMe), pool * 3 / 4);
    EXPECT_EQ(d.prizes.at(kOther), pool / 4);
    EXPECT_EQ(d.paid, pool);
    base::Int32ID won;
    ASSERT_TRUE(host.last(kMe, game_cmd::SSL_PRIZE_MONEY_NOTIFY, won));
    EXPECT_EQ(won.id(), pool * 3 / 4);
    EXPECT_EQ(host.players.find(kMe)->money, 100000000 - 3 * 20000 + pool * 3 / 4);
    host.advance(opt.paySeconds);
    EXPECT_EQ(lottery->mark(), 0);
    base::Int32ID mark;
    ASSERT_TRUE(host.last(kOther, game_cmd::SSL_NOTIFY_MARK, mark));
    EXPECT_EQ(mark.id(), 0);
    // The state of the new round keeps the last hand and its pool, while the pool and the own
    // stake start again at 0.
    const logic_msg::SSLInfo next = info(kMe);
    EXPECT_EQ(next.last_prize_id(), 7);
    EXPECT_EQ(next.last_coin(), pool);
    EXPECT_EQ(next.coin(), 0);
    EXPECT_EQ(next.player_coin(), 0);
    EXPECT_EQ(next.card1().num(), 14);
    EXPECT_EQ(next.time(), 60);
    lottery->handle(kMe, game_cmd::SSL_QUSHI, "");
    base::Int32Array trend;
    ASSERT_TRUE(host.last(kMe, game_cmd::SSL_QUSHI_RESP, trend));
    ASSERT_EQ(trend.array_size(), 1);
    // The trend holds the drawn type 7 and not the bet type 6 that it paid.
    EXPECT_EQ(trend.array(0), 7);
}

TEST_F(LotteryServer, APoolWithoutWinnersCarriesOverAndLeaversHearNothing) {
    info(kMe);
    ASSERT_EQ(bet(kMe, 6, 2), 0);
    // Leaving does not take the bet back: its two bets still make the 40000 that pass to the next
    // round.
    lottery->leave(kMe);
    lottery->fixNextDraw({Card{1, 2}, Card{2, 9}, Card{3, 13}});
    const size_t before = host.sent.size();
    // One jump crosses betting, drawing and paying. The fixed hand is type 4, so the bet on type 6
    // loses, and nothing may be sent on the way.
    host.advance(60 + opt.drawSeconds + opt.paySeconds);
    EXPECT_EQ(host.sent.size(), before);
    EXPECT_TRUE(lottery->lastDraw().prizes.empty());
    EXPECT_EQ(lottery->pool(), 40000);
    EXPECT_EQ(info(kOther).coin(), 40000);
}

}  // namespace
}  // namespace lotterytest
