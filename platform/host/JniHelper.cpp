#include "host/JniHelper.h"

#include <atomic>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "host/HostClasses.h"
#include "host/JavaText.h"

namespace host {

namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Threads this module attached are detached again when they end.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

enum class Want { Void, Boolean, Int, String, Object };

const char* wantName(Want want) {
    switch (want) {
        case Want::Void:
            return "void";
        case Want::Boolean:
            return "boolean";
        case Want::Int:
            return "int";
        case Want::String:
            return "String";
        case Want::Object:
            return "object";
    }
    return "?";
}

// One parameter or result type of a JNI signature starting at s; returns its end or null.
const char* typeEnd(const char* s) {
    while (*s == '[') ++s;
    switch (*s) {
        case 'Z':
        case 'B':
        case 'C':
        case 'S':
        case 'I':
        case 'J':
        case 'F':
        case 'D':
            return s + 1;
        case 'L': {
            const char* end = std::strchr(s, ';');
            return end && end > s + 1 ? end + 1 : nullptr;
        }
        default:
            return nullptr;
    }
}

bool takesText(const std::string& type) {
    return type == "Ljava/lang/String;" || type == "Ljava/lang/Object;" || type == "Ljava/lang/CharSequence;";
}

// Whether the arguments and the wanted result fit the signature.
bool fits(const char* signature, const JniHelper::Args& args, Want want) {
    if (!signature || signature[0] != '(')
        return false;
    const char* s = signature + 1;
    auto arg = args.begin();
    while (*s != ')') {
        const char* end = typeEnd(s);
        if (!end || arg == args.end())
            return false;
        const std::string type(s, end);
        if (arg->isInt()) {
            if (type != "I")
                return false;
        } else if (arg->isNull()) {
            if (type[0] != 'L' && type[0] != '[')
                return false;
        } else if (!takesText(type)) {
            return false;
        }
        ++arg;
        s = end;
    }
    if (arg != args.end())
        return false;
    ++s;
    if (*s == 'V') {
        return s[1] == '\0' && want == Want::Void;
    }
    const char* end = typeEnd(s);
    if (!end || *end != '\0')
        return false;
    const std::string type(s, end);
    switch (want) {
        case Want::Void:
            return false;
        case Want::Boolean:
            return type == "Z";
        case Want::Int:
            return type == "I";
        case Want::String:
            return takesText(type);
        case Want::Object:
            return type[0] == 'L' || type[0] == '[';
    }
    return false;
}

std::string jniName(const char* className) {
    std::string name = className ? className : "";
    for (char& c : name) {
        if (c == '.')
            c = '/';
    }
    return name;
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// For log lines about an instance call: the object's class, "a.b.C".
std::string classNameOf(JNIEnv* env, jclass cls) {
    std::string name = "(instance)";
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName =
        classClass ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    if (getName) {
        auto text = static_cast<jstring>(env->CallObjectMethod(cls, getName));
        if (!env->ExceptionCheck() && text)
            name = JniHelper::toUtf8(env, text);
    }
    clearException(env);
    return name;
}

// Runs one call inside its own local frame. `take` reads the result while its references live.
template <typename Take>
CallStatus invoke(const char* className, const JavaObject* object, const char* method, const char* signature,
                  const JniHelper::Args& args, Want want, Take&& take) {
    const char* where = object ? "(instance)" : (className ? className : "(null)");
    method = method ? method : "";
    signature = signature ? signature : "";
    JNIEnv* env = JniHelper::getEnv();
    if (!env) {
        engine::log("host call %s.%s%s skipped: no Java VM", where, method, signature);
        return CallStatus::NoJvm;
    }
    if (clearException(env)) {
        // Calling into Java with an exception pending is undefined; the caller's exception is dropped.
        engine::log("host call %s.%s%s: cleared a pending Java exception", where, method, signature);
    }
    if (!fits(signature, args, want)) {
        engine::log("host call %s.%s%s skipped: arguments or %s result do not fit the signature", where,
                    method, signature, wantName(want));
        return CallStatus::BadArguments;
    }
    if (object && !*object) {
        engine::log("host call %s%s skipped: no object", method, signature);
        return CallStatus::NullObject;
    }
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != 0) {
        clearException(env);
        engine::log("host call %s.%s%s skipped: out of local references", where, method, signature);
        return CallStatus::JavaException;
    }
    CallStatus status = CallStatus::Called;
    jclass cls = nullptr;
    jmethodID id = nullptr;
    if (object) {
        cls = env->GetObjectClass(object->get());
        id = env->GetMethodID(cls, method, signature);
    } else {
        cls = env->FindClass(jniName(className).c_str());
        if (!cls) {
            clearException(env);
            status = CallStatus::MissingClass;
            engine::log("host call %s.%s%s skipped: class not found", where, method, signature);
        } else {
            id = env->GetStaticMethodID(cls, method, signature);
        }
    }
    if (status == CallStatus::Called && !id) {
        clearException(env);
        status = CallStatus::MissingMethod;
        const std::string owner = object ? classNameOf(env, cls) : where;
        engine::log("host call %s.%s%s skipped: method not found", owner.c_str(), method, signature);
    }
    std::vector<jvalue> values(args.size());
    if (status == CallStatus::Called) {
        std::size_t i = 0;
        for (const JavaArg& arg : args) {
            if (arg.isInt()) {
                values[i].i = arg.number();
            } else if (arg.isNull()) {
                values[i].l = nullptr;
            } else {
                values[i].l = JniHelper::newString(env, arg.text());
                if (!values[i].l) {
                    clearException(env);
                    status = CallStatus::JavaException;
                    engine::log("host call %s.%s%s skipped: could not make a string", where, method,
                                signature);
                    break;
                }
            }
            ++i;
        }
    }
    if (status == CallStatus::Called) {
        jvalue result{};
        const jvalue* a = values.data();
        jobject self = object ? object->get() : nullptr;
        switch (want) {
            case Want::Void:
                self ? env->CallVoidMethodA(self, id, a) : env->CallStaticVoidMethodA(cls, id, a);
                break;
            case Want::Boolean:
                result.z =
                    self ? env->CallBooleanMethodA(self, id, a) : env->CallStaticBooleanMethodA(cls, id, a);
                break;
            case Want::Int:
                result.i = self ? env->CallIntMethodA(self, id, a) : env->CallStaticIntMethodA(cls, id, a);
                break;
            case Want::String:
            case Want::Object:
                result.l =
                    self ? env->CallObjectMethodA(self, id, a) : env->CallStaticObjectMethodA(cls, id, a);
                break;
        }
        if (clearException(env)) {
            status = CallStatus::JavaException;
            engine::log("host call %s.%s%s threw; exception cleared", where, method, signature);
        } else {
            status = take(env, result);
            if (status != CallStatus::Called) {
                engine::log("host call %s.%s%s: unexpected result type", where, method, signature);
            }
        }
    }
    env->PopLocalFrame(nullptr);
    return status;
}

CallStatus takeNothing(JNIEnv*, jvalue) {
    return CallStatus::Called;
}

// A String result; anything else in an Object-typed result is refused.
auto takeString(JavaResult<std::string>& out) {
    return [&out](JNIEnv* env, jvalue v) {
        if (!v.l) {
            out.isNull = true;
            return CallStatus::Called;
        }
        jclass stringClass = env->FindClass("java/lang/String");
        if (!stringClass || !env->IsInstanceOf(v.l, stringClass)) {
            clearException(env);
            return CallStatus::BadArguments;
        }
        out.value = JniHelper::toUtf8(env, static_cast<jstring>(v.l));
        return CallStatus::Called;
    };
}

auto takeBoolean(JavaResult<bool>& out) {
    return [&out](JNIEnv*, jvalue v) {
        out.value = v.z == JNI_TRUE;
        return CallStatus::Called;
    };
}

auto takeInt(JavaResult<int>& out) {
    return [&out](JNIEnv*, jvalue v) {
        out.value = v.i;
        return CallStatus::Called;
    };
}

}  // namespace

