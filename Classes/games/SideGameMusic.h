#pragma once
// The lobby tune again when a side game leaves: the lobby's own rule, which the games library cannot
// reach, installed by the client library.
namespace SideGameMusic {

void setLobbyMusic(void (*restore)());
void restoreLobby();

}  // namespace SideGameMusic
