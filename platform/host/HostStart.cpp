#include "host/HostStart.h"

#include "engine/core/Log.h"
#include "host/JniHelper.h"
#include "host/NativeEntry.h"
#include "plugins/PluginJniHelper.h"

namespace host {

bool startHost(JNIEnv* env, jobject /*activity*/) {
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK || !vm) {
        engine::log("host start: no Java VM");
        return false;
    }
    JniHelper::setJavaVM(vm);
    anysdk::framework::PluginJniHelper::setJavaVM(vm);
    return registerNatives(env);
}

}  // namespace host
