#pragma once
// Query building and signing of web-service requests; pure functions, no engine or host needed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace HttpSign {

using Params = std::vector<std::pair<std::string, std::string>>;

constexpr size_t kGroupRoom = 128;  // a version or device group holds at most 127 bytes

char toHex(int value);
// Letters and digits stay; every other byte becomes %XX in upper case.
std::string URLEncode(const std::string& text);

std::string versionGroup(const std::string& versionName, const std::string& model,
                         const std::string& lineNumber, const std::string& ident);
std::string deviceGroup(const std::string& uuid, const std::string& sim, const std::string& deviceId);

// own params, "&channel=", extra params after the channel, "&ts=", "&" vgroup, "&" dgroup, "&token=".
std::string buildQuery(const Params& own, const std::string& channel, const Params& afterChannel,
                       const std::string& ts, const std::string& vgroup, const std::string& dgroup,
                       const std::string& token);
std::string sign(const std::string& query);
std::string signedUrl(const std::string& base, const std::string& path, const std::string& query);
// MD5 of the product code followed by the text (the token with the run timestamp, the password digest).
std::string productDigest(const std::string& productCode, const std::string& text);

}  // namespace HttpSign

namespace HttpSign {
// Standard alphabet with padding.
std::string base64(const unsigned char* data, size_t length);
// The URL up to its query, for logs: payment pages carry the user token after the '?'.
std::string withoutQuery(const std::string& url);
}  // namespace HttpSign
