#pragma once
// A picture known to the engine: decoded pixels when a real file or image backs it, otherwise only the
// size the manifest gives (headless builds never upload anything).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace engine {

class Texture : public Ref {
public:
    Texture() = default;
    // Copies the image's pixels; false (with a log line) for an empty image.
    bool initWithImage(const Image* image);
    bool initWithSize(float width, float height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    bool hasPixels() const { return !pixels_.empty(); }
    const std::vector<unsigned char>& getPixels() const { return pixels_; }

    // Name the texture was loaded by (file name or cache key).
    const std::string& getName() const { return name_ ? *name_ : emptyName(); }
    // The same name, held by the widgets that show the texture instead of a copy each. A new name is a
    // new string: holders of the old one keep it.
    const std::shared_ptr<const std::string>& getSharedName() const { return name_; }
    void setName(const std::string& n) { name_ = std::make_shared<const std::string>(n); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
    static const std::string& emptyName();
    std::shared_ptr<const std::string> name_;
};

}  // namespace engine
