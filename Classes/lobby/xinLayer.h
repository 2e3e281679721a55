#pragma once
// First-purchase offer (lobby child 180).
#include "LobbyScreen.h"

class xinLayer : public engine::Layer {
    LOBBY_SCREEN(xinLayer)
};
