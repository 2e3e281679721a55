#pragma once
// Textures by key. File names must be listed in the resource manifest; real files are decoded.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/ui/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // By picture name: cached, else decoded from the file when it exists, else a size-only texture when
    // the manifest lists the name. Absolute paths (runtime files such as saved photos) must decode.
    // Null (and a log line) otherwise.
    Texture* addImage(const std::string& name);
    // Adds (or replaces) the texture under key from a decoded image; null for an empty image.
    Texture* addImage(const Image* image, const std::string& key);
    // Loading is synchronous headless; the callback runs at once with the texture (or null).
    void addImageAsync(const std::string& name, const std::function<void(Texture*)>& done = nullptr);

    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t count() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache() { removeAllTextures(); }
    void put(const std::string& key, Texture* t);
    // Hashed: a lookup compares one name, not a path of them.
    std::unordered_map<std::string, Texture*> textures_;
};

}  // namespace engine
