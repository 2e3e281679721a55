// The stand-in server's prize match on a manual clock: sign-up with the fee and its refusals, the online
// counts, bots filling a level, the ranking by hand and the two prizes, leaving before the start.
#include <gtest/gtest.h>

#include <algorithm>

#include "Base.pb.h"
#include "Cards.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "Match.h"
#include "lottery_fake_host.h"

namespace lotterytest {
namespace {

using gameserver::Match;

constexpr int kMe = 601;
constexpr int kOther = 602;

std::string idValue(int id, int value) {
    base::Int32IDValue v;
    v.set_id(id);
    v.set_value(value);
    return v.SerializeAsString();
}

class MatchServer : public ::testing::Test {
protected:
    void SetUp() override {
        host.players.create(kMe, "甲", 1, 1000000);
        host.players.create(kOther, "乙", 1, 5000);
        match = std::make_unique<Match>(host, gameserver::MatchOptions{});
    }
    int ready(int account, int level, int value = 0) {
        match->handle(account, game_cmd::BAOJI_READY, idValue(level, value ? value : account));
        return host.lastResult(account, game_cmd::BAOJI_READY_RESP);
    }
    std::vector<int> online() {
        match->handle(kMe, game_cmd::BAOJI_GETINFO, "");
        base::Int32IDValueArray a;
        host.last(kMe, game_cmd::BAOJI_GETINFO_RESP, a);
        std::vector<int> out;
        for (const auto& e : a.array()) out.push_back(e.value());
        return out;
    }
    FakeHost host;
    std::unique_ptr<Match> match;
};

TEST(MatchFees, FeesAndPrizes) {
    const long long fees[] = {0, 10000, 50000, 100000, 500000, 1000000, 0};
    for (int l = 0; l <= 6; ++l) EXPECT_EQ(gameserver::matchFee(l), fees[l]) << l;
    EXPECT_EQ(gameserver::matchPrize(2, 3), 750000);
    EXPECT_EQ(gameserver::matchFirstShare(750000), 525000);
}

TEST_F(MatchServer, SignUpRefusalsAndTheFee) {
    EXPECT_EQ(ready(kOther, 1), -10);
    EXPECT_EQ(ready(kMe, 0), -1);
    EXPECT_EQ(ready(kMe, 6), -1);
    EXPECT_EQ(ready(kMe, 1, kOther), -1);  // another's account
    EXPECT_EQ(ready(kMe, 2), 0);
    EXPECT_EQ(host.players.find(kMe)->money, 1000000 - 50000);
    EXPECT_EQ(ready(kMe, 1), -1);  // already signed up
    EXPECT_EQ(online(), (std::vector<int>{0, 1, 0, 0, 0}));
    // Leaving before the start gives the fee back.
    match->handle(kMe, game_cmd::BAOJI_LEAVE, idValue(2, kMe));
    EXPECT_EQ(host.players.find(kMe)->money, 1000000);
    EXPECT_EQ(online(), (std::vector<int>{0, 0, 0, 0, 0}));
    host.advance(10);
    EXPECT_EQ(host.count(kMe, game_cmd::BAOJI_START_NOTIFY), 0);
}

TEST_F(MatchServer, BotsFillUpAndTheBestTwoHandsShareThePrize) {
    ASSERT_EQ(ready(kMe, 1), 0);
    host.advance(2.9);
    EXPECT_EQ(host.count(kMe, game_cmd::BAOJI_START_NOTIFY), 0);
    host.advance(0.2);
    logic_msg::BJstartInfo start;
    ASSERT_TRUE(host.last(kMe, game_cmd::BAOJI_START_NOTIFY, start));
    ASSERT_EQ(start.list_info_size(), 5);
    EXPECT_EQ(online()[0], 5);
    int mySeat = 0;
    for (const auto& e : start.list_info()) {
        EXPECT_EQ(e.list().list_size(), 3);
        if (e.account_id() == kMe)
            mySeat = e.seat_id();
    }
    EXPECT_GE(mySeat, 1);
    EXPECT_EQ(start.lv1(), gameserver::matchPrize(1, start.ratio()));
    EXPECT_GE(start.banker(), 1);
    EXPECT_LE(start.banker(), 5);
    const int64_t before = host.players.find(kMe)->money;
    host.advance(gameserver::MatchOptions{}.playSeconds);
    logic_msg::BJendInfo end;
    ASSERT_TRUE(host.last(kMe, game_cmd::BAOJI_END_NOTIFY, end));
    ASSERT_EQ(end.list().list_size(), 5);
    // The ranks follow the hands dealt at the start.
    std::vector<gameserver::Hand> hands(5);
    for (const auto& e : start.list_info())
        for (int k = 0; k < 3; ++k)
            hands[size_t(e.seat_id() - 1)][size_t(k)] = {e.list().list(k).type(), e.list().list(k).num()};
    std::vector<int> ranks(5);
    int64_t paid = 0;
    for (const auto& e : end.list().list()) {
        ranks[size_t(e.seat_id() - 1)] = e.rank();
        paid += e.win();
        EXPECT_EQ(e.win() > 0, e.rank() <= 2);
        EXPECT_EQ(e.ntype(), static_cast<int>(gameserver::rankHand(hands[size_t(e.seat_id() - 1)]).type));
    }
    EXPECT_EQ(ranks[size_t(end.win1() - 1)], 1);
    EXPECT_EQ(ranks[size_t(end.win2() - 1)], 2);
    for (int a = 0; a < 5; ++a) {
        for (int b = 0; b < 5; ++b) {
            if (ranks[size_t(a)] < ranks[size_t(b)]) {
                EXPECT_GE(gameserver::compareHands(hands[size_t(a)], hands[size_t(b)]), 0);
            }
        }
    }
    EXPECT_EQ(paid, start.lv1());
    const Match::Result* r = match->lastResult(kMe);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(host.players.find(kMe)->money, before + r->wins[size_t(mySeat - 1)]);
    EXPECT_EQ(online()[0], 0);
    // The bots come back for the next match, a person can sign up again.
    EXPECT_EQ(ready(kMe, 1), 0);
    host.advance(3.1);
    EXPECT_EQ(host.count(kMe, game_cmd::BAOJI_START_NOTIFY), 2);
    EXPECT_LE(host.players.size(), 2u + 4u);
}

}  // namespace
}  // namespace lotterytest

