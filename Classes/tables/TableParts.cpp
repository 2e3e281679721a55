/*
 * Turns the seat-part enum and the layout constants into widget names, full paths and effect
 * files. seatPartPaths crosses the five panels with the list from seatParts, and popups joins each
 * expanded row with its mark and cards. The lists are built afresh and returned by value, so
 * callers share no state through them.
 */
#include "TableParts.h"

#include <iterator>

#include "ScreenBase.h"
#include "WidgetKit.h"

namespace TableParts {

// The names must stand in enum order: the static_assert catches a missing or extra name, but not
// two that are swapped. The part is used as an index without a range check.
const char* name(SeatPart part) {
    static const char* const names[] = {
        "Image_icon",  "Label_name",  "Label_money", "Label_coin", "bg_xiazhu_7", "Image_card",
        "Image_time",  "Image_ready", "Image_look",  "Image_qi",   "bigvip",      "Image_zuojia",
        "Button_gift", "zhuang",      "Image_chat",  "Image_huan",
    };
    static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(kSeatPartCount),
                  "one name per seat part");
    return names[static_cast<int>(part)];
}

std::vector<SeatPart> seatParts(bool swapTable) {
    std::vector<SeatPart> parts;
    // Relies on the enumerators running from 0 without gaps and on Swapped being last. A plain
    // table gets 15 parts, the swap table 16.
    for (int p = 0; p <= static_cast<int>(SeatPart::Swapped); ++p)
        if (swapTable || static_cast<SeatPart>(p) != SeatPart::Swapped)
            parts.push_back(static_cast<SeatPart>(p));
    return parts;
}

// Yields 75 paths, or 80 with the swap part, grouped by panel; the first is
// "Panel_3/Panel_seat/Image_seat_0/Image_icon".
std::vector<std::string> seatPartPaths(bool swapTable) {
    std::vector<std::string> paths;
    for (const char* panel : kSeatPanels)
        for (SeatPart part : seatParts(swapTable)) paths.push_back(std::string(panel) + "/" + name(part));
    return paths;
}

namespace {
// By hand type, from the first special one (4: straight) up.
constexpr int kFirstEffectType = 4;
const char* const kHandEffects[] = {"paixing-shunzi.csb", "paixing-jinhua.csb", "paixing-shunjin.csb",
                                    "paixing-baozi.csb"};
}  // namespace

const char* handEffect(int cardType) {
    // Type 4 gives index 0 and type 7 index 3. Types 3 and 8 give -1 and 4, which fall outside the
    // array, so the result is null and callers must test for it.
    const int k = cardType - kFirstEffectType;
    return k >= 0 && k < static_cast<int>(sizeof kHandEffects / sizeof kHandEffects[0]) ? kHandEffects[k]
                                                                                        : nullptr;
}

std::vector<std::string> effects() {
    std::vector<std::string> files(std::begin(kHandEffects), std::end(kHandEffects));
    files.insert(files.end(), {kRingEffect, kCastleEffect, WidgetKit::kVipAuraLayout});
    return files;
}

std::vector<LayoutParts> popups() {
    LayoutParts result{kResultLayout, {kResultAutoReady, kResultOk, kResultBack, kResultTitle}};
    for (const std::string& row : ScreenBase::expandPath(kResultRows)) {
        result.paths.push_back(row + "/" + kResultRowMark);
        for (const std::string& card : ScreenBase::expandPath(kResultRowCards))
            result.paths.push_back(row + "/" + card);
    }
    return {result, {kRulesLayout, {kRulesClose}}};
}

}  // namespace TableParts
