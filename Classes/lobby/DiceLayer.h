#pragma once
// Dice game (lobby child 171).
#include "LobbyScreen.h"

class DiceLayer : public engine::Layer {
    LOBBY_SCREEN(DiceLayer)
};
