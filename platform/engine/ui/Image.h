#pragma once
// A decoded picture in 8-bit RGBA.
#include <string>
#include <vector>

namespace engine {

class Image {
public:
    // Decodes PNG/JPEG/... bytes; logs "unsupport img format!" and returns false on anything else.
    bool initWithImageData(const unsigned char* data, size_t len);
    // Reads the file through the search paths and decodes it.
    bool initWithImageFile(const std::string& name);
    // Blank picture of the given size (all zero pixels).
    bool initBlank(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<unsigned char>& getData() const { return pixels_; }
    std::vector<unsigned char>& data() { return pixels_; }
    bool empty() const { return pixels_.empty(); }

    // Writes a real JPEG (quality 90) or PNG by extension; false on failure.
    bool saveToFile(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

}  // namespace engine
