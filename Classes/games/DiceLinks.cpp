#include "DiceLinks.h"

#include <cstring>

#include "engine/core/Node.h"

namespace DiceLinks {

namespace {
void (*g_lobbyMusic)() = nullptr;
}

void setLobbyMusic(void (*restore)()) {
    g_lobbyMusic = restore;
}

void restoreLobbyMusic() {
    if (g_lobbyMusic)
        g_lobbyMusic();
}

bool isLobby(const engine::Node* node) {
    return node && std::strcmp(node->getTypeName(), "roomLayer") == 0;
}

}  // namespace DiceLinks
