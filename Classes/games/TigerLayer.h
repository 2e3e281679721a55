#pragma once
// Tiger screen (lobby child 178).
#include "GameScreen.h"

class TigerLayer : public engine::Layer {
    GAME_SCREEN(TigerLayer)
};
