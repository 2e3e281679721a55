#pragma once
// Prize-match sign-up (lobby child 32).
#include "LobbyScreen.h"

class BjLayer : public engine::Layer {
    LOBBY_SCREEN(BjLayer)
};
