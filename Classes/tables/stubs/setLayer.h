#pragma once
// Placeholder of the settings screen, opened from the tables; its own subsystem completes it.
#include "stubs/StubLayer.h"

class setLayer : public StubLayer {
public:
    ENGINE_CREATE(setLayer)
    const char* getTypeName() const override { return "setLayer"; }
};
