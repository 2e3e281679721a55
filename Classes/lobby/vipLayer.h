#pragma once
// VIP dialog (lobby child 100).
#include "LobbyScreen.h"

class vipLayer : public engine::Layer {
    LOBBY_SCREEN(vipLayer)
};
