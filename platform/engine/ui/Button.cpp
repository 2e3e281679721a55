#include "engine/ui/Button.h"

#include "engine/ui/TextureCache.h"

namespace engine {

Button::Button() {
    touchEnabled_ = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

void Button::applyNormalSize(const std::string& n) {
    if (n.empty())
        return;
    if (Texture* t = TextureCache::getInstance()->addImage(n))
        if (getContentSize().width == 0 && getContentSize().height == 0)
            setContentSize(t->getContentSize());
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& n) {
    normal_ = n;
    applyNormalSize(n);
}

void Button::loadTexturePressed(const std::string& n) {
    pressed_ = n;
    if (!n.empty())
        TextureCache::getInstance()->addImage(n);
}

void Button::loadTextureDisabled(const std::string& n) {
    disabled_ = n;
    if (!n.empty())
        TextureCache::getInstance()->addImage(n);
}

std::string Button::getPictureName() const {
    if (!bright_ && !disabled_.empty())
        return disabled_;
    if (highlighted_ && !pressed_.empty())
        return pressed_;
    return normal_;
}

void Button::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Button*>(model);
    if (!m)
        return;
    normal_ = m->normal_;
    pressed_ = m->pressed_;
    disabled_ = m->disabled_;
    title_ = m->title_;
    titleColor_ = m->titleColor_;
    titleSize_ = m->titleSize_;
    titleFont_ = m->titleFont_;
    pressedAction_ = m->pressedAction_;
    zoom_ = m->zoom_;
}

}  // namespace engine
