#pragma once
// The plug-in framework's own hold on the Java VM, handed over at start-up.
#include <jni.h>

namespace anysdk {
namespace framework {

class PluginJniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
};

}  // namespace framework
}  // namespace anysdk
