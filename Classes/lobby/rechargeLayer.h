#pragma once
// Recharge dialog (lobby child 557).
#include "LobbyScreen.h"

class rechargeLayer : public engine::Layer {
    LOBBY_SCREEN(rechargeLayer)
};
