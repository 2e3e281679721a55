#pragma once
// Placeholder of the card-swap table; completed by its own subsystem.
#include "StubLayer.h"

class KingLayer : public StubLayer {
public:
    ENGINE_CREATE(KingLayer)
    const char* getTypeName() const override { return "KingLayer"; }
    void updateIcon(int id, engine::Texture* t) { recordIcon("updateIcon", id, t); }
};
