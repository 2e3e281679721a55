/*
 * Keeps the values an opener sets on the table as plain fields, and accepts the two update calls
 * without acting on them.
 */
#pragma once
// Test stand-in of the card-swap table (see gameLayer.h).
#include "engine/core/Scene.h"

namespace engine {
class Texture;
}

class KingLayer : public engine::Layer {
public:
    ENGINE_CREATE(KingLayer)
    const char* getTypeName() const override { return "KingLayer"; }
    void onEnter() override;
    void SetOnlineTime(int seconds) { onlineRewardSeconds = seconds; }
    void updateIcon(int, engine::Texture*) {}
    void updateHong() {}

    int roomId = 0;
    int friendRoomId = 0;
    int friendTableId = 0;
    // Stays -1 until SetOnlineTime runs, so a stored 0 shows that the call was made.
    int onlineRewardSeconds = -1;
};
