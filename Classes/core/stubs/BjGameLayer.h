#pragma once
// Placeholder of the prize-match table; completed by its own subsystem.
#include "StubLayer.h"

class BjGameLayer : public StubLayer {
public:
    ENGINE_CREATE(BjGameLayer)
    const char* getTypeName() const override { return "BjGameLayer"; }
    void updateIcon(int id, engine::Texture* t) { recordIcon("updateIcon", id, t); }
};
