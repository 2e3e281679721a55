/*
 * Maps names to textures and holds one reference to each entry. A lookup by name tries the map
 * first, then the file, then the size listed in the manifest, and a texture enters the map after
 * it has been filled. Callers receive borrowed pointers, so one that outlives the entry's
 * replacement or removal needs its own retain.
 */
#include "engine/ui/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/Manifest.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

// Takes over the reference that came with new, hence no retain here.
void TextureCache::put(const std::string& key, Texture* t) {
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        if (it->second == t)
            return;
        it->second->release();
    }
    t->setName(key);
    textures_[key] = t;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty())
        return nullptr;
    // A hit skips the manifest check, so a texture added from an image under an unlisted key is
    // still found.
    if (Texture* t = getTextureForKey(name))
        return t;
    const bool absolute = name[0] == '/';
    TextSize listed;
    const bool inManifest = Manifest::getInstance()->pictureSize(name, listed);
    if (!absolute && !inManifest) {
        log("resource %s is not in the manifest", name.c_str());
        return nullptr;
    }
    auto* t = new Texture();
    bool ok = false;
    if (FileSystem::getInstance()->isFileExist(name)) {
        Image img;
        // A file that exists but does not decode gives null even when the manifest lists a size.
        ok = img.initWithImageFile(name) && t->initWithImage(&img);
    } else if (inManifest) {
        ok = t->initWithSize(listed.width, listed.height);
    } else {
        log("image file %s not found", name.c_str());
    }
    if (!ok) {
        t->release();
        return nullptr;
    }
    put(name, t);
    return t;
}

Texture* TextureCache::addImage(const Image* image, const std::string& key) {
    auto* t = new Texture();
    if (key.empty() || !t->initWithImage(image)) {
        t->release();
        return nullptr;
    }
    put(key, t);
    return t;
}

void TextureCache::addImageAsync(const std::string& name, const std::function<void(Texture*)>& done) {
    Texture* t = addImage(name);
    if (done)
        done(t);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end())
        return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& kv : textures_) kv.second->release();
    textures_.clear();
}

}  // namespace engine
