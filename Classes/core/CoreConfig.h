#pragma once
// Settings of the build that the code reads instead of literals; defaults point at the stand-in peers.
#include <string>

namespace CoreConfig {
// Keys in the stored settings.
extern const char* const kWebHostKey;      // built-in web address (scheme, host, port)
extern const char* const kRouteHostKey;    // route server host[:port], asked over HTTPS
extern const char* const kProductCodeKey;  // three letters mixed into the token and the password digest
extern const char* const kQQGroupKey;      // 32 letters and digits
extern const char* const kWxAppIdKey;      // WeChat application id

std::string webHost();
std::string routeHost();
std::string productCode();
std::string qqGroupKey();
std::string wxAppId();
}  // namespace CoreConfig
