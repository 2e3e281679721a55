#pragma once
// Own profile (lobby child 56).
#include "LobbyScreen.h"

class playerInfoLayer : public engine::Layer {
    LOBBY_SCREEN(playerInfoLayer)
    void FreshBindInfo();
    void setImage(engine::Texture* texture);
};
