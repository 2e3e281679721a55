#pragma once
// Deterministic text measurement: headless builds have no font rasteriser, so widths come from
// the UTF-8 structure of the string and every test can compute the same numbers.
#include <string>
#include <vector>

namespace engine {

struct TextSize {
    float width = 0;
    float height = 0;
};

namespace text {

// Number of UTF-8 characters (a stray continuation byte counts as its own character).
size_t utf8Length(const std::string& s);
// Byte length of the first n characters.
size_t utf8PrefixBytes(const std::string& s, size_t n);
// Splits into characters (each element one character's bytes).
std::vector<std::string> utf8Chars(const std::string& s);
// Bytes of the character that starts at s[i] (i < s.size()).
size_t utf8CharLength(const std::string& s, size_t i);
// fn(character's bytes) for each character in order, as utf8Chars splits them, without the list.
template <class Fn>
void forEachChar(const std::string& s, Fn fn) {
    std::string ch;  // a character fits the string's own storage: no allocation
    for (size_t i = 0; i < s.size();) {
        const size_t n = utf8CharLength(s, i);
        ch.assign(s, i, n);
        fn(ch);
        i += n;
    }
}

// Width of one character: 0.5 x size for a one-byte character, 1.0 x size otherwise.
float charWidth(const std::string& ch, float fontSize);
// Width of a single line (no wrapping, '\n' ignored).
float lineWidth(const std::string& s, float fontSize);
// round(1.25 x size).
float lineHeight(float fontSize);
// Breaks at explicit newlines and where the next character would pass maxWidth (maxWidth <= 0: no wrap).
std::vector<std::string> wrap(const std::string& s, float fontSize, float maxWidth);
// Size of the text: widest line by number of lines x line height. With maxWidth > 0 the width is
// the widest wrapped line (the caller applies a fixed area width itself).
TextSize measure(const std::string& s, float fontSize, float maxWidth = 0);

}  // namespace text
}  // namespace engine
