#include "SideGameMusic.h"

namespace SideGameMusic {

namespace {
void (*g_lobbyMusic)() = nullptr;
}

void setLobbyMusic(void (*restore)()) {
    g_lobbyMusic = restore;
}

void restoreLobby() {
    if (g_lobbyMusic)
        g_lobbyMusic();
}

}  // namespace SideGameMusic
