#pragma once
// The lobby's music after the dice screen has left: the lobby's own rule, installed by the client library.
namespace DiceLinks {

void setLobbyMusic(void (*restore)());
void restoreLobbyMusic();

}  // namespace DiceLinks
