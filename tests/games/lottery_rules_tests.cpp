// The figures of the lottery and prize-match screens: digits, amounts, texts, the multiplier cycle, the
// chart rows and points, the seat ring, the prize roll and the countdown images.
#include <gtest/gtest.h>

#include "LotteryRules.h"

namespace {

// Stakes lose their remainder below ten thousand before the split, hundreds digit first: 8980000
// leaves 898 and gives 8, 9, 8, while 19999 leaves 1 and gives 0, 0, 1.
TEST(LotteryRules, StakeDigitsAmountsAndCoins) {
    struct Stake {
        long long stake;
        std::array<int, 3> digits;
    } stakes[] = {
        {8980000, {8, 9, 8}}, {19999, {0, 0, 1}}, {0, {0, 0, 0}}, {20000, {0, 0, 2}}, {1000000, {1, 0, 0}}};
    for (const Stake& s : stakes) EXPECT_EQ(LotteryRules::stakeDigits(s.stake), s.digits) << s.stake;
    struct Text {
        long long value;
        const char* text;
    } amounts[] = {{0, "0"}, {123456789, "12345w"}, {-20000, "-2w"}, {9999, "0w"}, {20000, "2w"}};
    for (const Text& a : amounts) EXPECT_EQ(LotteryRules::amountText(a.value), a.text) << a.value;
    // The 万 form starts strictly above 100000, so 100000 is still written in full and 100001
    // becomes 10万.
    const Text coins[] = {{100000, "100000"}, {100001, "10万"}, {0, "0"}, {-5, "-5"}, {123456789, "12345万"}};
    for (const Text& c : coins) EXPECT_EQ(LotteryRules::coinsText(c.value), c.text) << c.value;
}

TEST(LotteryRules, CountdownBetWindowMultiplierAndRefusals) {
    // Time and mark both gate a bet: at mark 0 five seconds is already too late, and marks 2 and 3
    // refuse even with 100 seconds left.
    EXPECT_FALSE(LotteryRules::betAllowed(0, 5));
    EXPECT_TRUE(LotteryRules::betAllowed(0, 6));
    EXPECT_FALSE(LotteryRules::betAllowed(2, 100));
    EXPECT_FALSE(LotteryRules::betAllowed(3, 100));
    EXPECT_TRUE(LotteryRules::betAllowed(1, 100));
    EXPECT_EQ(LotteryRules::countdownText(12), "开奖倒计时:12");
    EXPECT_EQ(LotteryRules::countdownText(0), "开奖中。。。");
    const int cycle[][2] = {{1, 5}, {5, 10}, {10, 1}, {0, 1}, {7, 1}};
    for (const auto& c : cycle) EXPECT_EQ(LotteryRules::nextMultiplier(c[0]), c[1]) << c[0];
    struct Refusal {
        int code;
        const char* text;
        int mode;
    } refusals[] = {{3, "投注单项不能超过98注，无法继续押注!", 0},
                    {4, "总投注不能超过449注，无法继续押注!", 0},
                    {2, "钱币不够", 1},
                    {1, "投注失败！", 0},
                    {-7, "投注失败！", 0}};
    for (const Refusal& r : refusals) {
        // Starting from -1 proves that the call writes the mode itself, also for a code without
        // its own text such as -7.
        int mode = -1;
        EXPECT_STREQ(LotteryRules::oddRefusal(r.code, mode), r.text) << r.code;
        EXPECT_EQ(mode, r.mode) << r.code;
    }
    const char* types[] = {"", "对子", "顺子", "金花", "散牌", "顺金", "豹子", "AAA", ""};
    for (int t = 0; t <= 8; ++t) EXPECT_STREQ(LotteryRules::typeText(t), types[t]) << t;
}

TEST(LotteryRules, ChartRowsAndPoints) {
    // Type 4 takes the lowest row, so types 1 to 3 each move up by one and 5 to 7 keep their
    // number. Values outside 1 to 7 are not clamped: -2 gives -1.
    const int rows[][2] = {{4, 1}, {1, 2}, {2, 3}, {3, 4}, {5, 5}, {6, 6}, {7, 7}, {0, 1}, {-2, -1}};
    for (const auto& r : rows) EXPECT_EQ(LotteryRules::chartRow(r[0]), r[1]) << r[0];
    // The column counts from zero and the row from one: column 3 moves 3 steps of 39.3, row 7
    // rises 6 steps of 38.8.
    const LotteryRules::Point p = LotteryRules::chartPoint(10, 20, 3, 7);
    EXPECT_FLOAT_EQ(p.x, 10 + static_cast<float>(3 * 39.3));
    EXPECT_FLOAT_EQ(p.y, 20 + static_cast<float>(6 * 38.8));
}

TEST(MatchRules, LevelsSeatRingMoneyRollAndClock) {
    EXPECT_EQ(MatchRules::levelOf(3).fee, 100000);
    EXPECT_STREQ(MatchRules::levelOf(5).label, "50000万");
    EXPECT_EQ(MatchRules::levelOf(9).level, 1);
    EXPECT_EQ(MatchRules::levelOf(0).fee, 10000);
    // Own seat 4: 4 -> 3, 5 -> 4, 1 -> 5, 2 -> 0, 3 -> 1.
    const int ring[][3] = {{4, 4, 3}, {4, 5, 4}, {4, 1, 5}, {4, 2, 0},  {4, 3, 1},
                           {1, 1, 3}, {1, 5, 1}, {5, 1, 4}, {0, 1, -1}, {1, 6, -1}};
    // Going round from the own seat gives 3, 4, 5, 0, 1, so index 2 is skipped. An own or asked
    // seat outside 1 to 5 gives -1.
    for (const auto& r : ring) EXPECT_EQ(MatchRules::seatWidget(r[0], r[1]), r[2]) << r[0] << "/" << r[1];
    EXPECT_EQ(MatchRules::moneyText(10000000), "1000万");
    EXPECT_EQ(MatchRules::moneyText(9999999), "9999999");
    EXPECT_EQ(MatchRules::prizeDigits(123450000), (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
    // 12345670000 holds 1234567 ten thousands, one digit more than the six slots, and the leading
    // 1 is dropped.
    EXPECT_EQ(MatchRules::prizeDigits(12345670000LL), (std::array<int, 6>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(MatchRules::prizeDigits(0), (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(MatchRules::slotStop(1), 1.1);
    EXPECT_DOUBLE_EQ(MatchRules::slotStop(6), 1.6);
    // 754 seconds are 12 minutes and 34 seconds, which gives the digits 1, 2, 3, 4.
    EXPECT_EQ(MatchRules::clockDigits(754), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(MatchRules::clockDigits(0), (std::array<int, 4>{0, 0, 0, 0}));
}

}  // namespace
