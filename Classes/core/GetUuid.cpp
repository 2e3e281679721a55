#include "GetUuid.h"

#include "HostCall.h"

namespace {
std::string ask(const char* method) {
    std::string out;
    return HostCall::activityString(method, out) ? out : std::string();
}
}  // namespace

GetUuid* GetUuid::getInstance() {
    static GetUuid instance;
    return &instance;
}

std::string GetUuid::AndroidUUID() {
    return ask("getUUID");
}
std::string GetUuid::AndroidDeviceid() {
    return ask("getDeviceId");
}
std::string GetUuid::AndroidSim() {
    return ask("getSim");
}
