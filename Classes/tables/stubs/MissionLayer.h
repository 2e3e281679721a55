#pragma once
// Placeholder of the missions screen, opened from the tables; its own subsystem completes it.
#include "stubs/StubLayer.h"

class MissionLayer : public StubLayer {
public:
    ENGINE_CREATE(MissionLayer)
    const char* getTypeName() const override { return "MissionLayer"; }
    void setMark(int value) {
        mark = value;
        record("setMark " + std::to_string(value));
    }
    int mark = 0;
};
