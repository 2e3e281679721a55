// Reads the schema tables of the protocol documents beside the checkout, so the
// registered descriptors can be checked against them field by field.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace prototest {

struct DocField {
    int number = 0;
    std::string label;  // "required", "optional", "repeated"
    std::string type;   // "int32", "int64", "string" or a full message name
    std::string name;
};

struct DocMessage {
    std::string section;   // "1.102", "2.104", ...
    std::string fullName;  // "base.PlayerInfo"
    std::vector<DocField> fields;
};

struct DocEnum {
    std::string fullName;
    std::vector<std::pair<std::string, int>> values;
};

struct DocMapRow {
    int number = 0;
    std::vector<std::string> names;      // one, or two for a shared number
    std::vector<std::string> bodyTypes;  // full names; empty for "none" and "not read"
};

// The protocol document's text, or nothing when it is not there.
std::optional<std::string> loadDoc(const std::string& fileName);
// True in a CI run (CI=true): the documents are then beside the checkout, and a missing one is a
// failure, not a skip.
bool docsRequired();

// Messages in the order the document presents them, with their package.
std::vector<DocMessage> docMessages(const std::string& text);
// GameCmd in declaration order, ErrorCode, and the sixteen logic_msg enums.
std::vector<DocEnum> docEnums(const std::string& text);
std::vector<DocMapRow> docProtocolMap(const std::string& text);
// The configuration-table schema: rows in table order, then their lists.
std::vector<DocMessage> docConfigMessages(const std::string& text);

}  // namespace prototest
