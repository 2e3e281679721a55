#pragma once
// Egg smashing (lobby child 180).
#include "LobbyScreen.h"

class danLayer : public engine::Layer {
    LOBBY_SCREEN(danLayer)
    void setRank(const rapidjson::Value& value);
    void setMsglist(const rapidjson::Value& value);
};