const char* toString(CallStatus status) {
    switch (status) {
        case CallStatus::Called:
            return "called";
        case CallStatus::NoJvm:
            return "no Java VM";
        case CallStatus::MissingClass:
            return "missing class";
        case CallStatus::MissingMethod:
            return "missing method";
        case CallStatus::NullObject:
            return "no object";
        case CallStatus::BadArguments:
            return "bad arguments";
        case CallStatus::JavaException:
            return "Java exception";
    }
    return "?";
}

JavaObject::~JavaObject() {
    if (ref_) {
        if (JNIEnv* env = JniHelper::getEnv())
            env->DeleteGlobalRef(ref_);
    }
}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        JavaObject old(std::move(*this));
        ref_ = other.ref_;
        other.ref_ = nullptr;
    }
    return *this;
}

JavaObject JavaObject::fromLocal(JNIEnv* env, jobject local) {
    JavaObject object;
    if (env && local)
        object.ref_ = env->NewGlobalRef(local);
    return object;
}

void JniHelper::setJavaVM(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return g_vm.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm)
        return nullptr;
    JNIEnv* env = nullptr;
    const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK)
        return env;
    if (got != JNI_EDETACHED)
        return nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        return nullptr;
    t_attachment.vm = vm;
    return env;
}

CallStatus JniHelper::callStaticVoidMethod(const char* className, const char* method, const char* signature,
                                           const Args& args) {
    return invoke(className, nullptr, method, signature, args, Want::Void, takeNothing);
}

