// Tables of the reward, mission, shop, recharge and VIP rules.
#include <gtest/gtest.h>

#include "RewardRules.h"

namespace {

using namespace RewardRules;

// The sign count marks that many days from the left, and mark 0 leaves today claimable. With a
// count of 3, days 1 to 3 are marked whatever the mark is. The eighth day is the exception: at
// count 8 and mark 0 only seven are marked, because day 8 can be claimed again, and its mark comes
// back when the mark turns 1.
TEST(RewardRules, DayMarksFollowTheSignCountAndTheMark) {
    struct Case {
        int num, mark;
        std::array<bool, 8> marks;
        bool claimable;
    } cases[] = {
        {3, 0, {1, 1, 1, 0, 0, 0, 0, 0}, true},
        {3, 1, {1, 1, 1, 0, 0, 0, 0, 0}, false},
        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}, true},
        {8, 0, {1, 1, 1, 1, 1, 1, 1, 0}, true},  // the eighth day claimable again
        {8, 1, {1, 1, 1, 1, 1, 1, 1, 1}, false},
        {7, 0, {1, 1, 1, 1, 1, 1, 1, 0}, true},
    };
    for (const Case& c : cases) {
        const DayView v = dayView(c.num, c.mark);
        // The count and the mark are printed on failure, since the loop reports the same source
        // line for each case.
        EXPECT_EQ(v.marks, c.marks) << c.num << "/" << c.mark;
        EXPECT_EQ(v.claimable, c.claimable) << c.num << "/" << c.mark;
    }
}

// Blanks and line breaks go wherever they stand, so a name of spaces alone becomes empty and can
// be turned down before sending. Code 7 stands for an answer without a text of its own: refused,
// but silent.
TEST(RewardRules, RenameStripsSpacesAndOnlyZeroAccepts) {
    EXPECT_EQ(stripName(" 小 明 \r\n"), "小明");
    EXPECT_EQ(stripName("   "), "");
    struct Case {
        int code;
        bool accepted;
        std::string text;
    } cases[] = {{0, true, ""},
                 {11, false, "改名卡不足！"},
                 {5, false, "该名字已经被占用"},
                 {6, false, "非法的名字！"},
                 {7, false, ""}};
    for (const Case& c : cases) {
        const RenameAnswer a = renameAnswer(c.code);
        EXPECT_EQ(a.accepted, c.accepted) << c.code;
        EXPECT_EQ(std::string(a.text), c.text) << c.code;
    }
}

// Seventeen digits and a closing X pass, while fourteen digits and an X do not; an empty string or
// a closing dash is refused too.
TEST(RewardRules, IdentityCardPattern) {
    struct Case {
        const char* id;
        bool ok;
    } cases[] = {{"110101199003071234", true},
                 {"11010119900307123X", true},
                 {"11010119900307X", false},
                 {"1101011990030712345", true},
                 {"", false},
                 {"11010119900307123-", false}};
    for (const Case& c : cases) EXPECT_EQ(realIdValid(c.id), c.ok) << c.id;
}

// A row shows at most one of go, claim and claimed. Daily rows compare the count with the target:
// 1 of 3 is go, 3 of 3 is claim, and step -1 is claimed whatever the count. Growth rows go by the
// step alone: 0, 1, 2. Mark 1 takes go away and puts nothing in its place. Growth rows drop the
// progress text once claimed.
TEST(RewardRules, MissionRowStates) {
    struct Case {
        bool growth;
        int index, step, num, max, mark;
        bool go, claim, claimed, progress;
    } cases[] = {
        {false, 1, 0, 1, 3, 0, true, false, false, true},   // daily under target: go
        {false, 1, 0, 3, 3, 0, false, true, false, true},   // at target: claim
        {false, 1, -1, 3, 3, 0, false, false, true, true},  // claimed
        {false, 1, 0, 1, 3, 1, false, false, false, true},  // from a table: no go
        {true, 1, 0, 0, 5, 0, true, false, false, true},
        {true, 1, 1, 5, 5, 0, false, true, false, true},
        {true, 1, 2, 5, 5, 0, false, false, true, false},
        {true, 0, 0, 0, 1, 0, true, false, false, false},  // rows 0 and 5 hide the progress
        {true, 5, 1, 1, 1, 0, false, true, false, false},
        {true, 3, 0, 0, 1, 1, false, false, false, true},
    };
    for (const Case& c : cases) {
        // The arguments show what each kind depends on: growthRow gets no count or target,
        // dailyRow no index.
        const RowView v =
            c.growth ? growthRow(c.index, c.step, c.mark) : dailyRow(c.step, c.num, c.max, c.mark);
        EXPECT_EQ(v.go, c.go) << c.growth << c.index << c.step;
        EXPECT_EQ(v.claim, c.claim) << c.growth << c.index << c.step;
        EXPECT_EQ(v.claimed, c.claimed) << c.growth << c.index << c.step;
        EXPECT_EQ(v.progress, c.progress) << c.growth << c.index << c.step;
    }
}

