#pragma once
// The lobby tune again when a side game leaves and no music plays (what the lobby's own music change does;
// the games library cannot reach the lobby).
namespace SideGameMusic {
void restoreLobby();
}
