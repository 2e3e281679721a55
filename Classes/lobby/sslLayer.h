#pragma once
// Lottery (root layer child 4 from the lobby, tables' child 4).
#include "LobbyScreen.h"

class sslLayer : public engine::Layer {
    LOBBY_SCREEN(sslLayer)
    void setRankRich(const rapidjson::Value& value);
    void setSslExtraInfos(const rapidjson::Value& value);
    void updateTpIcon(int accountId, engine::Texture* texture);
};
