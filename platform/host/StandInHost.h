#pragma once
// Test control of the stand-in host (platform/host/java): its call record, the device and version
// data it answers with, and which activity it hands out. Needs a running VM (TestJvm.h).
#include <string>
#include <vector>

namespace host {

struct HostCall {
    std::string method;
    std::string signature;
    std::vector<std::string> args;  // in order; ints in decimal, a null String as "(null)"
    bool operator==(const HostCall& o) const {
        return method == o.method && signature == o.signature && args == o.args;
    }
};

class StandInHost {
public:
    enum class Variant { Full, Bare, None };  // every method / an activity without methods / no activity

    // Every call the native side made, in order; the activity accessor's own calls only on request.
    static std::vector<HostCall> calls(bool withAccessor = false);
    static void clearCalls();

    // Keys: "uuid", "deviceId", "sim", "versionName", "channelName", "verCode", "lineNumber", "model",
    // and "joinQQGroup" / "chatQQ" ("true" or "false"). False without a VM.
    static bool setValue(const std::string& key, const std::string& value);
    static bool setVariant(Variant variant);

    // Drops every setValue/setVariant (the start properties and built-in data apply again) and the record.
    static bool reset();
};

}  // namespace host
