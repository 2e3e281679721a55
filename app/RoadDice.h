#pragma once
// The dice road: from the lobby into the dice game, bets on a few areas for a number of rounds, each
// roll, the own winnings per area and the new purse printed and checked against the server's figures.
#include <string>

#include "Options.h"

namespace app {

class Client;

// From the lobby into the dice game, --rounds rounds, back to the lobby; false with the failed step.
bool playDice(Client& client, const Options& options, std::string& failed);

}  // namespace app
