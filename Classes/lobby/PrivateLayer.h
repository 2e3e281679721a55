#pragma once
// Private rooms (lobby child 561).
#include "LobbyScreen.h"

class PrivateLayer : public ScreenBase {
    LOBBY_SCREEN(PrivateLayer)
};
