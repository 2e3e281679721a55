#pragma once
// --game match: the sign-up screen from the lobby, level 1, the match played to its end, and the ranking
// and the own prize printed and checked against the server's figures.
#include "Road.h"

namespace app {

// False (with the failing step named on the road) when a figure differs from the server's.
bool play_match(Road& road);

}  // namespace app
