// --game dice: the dice game from the lobby, --rounds rounds, each settled as the server says.
#include "Road.h"
#include "RoadDice.h"

namespace app {

bool play_dice(Road& road) {
    std::string failed;
    if (playDice(road.client(), road.options(), failed))
        return true;
    road.failing(failed);
    return false;
}

}  // namespace app
