#pragma once
// Placeholder of the own profile; completed by its own subsystem.
#include "StubLayer.h"

class playerInfoLayer : public StubLayer {
public:
    ENGINE_CREATE(playerInfoLayer)
    const char* getTypeName() const override { return "playerInfoLayer"; }
    void FreshBindInfo() { record("FreshBindInfo"); }
    void setImage(engine::Texture* t) { recordIcon("setImage", 0, t); }
};
