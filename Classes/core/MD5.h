#pragma once
// MD5 digest (RFC 1321), written as 32 lower-case hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <string>

class MD5 {
public:
    MD5();
    explicit MD5(const std::string& text);
    MD5(const void* data, size_t length);

    void update(const void* data, size_t length);
    // Lower-case hex of the digest; finishes the computation on first call.
    std::string toString();
    // Hex digest into out[33] (NUL-terminated), no heap use.
    void hexDigest(char out[33]);

    static std::string hex(const std::string& text) { return MD5(text).toString(); }

private:
    void reset();
    void finish();
    void transform(const uint8_t block[64]);

    uint32_t state_[4];
    uint64_t count_;
    uint8_t buffer_[64];
    uint8_t digest_[16];
    bool finished_;
};
