/*
 * Declares a layer that takes its data through calls: parsed JSON values, and textures paired with
 * an account id.
 */
#pragma once
// Hundred-player table (lobby child 562).
#include "LobbyScreen.h"

class WarLayer : public engine::Layer {
    LOBBY_SCREEN(WarLayer)
    void setRank1(const rapidjson::Value& value);
    void updateAvatars(int accountId, engine::Texture* texture);
    void updateOtherIcon(int accountId, engine::Texture* texture);
    void updateSeatInfoTp(const rapidjson::Value& value);
};
