// File-level registration entry points of the protocol schemas.
//
// The generated code already registers every schema during static initialisation;
// these functions let callers (and tests) ask for it explicitly and by name.
//   protobuf_AddDesc_X_2eproto     registers the file and its imports; later calls do nothing
//   protobuf_AssignDesc_X_2eproto  builds descriptors and reflection once (thread-safe)
//   protobuf_ShutdownFile_X_2eproto the runtime owns teardown of default instances and
//                                   reflection; calling this changes nothing
#pragma once

namespace base {
void protobuf_AddDesc_Base_2eproto();
void protobuf_AssignDesc_Base_2eproto();
void protobuf_ShutdownFile_Base_2eproto();
}  // namespace base

namespace agent_msg {
void protobuf_AddDesc_AgentMsg_2eproto();
void protobuf_AssignDesc_AgentMsg_2eproto();
void protobuf_ShutdownFile_AgentMsg_2eproto();
}  // namespace agent_msg

namespace game_error {
void protobuf_AddDesc_GameError_2eproto();
void protobuf_AssignDesc_GameError_2eproto();
void protobuf_ShutdownFile_GameError_2eproto();
}  // namespace game_error

namespace game_cmd {
void protobuf_AddDesc_GameCmd_2eproto();
void protobuf_AssignDesc_GameCmd_2eproto();
void protobuf_ShutdownFile_GameCmd_2eproto();
}  // namespace game_cmd

namespace db {
void protobuf_AddDesc_DB_2eproto();
void protobuf_AssignDesc_DB_2eproto();
void protobuf_ShutdownFile_DB_2eproto();
}  // namespace db

namespace logic_msg {
void protobuf_AddDesc_LogicMsg_2eproto();
void protobuf_AssignDesc_LogicMsg_2eproto();
void protobuf_ShutdownFile_LogicMsg_2eproto();
}  // namespace logic_msg

namespace config_msg {
void protobuf_AddDesc_ConfigMsg_2eproto();
void protobuf_AssignDesc_ConfigMsg_2eproto();
void protobuf_ShutdownFile_ConfigMsg_2eproto();
}  // namespace config_msg
