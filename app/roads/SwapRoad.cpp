// --game swap: the card-swap room of the lobby, played to the settlement with a card swapped.
#include "KingLayer.h"
#include "Road.h"
#include "Screen.h"

namespace app {

bool play_swap(Road& road) {
    if (!road.sitDown("Button_qian", "card-swap room"))
        return false;
    TableWatch* watch = road.client().tableWatch();
    const int before = watch->swaps();
    // On an own turn with the swap open, until one swap went through (later ones cost diamonds): the
    // panel, then its first card.
    auto swapFirst = [&](CardTable* table) {
        auto* t = dynamic_cast<KingLayer*>(table);
        if (t && watch->swaps() > before && isShown(t->swapView().swapPanel)) {
            // Swapped: the panel closes again before the bet, as it would cover the table.
            road.say("tap Button_huan (close the swap panel)");
            return tapNode(t->swapView().swapButton);
        }
        if (watch->swaps() > before || !t || !t->swapView().swapButton ||
            !t->swapView().swapButton->isBright() || t->swapState().swappedThisTurn ||
            t->swapState().actedThisTurn || t->swapState().pendingSwapCard != 0)
            return false;
        if (!isShown(t->swapView().swapPanel)) {
            road.say("tap Button_huan (swap panel)");
            return tapNode(t->swapView().swapButton);
        }
        if (!t->swapView().swapCards[0])
            return false;
        road.say("tap swap card 1");
        return tapNode(t->swapView().swapCards[0]);
    };
    if (!road.playHands(swapFirst))
        return false;
    road.failing("swapping a card in " + std::to_string(road.options().hands) + " hand(s)");
    if (watch->swaps() == before)
        return false;
    road.passed();
    return road.leaveTable();
}

}  // namespace app
