#include "DiceLinks.h"

#include <cstring>

#include "engine/core/Node.h"

namespace DiceLinks {

engine::Node* createHornBar() {
    return nullptr;
}

engine::Node* createDropCoin(const std::string&) {
    return nullptr;
}

engine::Node* createFriends() {
    return nullptr;
}

engine::Node* createRecharge() {
    return nullptr;
}

void restoreLobbyMusic() {}

bool isLobby(const engine::Node* node) {
    return node && std::strcmp(node->getTypeName(), "roomLayer") == 0;
}

}  // namespace DiceLinks
