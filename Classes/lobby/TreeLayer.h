#pragma once
// Money tree (lobby child 176).
#include "LobbyScreen.h"

class TreeLayer : public engine::Layer {
    LOBBY_SCREEN(TreeLayer)
    void TreeGetBack(int coin, int nexttime, int speed, int maxcoin);
    void TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin);
};
