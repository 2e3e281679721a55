// Prints each protocol schema with its message, enum and field counts and the size of
// its registered descriptor.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <cstdio>

#include "Registration.h"

int main() {
  base::protobuf_AddDesc_Base_2eproto();  // links every schema into the program
  const char* files[] = {"Base.proto", "AgentMsg.proto", "GameError.proto", "GameCmd.proto",
                         "DB.proto",   "LogicMsg.proto", "ConfigMsg.proto"};
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  std::printf("%-16s %-11s %8s %6s %7s %11s\n", "file", "package", "messages", "enums", "fields", "descriptor");
  for (const char* name : files) {
    const google::protobuf::FileDescriptor* file = pool->FindFileByName(name);
    if (!file) {
      std::printf("%-16s not registered\n", name);
      return 1;
    }
    int fields = 0;
    for (int i = 0; i < file->message_type_count(); ++i) fields += file->message_type(i)->field_count();
    google::protobuf::FileDescriptorProto proto;
    file->CopyTo(&proto);
    std::printf("%-16s %-11s %8d %6d %7d %11zu\n", name, file->package().c_str(), file->message_type_count(),
                file->enum_type_count(), fields, proto.ByteSizeLong());
  }
  return 0;
}
