// The registered schemas against the protocol's tables (SchemaTables.h): sizes, shapes, declaration
// order, labels, types, enum rules, the command bodies and the registration entry points.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "ConfigMsg.pb.h"
#include "DB.pb.h"
#include "GameCmd.pb.h"
#include "GameError.pb.h"
#include "LogicMsg.pb.h"
#include "Registration.h"
#include "SchemaTables.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::MessageFactory;

// The pool in which the compiled-in schemas register themselves; looking up a name it does not
// know gives null.
const DescriptorPool& pool() {
    return *DescriptorPool::generated_pool();
}

// Gives null for an unknown file. Some tests call it only for the reference it makes to the
// generated code and ignore the result.
const FileDescriptor* file(const std::string& name) {
    base::protobuf_AddDesc_Base_2eproto();  // keeps every generated file in the test program
    return pool().FindFileByName(name);
}

const char* labelName(FieldDescriptor::Label label) {
    switch (label) {
        case FieldDescriptor::LABEL_REQUIRED:
            return "required";
        case FieldDescriptor::LABEL_OPTIONAL:
            return "optional";
        case FieldDescriptor::LABEL_REPEATED:
            return "repeated";
    }
    // Matches no label in the tables, so an unexpected value shows up as a failed comparison.
    return "?";
}

std::string typeName(const FieldDescriptor* f) {
    // For a message field type_name() is just "message", so the full name is used, as in
    // "base.PlayerInfo"; scalars keep names such as "int32".
    return f->type() == FieldDescriptor::TYPE_MESSAGE ? f->message_type()->full_name() : f->type_name();
}

// One message of the tables against its registered descriptor, field by field.
void expectSameFields(const prototest::MessageRow& want, const Descriptor* d) {
    // A failed assertion leaves only this function, so a caller's loop goes on to the next
    // message. The count is asserted before the loop because the index is used on both lists.
    ASSERT_NE(d, nullptr) << want.fullName << " is not registered";
    ASSERT_EQ(d->field_count(), static_cast<int>(want.fields.size())) << want.fullName;
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        // Both sides are read by position, so swapped fields fail even when each of them exists.
        const prototest::FieldRow& row = want.fields[static_cast<size_t>(i)];
        EXPECT_EQ(f->number(), row.number) << want.fullName << " field " << i;
        EXPECT_EQ(f->name(), row.name) << want.fullName << " field " << i;
        // Both sides are C strings here; EXPECT_EQ would compare their addresses.
        EXPECT_STREQ(labelName(f->label()), row.label) << want.fullName << "." << f->name();
        EXPECT_EQ(typeName(f), row.type) << want.fullName << "." << f->name();
    }
}

TEST(ProtoSchemaTest, SerializedDescriptorsHaveTheirKnownSizes) {
    // The enum alias permission that this runtime needs is not part of the known sizes.
    struct Case {
        const char* file;
        size_t size;
        int aliasedEnums;
    };
    const Case cases[] = {{"Base.proto", 2314, 0},     {"AgentMsg.proto", 451, 0},
                          {"GameError.proto", 387, 0}, {"GameCmd.proto", 11425, 1},
                          {"DB.proto", 8547, 0},       {"LogicMsg.proto", 21007, 1},
                          {"ConfigMsg.proto", 2380, 0}};
    for (const Case& c : cases) {
        const FileDescriptor* f = file(c.file);
        ASSERT_NE(f, nullptr) << c.file;
        // Works on a copy, so clearing options below leaves the registered descriptor as it is.
        FileDescriptorProto proto;
        f->CopyTo(&proto);
        int aliased = 0;
        for (auto& e : *proto.mutable_enum_type()) {
            if (!e.has_options())
                continue;
            EXPECT_TRUE(e.options().allow_alias()) << e.name();
            // allow_alias takes two bytes, one for the tag and one for the value, so any further
            // option would raise this size.
            EXPECT_EQ(e.options().ByteSizeLong(), 2u) << e.name() << " has options beyond allow_alias";
            // Must happen before the size is taken: the options would add at least four bytes, a
            // tag and a length around the two.
            e.clear_options();
            ++aliased;
        }
        // One enum in each of two files needs the permission: GameCmd, where 111872 has two names,
        // and the enum of LogicMsg.proto in which one number is used twice, MapUnitType with 3.
        EXPECT_EQ(aliased, c.aliasedEnums) << c.file;
        EXPECT_FALSE(proto.has_options()) << c.file;
        EXPECT_EQ(proto.ByteSizeLong(), c.size) << c.file;
    }
}

