#pragma once
// Shop (lobby child 557).
#include "LobbyScreen.h"

class shopLayer : public engine::Layer {
    LOBBY_SCREEN(shopLayer)
};
