#pragma once
// Shop (lobby child 557).
#include "LobbyScreen.h"

class shopLayer : public ScreenBase {
    LOBBY_SCREEN(shopLayer)
};
