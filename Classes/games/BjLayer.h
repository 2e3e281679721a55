#pragma once
// Prize-match sign-up (lobby child 32).
#include "GameScreen.h"

class BjLayer : public ScreenBase {
    GAME_SCREEN(BjLayer)
};
