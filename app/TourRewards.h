#pragma once
// The tour's stops at the rewards and shops: a mission completed by a hand and claimed (at the table
// the previous stop left the player at, which it then leaves), the daily sign-in, a prop and a car
// bought (the car put to use), a recharge order whose payment reaches the host, and the VIP dialog.
#include <vector>

#include "RoadTour.h"

namespace app {

// The sign-in claim, first: a rename answer later runs the lobby's sign-in check, whose panel would
// otherwise open over the profile.
TourStop signInStop();
// The others, after the dialogs' stops.
std::vector<TourStop> rewardStops();
// The answers these stops wait for.
std::vector<int> rewardAnswers();

}  // namespace app
