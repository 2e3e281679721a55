#pragma once
// Private rooms (lobby child 561).
#include "LobbyScreen.h"

class PrivateLayer : public engine::Layer {
    LOBBY_SCREEN(PrivateLayer)
};
