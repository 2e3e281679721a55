#pragma once
// The Java-call facility. Every call looks the class, the method and its JNI signature up afresh;
// a lookup that fails is skipped with a log line and reported as not called, and a Java exception
// never stays pending. Without a Java VM every call is a missing method. Strings cross as UTF-8 on
// the C++ side (see JavaText.h); arguments are Java strings and ints.
#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class CallStatus {
    Called,         // the method ran and returned normally
    NoJvm,          // no Java VM, or the thread could not be attached
    MissingClass,   // the class is not there
    MissingMethod,  // no method of that name and signature
    NullObject,     // an instance call without an object
    BadArguments,   // the arguments or the result kind do not fit the signature; nothing was called
    JavaException,  // the method threw; the exception was cleared
};

const char* toString(CallStatus status);

// One argument: a UTF-8 text (passed as java.lang.String) or an int (I). A null text pointer is a
// null String.
class JavaArg {
public:
    JavaArg(const char* text) : kind_(text ? Kind::Text : Kind::Null), text_(text ? text : "") {}
    JavaArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    JavaArg(int number) : kind_(Kind::Int), number_(number) {}

    bool isInt() const { return kind_ == Kind::Int; }
    bool isNull() const { return kind_ == Kind::Null; }
    const std::string& text() const { return text_; }
    int number() const { return number_; }

private:
    enum class Kind { Text, Null, Int };
    Kind kind_;
    std::string text_;
    int number_ = 0;
};

// A global reference to a Java object; releases it when dropped.
class JavaObject {
public:
    JavaObject() = default;
    ~JavaObject();
    JavaObject(JavaObject&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    // Takes a new global reference to `local` (which stays the caller's).
    static JavaObject fromLocal(JNIEnv* env, jobject local);

    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    jobject ref_ = nullptr;
};

template <typename T>
struct JavaResult {
    CallStatus status = CallStatus::NoJvm;
    T value{};  // the default value unless called
    // A String or object call that returned null: value is empty.
    bool isNull = false;
    bool called() const { return status == CallStatus::Called; }
};

class JniHelper {
public:
    using Args = std::vector<JavaArg>;

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // The current thread's environment; attaches the thread (detached again when it ends). Null
    // without a VM.
    static JNIEnv* getEnv();

    // Class names in either "a/b/C" or "a.b.C" form.
    static CallStatus callStaticVoidMethod(const char* className, const char* method, const char* signature,
                                           const Args& args = {});
    static JavaResult<std::string> callStaticStringMethod(const char* className, const char* method,
                                                          const char* signature, const Args& args = {});
    static JavaResult<bool> callStaticBooleanMethod(const char* className, const char* method,
                                                    const char* signature, const Args& args = {});
    static JavaResult<int> callStaticIntMethod(const char* className, const char* method,
                                               const char* signature, const Args& args = {});
    static JavaResult<JavaObject> callStaticObjectMethod(const char* className, const char* method,
                                                         const char* signature, const Args& args = {});

    // Instance methods, looked up on the object's own class.
    static CallStatus callVoidMethod(const JavaObject& object, const char* method, const char* signature,
                                     const Args& args = {});
    static JavaResult<std::string> callStringMethod(const JavaObject& object, const char* method,
                                                    const char* signature, const Args& args = {});
    static JavaResult<bool> callBooleanMethod(const JavaObject& object, const char* method,
                                              const char* signature, const Args& args = {});
    static JavaResult<int> callIntMethod(const JavaObject& object, const char* method, const char* signature,
                                         const Args& args = {});

    // True when the object's class has the method (no call is made).
    static bool hasMethod(const JavaObject& object, const char* method, const char* signature);
    static bool hasStaticMethod(const char* className, const char* method, const char* signature);

    // The host activity from the activity class's static accessor.
    static JavaResult<JavaObject> getActivity();

    // Conversions for native entry points and callers holding their own references.
    static std::string toUtf8(JNIEnv* env, jstring text);            // empty for null
    static jstring newString(JNIEnv* env, const std::string& utf8);  // a local reference
};

}  // namespace host
