/*
 * Walks UTF-8 text by character: counting, substrings and byte-limited cuts all step by
 * charLength, so they agree on where characters begin. Random numbers are forwarded to SystemFunc,
 * and the login screen is held as a plain static pointer.
 */
#include "TMSystem.h"

#include <cstdio>
#include <vector>

#include "SystemFunc.h"

loginLayer* TMSystem::pLoginLayer = nullptr;

// No reference is taken, so the pointer does not keep the layer alive; null clears it.
void TMSystem::setLoginLayer(loginLayer* layer) {
    pLoginLayer = layer;
}
loginLayer* TMSystem::getLoginLayer() {
    return pLoginLayer;
}

int TMSystem::GetRandom(int max, int min) {
    return SystemFunc::GetRandom(max, min);
}

bool TMSystem::isNumber(char c) {
    return c >= '0' && c <= '9';
}

// Tests only the high bit, so each byte of a multi-byte character gives 1. The other result is -1,
// which also counts as true in a condition.
int TMSystem::is_zh_ch(char c) {
    return (static_cast<unsigned char>(c) & 0x80) ? 1 : -1;
}

size_t TMSystem::charLength(const char* text, size_t length, size_t pos) {
    if (pos >= length)
        return 0;
    // Lead 0xE4 wants 3 bytes; a stray continuation byte or 0xF8 and above counts as 1. The result
    // is at least 1 here, so the loops that step by it end.
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    size_t want = 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        want = 4;
    else if (lead >= 0xE0)
        want = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC0)
        want = 2;
    // A character ends early at a byte that does not continue it, or at the end of the text.
    size_t n = 1;
    while (n < want && pos + n < length && (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80) ++n;
    return n;
}

int TMSystem::getRealStringLength(const std::string& text) {
    int count = 0;
    for (size_t pos = 0; pos < text.size(); pos += charLength(text.data(), text.size(), pos)) ++count;
    return count;
}

std::string TMSystem::subString(const std::string& text, int from, int to) {
    if (text.empty()) {
        std::printf("str is not string\n");
        return std::string();
    }
    std::vector<std::pair<size_t, size_t>> chars;
    for (size_t pos = 0; pos < text.size();) {
        size_t n = charLength(text.data(), text.size(), pos);
        chars.emplace_back(pos, n);
        pos += n;
    }
    int count = int(chars.size());
    if (to <= 0 || to > count)
        to = count;
    // A from of 0 becomes 1, while a negative one stays and yields an empty string.
    if (from < 1)
        from = from < 0 ? from : 1;
    if (from < 0 || from > to)
        return std::string();
    size_t begin = chars[size_t(from - 1)].first;
    size_t end = chars[size_t(to - 1)].first + chars[size_t(to - 1)].second;
    return text.substr(begin, end - begin);
}

size_t TMSystem::utf8PrefixBytes(const char* text, size_t length, size_t maxBytes) {
    size_t pos = 0;
    while (pos < length) {
        size_t n = charLength(text, length, pos);
        // With maxBytes 3, a 1-byte character followed by a 3-byte one stops at 1, since 1 + 3
        // exceeds 3.
        if (pos + n > maxBytes)
            break;
        pos += n;
    }
    return pos;
}

std::string TMSystem::cutUtf8(const std::string& text, size_t maxBytes) {
    return text.substr(0, utf8PrefixBytes(text.data(), text.size(), maxBytes));
}
