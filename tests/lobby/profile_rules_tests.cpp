// The profile screens' rules as data: names, the level bar, phone and code checks, safe-box amounts,
// the popup's hide matrix, fairy grass and the lucky-gift figure.
#include <gtest/gtest.h>

#include <cmath>

#include "ProfileRules.h"

namespace {

using namespace ProfileRules;

// The limit is 15 bytes, not characters. A Chinese character takes three bytes in UTF-8, so five
// of them fit and six do not, while fifteen Latin letters still pass. Stripping comes first, so
// blanks inside or around a name cost nothing and a name made of blanks becomes empty and is
// refused.
TEST(ProfileName, StrippedBeforeTheLengthCheck) {
    const struct {
        const char* typed;
        const char* sent;
        bool accepted;
    } cases[] = {
        {"a b", "ab", true},
        {"五个汉字啊", "五个汉字啊", true},       // 15 bytes
        {"六个汉字啊啊", "六个汉字啊啊", false},  // 18 bytes
        {"   ", "", false},                       // only spaces: refused, never sent as ""
        {" \r\n", "", false},
        {"", "", false},
        {"abcdefghijklmno", "abcdefghijklmno", true},  // 15 one-byte characters
        {"abcdefghijklmnop", "abcdefghijklmnop", false},
        {" 五个汉字啊 ", "五个汉字啊", true},  // spaces do not count once stripped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stripName(c.typed), c.sent) << c.typed;
        EXPECT_EQ(nameAcceptable(stripName(c.typed)), c.accepted) << c.typed;
    }
}

// The percentage is (score - last) / (next - last), so 150 between 100 and 200 gives 50. The bar
// is clamped to 0 to 100 while the text keeps the raw figures: a score of 300 fills the bar and
// reads "200/100". The last row needs 64-bit subtraction, as its span is 4294967295.
TEST(ProfileLevelBar, PercentIsClampedAndAZeroSpanShowsNothing) {
    const struct {
        int32_t score, last, next;
        float percent;
        const char* text;
    } cases[] = {
        {150, 100, 200, 50.f, "50/100"},
        {100, 100, 200, 0.f, "0/100"},
        {200, 100, 200, 100.f, "100/100"},
        {100, 100, 100, 0.f, "0/0"},  // a level whose bounds are equal
        {300, 100, 200, 100.f, "200/100"},
        {50, 100, 200, 0.f, "-50/100"},
        {INT32_MAX, INT32_MIN, INT32_MAX, 100.f, "4294967295/4294967295"},
    };
    for (const auto& c : cases) {
        const float p = levelPercent(c.score, c.last, c.next);
        EXPECT_FALSE(std::isnan(p));
        EXPECT_FLOAT_EQ(p, c.percent) << c.score << " " << c.last << " " << c.next;
        EXPECT_EQ(levelText(c.score, c.last, c.next), c.text);
    }
}

// The arguments are wins and losses, not wins and games: 1 and 2 give 1/3, or 33.33%. Without
// games the sum is 0 and must not be divided by.
TEST(ProfileWinRate, TwoDecimalsAndZeroWithoutGames) {
    EXPECT_EQ(winRateText(0, 0), "0.00%");
    EXPECT_EQ(winRateText(1, 2), "33.33%");
    EXPECT_EQ(winRateText(3, 0), "100.00%");
    EXPECT_EQ(winLoseText(3, 4), "3赢/4输");
}

// The rows hold the borders: an eleven-digit phone number starting with 1 passes, ten digits or a
// leading 2 do not. A code passes with three and with seven digits and fails with two and with
// eight. A letter spoils either one.
TEST(ProfileBinding, PhoneAndCodeChecks) {
    const struct {
        const char* text;
        bool phone, code;
    } cases[] = {
        {"13800138000", true, false}, {"23800138000", false, false},
        {"1380013800", false, false}, {"123", false, true},
        {"1234567", false, true},     {"12", false, false},
        {"12345678", false, false},   {"", false, false},
        {"12a", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(phoneValid(c.text), c.phone) << c.text;
        EXPECT_EQ(codeValid(c.text), c.code) << c.text;
    }
}

// A result of 0 means refused. One typed unit is 10000 coins, so with a purse of 150000 the
// deposit of "15" takes everything and "16" is refused. Withdrawing has no such limit here,
// because withdrawCoins is not told what the box holds.
TEST(ProfileSafeBox, DepositAndWithdrawAmounts) {
    const int64_t purse = 150000;
    const struct {
        const char* typed;
        int64_t deposit, withdraw;
    } cases[] = {
        {"", 0, 0},           {"abc", 0, 0},
        {"0", 0, 0},          {"-1", 0, 0},
        {"1", 10000, 10000},  {"15", 150000, 150000},
        {"16", 0, 160000},  // more than the purse
        {"1a", 10000, 10000}, {"999999", 0, 9999990000},
        {"1234567890", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(depositCoins(c.typed, purse), c.deposit) << c.typed;
        EXPECT_EQ(withdrawCoins(c.typed), c.withdraw) << c.typed;
    }
    // The largest six-digit amount must pass when the purse covers it exactly, which fails if the
    // product is computed in 32 bits.
    EXPECT_EQ(depositCoins("999999", 9999990000), 9999990000);
}

// A true flag hides the control. Looking at oneself hides the friend, blacklist and kick buttons,
// and openers 1 and 2 hide the friend request. Kicking stays in room 1 and, in room 110, for the
// owner. Opener tag 562 also hides the blacklist, and the off switch affects just the two gift
// controls.
TEST(ProfilePopup, HideMatrixByOpenerAndViewer) {
    struct Case {
        const char* what;
        int viewer, target, from, openerTag, room;
        bool owner, off;
        Hidden expect;  // friend, blacklist, gift, gifts tab, kick
    };
    const Case cases[] = {
        {"table, another player", 1, 2, 0, 0, 1, false, false, {false, false, false, false, false}},
        {"table, oneself", 1, 1, 0, 0, 1, false, false, {true, true, false, false, true}},
        {"friend list", 1, 2, 1, 0, 0, false, false, {true, false, false, false, true}},
        {"opener 2", 1, 2, 2, 0, 0, false, false, {true, false, false, false, true}},
        {"rankings", 1, 2, 3, 0, 0, false, false, {false, false, false, false, true}},
        {"hundred table", 1, 2, 1, 562, 0, false, false, {true, true, false, false, true}},
        {"private room, not owner", 1, 2, 0, 0, 110, false, false, {false, false, false, false, true}},
        {"private room, owner", 1, 2, 0, 0, 110, true, false, {false, false, false, false, false}},
        {"gifts switched off", 1, 2, 0, 0, 1, false, true, {false, false, true, true, false}},
    };
    for (const Case& c : cases) {
        const Hidden h = hidden(c.viewer, c.target, c.from, c.openerTag, c.room, c.owner, c.off);
        EXPECT_EQ(h.friendRequest, c.expect.friendRequest) << c.what;
        EXPECT_EQ(h.blacklist, c.expect.blacklist) << c.what;
        EXPECT_EQ(h.gift, c.expect.gift) << c.what;
        EXPECT_EQ(h.giftsTab, c.expect.giftsTab) << c.what;
        EXPECT_EQ(h.kick, c.expect.kick) << c.what;
    }
}

// A purse of 55000 pays for five whole units, so "5" is sent and "6", worth 60000, is refused with
// an amount of 0. Zero, empty and non-numeric input do nothing at all.
TEST(ProfilePopup, FairyGrassBoundaryAndLuckyFigure) {
    const int64_t purse = 55000;  // five units
    const struct {
        const char* typed;
        FairyGrass::Outcome outcome;
        int32_t amount;
    } cases[] = {
        {"0", FairyGrass::Nothing, 0}, {"", FairyGrass::Nothing, 0},    {"ab", FairyGrass::Nothing, 0},
        {"5", FairyGrass::Send, 5},    {"6", FairyGrass::NotEnough, 0}, {"1", FairyGrass::Send, 1},
    };
    for (const auto& c : cases) {
        const FairyGrass f = fairyGrass(c.typed, purse);
        EXPECT_EQ(f.outcome, c.outcome) << c.typed;
        EXPECT_EQ(f.amount, c.amount) << c.typed;
    }
    // The win is shown in whole units of 10000, rounded down: 25000 gives "2" and 9999 gives "0".
    EXPECT_EQ(luckyText(25000), "2");
    EXPECT_EQ(luckyText(9999), "0");
}

}  // namespace
