// --game table: the rooms list of the lobby, the three-card table of --room, --hands hands.
#include "Road.h"
#include "roomLayer.h"

namespace app {

bool play_table(Road& road) {
    const int room = road.options().room;
    if (!road.tapPath(road.client().lobby(), "Button_game", "rooms"))
        return false;
    road.client().pump(0.2);
    if (!road.sitDown("Panel_4/Panel_3/Button_" + std::to_string(room), "room " + std::to_string(room)))
        return false;
    return road.playHands() && road.leaveTable();
}

}  // namespace app
