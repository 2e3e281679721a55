#pragma once
// Placeholder of the quick-recharge popup, opened from the tables; its own subsystem completes it.
#include "stubs/StubLayer.h"

class fastLayer : public StubLayer {
public:
    ENGINE_CREATE(fastLayer)
    const char* getTypeName() const override { return "fastLayer"; }
};