namespace lotterytest {
namespace {

// Over many matches the prizes never pass the fees paid (players' and bots'), and a bot short of its
// purse is refilled by the house, not from nothing.
TEST_F(MatchServer, PrizesComeFromTheFeesAndBotsFromTheHouse) {
    gameserver::MatchOptions o;
    o.botMoney = 15000;  // a bot's purse lasts one level-1 fee
    match = std::make_unique<Match>(host, o);
    int64_t worldBefore = host.house();
    for (const auto& kv : host.players.all()) worldBefore += kv.second.money;
    int64_t prizes = 0, fees = 0;
    for (int n = 0; n < 40; ++n) {
        ASSERT_EQ(ready(kMe, 1), 0);
        host.advance(3.1 + o.playSeconds);
        logic_msg::BJendInfo end;
        ASSERT_TRUE(host.last(kMe, game_cmd::BAOJI_END_NOTIFY, end));
        for (const auto& e : end.list().list()) prizes += e.win();
        fees += 5 * gameserver::matchFee(1);
        EXPECT_LE(prizes, fees) << n;
        EXPECT_GE(match->bank(), 0);
    }
    int64_t worldAfter = host.house() + match->held();
    for (const auto& kv : host.players.all()) worldAfter += kv.second.money;
    EXPECT_EQ(worldAfter, worldBefore);
    EXPECT_LT(host.house(), 0);  // the house paid the bots' refills
}

}  // namespace
}  // namespace lotterytest
