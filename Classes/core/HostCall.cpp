#include "HostCall.h"

#include "engine/core/Log.h"
#include "host/HostClasses.h"

namespace HostCall {

const char* activityClass() {
    return host::kActivityClass;
}
const char* imagePickerClass() {
    return host::kImagePickerClass;
}

namespace {
bool activity(host::JavaObject& out) {
    auto result = host::JniHelper::getActivity();
    if (!result.called() || !result.value)
        return false;
    out = std::move(result.value);
    return true;
}
}  // namespace

bool activityVoid(const char* method, const char* signature, Args args) {
    host::JavaObject act;
    if (!activity(act))
        return false;
    return host::JniHelper::callVoidMethod(act, method, signature, args) == host::CallStatus::Called;
}

bool activityString(const char* method, std::string& out) {
    host::JavaObject act;
    if (!activity(act))
        return false;
    auto r = host::JniHelper::callStringMethod(act, method, "()Ljava/lang/String;");
    if (!r.called())
        return false;
    out = r.value;
    return true;
}

bool activityBool(const char* method, const char* signature, Args args, bool& out) {
    host::JavaObject act;
    if (!activity(act))
        return false;
    auto r = host::JniHelper::callBooleanMethod(act, method, signature, args);
    if (!r.called())
        return false;
    out = r.value;
    return true;
}

bool hasActivityMethod(const char* method, const char* signature) {
    host::JavaObject act;
    return activity(act) && host::JniHelper::hasMethod(act, method, signature);
}

bool staticVoid(const char* cls, const char* method, const char* signature, Args args) {
    return host::JniHelper::callStaticVoidMethod(cls ? cls : host::kActivityClass, method, signature, args) ==
           host::CallStatus::Called;
}

}  // namespace HostCall

#include "host/KeyStore.h"

namespace HostCall {

std::string protect(const std::string& plain) {
    auto stored = host::KeyStore::protect(plain);
    return stored ? *stored : std::string();
}

bool unprotect(const std::string& stored, std::string& plain) {
    auto value = host::KeyStore::unprotect(stored);
    if (!value)
        return false;
    plain = *value;
    return true;
}

}  // namespace HostCall
