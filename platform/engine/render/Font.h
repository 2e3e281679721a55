#pragma once
// The renderer's font: one TrueType face with Chinese glyphs, found at run time. Without a font file
// every glyph is drawn as a hollow box, so screens stay readable and nothing fails.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
namespace render {

struct Glyph {
    int width = 0, height = 0;  // coverage bitmap, top row first
    int left = 0, top = 0;      // bitmap offset from the pen position on the baseline (top: downwards)
    std::vector<uint8_t> coverage;
};

class Font {
public:
    static Font* getInstance();

    // The file in use ("" without one). Searched: $PELORIN_FONT, then the Debian CJK fonts, then a
    // Latin fallback.
    const std::string& path() const { return path_; }
    bool loaded() const { return !data_.empty(); }

    // Glyph for the character at a pixel em size, squeezed horizontally to fit maxAdvance pixels.
    // Cached; the reference stays valid until the cache is cleared.
    const Glyph& glyph(uint32_t codepoint, float emPixels, float maxAdvance);
    // Changes whenever the cache is cleared (glyph references taken before then are gone).
    uint64_t generation() const { return generation_; }
    // Distance from the line's top to the baseline, for a line of the given height and em size.
    float baseline(float emPixels, float lineHeight) const;

    // Tests: use another file ("" = none), dropping the cache.
    bool load(const std::string& path);

private:
    Font();
    ~Font();
    Glyph boxGlyph(float emPixels, float maxAdvance) const;

    std::string path_;
    std::vector<unsigned char> data_;
    void* info_ = nullptr;                   // stbtt_fontinfo
    float ascent_ = 0.8f, descent_ = -0.2f;  // in em
    std::map<uint64_t, Glyph> cache_;
    uint64_t generation_ = 0;
};

// Decodes one UTF-8 character at s[i], advancing i; malformed bytes decode to U+FFFD.
uint32_t nextCodepoint(const std::string& s, size_t& i);

}  // namespace render
}  // namespace engine
