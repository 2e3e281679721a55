#pragma once
// Recharge dialog (lobby child 557).
#include "LobbyScreen.h"

class rechargeLayer : public ScreenBase {
    LOBBY_SCREEN(rechargeLayer)
};