TEST(ProtoSchemaTest, FilesHavePackagesImportsAndCounts) {
    struct Case {
        const char* file;
        const char* package;
        std::vector<std::string> imports;
        int messages;
        int enums;
    };
    // The message counts of the first six files add up to 24 + 4 + 94 + 166 = 288, the size that
    // the table test expects; the enum counts add up to 18 in the same way. A message or enum
    // added to a schema changes the figures in both places.
    const Case cases[] = {{"Base.proto", "base", {}, 24, 0},
                          {"AgentMsg.proto", "agent_msg", {"Base.proto"}, 4, 0},
                          {"GameError.proto", "game_error", {}, 0, 1},
                          {"GameCmd.proto", "game_cmd", {}, 0, 1},
                          {"DB.proto", "db", {}, 94, 0},
                          {"LogicMsg.proto", "logic_msg", {"Base.proto", "DB.proto"}, 166, 16},
                          {"ConfigMsg.proto", "config_msg", {"Base.proto"}, 34, 0}};
    for (const Case& c : cases) {
        const FileDescriptor* f = file(c.file);
        ASSERT_NE(f, nullptr) << c.file;
        EXPECT_EQ(f->package(), c.package);
        std::vector<std::string> imports;
        for (int i = 0; i < f->dependency_count(); ++i) imports.push_back(f->dependency(i)->name());
        // Compares whole vectors, so the order of the imports counts as well as their names.
        EXPECT_EQ(imports, c.imports) << c.file;
        EXPECT_EQ(f->message_type_count(), c.messages) << c.file;
        EXPECT_EQ(f->enum_type_count(), c.enums) << c.file;
        EXPECT_EQ(f->syntax(), FileDescriptor::SYNTAX_PROTO2) << c.file;
    }
    // Counts names, not distinct numbers; the test of valid values below finds one fewer.
    EXPECT_EQ(game_cmd::GameCmd_descriptor()->value_count(), 462);
    EXPECT_EQ(game_error::ErrorCode_descriptor()->value_count(), 14);
}

// The rules every schema obeys: scalar types int32/int64/string only, nothing nested,
// no options, defaults, extensions or enum-typed fields, fields in number order.
TEST(ProtoSchemaTest, EverySchemaKeepsTheCommonRules) {
    // The two files left out declare only enums, so they have no fields to check.
    for (const char* name :
         {"Base.proto", "AgentMsg.proto", "DB.proto", "LogicMsg.proto", "ConfigMsg.proto"}) {
        const FileDescriptor* f = file(name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->extension_count(), 0);
        EXPECT_EQ(f->service_count(), 0);
        for (int m = 0; m < f->message_type_count(); ++m) {
            const Descriptor* d = f->message_type(m);
            // Counts cannot be negative, so a sum of 0 means that each of the three is 0.
            EXPECT_EQ(d->nested_type_count() + d->enum_type_count() + d->extension_count(), 0)
                << d->full_name();
            EXPECT_EQ(d->options().ByteSizeLong(), 0u) << d->full_name();
            for (int i = 0; i < d->field_count(); ++i) {
                const FieldDescriptor* fd = d->field(i);
                const auto t = fd->type();
                EXPECT_TRUE(t == FieldDescriptor::TYPE_INT32 || t == FieldDescriptor::TYPE_INT64 ||
                            t == FieldDescriptor::TYPE_STRING || t == FieldDescriptor::TYPE_MESSAGE)
                    << fd->full_name();
                EXPECT_FALSE(fd->has_default_value()) << fd->full_name();
                EXPECT_FALSE(fd->is_packed()) << fd->full_name();
                EXPECT_EQ(fd->options().ByteSizeLong(), 0u) << fd->full_name();
                if (i > 0) {
                    // Strictly rising numbers along the declaration order; the first field has no
                    // predecessor to compare with.
                    EXPECT_LT(d->field(i - 1)->number(), fd->number()) << fd->full_name();
                }
            }
        }
    }
}

