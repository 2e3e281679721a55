#include "CoreConfig.h"

#include "engine/ui/Settings.h"

namespace CoreConfig {

const char* const kWebHostKey = "cfg.webhost";
const char* const kRouteHostKey = "cfg.routehost";
const char* const kProductCodeKey = "cfg.productcode";
const char* const kQQGroupKey = "cfg.qqgroupkey";
const char* const kWxAppIdKey = "cfg.wxappid";

namespace {
// The stand-in peers listen here when started as programs.
const char* const kDefaultWebHost = "http://127.0.0.1:18080";
const char* const kDefaultRouteHost = "127.0.0.1:18443";
const char* const kDefaultProductCode = "plr";
const char* const kDefaultQQGroupKey = "PelorinGroupKey00000000000000001";
const char* const kDefaultWxAppId = "wxpelorin00000001";

std::string read(const char* key, const char* def) {
    return engine::Settings::getInstance()->getStringForKey(key, def);
}
}  // namespace

std::string webHost() {
    return read(kWebHostKey, kDefaultWebHost);
}
std::string routeHost() {
    return read(kRouteHostKey, kDefaultRouteHost);
}
std::string productCode() {
    return read(kProductCodeKey, kDefaultProductCode);
}
std::string qqGroupKey() {
    return read(kQQGroupKey, kDefaultQQGroupKey);
}
std::string wxAppId() {
    return read(kWxAppIdKey, kDefaultWxAppId);
}

}  // namespace CoreConfig
