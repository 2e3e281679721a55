// The dice screen's pure rules, as tables of the edge cases.
#include <gtest/gtest.h>

#include <string>

#include "DiceRules.h"

namespace {

using namespace DiceRules;

// The first number picks the group and the second an offset: 1_1 to 1_6 are areas 1 to 6, 2_4 to
// 2_17 are 7 to 20, 3_1 to 3_6 are 21 to 26, so Button_2_10 gives 10 + 3 = 13. The whole name has
// to match; a leading zero, a trailing character or another case gives 0, which means no area.
TEST(DiceRules, AreaIdFromTheButtonName) {
    const std::pair<const char*, int> cases[] = {
        {"Button_1_1", 1},   {"Button_1_6", 6},
        {"Button_1_0", 0},   {"Button_1_7", 0},
        {"Button_2_4", 7},   {"Button_2_10", 13},
        {"Button_2_17", 20}, {"Button_2_3", 0},
        {"Button_2_18", 0},  {"Button_3_1", 21},
        {"Button_3_6", 26},  {"Button_3_7", 0},
        {"Button_all", 27},  {"Button_xiao", 28},
        {"Button_da", 29},   {"Button_1_01", 0},
        {"Button_1_1x", 0},  {"Button_1_", 0},
        {"Button_2", 0},     {"Button_1_100", 0},
        {"Button_da ", 0},   {"", 0},
        {"Button_2_-4", 0},  {"button_da", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(areaIdFromName(c.first), c.second) << c.first;
}

TEST(DiceRules, ChipPicturesAndStartButtons) {
    const struct {
        int amount;
        const char* image;
        const char* button;
    } cases[] = {
        {500, "shaibao/chip1_1.png", "Button_2"},    {1000, "shaibao/chip2_1.png", "Button_3"},
        {5000, "shaibao/chip3_1.png", "Button_4"},   {10000, "shaibao/chip4_1.png", "Button_5"},
        {100000, "shaibao/chip5_1.png", "Button_6"}, {2000, "shaibao/chip1_1.png", "Button_2"},
        {0, "shaibao/chip1_1.png", "Button_2"},      {-500, "shaibao/chip1_1.png", "Button_2"},
    };
    // An amount with no chip of its own, such as 2000, 0 or -500, falls back to the smallest chip.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_STREQ(chipForAmount(c.amount).image, c.image);
        EXPECT_STREQ(chipForAmount(c.amount).button, c.button);
    }
}

// The rows fit whole chips of a unit that grows with the stake: 1000 at first, then 5000 from
// 10000, 10000 from 50000, 20000 at 150000 and 100000 from 200000. So 49999 / 5000 gives 9. A
// stake under 1000 still shows one chip, and the count stops at 10.
TEST(DiceRules, StackByTableStake) {
    const struct {
        int stake;
        const char* image;
        int count;
    } cases[] = {
        {0, nullptr, 0},
        {-5, nullptr, 0},
        {1, "shaibao/chip1_1.png", 1},
        {500, "shaibao/chip1_1.png", 1},
        {999, "shaibao/chip1_1.png", 1},
        {1000, "shaibao/chip1_1.png", 1},
        {9999, "shaibao/chip1_1.png", 9},
        {10000, "shaibao/chip2_1.png", 2},
        {49999, "shaibao/chip2_1.png", 9},
        {50000, "shaibao/chip3_1.png", 5},
        {99999, "shaibao/chip3_1.png", 9},
        {150000, "shaibao/chip4_1.png", 7},
        {199999, "shaibao/chip4_1.png", 9},
        {200000, "shaibao/chip5_1.png", 2},
        {2000000, "shaibao/chip5_1.png", 10},
        {2147483647, "shaibao/chip5_1.png", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stake);
        const Stack s = stackFor(c.stake);
        EXPECT_EQ(s.count, c.count);
        if (c.image) {
            EXPECT_STREQ(s.image, c.image);
        }
    }
}

// Six chips to a row, each an eighth of the width further right, the next row a sixth of the
// height lower. Chip 7 is the second of the second row: x = 80 / 8 = 10, y = -60 / 6 = -10.
TEST(DiceRules, StackRowsSixThenTheRestOneSixthLower) {
    const float w = 80, h = 60;
    const struct {
        int j;
        float x, y;
    } cases[] = {{0, 0, 0}, {1, 10, 0}, {5, 50, 0}, {6, 0, -10}, {7, 10, -10}, {9, 30, -10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.j);
        const Point p = stackChipPosition(c.j, w, h);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

// Reaching the limit exactly is allowed. With the own stake at the largest int, adding the chip
// does not fit 32 bits and must still come out as over the limit.
TEST(DiceRules, LimitCheck) {
    const struct {
        int own, chip, limit;
        bool ok;
    } cases[] = {
        {9500, 500, 10000, true},
        {9500, 1000, 10000, false},
        {0, 500, 0, false},
        {0, 500, 500, true},
        {2147483647, 100000, 2147483647, false},
        {0, 100000, 99999, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withinLimit(c.own, c.chip, c.limit), c.ok) << c.own << "+" << c.chip;
}

TEST(DiceRules, FlightTimeByDistance) {
    EXPECT_FLOAT_EQ(moveTime({100, 50}, {400, 450}), 500.f / 600.f);
    EXPECT_FLOAT_EQ(moveTime({0, 0}, {0, 0}), 0.f);
    EXPECT_FLOAT_EQ(moveTime({600, 0}, {0, 0}), 1.f);
}

// Late by more than 10 opens the panel at once; otherwise the wait is half of 10 minus the
// lateness, rounded down: 65 - 60 = 5 gives 5 / 2 = 2. The extreme rows need the difference in 64
// bits.
TEST(DiceRules, JoinTimingWhileClosed) {
    const struct {
        int ntime, zong;
        bool atOnce;
        int64_t wait;
    } cases[] = {
        {64, 60, false, 3},
        {71, 60, true, 0},
        {58, 60, false, 6},
        {70, 60, false, 0},
        {69, 60, false, 0},
        {60, 60, false, 5},
        {65, 60, false, 2},
        {-2147483647 - 1, 2147483647, false, (10 - (-4294967295LL)) >> 1},
        {2147483647, -2147483647 - 1, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ntime - static_cast<int64_t>(c.zong));
        const Join j = joinTiming(c.ntime, c.zong);
        EXPECT_EQ(j.panelAtOnce, c.atOnce);
        EXPECT_EQ(j.wait, c.wait);
    }
}

// A phase of zero or negative length gives 0 instead of a division by zero, and time past the end
// stays at 0.
TEST(DiceRules, BarPercentWithAPhaseOfNoLength) {
    const struct {
        int length, elapsed;
        float percent;
    } cases[] = {{60, 0, 100}, {60, 30, 50}, {60, 60, 0}, {60, 75, 0}, {0, 0, 0}, {0, 5, 0}, {-10, 3, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(barPercent(c.length, c.elapsed), c.percent) << c.length;
}

// Three formats that differ at the edges. moneyText cuts, so 259999 is 25 units of 10000;
// winnerCoinText rounds, with the half going to the even number, so 15000 and 25000 both give 2w.
// Exactly 10000 is written out by these two but becomes 1w in payoutText.
TEST(DiceRules, MoneyAndResultTexts) {
    const std::pair<int, std::string> money[] = {
        {0, "0"}, {10000, "10000"}, {10001, "1万"}, {259999, "25万"}, {-20000, "-20000"}};
    for (const auto& c : money) EXPECT_EQ(moneyText(c.first), c.second) << c.first;
    const std::pair<int, std::string> winners[] = {
        {10000, "10000"}, {15000, "2w"}, {25000, "2w"}, {10001, "1w"}, {123456789, "12346w"}};
    for (const auto& c : winners) EXPECT_EQ(winnerCoinText(c.first), c.second) << c.first;
    const std::pair<int64_t, std::string> payouts[] = {
        {9999, "9999"}, {10000, "1w"}, {0, "0"}, {4000000000LL, "400000w"}};
    for (const auto& c : payouts) EXPECT_EQ(payoutText(c.first), c.second) << c.first;
}

TEST(DiceRules, PayoutIn64Bits) {
    EXPECT_EQ(payout(2, 1, 5000), 10000);
    EXPECT_EQ(payoutText(payout(2, 1, 5000)), "1w");
    // 2 x 1000 x 2,000,000 does not fit 32 bits.
    EXPECT_EQ(payout(2, 1000, 2000000), 4000000000LL);
    EXPECT_EQ(payout(3, 150, 2147483647), 3LL * 150 * 2147483647);
    // A product beyond 64 bits stops at the largest or smallest value instead of wrapping.
    EXPECT_EQ(payout(2147483647, 2147483647, 2147483647), INT64_MAX);
    EXPECT_EQ(payout(-2147483647 - 1, 2147483647, 2147483647), INT64_MIN);
}

// Areas 1 to 6 are named by how many dice show the number, 7 to 20 by their total. Area 27 takes
// any triple and names the number thrown.
TEST(DiceRules, AreaLabelsOfWinningRows) {
    const struct {
        int area, r1, r2, r3;
        const char* label;
    } cases[] = {
        {1, 1, 4, 5, "单骰"},  {1, 1, 1, 5, "双骰"},    {4, 4, 4, 4, "三骰"},   {6, 2, 6, 6, "双骰"},
        {7, 1, 1, 2, "点数4"}, {20, 6, 6, 5, "点数17"}, {21, 1, 1, 1, "围骰1"}, {27, 5, 5, 5, "围骰5"},
        {28, 1, 2, 3, "小"},   {29, 6, 5, 4, "大"},     {0, 1, 2, 3, ""},       {30, 1, 2, 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(areaLabel(c.area, c.r1, c.r2, c.r3), c.label) << c.area;
    EXPECT_STREQ(sizeText(10), "小");
    EXPECT_STREQ(sizeText(11), "大");
    EXPECT_STREQ(sizeText(3), "小");
}

TEST(DiceRules, ResultAndTrendRows) {
    EXPECT_FLOAT_EQ(winnerRowY(0), 10);
    EXPECT_FLOAT_EQ(winnerRowY(2), -54);
    EXPECT_FLOAT_EQ(ownRowY(0), 20);
    EXPECT_FLOAT_EQ(ownRowY(1), -12);
    const struct {
        int entries, rows, shown;
    } cases[] = {{3, 10, 3}, {3, 4, 3}, {12, 4, 4}, {12, 10, 10}, {0, 10, 0}};
    for (const auto& c : cases) EXPECT_EQ(trendRowsShown(c.entries, c.rows), c.shown);
    EXPECT_FLOAT_EQ(trendBackgroundHeight(10), 270);
}

}  // namespace
