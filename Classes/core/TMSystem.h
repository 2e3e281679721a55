#pragma once
// Static text and number utilities, and the pointer to the current login screen.
#include <cstddef>
#include <string>

class loginLayer;

class TMSystem {
public:
    static void setLoginLayer(loginLayer* layer);
    static loginLayer* getLoginLayer();

    // A pseudo-random int in [min, max]; min falls back to 0 when it is not below max.
    static int GetRandom(int max, int min);
    static bool isNumber(char c);
    static int is_zh_ch(char c);

    // Byte length of the UTF-8 character that starts at text[pos] (1 to 4, never past the end).
    static size_t charLength(const char* text, size_t length, size_t pos);
    static int getRealStringLength(const std::string& text);
    // Characters from..to (1-based, inclusive); to <= 0 means up to the last character.
    static std::string subString(const std::string& text, int from, int to);
    // The longest prefix of whole characters that fits in maxBytes.
    static std::string cutUtf8(const std::string& text, size_t maxBytes);
    // Same, as a byte count.
    static size_t utf8PrefixBytes(const char* text, size_t length, size_t maxBytes);

    static loginLayer* pLoginLayer;
};
