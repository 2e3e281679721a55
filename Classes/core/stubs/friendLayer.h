#pragma once
// Placeholder of the friends screen; completed by its own subsystem.
#include "StubLayer.h"

class friendLayer : public StubLayer {
public:
    ENGINE_CREATE(friendLayer)
    const char* getTypeName() const override { return "friendLayer"; }
    void updateIcon(int id, engine::Texture* t) { recordIcon("updateIcon", id, t); }
};
