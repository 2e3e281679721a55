#include "host/TestJvm.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "host/HostStart.h"
#include "host/JniHelper.h"

// Under the sanitizers: the VM catches SIGSEGV itself (implicit null checks, safepoints), and it
// keeps the memory it allocates for its whole life. These hooks are read by the sanitizer runtime
// of any program that links the VM start; an ASAN_OPTIONS from the environment still wins.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:libjimage.so\nleak:libzip.so\nleak:libz."
           "so\n"
           "leak:libnio.so\nleak:libnet.so\nleak:libverify.so\n";
}

namespace host {

std::string hostJarPath() {
    if (const char* env = std::getenv("PELORIN_HOST_JAR"); env && *env)
        return env;
    return PELORIN_HOST_JAR;
}

JNIEnv* startTestJvm(const std::vector<std::string>& properties) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) {
        if (JniHelper::getJavaVM() != vm) {
            JNIEnv* env = nullptr;
            if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK ||
                !startHost(env, nullptr)) {
                return nullptr;
            }
        }
        return JniHelper::getEnv();
    }
    std::vector<std::string> text = {
        "-Djava.class.path=" + hostJarPath(),
        "-Djava.awt.headless=true",
        "-Xrs",  // leave SIGINT, SIGTERM and SIGQUIT to the program
        "-Xmx128m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",
    };
    for (const std::string& p : properties) text.push_back("-D" + p);
    std::vector<JavaVMOption> options(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        options[i].optionString = const_cast<char*>(text[i].c_str());
        options[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        engine::log("could not start the Java VM");
        return nullptr;
    }
    if (!startHost(env, nullptr)) {
        engine::log("the stand-in host is not on the class path: %s", hostJarPath().c_str());
    }
    return env;
}

}  // namespace host
