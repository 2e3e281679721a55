/*
 * Steers two Java classes through static JNI calls and reads back what the native side asked of
 * its host. calls() copies the Java record entry by entry into HostCall values, setValue() and
 * setVariant() write settings as pairs of strings, and reset() clears settings and record
 * together. Nothing is cached on the C++ side, so what one test leaves in the VM is still there
 * for the next until it is cleared.
 */
#include "host/StandInHost.h"

#include "host/HostClasses.h"
#include "host/JniHelper.h"

namespace host {

namespace {

constexpr const char* kRecordClass = "pelorin/host/HostRecord";
constexpr const char* kSettingsClass = "pelorin/host/HostSettings";

}  // namespace

std::vector<HostCall> StandInHost::calls(bool withAccessor) {
    std::vector<HostCall> out;
    JNIEnv* env = JniHelper::getEnv();
    if (!env)
        return out;
    const JavaResult<int> count = JniHelper::callStaticIntMethod(kRecordClass, "count", "()I");
    // The local frame releases the class, array and string references together at PopLocalFrame; a
    // failed push leaves no frame to pop, hence the early return.
    if (!count.called() || env->PushLocalFrame(16) != 0)
        return out;
    jclass record = env->FindClass(kRecordClass);
    jmethodID argsId = record ? env->GetStaticMethodID(record, "args", "(I)[Ljava/lang/String;") : nullptr;
    for (int i = 0; argsId && i < count.value; ++i) {
        HostCall call;
        call.method =
            JniHelper::callStaticStringMethod(kRecordClass, "method", "(I)Ljava/lang/String;", {i}).value;
        if (!withAccessor && call.method == kActivityAccessor)
            continue;
        call.signature =
            JniHelper::callStaticStringMethod(kRecordClass, "signature", "(I)Ljava/lang/String;", {i}).value;
        auto array =
            static_cast<jobjectArray>(env->CallStaticObjectMethod(record, argsId, static_cast<jint>(i)));
        // This call bypasses JniHelper, so a pending exception has to be cleared here; the entry
        // being built is dropped and the earlier ones are returned.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            break;
        }
        const jsize n = array ? env->GetArrayLength(array) : 0;
        for (jsize k = 0; k < n; ++k) {
            auto item = static_cast<jstring>(env->GetObjectArrayElement(array, k));
            call.args.push_back(item ? JniHelper::toUtf8(env, item) : "(null)");
            // Released at once, because a long argument list would outgrow the 16 references the
            // frame was made for.
            env->DeleteLocalRef(item);
        }
        env->DeleteLocalRef(array);
        out.push_back(std::move(call));
    }
    // A failed class or method lookup skips the loop but leaves its exception pending.
    if (env->ExceptionCheck())
        env->ExceptionClear();
    env->PopLocalFrame(nullptr);
    return out;
}

void StandInHost::clearCalls() {
    JniHelper::callStaticVoidMethod(kRecordClass, "clear", "()V");
}

bool StandInHost::setValue(const std::string& key, const std::string& value) {
    return JniHelper::callStaticVoidMethod(kSettingsClass, "setValue",
                                           "(Ljava/lang/String;Ljava/lang/String;)V",
                                           {key, value}) == CallStatus::Called;
}

bool StandInHost::setVariant(Variant variant) {
    const char* name = variant == Variant::Bare ? "bare" : variant == Variant::None ? "none" : "full";
    return setValue("variant", name);
}

bool StandInHost::reset() {
    const bool ok = JniHelper::callStaticVoidMethod(kSettingsClass, "reset", "()V") == CallStatus::Called;
    clearCalls();
    return ok;
}

}  // namespace host
