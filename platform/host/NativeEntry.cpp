#include "host/NativeEntry.h"

#include <mutex>

#include "engine/core/Log.h"
#include "host/HostClasses.h"
#include "host/JniHelper.h"
#include "plugins/AgentManager.h"

namespace host {

namespace {

std::mutex g_hooksMutex;
NativeHooks g_hooks;

// A copy, so a hook may replace the hooks while it runs.
NativeHooks hooks() {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    return g_hooks;
}

std::string text(JNIEnv* env, jstring s) {
    return JniHelper::toUtf8(env, s);
}

void JNICALL nativeInitPlugins(JNIEnv*, jclass) {
    if (auto hook = hooks().initPlugins) {
        hook();
    } else {
        anysdk::framework::AgentManager::getInstance()->loadAllPlugins();
    }
}

void JNICALL nativeChangeAvatar(JNIEnv* env, jclass, jstring path) {
    const std::string p = text(env, path);
    if (auto hook = hooks().changeAvatar)
        hook(p);
}

void JNICALL nativePayback(JNIEnv* env, jclass, jstring orderId, jstring productId, jstring number) {
    const std::string o = text(env, orderId), p = text(env, productId), n = text(env, number);
    if (auto hook = hooks().payback)
        hook(o, p, n);
}

void JNICALL nativeStartloading(JNIEnv*, jclass) {
    if (auto hook = hooks().startLoading)
        hook();
}

void JNICALL nativeStoploading(JNIEnv*, jclass) {
    if (auto hook = hooks().stopLoading)
        hook();
}

void JNICALL nativePushWxCode(JNIEnv* env, jclass, jstring code, jstring state) {
    const std::string c = text(env, code), s = text(env, state);
    if (auto hook = hooks().pushWxCode)
        hook(c, s);
}

void JNICALL nativeStartSession(JNIEnv*, jclass) {
    if (auto hook = hooks().startSession) {
        hook();
    } else if (auto* analytics = anysdk::framework::AgentManager::getInstance()->getAnalyticsPlugin()) {
        analytics->startSession();
    }
}

void JNICALL nativeStopSession(JNIEnv*, jclass) {
    if (auto hook = hooks().stopSession) {
        hook();
    } else if (auto* analytics = anysdk::framework::AgentManager::getInstance()->getAnalyticsPlugin()) {
        analytics->stopSession();
    }
}

void JNICALL onImageSaved(JNIEnv* env, jclass, jstring path) {
    const std::string p = text(env, path);
    if (auto hook = hooks().imageSaved)
        hook(p);
}

void JNICALL onMobCodeSaved(JNIEnv*, jclass, jint result) {
    if (auto hook = hooks().mobCodeSaved)
        hook(static_cast<int>(result));
}

#define ENTRY(name, sig)                                                                 \
    JNINativeMethod {                                                                    \
        const_cast<char*>(#name), const_cast<char*>(sig), reinterpret_cast<void*>(&name) \
    }

bool registerOn(JNIEnv* env, const char* className, const JNINativeMethod* methods, jint count) {
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        engine::log("host entry points: class %s not found", className);
        return false;
    }
    const bool ok = env->RegisterNatives(cls, methods, count) == JNI_OK;
    if (!ok) {
        env->ExceptionClear();
        engine::log("host entry points: registering on %s failed", className);
    }
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace

void setNativeHooks(NativeHooks newHooks) {
    std::lock_guard<std::mutex> lock(g_hooksMutex);
    g_hooks = std::move(newHooks);
}

NativeHooks getNativeHooks() {
    return hooks();
}

bool registerNatives(JNIEnv* env) {
    if (!env)
        return false;
    static const JNINativeMethod activity[] = {
        ENTRY(nativeInitPlugins, "()V"),
        ENTRY(nativeChangeAvatar, "(Ljava/lang/String;)V"),
        ENTRY(nativePayback, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        ENTRY(nativeStartloading, "()V"),
        ENTRY(nativeStoploading, "()V"),
        ENTRY(nativePushWxCode, "(Ljava/lang/String;Ljava/lang/String;)V"),
        ENTRY(nativeStartSession, "()V"),
        ENTRY(nativeStopSession, "()V"),
    };
    static const JNINativeMethod picker[] = {ENTRY(onImageSaved, "(Ljava/lang/String;)V")};
    static const JNINativeMethod sms[] = {ENTRY(onMobCodeSaved, "(I)V")};
    bool ok = registerOn(env, kActivityClass, activity, sizeof(activity) / sizeof(activity[0]));
    ok = registerOn(env, kImagePickerClass, picker, 1) && ok;
    ok = registerOn(env, kSmsClass, sms, 1) && ok;
    return ok;
}

}  // namespace host
