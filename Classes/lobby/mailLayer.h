#pragma once
// Mail box (lobby child 563).
#include "LobbyScreen.h"

class mailLayer : public engine::Layer {
    LOBBY_SCREEN(mailLayer)
};
