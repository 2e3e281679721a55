/*
 * Converts between raw bytes and the text forms used in requests, and hashes secrets. Digests and
 * random bytes share one hex writer, and query parsing splits the text before it decodes the
 * pieces. The hashing and random functions report failure as an empty string, the Base64 and
 * integer parsers as false, so callers must check before using a result.
 */
#include "Codec.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>

namespace webservice {

namespace {

const char kHex[] = "0123456789abcdef";

std::string toHex(const unsigned char* data, size_t n) {
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(kHex[data[i] >> 4]);
        out.push_back(kHex[data[i] & 0x0f]);
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string md5Hex(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &len, EVP_md5(), nullptr) != 1)
        return std::string();
    return toHex(digest, len);
}

std::string hashSecret(const std::string& salt, const std::string& secret) {
    // 32 bytes give 64 hex digits. Changing the length, the round count or the digest would make
    // hashes stored earlier stop matching.
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          2048, EVP_sha256(), sizeof out, out) != 1) {
        return std::string();
    }
    return toHex(out, sizeof out);
}

std::string randomHex(size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    if (RAND_bytes(buf.data(), static_cast<int>(buf.size())) != 1)
        return std::string();
    return toHex(buf.data(), buf.size());
}

std::string percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%41" becomes "A", while a trailing "%4" is copied
        // as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]);
            int lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

Params parseQuery(const std::string& query) {
    Params params;
    size_t start = 0;
    // The last part sets start to size + 1, which ends the loop. A trailing '&' leaves an empty
    // part, skipped below.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        std::string part = query.substr(start, end - start);
        if (!part.empty()) {
            size_t eq = part.find('=');
            if (eq == std::string::npos) {
                params.emplace_back(percentDecode(part), std::string());
            } else {
                // Decoding after the split keeps an escaped "%26" or "%3D" as data. Only the first
                // '=' separates, so "k=a=b" gives the value "a=b".
                params.emplace_back(percentDecode(part.substr(0, eq)), percentDecode(part.substr(eq + 1)));
            }
        }
        start = end + 1;
    }
    return params;
}

const std::string* findParam(const Params& params, const std::string& key) {
    for (const auto& p : params) {
        if (p.first == key)
            return &p.second;
    }
    return nullptr;
}

// Collects 6 bits per symbol and emits a byte whenever 8 are there. For "QQ==", 16 and 16 make
// 1040 with 12 bits; shifting right by 4 gives 65, "A", and the 4 spare bits are dropped. On
// failure out may hold the bytes decoded so far.
bool base64Decode(const std::string& text, std::string& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    unsigned int acc = 0;
    int bits = 0;
    size_t symbols = 0;
    size_t padding = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n')
            continue;
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            ++padding;
            ++symbols;
            continue;
        } else {
            return false;
        }
        if (padding > 0)
            return false;  // data after padding
        ++symbols;
        // Old bits run off the top of the unsigned value harmlessly, as at most 12 low bits are
        // still needed.
        acc = (acc << 6) | static_cast<unsigned int>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    return symbols % 4 == 0 && padding <= 2;
}

bool parseInt64(const std::string& text, int64_t lo, int64_t hi, int64_t& out) {
    // The longest 64-bit value, the minimum with its sign, has 20 characters.
    if (text.empty() || text.size() > 20)
        return false;
    size_t i = (text[0] == '-') ? 1 : 0;
    if (i == text.size())
        return false;
    // strtoll alone would also take leading spaces and a plus sign.
    for (size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9')
            return false;
    }
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Catches numbers of up to 20 characters that still overflow 64 bits.
    if (errno != 0 || end != text.c_str() + text.size())
        return false;
    if (v < lo || v > hi)
        return false;
    out = v;
    return true;
}

}  // namespace webservice
