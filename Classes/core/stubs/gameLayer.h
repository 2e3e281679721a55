#pragma once
// Placeholder of the three-card table; completed by its own subsystem.
#include "StubLayer.h"

class gameLayer : public StubLayer {
public:
    ENGINE_CREATE(gameLayer)
    const char* getTypeName() const override { return "gameLayer"; }
    void updateIcon(int id, engine::Texture* t) { recordIcon("updateIcon", id, t); }
    void updateHong() { record("updateHong"); }
};
