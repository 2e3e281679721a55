/*
 * Builds picture nodes from files, textures or sprite frames. The file and texture paths meet in
 * useTexture(), which swaps the retained texture and takes over its name and size. Sprite frames
 * go another way: setSpriteFrame() copies the frame's name, rectangle and size and leaves texture_
 * as it was. The factories here return null when their picture, texture or frame is missing.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/ui/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Sprite::~Sprite() {
    if (texture_)
        texture_->release();
}

void Sprite::useTexture(Texture* texture, const std::string& pictureName, bool resize) {
    // The new texture is retained before the old one is released; if both are the same object, the
    // reverse order could free it while it is still needed.
    if (texture)
        texture->retain();
    if (texture_)
        texture_->release();
    texture_ = texture;
    setPictureName(pictureName, texture);
    if (resize && texture) {
        rect_ = Rect(Vec2(), texture->getContentSize());
        setContentSize(texture->getContentSize());
    }
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t)
        return false;
    useTexture(t, file, true);
    return true;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = new Sprite();
    if (!s->initWithFile(file)) {
        // The sprite has not been autoreleased yet, so it still has a single owner and is deleted
        // directly.
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!f) {
        log("sprite frame %s not found", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(f);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return nullptr;
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture)
        return nullptr;
    Sprite* s = create();
    s->useTexture(texture, texture->getName(), true);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    // This sets the full texture first; rect then replaces both the rectangle and the content
    // size.
    Sprite* s = createWithTexture(texture);
    if (s)
        s->setTextureRect(rect);
    return s;
}

bool Sprite::setTexture(const std::string& file) {
    Texture* t = TextureCache::getInstance()->addImage(file);
    if (!t)
        return false;
    // Cleared only after the image is found, so a failed load keeps the old picture and frame
    // name.
    frameName_.clear();
    useTexture(t, file, true);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture)
        return;
    frameName_.clear();
    useTexture(texture, texture->getName(), true);
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!f) {
        log("sprite frame %s not found", frameName.c_str());
        return false;
    }
    setSpriteFrame(f);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    frameName_ = frame->getName();
    setPictureName(frame->getName());
    rect_ = frame->getRect();
    // A frame listed without a size reports 0 x 0; the current content size is then kept instead
    // of collapsing the sprite.
    if (frame->getOriginalSize().width > 0 || frame->getOriginalSize().height > 0)
        setContentSize(frame->getOriginalSize());
}

Widget* Sprite::createCloneInstance() const {
    return Sprite::create();
}

void Sprite::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const Sprite*>(model);
    if (!m)
        return;
    if (m->texture_) {
        // The texture is shared, not duplicated, so the copy takes its own reference for its
        // destructor to release.
        m->texture_->retain();
        if (texture_)
            texture_->release();
        texture_ = m->texture_;
    }
    picture_ = m->picture_;
    rect_ = m->rect_;
    frameName_ = m->frameName_;
    flippedX_ = m->flippedX_;
    flippedY_ = m->flippedY_;
}

}  // namespace engine
