/*
 * Makes every JPEG through one in-memory writer: makeAvatarJpeg paints its pixels from the account
 * id, while reencodeAsJpeg checks and decodes given bytes first.
 */
#include "Pictures.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace webservice {

namespace {

// The writer hands over the file in many pieces, so each call must append, not assign.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

bool writeJpeg(int w, int h, int channels, const unsigned char* pixels, std::string& out) {
    out.clear();
    return stbi_write_jpg_to_func(appendBytes, &out, w, h, channels, pixels, 90) != 0 && !out.empty();
}

}  // namespace

std::string makeAvatarJpeg(int accountId) {
    const int side = 64;
    // The unsigned product wraps at 32 bits and spreads neighbouring ids over distant colours. Id
    // 1 gives 0x9E3779B1, so base is 158, 55, 121.
    uint32_t seed = static_cast<uint32_t>(accountId) * 2654435761u;
    unsigned char base[3] = {static_cast<unsigned char>(seed >> 24), static_cast<unsigned char>(seed >> 16),
                             static_cast<unsigned char>(seed >> 8)};
    std::vector<unsigned char> pixels(side * side * 3);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // A disc of radius 12 around (32, 26) above a block 39 pixels wide from row 45 down,
            // in a lighter colour: base 158 gives 255 - 79 = 176.
            bool ring =
                ((x - 32) * (x - 32) + (y - 26) * (y - 26)) < 144 || (y > 44 && (x - 32) * (x - 32) < 400);
            for (int c = 0; c < 3; ++c) {
                pixels[(y * side + x) * 3 + c] =
                    ring ? static_cast<unsigned char>(255 - base[c] / 2) : base[c];
            }
        }
    }
    std::string out;
    writeJpeg(side, side, 3, pixels.data(), out);
    return out;
}

bool reencodeAsJpeg(const std::string& picture, int maxSide, std::string& jpeg) {
    if (picture.empty() || picture.size() > static_cast<size_t>(INT32_MAX))
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(picture.data());
    int len = static_cast<int>(picture.size());
    int w = 0, h = 0, n = 0;
    // Size first, so a hostile header cannot make the decoder allocate a huge image.
    if (stbi_info_from_memory(data, len, &w, &h, &n) == 0 || w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        return false;
    }
    // The last argument forces three channels whatever the source has, matching the 3 given to
    // writeJpeg; n still tells the source's count.
    unsigned char* pixels = stbi_load_from_memory(data, len, &w, &h, &n, 3);
    if (pixels == nullptr)
        return false;
    bool ok = writeJpeg(w, h, 3, pixels, jpeg);
    stbi_image_free(pixels);
    return ok;
}

}  // namespace webservice
