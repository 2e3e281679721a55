/*
 * Asks the host activity for each value anew and keeps no copy, so a caller that needs one often
 * should hold on to it. The text getters share one helper, while the group call passes an argument
 * and reads back a boolean.
 */
#include "VersionTool.h"

#include "CoreConfig.h"
#include "HostCall.h"

namespace {
std::string ask(const char* method) {
    std::string out;
    return HostCall::activityString(method, out) ? out : std::string();
}
}  // namespace

std::string getVersionName() {
    return ask("getVersionName");
}

VersionTool* VersionTool::getInstance() {
    static VersionTool instance;
    return &instance;
}

std::string VersionTool::getAndroidAppVersion() {
    return getVersionName();
}
std::string VersionTool::getAndroidChannel() {
    return ask("getChannelName");
}
std::string VersionTool::getAndroidVerCode() {
    return ask("getVerCode");
}
std::string VersionTool::getAndroidDevVersion() {
    return ask("getLineNumber");
}
std::string VersionTool::getAndroidDevPlatform() {
    return ask("getModel");
}

// False covers both a call that failed and a host that answered no. The signature means one Java
// String in and a boolean out, and the argument list has to match it.
bool VersionTool::joinandroidQQgroup() {
    bool opened = false;
    if (!HostCall::activityBool("joinQQGroup", "(Ljava/lang/String;)Z",
                                {host::JavaArg(CoreConfig::qqGroupKey())}, opened))
        return false;
    return opened;
}
