// --game table: the rooms list of the lobby, the three-card table of --room (or the one the coins
// allow), --hands hands.
#include "Road.h"
#include "roomLayer.h"

namespace app {

bool play_table(Road& road) {
    return road.sitInRoom(road.options().room) && road.playHands() && road.leaveTable();
}

}  // namespace app
