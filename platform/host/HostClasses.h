#pragma once
// Where the native side finds the host: class names (JNI form) and the activity accessor.
namespace host {

inline constexpr const char* kActivityClass = "pelorin/host/HostActivity";
inline constexpr const char* kImagePickerClass = "pelorin/host/HostImagePicker";
inline constexpr const char* kSmsClass = "pelorin/host/HostSms";
inline constexpr const char* kActivityAccessor = "rtnActivity";
inline constexpr const char* kActivityAccessorSignature = "()Ljava/lang/Object;";

}  // namespace host
