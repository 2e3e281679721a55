/*
 * Fills a texture with a copy of an image's pixels, or with a size alone, which leaves the pixel
 * buffer empty.
 */
#include "engine/ui/Texture.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

const std::string& Texture::emptyName() {
    static const std::string empty;
    return empty;
}

bool Texture::initWithImage(const Image* image) {
    if (!image || image->empty()) {
        log("texture init failed: empty image");
        return false;
    }
    width_ = image->getWidth();
    height_ = image->getHeight();
    pixels_.assign(image->getData().begin(), image->getData().end());
    return true;
}

bool Texture::initWithSize(float width, float height) {
    // Negated comparisons refuse NaN along with negative sizes; zero passes.
    if (!(width >= 0) || !(height >= 0))
        return false;
    width_ = static_cast<int>(std::lround(width));
    height_ = static_cast<int>(std::lround(height));
    pixels_.clear();
    return true;
}

}  // namespace engine
