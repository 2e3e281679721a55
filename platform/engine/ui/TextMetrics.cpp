/*
 * Measures and wraps UTF-8 text by fixed rules instead of font data: a one-byte character is half
 * the font size wide, a longer one the full size. charLenAt() finds the character boundaries.
 * wrap() returns the lines while measure() yields just their size, so the break rules of the two
 * must stay the same.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace text {

namespace {
// The lead byte gives the expected length, but only continuation bytes that are present count. E2
// 82 followed by "A" gives 2, and a stray continuation byte gives 1. The result is at least 1, so
// loops that step by it advance.
size_t charLenAt(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = 1;
    if (c >= 0xF0)
        len = 4;
    else if (c >= 0xE0)
        len = 3;
    else if (c >= 0xC0)
        len = 2;
    // A truncated sequence ends at the string's end or at the next lead byte.
    size_t n = 1;
    while (n < len && i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}
}  // namespace

size_t utf8CharLength(const std::string& s, size_t i) {
    return charLenAt(s, i);
}

std::vector<std::string> utf8Chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = charLenAt(s, i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

size_t utf8Length(const std::string& s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += charLenAt(s, i)) ++count;
    return count;
}

// Gives the byte position after n whole characters: 2 for n = 1 when the text starts with a
// two-byte character. An n past the end gives the full size.
size_t utf8PrefixBytes(const std::string& s, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n && i < s.size(); ++k) i += charLenAt(s, i);
    return i;
}

float charWidth(const std::string& ch, float fontSize) {
    if (ch.empty() || ch == "\n")
        return 0;
    return ch.size() == 1 ? 0.5f * fontSize : fontSize;
}

float lineWidth(const std::string& s, float fontSize) {
    float w = 0;
    forEachChar(s, [&](const std::string& ch) { w += charWidth(ch, fontSize); });
    return w;
}

float lineHeight(float fontSize) {
    // Size 18 gives 22.5, which rounds to 23.
    return std::round(1.25f * fontSize);
}

std::vector<std::string> wrap(const std::string& s, float fontSize, float maxWidth) {
    std::vector<std::string> lines(1);
    float w = 0;
    forEachChar(s, [&](const std::string& ch) {
        if (ch == "\n") {
            lines.emplace_back();
            w = 0;
            return;
        }
        float cw = charWidth(ch, fontSize);
        // Without the w > 0 test, a character wider than maxWidth would leave an empty line before
        // it. A maxWidth of 0 turns wrapping off.
        if (maxWidth > 0 && w > 0 && w + cw > maxWidth) {
            lines.emplace_back();
            w = 0;
        }
        lines.back() += ch;
        w += cw;
    });
    return lines;
}

// The same lines as wrap(), measured as they form: no line is kept.
TextSize measure(const std::string& s, float fontSize, float maxWidth) {
    TextSize size;
    if (s.empty())
        return size;
    size_t lines = 1;
    float w = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t n = charLenAt(s, i);
        if (n == 1 && s[i] == '\n') {
            size.width = std::max(size.width, w);
            ++lines;
            w = 0;
        } else {
            const float cw = n == 1 ? 0.5f * fontSize : fontSize;
            if (maxWidth > 0 && w > 0 && w + cw > maxWidth) {
                size.width = std::max(size.width, w);
                ++lines;
                w = 0;
            }
            w += cw;
        }
        i += n;
    }
    // The last line has no break after it, so its width is counted here.
    size.width = std::max(size.width, w);
    size.height = lineHeight(fontSize) * static_cast<float>(lines);
    return size;
}

}  // namespace text
}  // namespace engine
