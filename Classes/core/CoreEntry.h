#pragma once
// The platform's start entry and the native entry points of the host, filled with the core's actions.
#include <jni.h>

class AppDelegate;

namespace CoreEntry {

// Installs the core's handlers behind the host's native entry points.
void installNativeHooks();
// What the platform's start-up calls with the Java environment and the activity: log, delegate, Java VM
// to the plug-in framework and the host bridge, native entry points.
AppDelegate* androidStart(JNIEnv* env, jobject activity);

}  // namespace CoreEntry
