/*
 * Keeps the Java VM pointer in an atomic, so threads can read it without a lock, and one
 * process-wide agent that owns the analytics plug-in, whose session calls append to a record and
 * flip its active flag.
 */
#include <atomic>

#include "engine/core/Log.h"
#include "plugins/AgentManager.h"
#include "plugins/PluginJniHelper.h"

namespace anysdk {
namespace framework {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};
}

void PluginJniHelper::setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* PluginJniHelper::getJavaVM() {
    return g_vm.load();
}

void AnalyticsPlugin::startSession() {
    calls_.emplace_back("startSession");
    active_ = true;
}

void AnalyticsPlugin::stopSession() {
    calls_.emplace_back("stopSession");
    active_ = false;
}

AgentManager* AgentManager::getInstance() {
    static AgentManager instance;
    return &instance;
}

void AgentManager::loadAllPlugins() {
    if (analytics_)
        return;
    analytics_ = std::make_unique<AnalyticsPlugin>();
    engine::log("plug-ins loaded: %s", analytics_->getPluginName().c_str());
}

void AgentManager::unloadAllPlugins() {
    // Pointers from getAnalyticsPlugin() dangle after this, and the record is lost.
    analytics_.reset();
}

}  // namespace framework
}  // namespace anysdk