TEST(ProtoSchemaTest, LogicMsgHasItsShape) {
    const FileDescriptor* f = file("LogicMsg.proto");
    ASSERT_NE(f, nullptr);
    // Totals over the whole file that catch a change which a look at single messages could miss.
    // Each map must add up to the 726 fields: 505 + 53 + 57 + 111 by type and 123 + 551 + 52 by
    // label.
    std::map<std::string, int> byType, byLabel;
    std::set<std::string> highNumbers;
    int fields = 0, repeatedScalars = 0;
    for (int m = 0; m < f->message_type_count(); ++m) {
        const Descriptor* d = f->message_type(m);
        for (int i = 0; i < d->field_count(); ++i) {
            const FieldDescriptor* fd = d->field(i);
            ++fields;
            // Uses type_name() and not typeName(), so all message fields fall under the single key
            // "message".
            ++byType[fd->type_name()];
            ++byLabel[labelName(fd->label())];
            // The expected count is 0: every repeated field in this file holds messages.
            if (fd->is_repeated() && fd->type() != FieldDescriptor::TYPE_MESSAGE)
                ++repeatedScalars;
            // Numbers from 16 up need a tag of two bytes or more on the wire, while 1 to 15 fit in
            // one. The set keeps a message once, however many such fields it has.
            if (fd->number() >= 16)
                highNumbers.insert(d->name());
        }
    }
    EXPECT_EQ(fields, 726);
    EXPECT_EQ(byType,
              (std::map<std::string, int>{{"int32", 505}, {"int64", 53}, {"string", 57}, {"message", 111}}));
    EXPECT_EQ(byLabel, (std::map<std::string, int>{{"required", 123}, {"optional", 551}, {"repeated", 52}}));
    EXPECT_EQ(repeatedScalars, 0);
    EXPECT_EQ(highNumbers,
              (std::set<std::string>{"SeatInfo", "HorseTableInfo", "TimeProcessInfo", "ConfigMission"}));
}

