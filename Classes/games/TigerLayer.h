#pragma once
// Tiger screen (lobby child 178).
#include "GameScreen.h"

class TigerLayer : public ScreenBase {
    GAME_SCREEN(TigerLayer)
};
