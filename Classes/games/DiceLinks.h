#pragma once
// What the dice screen needs of the lobby besides the screens the factory makes: the lobby's music
// after leaving, and whether a node is the lobby. The client library installs the music.
namespace engine {
class Node;
}

namespace DiceLinks {

void setLobbyMusic(void (*restore)());
void restoreLobbyMusic();
bool isLobby(const engine::Node* node);

}  // namespace DiceLinks
