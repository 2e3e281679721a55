#pragma once
// A filled rectangle (full screen by default) with a colour and an opacity.
#include "engine/ui/Widget.h"

namespace engine {

class ColorLayer : public Widget {
public:
    ENGINE_CREATE(ColorLayer)
    static ColorLayer* create(const Color3& color, uint8_t opacity);
    static ColorLayer* create(const Color3& color, uint8_t opacity, float width, float height);
    bool init() override;
    const char* getTypeName() const override { return "ColorLayer"; }

protected:
    Widget* createCloneInstance() const override { return ColorLayer::create(); }
};

}  // namespace engine
