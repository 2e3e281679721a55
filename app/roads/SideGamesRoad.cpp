// --game horse, slot and tiger: the side games that no lobby control opens, played from the lobby
// (their steps are in RoadSideGames.cpp).
#include "Road.h"
#include "RoadSideGames.h"

namespace app {

namespace {

SideGameSteps stepsOf(Road& road) {
    return SideGameSteps{road.client(), [&road](const std::string& s) { road.say(s); },
                         [&road](const std::string& what, const std::function<bool()>& cond, double seconds) {
                             return road.step(what, cond, seconds);
                         },
                         [&road](const std::string& what) {
                             road.failing(what);
                             return false;
                         }};
}

}  // namespace

bool play_horse(Road& road) {
    SideGameSteps steps = stepsOf(road);
    return playHorseGame(steps);
}

bool play_slot(Road& road) {
    SideGameSteps steps = stepsOf(road);
    return playSlotGame(steps, road.options().hands > 1 ? road.options().hands : 5);
}

bool play_tiger(Road& road) {
    SideGameSteps steps = stepsOf(road);
    return playTigerGame(steps);
}

}  // namespace app
