#pragma once
// A picture node. Creating one from a picture the manifest does not list fails (null) and logs it.
#include <string>

#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite : public Widget {
public:
    ENGINE_CREATE(Sprite)
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    ~Sprite() override;
    const char* getTypeName() const override { return "Sprite"; }

    // Keep the content size (the natural size of the new picture is taken only when adaptive).
    bool setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrameByName(const std::string& frameName) override { return setSpriteFrame(frameName); }
    std::string getSpriteFrameName() const override { return frameName_; }
    void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedY() const { return flippedY_; }

protected:
    Sprite();
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    bool initWithFile(const std::string& file);
    void useTexture(Texture* texture, const std::string& pictureName, bool resize);

    Texture* texture_ = nullptr;
    Rect rect_;
    std::string frameName_;
    bool flippedX_ = false, flippedY_ = false;
};

}  // namespace engine
