#include "host/KeyStore.h"

#include "engine/core/Log.h"
#include "host/JniHelper.h"

namespace host {

namespace {

constexpr const char* kSignature = "(Ljava/lang/String;)Ljava/lang/String;";

// The log names the operation only, never the text.
std::optional<std::string> run(const char* method, const std::string& text) {
    JavaResult<JavaObject> activity = JniHelper::getActivity();
    if (!activity.called()) {
        engine::log("key store %s unavailable: %s", method, toString(activity.status));
        return std::nullopt;
    }
    JavaResult<std::string> out = JniHelper::callStringMethod(activity.value, method, kSignature, {text});
    if (!out.called() || out.isNull) {
        engine::log("key store %s failed", method);
        return std::nullopt;
    }
    return std::move(out.value);
}

}  // namespace

std::optional<std::string> KeyStore::protect(const std::string& secret) {
    return run("protect", secret);
}

std::optional<std::string> KeyStore::unprotect(const std::string& protectedText) {
    return run("unprotect", protectedText);
}

}  // namespace host
