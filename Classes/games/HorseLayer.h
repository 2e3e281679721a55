#pragma once
// Horse race (lobby child 175).
#include "GameScreen.h"

class HorseLayer : public engine::Layer {
    GAME_SCREEN(HorseLayer)
};
