/*
 * Holds one restore callback; the last one set wins, null does nothing.
 */
#include "DiceLinks.h"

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

}  // namespace DiceLinks
