#pragma once
// Tiger screen (lobby child 178).
#include "LobbyScreen.h"

class TigerLayer : public engine::Layer {
    LOBBY_SCREEN(TigerLayer)
};
