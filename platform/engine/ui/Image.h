#pragma once
// A decoded picture in 8-bit RGBA.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Leaves new bytes as they are, so that a picture about to be drawn over whole is not cleared first.
template <class T>
struct UninitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitAllocator<U>;
    };
    UninitAllocator() = default;
    template <class U>
    UninitAllocator(const UninitAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using Pixels = std::vector<unsigned char, UninitAllocator<unsigned char>>;

class Image {
public:
    // Decodes PNG/JPEG/... bytes; logs "unsupport img format!" and returns false on anything else.
    bool initWithImageData(const unsigned char* data, size_t len);
    // Reads the file through the search paths and decodes it.
    bool initWithImageFile(const std::string& name);
    // Blank picture of the given size (all zero pixels).
    bool initBlank(int width, int height);
    // Picture of the given size whose bytes are left unset: only for a caller that then writes every one.
    bool initUnset(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const Pixels& getData() const { return pixels_; }
    Pixels& data() { return pixels_; }
    bool empty() const { return pixels_.empty(); }

    // Writes a real JPEG (quality 90) or PNG by extension; false on failure.
    bool saveToFile(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    Pixels pixels_;
};

}  // namespace engine
