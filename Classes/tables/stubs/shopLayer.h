#pragma once
// Placeholder of the shop screen, opened from the tables; its own subsystem completes it.
#include "stubs/StubLayer.h"

class shopLayer : public StubLayer {
public:
    ENGINE_CREATE(shopLayer)
    const char* getTypeName() const override { return "shopLayer"; }
};
