#pragma once
// Dice game (lobby child 171).
#include "GameScreen.h"

class DiceLayer : public engine::Layer {
    GAME_SCREEN(DiceLayer)
    static constexpr int kLeaveBoxTag = 15;
    void Exit_OK();
    void Exit_Cancel();
};
