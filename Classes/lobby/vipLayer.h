#pragma once
// VIP dialog (lobby child 100).
#include "LobbyScreen.h"

class vipLayer : public ScreenBase {
    LOBBY_SCREEN(vipLayer)
};
