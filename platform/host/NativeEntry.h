#pragma once
// The host's entry points into the native side. Each converts its Java strings to UTF-8 and forwards
// to a hook that the client core installs; an unset hook does nothing, except that the three plug-in
// entry points then do the plug-in framework's own work (load all plug-ins, start and stop the
// analytics session when an analytics plug-in is loaded). The host calls them on the main thread.
#include <jni.h>

#include <functional>
#include <string>

namespace host {

struct NativeHooks {
    std::function<void()> initPlugins;                          // nativeInitPlugins
    std::function<void(const std::string& path)> changeAvatar;  // nativeChangeAvatar
    std::function<void(const std::string& orderId, const std::string& productId, const std::string& number)>
        payback;                                                                        // nativePayback
    std::function<void()> startLoading;                                                 // nativeStartloading
    std::function<void()> stopLoading;                                                  // nativeStoploading
    std::function<void(const std::string& code, const std::string& state)> pushWxCode;  // nativePushWxCode
    std::function<void()> startSession;                                                 // nativeStartSession
    std::function<void()> stopSession;                                                  // nativeStopSession
    std::function<void(const std::string& path)> imageSaved;  // image picker's onImageSaved
    std::function<void(int result)> mobCodeSaved;             // SMS class's onMobCodeSaved
};

// Replaces every hook at once; pass {} to clear them.
void setNativeHooks(NativeHooks hooks);
NativeHooks getNativeHooks();

// Registers the entry points on the host classes; false (with a log line) when a class or method
// is missing.
bool registerNatives(JNIEnv* env);

}  // namespace host
