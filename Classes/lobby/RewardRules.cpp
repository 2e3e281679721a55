/*
 * Maps server numbers and typed text to view structs, texts, picture paths and product ids, so
 * that a screen only has to apply the result to its widgets. No function keeps state of its own;
 * pawnSub and pawnAdd change the slot they are given. Codes outside the known ones mostly end in
 * an empty text, 0 or None, which callers must treat as nothing to show or do.
 */
#include "RewardRules.h"

#include <algorithm>
#include <cstdio>

#include "CPlayer.h"

namespace RewardRules {

namespace {
const char* const kIdPattern = "^[0-9]{15,18}[A-Za-z0-9]{1}$";
// Order matters in these tables: a button's tag n picks entry n - 1. The sizes are repeated as
// plain numbers in productId and androidProductId, so a longer or shorter table needs its bound
// changed there too.
const char* const kDiamondProducts[] = {"hkpay_price298",     "hkpay_price488",    "hkpay_price968",
                                        "hkpay_price2998",    "zuanshi_dypay_498", "zuanshi_dypay_998",
                                        "zuanshi_dypay_2998", "zuanshi_dypay_4998"};
const char* const kCoinProducts[] = {"hkpay_price298",    "hkpay_price488",    "hkpay_price968",
                                     "hkpay_price1496",   "hkpay_price2018",   "zuanshi_dypay_498",
                                     "zuanshi_dypay_998", "zuanshi_dypay_1998"};
const char* const kQuickProducts[] = {"fast_hk_6",  "fast_hk_10",  "fast_hk_30",
                                      "fast_hk_50", "fast_hk_100", "fast_hk_300"};
const char* const kAndroidProducts[] = {"zuanshi_android_6",   "zuanshi_android_10",  "zuanshi_android_30",
                                        "zuanshi_android_50",  "zuanshi_android_100", "zuanshi_android_300",
                                        "zuanshi_android_500", "zuanshi_android_1000"};
}  // namespace

// signNum 3 lights marks 1 to 3. With signNum 8 and signMark 0 all eight light up first and the
// eighth is then cleared; with any other signMark it stays lit and nothing can be claimed.
DayView dayView(int signNum, int signMark) {
    DayView v;
    for (int i = 1; i <= 8; ++i) v.marks[static_cast<size_t>(i - 1)] = signNum >= i;
    v.claimable = signMark == 0;
    // Past the seventh day the eighth can be claimed again.
    if (v.claimable && signNum > 7)
        v.marks[7] = false;
    return v;
}

// Comparing single bytes does not split UTF-8 text, because the bytes of a multi-byte character
// are never equal to these ASCII ones. Tabs and full-width spaces are kept.
std::string stripName(const std::string& typed) {
    std::string out;
    for (char c : typed)
        if (c != ' ' && c != '\r' && c != '\n')
            out += c;
    return out;
}

RenameAnswer renameAnswer(int result) {
    switch (result) {
        case 0:
            return {true, ""};
        case 5:
            return {false, "该名字已经被占用"};
        case 6:
            return {false, "非法的名字！"};
        case 11:
            // No rename card: the dialog stays.
            return {false, "改名卡不足！"};
        // An unlisted code is a refusal without a message, so the caller gets no text to show.
        default:
            return {false, ""};
    }
}

bool realIdValid(const std::string& text) {
    return CPlayer::StringVerification(text, kIdPattern);
}

// Step -1 wins over the counts; otherwise 5 of 5 offers the claim and 4 of 5 the go button. A mark
// of 1 hides only the go button, so a finished mission can still be claimed.
RowView dailyRow(int step, int num, int numMax, int mark) {
    RowView v;
    if (step == -1) {
        v.claimed = true;
    } else if (num >= numMax) {
        v.claim = true;
    } else {
        v.go = true;
    }
    if (mark == 1)
        v.go = false;
    return v;
}

// A step other than 0, 1 or 2 shows no button and no claimed picture. Rows 0 and 5 go without the
// progress text at every step.
RowView growthRow(int index, int step, int mark) {
    RowView v;
    if (step == 0) {
        v.go = true;
    } else if (step == 1) {
        v.claim = true;
    } else if (step == 2) {
        v.claimed = true;
        v.progress = false;
    }
    if (index == 0 || index == 5)
        v.progress = false;
    if (mark == 1)
        v.go = false;
    return v;
}

// Index 0 gives picture 8, 1 to 5 give 10 to 14, and anything above gives 15.
std::string dailyIcon(int index) {
    int n = index == 0 ? 8 : index <= 5 ? 9 + index : 15;
    char name[32];
    std::snprintf(name, sizeof name, "Task/rwicon_%d.png", n);
    return name;
}

// Index 0 to 5 give pictures 1 to 6, 6 to 8 share picture 7, and anything above gives 8.
std::string growthIcon(int index) {
    int n = index <= 5 ? index + 1 : index <= 8 ? 7 : 8;
    char name[32];
    std::snprintf(name, sizeof name, "Task/rwicon_%d.png", n);
    return name;
}

GoTarget growthGo(int tag) {
    if (tag == 1 || tag == 2)
        return GoTarget::Profile;
    if (tag == 3)
        return GoTarget::Friends;
    if (tag == 4)
        return GoTarget::Shop;
    if (tag == 5)
        return GoTarget::Vip;
    if (tag >= 6 && tag <= 12)
        return GoTarget::QuickGame;
    return GoTarget::None;
}

const char* carBuyText(int result) {
    switch (result) {
        case -1:
            return "购买失败！";
        case -2:
            return "已经拥有！";
        case -3:
            return "钱币不够";
        case -4:
            return "VIP等级不够！";
        default:
            return "";
    }
}

const char* propName(int kind) {
    switch (kind) {
        case 1:
            return "鲜花";
        case 2:
            return "钻戒";
        case 6:
            return "城堡";
        default:
            return "";
    }
}

// Slots count from 1, which leaves 0 free to mean no slot: kind 6 sits at position 2 and gives
// slot 3.
int pawnSlotOf(int itemKind) {
    for (size_t i = 0; i < kPawnKinds.size(); ++i)
        if (kPawnKinds[i] == itemKind)
            return static_cast<int>(i) + 1;
    return 0;
}

void pawnSub(PawnSlot& s) {
    s.chosen = std::max(0, s.chosen - 1);
}

// Also pulls a choice that is too high back to what is owned: owned 2 and chosen 5 become chosen
// 2.
void pawnAdd(PawnSlot& s) {
    s.chosen = std::min(s.owned, s.chosen + 1);
}

// The same tag means different products by list: tag 4 is hkpay_price2998 in Diamonds and
// hkpay_price1496 in Coins.
std::string productId(Packages list, int tag) {
    if (tag < 1)
        return "";
    const size_t k = static_cast<size_t>(tag - 1);
    switch (list) {
        case Packages::Diamonds:
            return k < 8 ? kDiamondProducts[k] : "";
        case Packages::Coins:
            return k < 8 ? kCoinProducts[k] : "";
        case Packages::Quick:
            return k < 6 ? kQuickProducts[k] : "";
    }
    return "";
}

const char* androidProductId(int tag) {
    return tag >= 1 && tag <= 8 ? kAndroidProducts[tag - 1] : "";
}

// Subtracting as doubles keeps extreme 64-bit bounds from overflowing. Score 150 between 100 and
// 300 gives 50 / 200, so 25.
float vipPercent(int64_t score, int64_t last, int64_t next) {
    const double span = static_cast<double>(next) - static_cast<double>(last);
    if (!(span > 0))
        return 0.f;
    const double p = (static_cast<double>(score) - static_cast<double>(last)) / span * 100.0;
    return static_cast<float>(std::clamp(p, 0.0, 100.0));
}

// Level 12 gives VIPshengji/VIPsj_1.png and then VIPshengji/VIPsj_2.png, in reading order.
std::vector<std::string> vipDigits(int level) {
    std::vector<std::string> out;
    for (char c : std::to_string(level)) out.push_back(std::string("VIPshengji/VIPsj_") + c + ".png");
    return out;
}

}  // namespace RewardRules
