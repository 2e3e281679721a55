#pragma once
// Placeholder of the recharge screen; completed by its own subsystem.
#include "StubLayer.h"

class rechargeLayer : public StubLayer {
public:
    ENGINE_CREATE(rechargeLayer)
    const char* getTypeName() const override { return "rechargeLayer"; }

};