TEST(ProtoSchemaTest, EnumsAcceptExactlyTheirValues) {
    struct Case {
        const char* what;
        // Function pointers let one table cover several enums, as each generated enum has its own
        // pair of functions.
        bool (*isValid)(int);
        const EnumDescriptor* (*descriptor)();
        int value;
        int names;  // 0: not a value
    };
    // Pairs accepted values with near misses: a gap between two names, numbers just past a used
    // one such as 13 after 12, zero and a negative number.
    const Case cases[] = {
        {"GameCmd", game_cmd::GameCmd_IsValid, game_cmd::GameCmd_descriptor, 111872, 2},
        {"GameCmd", game_cmd::GameCmd_IsValid, game_cmd::GameCmd_descriptor, 0, 0},
        {"GameCmd between two names", game_cmd::GameCmd_IsValid, game_cmd::GameCmd_descriptor, 111021, 0},
        {"GameCmd smallest", game_cmd::GameCmd_IsValid, game_cmd::GameCmd_descriptor, 100000, 1},
        {"GameCmd largest", game_cmd::GameCmd_IsValid, game_cmd::GameCmd_descriptor, 210000, 1},
        {"GameCmd outer marker", game_cmd::GameCmd_IsValid, game_cmd::GameCmd_descriptor, 190000, 1},
        {"ErrorCode", game_error::ErrorCode_IsValid, game_error::ErrorCode_descriptor, 13, 0},
        {"ErrorCode", game_error::ErrorCode_IsValid, game_error::ErrorCode_descriptor, 0, 0},
        {"ErrorCode", game_error::ErrorCode_IsValid, game_error::ErrorCode_descriptor, 9999, 0},
        {"ErrorCode", game_error::ErrorCode_IsValid, game_error::ErrorCode_descriptor, -1, 0},
        {"ErrorCode", game_error::ErrorCode_IsValid, game_error::ErrorCode_descriptor, 12, 1},
        {"ErrorCode", game_error::ErrorCode_IsValid, game_error::ErrorCode_descriptor, 20000, 1},
        {"MapUnitType", logic_msg::MapUnitType_IsValid, logic_msg::MapUnitType_descriptor, 3, 2},
        {"MapUnitType", logic_msg::MapUnitType_IsValid, logic_msg::MapUnitType_descriptor, 4, 0},
        {"RewardGetType", logic_msg::RewardGetType_IsValid, logic_msg::RewardGetType_descriptor, 41, 0},
        {"RewardGetType", logic_msg::RewardGetType_IsValid, logic_msg::RewardGetType_descriptor, 63, 0},
        {"RewardGetType", logic_msg::RewardGetType_IsValid, logic_msg::RewardGetType_descriptor, 64, 1},
        {"PlayerStatusTypes", logic_msg::PlayerStatusTypes_IsValid, logic_msg::PlayerStatusTypes_descriptor,
         100, 0},
        {"SystemNotifyLevel", logic_msg::SystemNotifyLevel_IsValid, logic_msg::SystemNotifyLevel_descriptor,
         7, 0},
    };
    for (const Case& c : cases) {
        // A number is valid exactly when the descriptor holds a name for it. The generated check
        // and the descriptor are asked separately, so a disagreement between them shows.
        EXPECT_EQ(c.isValid(c.value), c.names > 0) << c.what << " " << c.value;
        int names = 0;
        const EnumDescriptor* e = c.descriptor();
        // Goes through all names because a lookup by number gives only one, which would hide the
        // second name of 111872.
        for (int i = 0; i < e->value_count(); ++i) names += e->value(i)->number() == c.value;
        EXPECT_EQ(names, c.names) << c.what << " " << c.value;
    }
    // Looking 111872 up by number gives the name declared first.
    EXPECT_EQ(game_cmd::GameCmd_Name(game_cmd::WAR_QUSHI_RESP), "WAR_QUSHI");
    int valid = 0;
    // The range reaches beyond the smallest value 100000 and the largest 210000 on both sides. The
    // 462 names give 461 valid numbers, since 111872 is counted once.
    for (int v = 99000; v <= 211000; ++v) valid += game_cmd::GameCmd_IsValid(v);
    EXPECT_EQ(valid, 461);
}

