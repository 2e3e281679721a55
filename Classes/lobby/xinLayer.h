#pragma once
// First-purchase offer (lobby child 180).
#include "LobbyScreen.h"

class xinLayer : public ScreenBase {
    LOBBY_SCREEN(xinLayer)
};
