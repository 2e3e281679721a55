#pragma once
// The root layer and the root scene with its three fixed children.
#include <string>

#include "EventID.h"
#include "engine/core/Scene.h"

class HelloWorld : public engine::Layer, public EventID {
public:
    ENGINE_CREATE(HelloWorld)
    const char* getTypeName() const override { return "HelloWorld"; }
    static engine::Scene* createScene();
    bool init() override;

    static void reAddBaiRen();
    void logPath(const std::string& path);
};