TEST(ProtoSchemaTest, RegistrationEntryPointsAreIdempotentAndGiveDescriptors) {
    // Both addresses are noted before any entry point is called, so the comparisons after the loop
    // can tell a second registration or a rebuilt default instance from the first.
    const FileDescriptor* before = pool().FindFileByName("LogicMsg.proto");
    const auto* defaults = &logic_msg::YaTableInfo::default_instance();
    struct Entry {
        void (*add)();
        void (*assign)();
        void (*shutdown)();
        const char* file;
    };
    const Entry entries[] = {
        {base::protobuf_AddDesc_Base_2eproto, base::protobuf_AssignDesc_Base_2eproto,
         base::protobuf_ShutdownFile_Base_2eproto, "Base.proto"},
        {agent_msg::protobuf_AddDesc_AgentMsg_2eproto, agent_msg::protobuf_AssignDesc_AgentMsg_2eproto,
         agent_msg::protobuf_ShutdownFile_AgentMsg_2eproto, "AgentMsg.proto"},
        {game_error::protobuf_AddDesc_GameError_2eproto, game_error::protobuf_AssignDesc_GameError_2eproto,
         game_error::protobuf_ShutdownFile_GameError_2eproto, "GameError.proto"},
        {game_cmd::protobuf_AddDesc_GameCmd_2eproto, game_cmd::protobuf_AssignDesc_GameCmd_2eproto,
         game_cmd::protobuf_ShutdownFile_GameCmd_2eproto, "GameCmd.proto"},
        {db::protobuf_AddDesc_DB_2eproto, db::protobuf_AssignDesc_DB_2eproto,
         db::protobuf_ShutdownFile_DB_2eproto, "DB.proto"},
        {logic_msg::protobuf_AddDesc_LogicMsg_2eproto, logic_msg::protobuf_AssignDesc_LogicMsg_2eproto,
         logic_msg::protobuf_ShutdownFile_LogicMsg_2eproto, "LogicMsg.proto"},
        {config_msg::protobuf_AddDesc_ConfigMsg_2eproto, config_msg::protobuf_AssignDesc_ConfigMsg_2eproto,
         config_msg::protobuf_ShutdownFile_ConfigMsg_2eproto, "ConfigMsg.proto"},
    };
    for (const Entry& e : entries) {
        // Each function is called twice in a row because a repeated call must have no further
        // effect; a second real registration of the same file would be an error in the pool.
        e.add();
        e.add();
        e.assign();
        e.assign();
        e.shutdown();  // the runtime keeps ownership; the classes stay usable
        ASSERT_NE(pool().FindFileByName(e.file), nullptr) << e.file;
    }
    // Compares addresses, not contents: pointers that other code took earlier must still be the
    // current ones.
    EXPECT_EQ(pool().FindFileByName("LogicMsg.proto"), before);
    EXPECT_EQ(&logic_msg::YaTableInfo::default_instance(), defaults);
    EXPECT_EQ(logic_msg::YaTableInfo::descriptor(), pool().FindMessageTypeByName("logic_msg.YaTableInfo"));
    EXPECT_EQ(logic_msg::ChatChannels_descriptor(), pool().FindEnumTypeByName("logic_msg.ChatChannels"));
    logic_msg::YaTableInfo msg;
    msg.set_ya_max(5);
    // Writes through the generated setter and reads through reflection by field name, which shows
    // that class and descriptor still agree after the shutdown calls.
    EXPECT_EQ(msg.GetReflection()->GetInt64(msg, msg.GetDescriptor()->FindFieldByName("ya_max")), 5);
}

TEST(ProtoTableTest, MessagesMatchTheTablesFieldByField) {
    // Called for its side effect only, before the pool is searched by message name.
    file("Base.proto");
    const auto& rows = prototest::protocolMessages();
    ASSERT_EQ(rows.size(), 288u);
    // Looks each message up by full name, so position plays no part here; the next test covers
    // order. A name that is not registered gives null, which expectSameFields() reports.
    for (const auto& row : rows) expectSameFields(row, pool().FindMessageTypeByName(row.fullName));
}

TEST(ProtoTableTest, MessagesStandInDeclarationOrder) {
    // The tables list each file's messages in its order, the files one after the other.
    const auto& rows = prototest::protocolMessages();
    // Runs on across all four files while i starts again in each: with 24 messages in the first
    // file, the second begins at row 24.
    size_t at = 0;
    for (const char* name : {"Base.proto", "AgentMsg.proto", "DB.proto", "LogicMsg.proto"}) {
        const FileDescriptor* f = file(name);
        ASSERT_NE(f, nullptr) << name;
        for (int i = 0; i < f->message_type_count(); ++i, ++at) {
            // Keeps the index inside the table when the schemas hold more messages than it does.
            ASSERT_LT(at, rows.size()) << name;
            EXPECT_EQ(f->message_type(i)->full_name(), rows[at].fullName) << name << " message " << i;
        }
    }
    // The loop proves that each registered message has its row; this proves that no rows are left
    // over.
    EXPECT_EQ(at, rows.size());
    const FileDescriptor* logic = file("LogicMsg.proto");
    EXPECT_EQ(logic->message_type(logic->message_type_count() - 1)->name(), "YaTableInfo");
}

