/*
 * Maps frame names to retained frames. A frame list from the manifest becomes one autoreleased
 * frame per name, and addSpriteFrame() takes the reference that keeps it alive.
 * removeSpriteFrames() gives these references back and also runs when the cache is destroyed.
 */
#include "engine/ui/SpriteFrameCache.h"

#include "engine/core/Log.h"
#include "engine/ui/Manifest.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& name, const std::string& texture, const Size& size) {
    auto* f = new SpriteFrame();
    f->name_ = name;
    f->texture_ = texture;
    f->size_ = size;
    f->autorelease();
    return f;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& texture) {
    const FrameListEntry* entry = Manifest::getInstance()->frameList(plist);
    if (!entry) {
        log("sprite frame list %s is not in the manifest", plist.c_str());
        return false;
    }
    const std::string tex = texture.empty() ? entry->texture : texture;
    for (const auto& name : entry->frameNames) {
        auto it = entry->frameSizes.find(name);
        // A frame with no listed size is still added, with an empty size.
        Size s = it == entry->frameSizes.end() ? Size() : Size(it->second.width, it->second.height);
        addSpriteFrame(SpriteFrame::create(name, tex, s), name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame)
        return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot free it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end())
        it->second->release();
    frames_[name] = frame;
}

// The pointer is borrowed: replacing or removing the entry releases it, so a caller that keeps the
// frame must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& kv : frames_) kv.second->release();
    frames_.clear();
}

}  // namespace engine
