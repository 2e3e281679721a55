#pragma once
// The schemas as the protocol fixes them, written out once: every message with its fields (number,
// label, type, name) in declaration order, every enum with its names and values in order, and which body
// each command carries. The schema tests hold the registered descriptors against these tables.
#include <utility>
#include <vector>

namespace prototest {

struct FieldRow {
    int number;
    const char* label;  // "required", "optional", "repeated"
    const char* type;   // "int32", "int64", "string" or a full message name
    const char* name;
};

struct MessageRow {
    const char* fullName;  // "base.PlayerInfo"
    std::vector<FieldRow> fields;
};

struct EnumRow {
    const char* fullName;
    std::vector<std::pair<const char*, int>> values;
};

struct CommandRow {
    int number;
    std::vector<const char*> names;      // one, or two for a shared number
    std::vector<const char*> bodyTypes;  // full names; empty when the command carries none
};

// The messages of Base, AgentMsg, DB and LogicMsg, file by file in declaration order.
const std::vector<MessageRow>& protocolMessages();
// The configuration tables' rows, then their lists, in declaration order.
const std::vector<MessageRow>& configMessages();
// GameCmd, ErrorCode, then the sixteen logic_msg enums in declaration order.
const std::vector<EnumRow>& protocolEnums();
// The commands whose body the protocol names.
const std::vector<CommandRow>& commandBodies();

}  // namespace prototest
