#pragma once
// The prize-match road: the sign-up screen from the lobby, level 1, the match played to its end, and the
// ranking and the own prize printed and checked against the server's figures.
#include "Options.h"

namespace app {

// The process exit status: 0 when the client's ranking, prizes and purse match the server's.
int runMatchRoad(const Options& options);

}  // namespace app