TEST(RewardRules, MissionIconsAndGoTargets) {
    // The daily pictures skip number 9: index 0 is picture 8, index 1 is picture 10.
    const char* daily[] = {"8", "10", "11", "12", "13", "14", "15"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(dailyIcon(i), std::string("Task/rwicon_") + daily[i] + ".png");
    // The later growth rows share pictures: indexes 6 to 8 use 7, and 9 to 11 use 8.
    const char* growth[] = {"1", "2", "3", "4", "5", "6", "7", "7", "7", "8", "8", "8"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(growthIcon(i), std::string("Task/rwicon_") + growth[i] + ".png");
    // Indexed by button tag, which counts from 1. Tags 0 and 13 lie just outside the twelve
    // missions and must lead nowhere.
    const GoTarget go[] = {GoTarget::None,      GoTarget::Profile,   GoTarget::Profile,   GoTarget::Friends,
                           GoTarget::Shop,      GoTarget::Vip,       GoTarget::QuickGame, GoTarget::QuickGame,
                           GoTarget::QuickGame, GoTarget::QuickGame, GoTarget::QuickGame, GoTarget::QuickGame,
                           GoTarget::QuickGame, GoTarget::None};
    for (int tag = 0; tag <= 13; ++tag) EXPECT_EQ(growthGo(tag), go[tag]) << tag;
}

TEST(RewardRules, ShopTextsAndPawnSlots) {
    // Codes -1 to -4 have a text. For -5 it is empty, and the shop then opens no box.
    EXPECT_STREQ(carBuyText(-1), "购买失败！");
    EXPECT_STREQ(carBuyText(-2), "已经拥有！");
    EXPECT_STREQ(carBuyText(-3), "钱币不够");
    EXPECT_STREQ(carBuyText(-4), "VIP等级不够！");
    EXPECT_STREQ(carBuyText(-5), "");
    // The pawn takes item kinds 1, 2 and 6, in slots 1, 2 and 3; 0 means that the kind has no
    // slot.
    EXPECT_EQ(pawnSlotOf(1), 1);
    EXPECT_EQ(pawnSlotOf(2), 2);
    EXPECT_EQ(pawnSlotOf(6), 3);
    EXPECT_EQ(pawnSlotOf(3), 0);
    // The slot starts with all 3 owned items chosen. Adding stops at the owned count and
    // subtracting stops at 0, so the chosen count stays within what can be pawned.
    PawnSlot s{1, 3, 3};
    pawnAdd(s);
    EXPECT_EQ(s.chosen, 3);
    s.chosen = 0;
    pawnSub(s);
    EXPECT_EQ(s.chosen, 0);
    pawnAdd(s);
    EXPECT_EQ(s.chosen, 1);
}

// A tag means something only together with its list: tag 4 is hkpay_price2998 among the diamonds,
// hkpay_price1496 among the coins and fast_hk_50 in the quick list. A tag outside the list gives
// an empty id.
TEST(RewardRules, ProductIdsByDialogTabAndTag) {
    struct Case {
        Packages list;
        int tag;
        std::string id;
    } cases[] = {
        {Packages::Diamonds, 2, "hkpay_price488"},
        {Packages::Coins, 2, "hkpay_price488"},
        {Packages::Diamonds, 4, "hkpay_price2998"},
        {Packages::Coins, 4, "hkpay_price1496"},
        {Packages::Diamonds, 8, "zuanshi_dypay_4998"},
        {Packages::Coins, 8, "zuanshi_dypay_1998"},
        {Packages::Quick, 4, "fast_hk_50"},
        {Packages::Quick, 6, "fast_hk_300"},
        {Packages::Quick, 7, ""},
        {Packages::Diamonds, 9, ""},
        {Packages::Coins, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(productId(c.list, c.tag), c.id) << c.tag;
}

TEST(RewardRules, VipBarAndDigits) {
    // Score, then the level's lower and upper bound: (150 - 100) / (300 - 100) is 25 percent.
    // Scores outside the bounds are held at 0 or 100, and a span of zero or less gives 0 instead
    // of a division by it.
    EXPECT_FLOAT_EQ(vipPercent(150, 100, 300), 25.f);
    EXPECT_FLOAT_EQ(vipPercent(100, 100, 100), 0.f);  // empty span
    EXPECT_FLOAT_EQ(vipPercent(150, 200, 100), 0.f);  // reversed span
    EXPECT_FLOAT_EQ(vipPercent(900, 100, 300), 100.f);
    EXPECT_FLOAT_EQ(vipPercent(50, 100, 300), 0.f);
    // One picture per digit, highest first, so level 10 needs two and level 5 one.
    EXPECT_EQ(vipDigits(10), (std::vector<std::string>{"VIPshengji/VIPsj_1.png", "VIPshengji/VIPsj_0.png"}));
    EXPECT_EQ(vipDigits(5), (std::vector<std::string>{"VIPshengji/VIPsj_5.png"}));
}

}  // namespace
