#pragma once
// Horse race (lobby child 175).
#include "GameScreen.h"

class HorseLayer : public ScreenBase {
    GAME_SCREEN(HorseLayer)
};
