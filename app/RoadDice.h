#pragma once
// The dice road: from the lobby into the dice game, bets on a few areas for a number of rounds, each
// roll, the own winnings per area and the new purse printed and checked against the server's figures.
#include "Options.h"

namespace app {

// The process exit status: 0 when every round's figures matched the server's.
int runDiceRoad(const Options& options, int rounds);

}  // namespace app
