#pragma once
// Test stand-in of the three-card table until the tables library is linked into the lobby's tests:
// it keeps what the opener sets and asks for a seat on entering, as the table does.
#include "engine/core/Scene.h"

namespace engine {
class Texture;
}

class gameLayer : public engine::Layer {
public:
    ENGINE_CREATE(gameLayer)
    const char* getTypeName() const override { return "gameLayer"; }
    void onEnter() override;
    void SetOnlineTime(int seconds) { onlineRewardSeconds = seconds; }
    void updateIcon(int, engine::Texture*) {}
    void updateHong() {}
    // Leaves the table as its leave confirmation does.
    void Exit_OK();

    int roomId = 1;
    int friendRoomId = 0;
    int friendTableId = 0;
    int suoRoom = 0;
    int onlineRewardSeconds = -1;
};
