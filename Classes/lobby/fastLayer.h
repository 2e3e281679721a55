#pragma once
// Quick-recharge popup (the tables' child 558).
#include "LobbyScreen.h"

class fastLayer : public ScreenBase {
    LOBBY_SCREEN(fastLayer)
};
