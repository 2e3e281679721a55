#include "Registration.h"

#include <google/protobuf/generated_message_reflection.h>
#include <google/protobuf/stubs/common.h>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "ConfigMsg.pb.h"
#include "DB.pb.h"
#include "GameCmd.pb.h"
#include "GameError.pb.h"
#include "LogicMsg.pb.h"

namespace {

namespace pbi = ::google::protobuf::internal;

// The runtime's registration is guarded by the table's own flag and registers the
// imports first, so repeating it is harmless.
void addFile(const pbi::DescriptorTable& table) {
    GOOGLE_PROTOBUF_VERIFY_VERSION;
    pbi::AddDescriptorsRunner runner(&table);
    (void)runner;
}

// Once-only under the table's once-flag; safe when threads race.
void assignFile(const pbi::DescriptorTable& table) {
    pbi::AssignDescriptors(&table);
}

}  // namespace

// Referencing each table here also pulls every generated object file into a program
// that links the static library, so its static registration runs.
#define PELORIN_PROTO_ENTRY_POINTS(ns, file)             \
    void ns::protobuf_AddDesc_##file##_2eproto() {       \
        addFile(::descriptor_table_##file##_2eproto);    \
    }                                                    \
    void ns::protobuf_AssignDesc_##file##_2eproto() {    \
        ns::protobuf_AddDesc_##file##_2eproto();         \
        assignFile(::descriptor_table_##file##_2eproto); \
    }                                                    \
    void ns::protobuf_ShutdownFile_##file##_2eproto() {}

PELORIN_PROTO_ENTRY_POINTS(base, Base)
PELORIN_PROTO_ENTRY_POINTS(agent_msg, AgentMsg)
PELORIN_PROTO_ENTRY_POINTS(game_error, GameError)
PELORIN_PROTO_ENTRY_POINTS(game_cmd, GameCmd)
PELORIN_PROTO_ENTRY_POINTS(db, DB)
PELORIN_PROTO_ENTRY_POINTS(logic_msg, LogicMsg)
PELORIN_PROTO_ENTRY_POINTS(config_msg, ConfigMsg)
