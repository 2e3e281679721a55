#pragma once
// Small encodings the web service needs: digests, query text, Base64.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace webservice {

using Params = std::vector<std::pair<std::string, std::string>>;

// 32 lower-case hexadecimal digits of the MD5 digest.
std::string md5Hex(const std::string& data);

// Salted slow hash for stored secrets (PBKDF2-HMAC-SHA256), hex.
std::string hashSecret(const std::string& salt, const std::string& secret);

// Hex text of n unpredictable bytes.
std::string randomHex(size_t bytes);

// Decodes %XX escapes; a malformed escape is kept as it is. '+' stays '+' (the client never uses it for
// space).
std::string percentDecode(const std::string& text);

// Splits "a=1&b=2" into ordered, decoded pairs; a part without '=' gets an empty value.
Params parseQuery(const std::string& query);

// First value of key, or nullptr.
const std::string* findParam(const Params& params, const std::string& key);

// Standard-alphabet Base64; line breaks are skipped, anything else that does not belong fails.
bool base64Decode(const std::string& text, std::string& out);

// Whole text is a decimal integer within [lo, hi].
bool parseInt64(const std::string& text, int64_t lo, int64_t hi, int64_t& out);

}  // namespace webservice
