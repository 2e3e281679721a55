#pragma once
// What the dice screen opens from the libraries above it (the horn bar, the coin overlay, friends,
// recharge, the lobby's music), reached without including their headers.
#include <string>

namespace engine {
class Node;
}

namespace DiceLinks {

engine::Node* createHornBar();
engine::Node* createDropCoin(const std::string& caption);
engine::Node* createFriends();
engine::Node* createRecharge();
void restoreLobbyMusic();
bool isLobby(const engine::Node* node);

}  // namespace DiceLinks
