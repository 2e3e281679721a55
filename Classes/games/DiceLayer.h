#pragma once
// Dice game (lobby child 171).
#include "GameScreen.h"

class DiceLayer : public ScreenBase {
    GAME_SCREEN(DiceLayer)
    static constexpr int kLeaveBoxTag = 15;
    void Exit_OK();
    void Exit_Cancel();
};
