#pragma once
// Names the tables look up outside their binding tables: the parts of every seat panel (the ring puts a
// server seat on a panel only at run time) and the popups they load themselves. Declared here once, so
// the code and the layout check read the same names.
#include <string>
#include <vector>

#include "LayoutParts.h"

enum class SeatPart {
    Icon,
    Name,
    Money,
    Stake,
    StakeBack,
    Cards,
    Timer,
    Ready,
    Look,
    Fold,
    Vip,
    Car,
    Gift,
    Banker,
    Chat,
    Swapped,  // the card-swap table only
};

namespace TableParts {

constexpr int kSeatPartCount = static_cast<int>(SeatPart::Swapped) + 1;

// The widget name of a seat part.
const char* name(SeatPart part);
// Every part a seat panel of the table holds.
std::vector<SeatPart> seatParts(bool swapTable);
// The five seat panels' paths from the table layout's root, by panel tag 1..5 (the ring's order).
constexpr const char* kSeatPanels[5] = {"Panel_3/Panel_seat/Image_seat_0", "Panel_3/Panel_seat/Image_seat_1",
                                        "Panel_3/Panel_seat/Image_seat_3", "Panel_3/Panel_seat/Image_seat_4",
                                        "Panel_3/Panel_seat/Image_seat_5"};
// Every seat part's path in the table layout (every panel holds every part).
std::vector<std::string> seatPartPaths(bool swapTable);

// The result panel after a compare that ends the hand.
constexpr const char* kResultLayout = "jiesuan.csb";
constexpr const char* kResultAutoReady = "Text_10";
constexpr const char* kResultOk = "Button_2";
constexpr const char* kResultBack = "Button_1";
constexpr const char* kResultTitle = "jiesuan_titlewin_3";
constexpr const char* kResultRows = "jiesuan_tx_loose_{1-5}";
constexpr const char* kResultRowMark = "jiesuan_iconloose";
constexpr const char* kResultRowCards = "card_paibei_{1-3}";

// The rules page.
constexpr const char* kRulesLayout = "rule.csb";
constexpr const char* kRulesClose = "Panel_1/Button_1";

// The effects the tables play: a shown hand of a special type, the ring and castle gifts, the VIP aura.
// handEffect is null for the plain hand types.
const char* handEffect(int cardType);
constexpr const char* kRingEffect = "ring.csb";
constexpr const char* kCastleEffect = "castle.csb";
std::vector<std::string> effects();

// A layout a table opens on its own and every path it looks up in it.
std::vector<LayoutParts> popups();

}  // namespace TableParts
