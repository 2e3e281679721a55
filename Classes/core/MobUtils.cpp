#include "MobUtils.h"

#include "HostCall.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"

MobUtils* MobUtils::getInstance() {
    static MobUtils instance;
    instance.listen();
    return &instance;
}

void MobUtils::listen() {
    // The dispatcher drops its listeners on a director reset; ours then holds the last reference.
    if (m_listener && m_listener->getReferenceCount() > 1)
        return;
    if (m_listener)
        m_listener->release();
    m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomListener(
        "onMobCodeSaved", [this](engine::CustomEvent* event) {
            int result = event->getUserData() ? *static_cast<int*>(event->getUserData()) : 0;
            engine::log("----->Mob onMobCodeSaved %d", result);
            if (codeCallback)
                codeCallback(result != 0);
        });
    if (m_listener)
        m_listener->retain();
}

void MobUtils::getMobCode(const char* phone) {
    engine::log("---->cell getMobCode succeed");
    HostCall::staticVoid(nullptr, "getMobCode", "(Ljava/lang/String;Ljava/lang/String;)V",
                         {"86", phone ? phone : ""});
}

void MobUtils::commitMobCode(const char* first, const char* second, std::function<void(bool)> callback) {
    codeCallback = std::move(callback);
    engine::log("---->cell commitMobCode succeed");
    HostCall::staticVoid(nullptr, "commitMobCode",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                         {"86", second ? second : "", first ? first : ""});
}

void MobUtils::raiseMobCodeSaved(int result) {
    getInstance();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("onMobCodeSaved", &result);
}
