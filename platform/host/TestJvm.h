#pragma once
// One Java VM per test program (or headless run) with the stand-in host on its class path.
#include <jni.h>

#include <string>
#include <vector>

namespace host {

// Creates the VM on first use, with each "key=value" of `properties` as a system property (for
// example "pelorin.host.variant=bare" or "pelorin.host.keyfile=/tmp/k"), and starts the host
// bridge (startHost); later calls return the running VM's environment for the calling thread and
// ignore `properties`. Null when the VM cannot be made. A process can make only one VM, ever.
JNIEnv* startTestJvm(const std::vector<std::string>& properties = {});

// The stand-in host's jar: $PELORIN_HOST_JAR when set, else the one built with this tree.
std::string hostJarPath();

}  // namespace host
