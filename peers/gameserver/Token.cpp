/*
 * Turns a secret and a gid into a hex MD5 token and checks a presented sign by computing the token
 * again. A digest failure gives an empty token, which the check refuses before comparing.
 */
#include "Token.h"

#include <openssl/evp.h>

namespace gameserver {

std::string loginToken(const std::string& secret, const std::string& gid) {
    std::string input = secret + ":" + gid;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3a becomes "3" and then "a".
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0x0f]);
    }
    return out;
}

bool tokenMatches(const std::string& secret, const std::string& gid, const std::string& sign) {
    std::string expected = loginToken(secret, gid);
    if (expected.empty() || sign.size() != expected.size())
        return false;
    // Gathers the differing bits of every position instead of leaving at the first mismatch; it
    // stays 0 only for equal texts.
    unsigned char diff = 0;
    for (size_t i = 0; i < expected.size(); ++i) diff |= static_cast<unsigned char>(expected[i] ^ sign[i]);
    return diff == 0;
}

}  // namespace gameserver
