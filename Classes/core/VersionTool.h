/*
 * Gives screens platform-neutral getters that forward to the Android ones, so callers need not
 * name the platform.
 */
#pragma once
// Version, channel, model and line number from the host activity; the players' group call.
#include <string>

std::string getVersionName();

class VersionTool {
public:
    // The one instance is built on the first call, and the private constructor keeps other code
    // from making a second.
    static VersionTool* getInstance();

    // These wrappers are the place to choose another platform's source without changing the
    // callers.
    std::string getAppVersion() { return getAndroidAppVersion(); }
    std::string getChannel() { return getAndroidChannel(); }
    std::string getAppVerCode() { return getAndroidVerCode(); }
    std::string getDevVersion() { return getAndroidDevVersion(); }
    std::string getDevPlatform() { return getAndroidDevPlatform(); }
    std::string getAppIdent() { return getAndroidAppIdent(); }
    std::string getAppBuild() { return getAndroidAppBuild(); }
    bool joinQQgroup() { return joinandroidQQgroup(); }

    std::string getAndroidAppVersion();
    std::string getAndroidChannel();
    std::string getAndroidVerCode();
    std::string getAndroidDevVersion();
    std::string getAndroidDevPlatform();
    std::string getAndroidAppIdent() { return std::string(); }
    std::string getAndroidAppBuild() { return std::string(); }
    bool joinandroidQQgroup();

private:
    VersionTool() = default;
};
