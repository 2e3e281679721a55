#pragma once
// The side games that no lobby control opens, played from the lobby by the program: the horse race
// (`--game horse`), the slot machine (`--game slot`) and the tiger screen (`--game tiger`).
#include <functional>
#include <string>

namespace app {

class Client;

// What a game's steps need of the road that runs them: the client, the transcript, a bounded wait that
// names the step on failure, and a failure by name (both answer false).
struct SideGameSteps {
    Client& client;
    std::function<void(const std::string&)> say;
    std::function<bool(const std::string&, const std::function<bool()>&, double)> step;
    std::function<bool(const std::string&)> fail;
};

// From the lobby back to the lobby: true when what the client showed matches the server's figures.
bool playHorseGame(SideGameSteps& steps);
// At least `spins` spins, and on (at most ten more) until a bonus round has been played.
bool playSlotGame(SideGameSteps& steps, int spins);
bool playTigerGame(SideGameSteps& steps);

}  // namespace app
