#pragma once
// Placeholder of the horn bar, opened from the tables; its own subsystem completes it.
#include "stubs/StubLayer.h"

class DaLayer : public StubLayer {
public:
    ENGINE_CREATE(DaLayer)
    const char* getTypeName() const override { return "DaLayer"; }
};
