#pragma once
// Horse race (lobby child 175).
#include "LobbyScreen.h"

class HorseLayer : public engine::Layer {
    LOBBY_SCREEN(HorseLayer)
};
