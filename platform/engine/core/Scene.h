#pragma once
// A scene is the root of what the director runs; a layer is a full-screen container node.
#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    ENGINE_CREATE(Scene)
    bool init() override;  // content size = visible size
    const char* getTypeName() const override { return "Scene"; }
};

class Layer : public Node {
public:
    ENGINE_CREATE(Layer)
    bool init() override;  // content size = visible size
    const char* getTypeName() const override { return "Layer"; }
};

}  // namespace engine
