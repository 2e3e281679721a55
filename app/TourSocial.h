#pragma once
// The tour's social stops with a second player, a second guest of the same servers: a friend request
// agreed, chat both ways, a horn broadcast on the other's marquee, a private room made with a password
// and entered, and the private rooms closed again.
#include <vector>

#include "RoadTour.h"

namespace app {

std::vector<TourStop> socialStops();

}  // namespace app
