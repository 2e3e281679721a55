#pragma once
// Ranking dialog (root layer child 20).
#include "LobbyScreen.h"

class rankLayer : public engine::Layer {
    LOBBY_SCREEN(rankLayer)
    void setRankCharm(const rapidjson::Value& value);
    void setRankRich(const rapidjson::Value& value);
    void setRankMax(const rapidjson::Value& value);
    void updateAvatars(int accountId, engine::Texture* texture);
};
