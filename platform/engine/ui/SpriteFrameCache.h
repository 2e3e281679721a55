#pragma once
// Named sub-pictures loaded from the frame lists the manifest declares.
#include <map>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& name, const std::string& texture, const Size& size);
    const std::string& getName() const { return name_; }
    const std::string& getTextureName() const { return texture_; }
    const Size& getOriginalSize() const { return size_; }
    Rect getRect() const { return Rect(Vec2(), size_); }

private:
    std::string name_;
    std::string texture_;
    Size size_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the list; false (with a log line) when the manifest does not know it.
    // The optional texture name overrides the list's own picture.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& texture = "");
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when absent; callers skip the frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache() { removeSpriteFrames(); }
    std::map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
