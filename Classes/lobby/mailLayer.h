#pragma once
// Mail box (lobby child 563).
#include "LobbyScreen.h"

class mailLayer : public ScreenBase {
    LOBBY_SCREEN(mailLayer)
};
