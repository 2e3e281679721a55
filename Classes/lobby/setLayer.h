#pragma once
// Settings dialog (a lobby child without a tag).
#include "LobbyScreen.h"

class setLayer : public ScreenBase {
    LOBBY_SCREEN(setLayer)
};