JavaResult<std::string> JniHelper::callStaticStringMethod(const char* className, const char* method,
                                                          const char* signature, const Args& args) {
    JavaResult<std::string> out;
    out.status = invoke(className, nullptr, method, signature, args, Want::String, takeString(out));
    if (!out.called())
        out.value.clear();
    return out;
}

JavaResult<bool> JniHelper::callStaticBooleanMethod(const char* className, const char* method,
                                                    const char* signature, const Args& args) {
    JavaResult<bool> out;
    out.status = invoke(className, nullptr, method, signature, args, Want::Boolean, takeBoolean(out));
    return out;
}

JavaResult<int> JniHelper::callStaticIntMethod(const char* className, const char* method,
                                               const char* signature, const Args& args) {
    JavaResult<int> out;
    out.status = invoke(className, nullptr, method, signature, args, Want::Int, takeInt(out));
    return out;
}

JavaResult<JavaObject> JniHelper::callStaticObjectMethod(const char* className, const char* method,
                                                         const char* signature, const Args& args) {
    JavaResult<JavaObject> out;
    out.status =
        invoke(className, nullptr, method, signature, args, Want::Object, [&out](JNIEnv* env, jvalue v) {
            out.isNull = v.l == nullptr;
            out.value = JavaObject::fromLocal(env, v.l);
            return CallStatus::Called;
        });
    return out;
}

CallStatus JniHelper::callVoidMethod(const JavaObject& object, const char* method, const char* signature,
                                     const Args& args) {
    return invoke(nullptr, &object, method, signature, args, Want::Void, takeNothing);
}

JavaResult<std::string> JniHelper::callStringMethod(const JavaObject& object, const char* method,
                                                    const char* signature, const Args& args) {
    JavaResult<std::string> out;
    out.status = invoke(nullptr, &object, method, signature, args, Want::String, takeString(out));
    if (!out.called())
        out.value.clear();
    return out;
}

JavaResult<bool> JniHelper::callBooleanMethod(const JavaObject& object, const char* method,
                                              const char* signature, const Args& args) {
    JavaResult<bool> out;
    out.status = invoke(nullptr, &object, method, signature, args, Want::Boolean, takeBoolean(out));
    return out;
}

JavaResult<int> JniHelper::callIntMethod(const JavaObject& object, const char* method, const char* signature,
                                         const Args& args) {
    JavaResult<int> out;
    out.status = invoke(nullptr, &object, method, signature, args, Want::Int, takeInt(out));
    return out;
}

bool JniHelper::hasMethod(const JavaObject& object, const char* method, const char* signature) {
    JNIEnv* env = getEnv();
    if (!env || !object || !method || !signature)
        return false;
    if (env->PushLocalFrame(4) != 0) {
        clearException(env);
        return false;
    }
    const bool found = env->GetMethodID(env->GetObjectClass(object.get()), method, signature) != nullptr;
    clearException(env);
    env->PopLocalFrame(nullptr);
    return found;
}

bool JniHelper::hasStaticMethod(const char* className, const char* method, const char* signature) {
    JNIEnv* env = getEnv();
    if (!env || !className || !method || !signature)
        return false;
    if (env->PushLocalFrame(4) != 0) {
        clearException(env);
        return false;
    }
    bool found = false;
    if (jclass cls = env->FindClass(jniName(className).c_str())) {
        found = env->GetStaticMethodID(cls, method, signature) != nullptr;
    }
    clearException(env);
    env->PopLocalFrame(nullptr);
    return found;
}

JavaResult<JavaObject> JniHelper::getActivity() {
    JavaResult<JavaObject> activity =
        callStaticObjectMethod(kActivityClass, kActivityAccessor, kActivityAccessorSignature);
    if (activity.called() && activity.isNull) {
        engine::log("host activity accessor answered no activity");
        activity.status = CallStatus::NullObject;
    }
    return activity;
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text)
        return {};
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    if (length > 0)
        env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
    if (clearException(env))
        return {};
    return utf16ToUtf8(units);
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
    if (!env)
        return nullptr;
    const std::u16string units = utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

}  // namespace host
