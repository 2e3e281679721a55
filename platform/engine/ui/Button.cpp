/*
 * Keeps three picture names with their textures and picks one by the button's state. Loading goes
 * through TextureCache, and the normal picture can also give the button its size. Cloning copies
 * the pictures, the title and the press effect, but not whether the button is held.
 */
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

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& n) {
    Texture* t = n.empty() ? nullptr : TextureCache::getInstance()->addImage(n);
    normal_.set(n, t);
    // Only a button still at 0 x 0 takes the picture's size, so one set earlier survives a change
    // of picture.
    if (t && getContentSize().width == 0 && getContentSize().height == 0)
        setContentSize(t->getContentSize());
}

void Button::loadTexturePressed(const std::string& n) {
    pressed_.set(n, n.empty() ? nullptr : TextureCache::getInstance()->addImage(n));
}

void Button::loadTextureDisabled(const std::string& n) {
    disabled_.set(n, n.empty() ? nullptr : TextureCache::getInstance()->addImage(n));
}

std::string Button::getPictureName() const {
    // Disabled wins over pressed, and a state without a picture falls through: a held button with
    // no pressed picture shows the normal one.
    if (!bright_ && !disabled_.empty())
        return disabled_.get();
    if (highlighted_ && !pressed_.empty())
        return pressed_.get();
    return normal_.get();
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
