#pragma once
// --game lottery: from the lobby to a three-card table, the lottery opened on it, bets, the draw, and the
// drawn hand, the winners and the own payout printed and checked against the server's figures.
#include "Road.h"

namespace app {

// False (with the failing step named on the road) when a figure differs from the server's.
bool play_lottery(Road& road);

}  // namespace app
