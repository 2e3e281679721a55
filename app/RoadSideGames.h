#pragma once
// The side games that no lobby control opens, played from the lobby by the program: the horse race
// (`--game horse`), the slot machine (`--game slot`) and the tiger screen (`--game tiger`).
#include "Options.h"

namespace app {

// Each returns the process exit status: 0 when what the client showed matches the server's figures.
int runHorseRoad(const Options& options);
int runSlotRoad(const Options& options);
int runTigerRoad(const Options& options);

}  // namespace app
