#pragma once
// The busy overlay: shown and hidden by whoever waits.
#include "engine/core/Scene.h"

class Loading : public engine::Layer {
public:
    ENGINE_CREATE(Loading)
    const char* getTypeName() const override { return "Loading"; }
    void onEnter() override;

private:
    engine::Node* rootNode = nullptr;
};
