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

// The widget name of a seat part.
const char* name(SeatPart part);
// Every part a seat panel of the table holds.
std::vector<SeatPart> seatParts(bool swapTable);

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
