#include "CoreEntry.h"

#include "AppDelegate.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "HelloWorld.h"
#include "MobUtils.h"
#include "engine/core/Log.h"
#include "host/HostStart.h"
#include "host/NativeEntry.h"
#include "plugins/AgentManager.h"
#include "plugins/AnalyticsPlugin.h"
#include "plugins/PluginJniHelper.h"

namespace CoreEntry {

void installNativeHooks() {
    host::NativeHooks hooks;
    hooks.initPlugins = []() { anysdk::framework::AgentManager::getInstance()->loadAllPlugins(); };
    hooks.changeAvatar = [](const std::string& path) {
        engine::log("Called C avatar back notice");
        engine::log("android send msg::%s", path.c_str());
        CPlayer::getInstance()->changeAvatar(path.c_str());
    };
    hooks.payback = [](const std::string& orderId, const std::string& productId, const std::string& number) {
        engine::log("android send  %s %s %s ", orderId.c_str(), productId.c_str(), number.c_str());
        CPlayer::getInstance()->ytPaysuccess(orderId.c_str(), productId.c_str(), number.c_str());
    };
    hooks.startLoading = []() { CPlayer::getInstance()->startLoading(); };
    hooks.stopLoading = []() { CPlayer::getInstance()->stopLoading(); };
    hooks.pushWxCode = [](const std::string& code, const std::string& state) {
        CPlayer::getInstance()->pushWx(code.c_str(), state.c_str());
    };
    hooks.startSession = []() {
        if (auto* a = anysdk::framework::AgentManager::getInstance()->getAnalyticsPlugin())
            a->startSession();
    };
    hooks.stopSession = []() {
        if (auto* a = anysdk::framework::AgentManager::getInstance()->getAnalyticsPlugin())
            a->stopSession();
    };
    hooks.imageSaved = [](const std::string& path) {
        if (path.size() > 255) {
            engine::log("onImageSaved: path too long, ignored");
            return;
        }
        if (auto* root = dynamic_cast<HelloWorld*>(CoreUi::rootLayer()))
            root->logPath(path);
    };
    hooks.mobCodeSaved = [](int result) { MobUtils::raiseMobCodeSaved(result); };
    host::setNativeHooks(std::move(hooks));
}

AppDelegate* androidStart(JNIEnv* env, jobject activity) {
    engine::log("main: native start");
    static AppDelegate* delegate = nullptr;
    if (!delegate)
        delegate = new AppDelegate();
    JavaVM* vm = nullptr;
    if (env && env->GetJavaVM(&vm) == JNI_OK)
        anysdk::framework::PluginJniHelper::setJavaVM(vm);
    if (env)
        host::startHost(env, activity);
    installNativeHooks();
    return delegate;
}

}  // namespace CoreEntry