TEST(ProtoTableTest, EnumsMatchTheListsInOrder) {
    const auto& rows = prototest::protocolEnums();
    ASSERT_EQ(rows.size(), 18u);
    const FileDescriptor* logic = file("LogicMsg.proto");
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto& want = rows[k];
        const EnumDescriptor* e = pool().FindEnumTypeByName(want.fullName);
        ASSERT_NE(e, nullptr) << want.fullName;
        // The first two rows, GameCmd and ErrorCode, live in files of their own. From row 2 on,
        // the rows follow LogicMsg.proto: row 2 is its enum 0 and row 17 its enum 15.
        if (k >= 2) {
            EXPECT_EQ(e, logic->enum_type(static_cast<int>(k) - 2)) << want.fullName << " out of order";
        }
        ASSERT_EQ(e->value_count(), static_cast<int>(want.values.size())) << want.fullName;
        for (int i = 0; i < e->value_count(); ++i) {
            // Compares by position, which also fixes the order of two names that share a number.
            EXPECT_EQ(e->value(i)->name(), want.values[static_cast<size_t>(i)].first)
                << want.fullName << " value " << i;
            EXPECT_EQ(e->value(i)->number(), want.values[static_cast<size_t>(i)].second)
                << want.fullName << "." << e->value(i)->name();
        }
    }
}

TEST(ProtoTableTest, EveryCommandBodyIsAGeneratedClass) {
    file("Base.proto");
    const auto& rows = prototest::commandBodies();
    ASSERT_EQ(rows.size(), 218u);
    for (const auto& row : rows) {
        ASSERT_FALSE(row.names.empty());
        for (const char* name : row.names) {
            game_cmd::GameCmd cmd{};
            // Each name of a row is parsed by itself, so where two names share a number, both must
            // lead to it.
            ASSERT_TRUE(game_cmd::GameCmd_Parse(name, &cmd)) << name;
            EXPECT_EQ(static_cast<int>(cmd), row.number) << name;
        }
        // A command without a body has an empty list and passes through without a check.
        for (const char* type : row.bodyTypes) {
            const Descriptor* d = pool().FindMessageTypeByName(type);
            ASSERT_NE(d, nullptr) << row.names.front() << ": " << type;
            // A descriptor alone shows only that the type is registered; the generated factory's
            // prototype shows that there is also a compiled class for it.
            const auto* prototype = MessageFactory::generated_factory()->GetPrototype(d);
            ASSERT_NE(prototype, nullptr) << type;
            EXPECT_EQ(prototype->GetDescriptor(), d);
        }
    }
}

TEST(ProtoTableTest, ConfigTablesMatchFieldByFieldAndInOrder) {
    const auto& rows = prototest::configMessages();
    ASSERT_EQ(rows.size(), 34u);
    const FileDescriptor* f = file("ConfigMsg.proto");
    ASSERT_NE(f, nullptr);
    // Makes the index into the file's messages below valid for every row.
    ASSERT_EQ(f->message_type_count(), 34);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Descriptor* d = pool().FindMessageTypeByName(rows[i].fullName);
        expectSameFields(rows[i], d);
        // The assertion inside expectSameFields() ends only that function, so d can still be null
        // here; the test avoids reporting the same missing message twice.
        if (d) {
            EXPECT_EQ(d, f->message_type(static_cast<int>(i))) << rows[i].fullName << " out of order";
        }
    }
}

}  // namespace
