#pragma once
// Calls into the Java host through the host's Java-call facility; a missing class or method is logged
// and skipped, and the caller sees "not called".
#include <string>

#include "host/JniHelper.h"

namespace HostCall {

using Args = host::JniHelper::Args;

// Instance methods of the activity from rtnActivity().
bool activityVoid(const char* method, const char* signature, Args args = {});
bool activityString(const char* method, std::string& out);
bool activityBool(const char* method, const char* signature, Args args, bool& out);
bool hasActivityMethod(const char* method, const char* signature);
// Static methods; cls null means the activity class.
bool staticVoid(const char* cls, const char* method, const char* signature, Args args = {});
const char* activityClass();
const char* imagePickerClass();

// Protected form of a secret through the host's key store; empty when the key store is unavailable.
std::string protect(const std::string& plain);
bool unprotect(const std::string& stored, std::string& plain);

}  // namespace HostCall
