/*
 * Decodes, creates and saves pictures as tightly packed RGBA bytes, four per pixel, using the stb
 * libraries. The init methods set the size and the pixel buffer together, and saveToFile relies on
 * the two matching.
 */
#include "engine/ui/Image.h"

#include <cctype>
#include <climits>

#include "engine/core/Log.h"
#include "engine/ui/FileSystem.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wshadow"
// Kept private to this file so no other user of the library can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
// The JPEG writer shifts negative ints (defined since C++20, reported by the sanitizer under C++17):
// this file is built without the shift check, see platform/engine/CMakeLists.txt.
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool Image::initWithImageData(const unsigned char* data, size_t len) {
    // The old picture is dropped first, so a failed decode leaves the image empty and not half
    // replaced.
    width_ = height_ = 0;
    pixels_.clear();
    // stb takes the length as an int, so longer input is refused before the cast could change its
    // value.
    if (!data || len == 0 || len > static_cast<size_t>(INT_MAX)) {
        log("unsupport img format!");
        return false;
    }
    int w = 0, h = 0, comp = 0;
    // The last argument asks for four channels whatever the source has; comp only receives the
    // source's own count and is not used.
    unsigned char* px = stbi_load_from_memory(data, static_cast<int>(len), &w, &h, &comp, 4);
    if (!px || w <= 0 || h <= 0) {
        if (px)
            stbi_image_free(px);
        log("unsupport img format!");
        return false;
    }
    width_ = w;
    height_ = h;
    // The factors are widened to size_t before multiplying, so large pictures do not overflow int.
    pixels_.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return true;
}

bool Image::initWithImageFile(const std::string& name) {
    std::vector<unsigned char> bytes;
    if (!FileSystem::getInstance()->getDataFromFile(name, bytes)) {
        width_ = height_ = 0;
        pixels_.clear();
        log("image file %s not found", name.c_str());
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size());
}

// A refused size leaves the current picture as it was. The largest accepted one, 8192 by 8192,
// takes 8192 * 8192 * 4 = 268435456 bytes.
bool Image::initBlank(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return true;
}

bool Image::initUnset(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
        return false;
    width_ = width;
    height_ = height;
    // Clearing first spares a growing buffer from copying the old picture. resize then goes
    // through the allocator's construct without arguments, which writes nothing.
    pixels_.clear();
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    if (pixels_.empty())
        return false;
    // Compares the end of the path in lower case, so "Shot.PNG" counts as ".png". A path shorter
    // than the extension never matches.
    auto endsWith = [&](const char* ext) {
        std::string e(ext);
        if (path.size() < e.size())
            return false;
        std::string tail = path.substr(path.size() - e.size());
        for (auto& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return tail == e;
    };
    // The stride is width * 4 because rows follow each other without padding.
    if (endsWith(".png"))
        return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
    if (endsWith(".jpg") || endsWith(".jpeg"))
        return stbi_write_jpg(path.c_str(), width_, height_, 4, pixels_.data(), 90) != 0;
    // An unknown extension writes no file.
    return false;
}

}  // namespace engine
