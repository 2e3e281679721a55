/*
 * Creates nine-slice sprites sized to their texture, with or without cap insets, and copies the
 * insets on cloning.
 */
#include "engine/ui/NineSliceSprite.h"

#include "engine/ui/TextureCache.h"

namespace engine {

NineSliceSprite* NineSliceSprite::create(const std::string& file) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    // No texture, no sprite: callers must check for null, as the overload with insets does.
    if (!t)
        return nullptr;
    NineSliceSprite* s = create();
    s->setAnchorPoint(Vec2(0.5f, 0.5f));
    s->setPictureName(file);
    s->setContentSize(t->getContentSize());
    return s;
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
    NineSliceSprite* s = create(file);
    if (s)
        s->insets_ = capInsets;
    return s;
}

void NineSliceSprite::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const NineSliceSprite*>(model))
        insets_ = m->insets_;
}

}  // namespace engine
