#pragma once
// This program's --game horse, slot and tiger sessions (servers, login, the game's steps, the result line).
#include "Options.h"

namespace app {

// The whole session (servers, login, the game, the end) for this program's --game; each returns the exit
// status: 0 when what the client showed matches the server's figures.
int runHorseRoad(const Options& options);
int runSlotRoad(const Options& options);
int runTigerRoad(const Options& options);

}  // namespace app
