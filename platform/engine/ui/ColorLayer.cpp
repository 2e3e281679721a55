/*
 * Makes a rectangle anchored at its bottom-left corner that covers the visible area unless a size
 * is given.
 */
#include "engine/ui/ColorLayer.h"

#include "engine/core/Director.h"

namespace engine {

bool ColorLayer::init() {
    setAnchorPoint(Vec2());
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

ColorLayer* ColorLayer::create(const Color3& color, uint8_t opacity) {
    ColorLayer* l = create();
    l->setColor(color);
    l->setOpacity(opacity);
    return l;
}

ColorLayer* ColorLayer::create(const Color3& color, uint8_t opacity, float width, float height) {
    ColorLayer* l = create(color, opacity);
    // Replaces the full-screen size that init() set during creation.
    l->setContentSize(Size(width, height));
    return l;
}

}  // namespace engine
