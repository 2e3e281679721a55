#pragma once
// Text conversion between the client's UTF-8 and Java's UTF-16. JNI's own "UTF" calls use modified
// UTF-8 (surrogate pairs as two 3-byte forms, NUL as two bytes), so characters beyond the BMP would
// not round-trip through them; every string crossing the bridge goes through these instead.
#include <cstdint>
#include <string>

namespace host {

// Malformed input (bad lead or continuation bytes, overlong forms, encoded surrogates, values past
// U+10FFFF, a sequence cut short) becomes U+FFFD, one per offending byte.
std::u16string utf8ToUtf16(const std::string& text);

// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(const char16_t* text, std::size_t length);
inline std::string utf16ToUtf8(const std::u16string& text) {
    return utf16ToUtf8(text.data(), text.size());
}

}  // namespace host
