#pragma once
// Start-up of the host bridge, given the Java environment and the host activity as the platform's
// start entry receives them: hands the Java VM to the Java-call facility and to the plug-in
// framework and registers the native entry points. The activity itself is found again through its
// accessor at every call, so it is not kept.
#include <jni.h>

namespace host {

bool startHost(JNIEnv* env, jobject activity);

}  // namespace host
