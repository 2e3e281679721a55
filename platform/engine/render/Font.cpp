/*
 * Turns UTF-8 text into coverage bitmaps: nextCodepoint() splits the bytes into code points, and
 * Font rasterises each one through stb_truetype at a pixel size and caches the result. One shared
 * instance takes the first file that loads; load() replaces the face, its bytes and its path
 * together. Both load() and a full cache drop the stored glyphs and raise the generation, so
 * whoever holds glyph references must compare it before using them again. A non-blank character
 * that the face lacks, or that is asked for without a face, becomes a hollow box.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace render {

namespace {

// Small first: the renderer reads the whole file.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// At this many glyphs the whole cache is dropped, not just the oldest entries.
constexpr size_t kCacheLimit = 4096;

stbtt_fontinfo* fontInfo(void* p) {
    return static_cast<stbtt_fontinfo*>(p);
}

}  // namespace

// Needs i < s.size(). Example: E4 BD A0 has two bytes to follow, so the lead gives 4, then 0x13D,
// then U+4F60. A bad continuation byte is not consumed; the next call starts on it.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80)
        return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

Font* Font::getInstance() {
    static Font instance;
    return &instance;
}

Font::Font() {
    if (const char* env = std::getenv("PELORIN_FONT"); env && *env && load(env))
        return;
    for (const char* f : kFontFiles)
        if (load(f))
            return;
    log("render: no font file found, texts are drawn as boxes");
}

Font::~Font() {
    delete fontInfo(info_);
}

// The old face goes first, so a failed load leaves no font and glyphs turn into boxes. ascent_ and
// descent_ keep their last values, which baseline() then still uses.
bool Font::load(const std::string& path) {
    cache_.clear();
    ++generation_;
    data_.clear();
    path_.clear();
    delete fontInfo(info_);
    info_ = nullptr;
    if (path.empty())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.size() > (256u << 20))
        return false;
    // Index 0 is the first face of a collection; a plain font file gives offset 0.
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    auto* info = new stbtt_fontinfo();
    if (offset < 0 || !stbtt_InitFont(info, bytes.data(), offset)) {
        delete info;
        log("render: %s is not a usable font", path.c_str());
        return false;
    }
    data_ = std::move(bytes);
    // InitFont keeps a pointer into the bytes; moving a vector keeps its buffer.
    info_ = info;
    path_ = path;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    // Scaled to an em of one pixel, the metrics only need multiplying by the em size later.
    const float em = stbtt_ScaleForMappingEmToPixels(info, 1.f);
    ascent_ = static_cast<float>(ascent) * em;
    descent_ = static_cast<float>(descent) * em;
    return true;
}

// descent_ is negative. With 0.8 and -0.2, em 20 in a line of 24 gives (24 - 20) / 2 + 16 = 18.
float Font::baseline(float emPixels, float lineHeight) const {
    // The em box's text centred in the line.
    const float textHeight = (ascent_ - descent_) * emPixels;
    return (lineHeight - textHeight) * 0.5f + ascent_ * emPixels;
}

// Em 20 with an advance of 10 gives a box 7 wide and 14 high, one pixel in from the left and
// standing on the baseline.
Glyph Font::boxGlyph(float emPixels, float maxAdvance) const {
    Glyph g;
    const int w = std::max(1, static_cast<int>(std::min(maxAdvance, emPixels) * 0.7f));
    const int h = std::max(1, static_cast<int>(emPixels * 0.7f));
    g.width = w;
    g.height = h;
    g.left = static_cast<int>((maxAdvance - static_cast<float>(w)) * 0.5f);
    g.top = -h;
    g.coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
                g.coverage[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = 255;
    return g;
}

const Glyph& Font::glyph(uint32_t codepoint, float emPixels, float maxAdvance) {
    // The limits keep each size, counted in quarter pixels, within its 16 bits of the key: at most
    // 2048 and 4096.
    emPixels = std::max(1.f, std::min(emPixels, 512.f));
    maxAdvance = std::max(0.f, std::min(maxAdvance, 1024.f));
    const uint64_t key = (static_cast<uint64_t>(codepoint & 0x1FFFFF) << 32) |
                         (static_cast<uint64_t>(std::lround(emPixels * 4)) << 16) |
                         static_cast<uint64_t>(std::lround(maxAdvance * 4));
    if (auto it = cache_.find(key); it != cache_.end())
        return it->second;
    // This ends all references handed out so far, hence the new generation.
    if (cache_.size() >= kCacheLimit) {
        cache_.clear();
        ++generation_;
    }
    Glyph g;
    auto* info = fontInfo(info_);
    // Blanks are cached as empty glyphs, so they do not become boxes when there is no font.
    const bool blank = codepoint == ' ' || codepoint == 0x3000 || codepoint == '\t';
    const int index = info && !blank ? stbtt_FindGlyphIndex(info, static_cast<int>(codepoint)) : 0;
    if (blank) {
        // nothing to draw
    } else if (index == 0) {
        g = boxGlyph(emPixels, maxAdvance);
    } else {
        const float scale = stbtt_ScaleForMappingEmToPixels(info, emPixels);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
        const float width = static_cast<float>(advance) * scale;
        // A glyph 24 pixels wide in a cell of 20 is drawn at 20/24 of its width and at full
        // height.
        const float squeeze = width > maxAdvance && width > 0 ? maxAdvance / width : 1.f;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(info, index, scale * squeeze, scale, &x0, &y0, &x1, &y1);
        g.width = std::max(0, x1 - x0);
        g.height = std::max(0, y1 - y0);
        // A narrower glyph is centred: 10 pixels wide in a cell of 20 moves 5 to the right.
        g.left = x0 + static_cast<int>(std::lround((maxAdvance - width * squeeze) * 0.5f));
        g.top = y0;
        if (g.width > 0 && g.height > 0) {
            g.coverage.assign(static_cast<size_t>(g.width) * static_cast<size_t>(g.height), 0);
            stbtt_MakeGlyphBitmap(info, g.coverage.data(), g.width, g.height, g.width, scale * squeeze, scale,
                                  index);
        }
    }
    // Map entries do not move when others are added, so the reference outlives later insertions.
    return cache_.emplace(key, std::move(g)).first->second;
}

}  // namespace render
}  // namespace engine
