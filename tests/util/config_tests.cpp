// The configuration schema as the runtime registers it, and the configuration maps over its messages.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "ConfigBase.h"
#include "ConfigBaseList.h"
#include "ConfigMsg.pb.h"
#include "DB.pb.h"
#include "LogicMsg.pb.h"

namespace {

namespace pb = google::protobuf;

// Values are given as int so that bytes above 0x7F can be listed without a narrowing error where
// char is signed. Appending them one at a time also keeps zero bytes, which a C string would end
// at.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

TEST(ConfigSchemaTest, FileIsRegisteredWithItsMessagesAndFields) {
    // The generated pool holds the schemas of the generated code linked into this binary, so the
    // lookup needs no .proto file on disk.
    const pb::FileDescriptor* file = pb::DescriptorPool::generated_pool()->FindFileByName("ConfigMsg.proto");
    ASSERT_NE(file, nullptr);
    pb::FileDescriptorProto proto;
    file->CopyTo(&proto);
    // The serialized size acts as a coarse fingerprint of the schema: an added field or a name of
    // another length shifts it, while a rename of equal length does not.
    EXPECT_EQ(proto.ByteSizeLong(), 2380u);
    EXPECT_EQ(file->package(), "config_msg");
    ASSERT_EQ(file->dependency_count(), 1);
    EXPECT_EQ(file->dependency(0)->name(), "Base.proto");
    ASSERT_EQ(file->message_type_count(), 34);

    int fields = 0, required = 0, repeated = 0;
    for (int m = 0; m < file->message_type_count(); ++m) {
        const pb::Descriptor* type = file->message_type(m);
        // Comparing pointers shows that the pool and the file hand out the same descriptor object,
        // not two equal ones.
        EXPECT_EQ(pb::DescriptorPool::generated_pool()->FindMessageTypeByName("config_msg." + type->name()),
                  type);
        EXPECT_NE(pb::MessageFactory::generated_factory()->GetPrototype(type), nullptr) << type->name();
        for (int f = 0; f < type->field_count(); ++f) {
            const pb::FieldDescriptor* field = type->field(f);
            ++fields;
            // The bool adds 0 or 1, so this counts the fields that carry the label.
            required += field->is_required();
            repeated += field->is_repeated();
            EXPECT_TRUE(field->type() == pb::FieldDescriptor::TYPE_INT32 ||
                        field->type() == pb::FieldDescriptor::TYPE_STRING ||
                        field->type() == pb::FieldDescriptor::TYPE_MESSAGE)
                << type->name() << "." << field->name();
            EXPECT_FALSE(field->has_default_value()) << type->name() << "." << field->name();
        }
    }
    EXPECT_EQ(fields, 93);
    EXPECT_EQ(required, 2);
    EXPECT_EQ(repeated, 17);

    // Each row type, named by an int32 first field, has its list message holding it as `list`.
    for (int m = 0; m < file->message_type_count(); ++m) {
        const pb::Descriptor* row = file->message_type(m);
        // The length test keeps the subtraction from wrapping on short names. For
        // "HateConfigList", 14 characters, the comparison starts at index 10 and matches, so the
        // type is skipped as a list rather than tested as a row.
        if (row->name().size() > 4 && row->name().compare(row->name().size() - 4, 4, "List") == 0)
            continue;
        EXPECT_EQ(row->field(0)->type(), pb::FieldDescriptor::TYPE_INT32) << row->name();
        const pb::Descriptor* list = file->FindMessageTypeByName(row->name() + "List");
        ASSERT_NE(list, nullptr) << row->name();
        ASSERT_EQ(list->field_count(), 1);
        const pb::FieldDescriptor* field = list->field(0);
        EXPECT_EQ(field->name(), "list");
        EXPECT_EQ(field->number(), 1);
        EXPECT_TRUE(field->is_repeated());
        // The element type must be the very descriptor of the row, so a list that shares the name
        // but holds another type fails.
        EXPECT_EQ(field->message_type(), row);
    }
}

TEST(ConfigSchemaTest, RequiredFieldsParsePartiallyAndUnknownFieldsSurvive) {
    config_msg::HateConfig hate;
    EXPECT_FALSE(hate.IsInitialized());
    // 0x08 is field 1 as a varint (1 << 3 | 0), so these bytes set field 1 to 2 and leave
    // chouhen_bili unset. The partial parse accepts that; the full parse below reads the same
    // bytes but returns false because a required field is missing.
    ASSERT_TRUE(hate.ParsePartialFromString(bytes({0x08, 0x02})));
    EXPECT_FALSE(hate.ParseFromString(bytes({0x08, 0x02})));
    EXPECT_FALSE(hate.IsInitialized());
    config_msg::HateConfigList hates;
    *hates.add_list() = hate;
    // The check descends into the elements, so one incomplete row makes the whole list incomplete.
    EXPECT_FALSE(hates.IsInitialized());
    hates.mutable_list(0)->set_chouhen_bili(4);
    EXPECT_TRUE(hates.IsInitialized());
    // An empty list has no elements to check, so it counts as complete whatever its row type
    // requires.
    EXPECT_TRUE(config_msg::luaRoomList().IsInitialized());

    // Field 9 (varint) and field 10 (text) are not in the schema: kept and written back after the known.
    config_msg::luamissiondayList days;
    // 0x0A 0x08 opens list element 1 with 8 bytes: 0x48 0x07 is field 9 = 7, 0x08 0x05 is field 1
    // = 5, and 0x52 0x02 is field 10 with the two characters "hi".
    const std::string wire = bytes({0x0A, 0x08, 0x48, 0x07, 0x08, 0x05, 0x52, 0x02, 0x68, 0x69});
    ASSERT_TRUE(days.ParseFromString(wire));
    ASSERT_EQ(days.list_size(), 1);
    EXPECT_EQ(days.list(0).missionday_id(), 5);
    std::string back;
    ASSERT_TRUE(days.SerializePartialToString(&back));
    EXPECT_EQ(back, bytes({0x0A, 0x08, 0x08, 0x05, 0x48, 0x07, 0x52, 0x02, 0x68, 0x69}));
}

config_msg::DayConfig day(int id, int reward) {
    config_msg::DayConfig d;
    d.set_id(id);
    d.set_reward(reward);
    return d;
}

TEST(ConfigBaseTest, SetStoresANewIdAndCopiesIntoAKnownOne) {
    ConfigBase table;
    EXPECT_EQ(table.Get(1), nullptr);
    config_msg::DayConfig first = day(1, 10), second = day(1, 20);
    // The table keeps the caller's pointer, not a copy, as the address checks show. A row must
    // therefore outlive its use through the table.
    EXPECT_TRUE(table.Set(1, &first));
    EXPECT_EQ(table.Get(1), &first);
    EXPECT_EQ(table._Get(1), &first);
    // False means that no new id was stored, not that nothing happened: reward goes from 10 to 20
    // inside the first row, and pointers already handed out stay valid.
    EXPECT_FALSE(table.Set(1, &second));
    EXPECT_EQ(table.Get(1), &first);
    EXPECT_EQ(first.reward(), 20);

    // A row of another type, or none, leaves the stored row as it was.
    config_msg::vipConfig other;
    other.set_vip_id(1);
    other.set_name("x");
    EXPECT_FALSE(table.Set(1, &other));
    EXPECT_EQ(table.Get(1), &first);
    // Comparing the serialized bytes covers all set fields, not just reward.
    EXPECT_EQ(first.SerializePartialAsString(), day(1, 20).SerializePartialAsString());
    EXPECT_FALSE(table.Set(1, nullptr));
    EXPECT_FALSE(table.Set(2, nullptr));
    EXPECT_EQ(table.Get(2), nullptr);

    EXPECT_EQ(table.GetRowsMessage(), nullptr);
    config_msg::DayConfigList rows;
    table.SetRowsMessage(&rows);
    EXPECT_EQ(table.GetRowsMessage(), &rows);
    table.SetRowsMessage(nullptr);
    EXPECT_EQ(table.GetRowsMessage(), nullptr);
}

// Rows can be of different message types, so the id is read by reflection from the first declared
// field. That field must be int32 or int64, since reflection aborts on a type mismatch.
std::vector<int> visitIds(ConfigBase& table) {
    std::vector<int> ids;
    table.ForEach([&](pb::Message* m) {
        const pb::FieldDescriptor* first = m->GetDescriptor()->field(0);
        ids.push_back(first->cpp_type() == pb::FieldDescriptor::CPPTYPE_INT32
                          ? m->GetReflection()->GetInt32(*m, first)
                          : static_cast<int>(m->GetReflection()->GetInt64(*m, first)));
    });
    return ids;
}

TEST(ConfigBaseTest, ForEachVisitsRowsByIdThenTheRowsMessageElements) {
    ConfigBase table;
    config_msg::DayConfig three = day(3, 0), one = day(1, 0);
    table.Set(3, &three);
    // Inserted after 3 but visited before it, which tells id order from insertion order.
    table.Set(1, &one);
    EXPECT_EQ(visitIds(table), (std::vector<int>{1, 3}));

    config_msg::DayConfigList list;
    *list.add_list() = day(30, 0);
    *list.add_list() = day(10, 0);
    table.SetRowsMessage(&list);
    // The elements keep their own order, 30 before 10, and are not merged into the sorted ids.
    EXPECT_EQ(visitIds(table), (std::vector<int>{1, 3, 30, 10}));
    // The cast holds only because the stored rows and the list elements are all DayConfig at this
    // point.
    table.ForEach([](pb::Message* m) { static_cast<config_msg::DayConfig*>(m)->set_reward(7); });
    EXPECT_EQ(list.list(1).reward(), 7);  // elements are handed out mutable
    EXPECT_EQ(one.reward(), 7);

    db::DBItems items;  // a record list under "rows"
    items.add_rows()->set_id(8);
    // The new rows message replaces the earlier one, so 30 and 10 disappear while the rows stored
    // by id remain.
    table.SetRowsMessage(&items);
    EXPECT_EQ(visitIds(table), (std::vector<int>{1, 3, 8}));

    config_msg::DayConfig plain = day(5, 0);  // neither "rows" nor "list"
    table.SetRowsMessage(&plain);
    EXPECT_EQ(visitIds(table), (std::vector<int>{1, 3}));
    logic_msg::TableStartInfo single;  // a "list" that is one message, not a repeated field
    // Setting the field rules out absence as the reason it is skipped.
    single.mutable_list();
    table.SetRowsMessage(&single);
    EXPECT_EQ(visitIds(table), (std::vector<int>{1, 3}));
}

TEST(ConfigBaseTest, ForEachWithAnEmptyVisitThrowsAndReleasesTheLock) {
    ConfigBase table;
    config_msg::DayConfig one = day(1, 0);
    // An empty std::function throws only when called, so the table needs a row to call it on.
    table.Set(1, &one);
    EXPECT_THROW(table.ForEach(std::function<void(pb::Message*)>()), std::bad_function_call);
    // Another thread gets the table: the lock was released as the error left.
    auto get = std::async(std::launch::async, [&] { return table.Get(1); });
    // A check from this same thread would also pass with a recursive lock still held. The async
    // policy matters too: a deferred task would never report ready here.
    ASSERT_EQ(get.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(get.get(), &one);
}

TEST(ConfigBaseListTest, TablesByNameAndNothingForUnknownNames) {
    ConfigBaseList list;
    config_msg::DayConfig row = day(1, 0);
    config_msg::DayConfigList rows;
    // A table has to be added by name before rows can be set in it.
    EXPECT_FALSE(list.Set("days", 1, &row));
    EXPECT_EQ(list._GetConfigBase("days"), nullptr);  // Set created nothing
    EXPECT_EQ(list.Get("days", 1), nullptr);
    EXPECT_EQ(list.GetRowsMessage("days"), nullptr);
    EXPECT_FALSE(list.SetRowsMessage("days", &rows));
    int visits = 0;
    list.ForEach("days", [&](pb::Message*) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(list.AddConfigBase(nullptr), nullptr);
    EXPECT_EQ(list.Get(nullptr, 1), nullptr);

    ConfigBase* table = list.AddConfigBase("days");
    ASSERT_NE(table, nullptr);
    // Adding a known name returns the existing table, so pointers to it and its rows are kept.
    EXPECT_EQ(list.AddConfigBase("days"), table);
    EXPECT_EQ(list._GetConfigBase("days"), table);
    EXPECT_NE(list.AddConfigBase("days2"), table);
    EXPECT_TRUE(list.Set("days", 1, &row));
    EXPECT_EQ(list.Get("days", 1), &row);
    EXPECT_EQ(table->Get(1), &row);
    EXPECT_TRUE(list.SetRowsMessage("days", &rows));
    EXPECT_EQ(list.GetRowsMessage("days"), &rows);
    rows.add_list()->set_id(2);
    list.ForEach("days", [&](pb::Message*) { ++visits; });
    // One row stored by id plus one element added after SetRowsMessage makes 2; the element is
    // seen because the table refers to the caller's message.
    EXPECT_EQ(visits, 2);
}

TEST(ConfigBaseListTest, MapConfigReadsTheTableOfTheIdsRange) {
    // The ids sit on both sides of each boundary: up to 500, negatives included, is world, then
    // league to 1000, player to 3000, team to 4000, and nothing above.
    const std::pair<int, const char*> cases[] = {
        {-1, "config_maps_world"},    {0, "config_maps_world"},
        {500, "config_maps_world"},   {501, "config_maps_league"},
        {1000, "config_maps_league"}, {1001, "config_maps_player"},
        {3000, "config_maps_player"}, {3001, "config_maps_team"},
        {4000, "config_maps_team"},   {4001, nullptr},
    };
    const char* names[] = {"config_maps_world", "config_maps_league", "config_maps_player",
                           "config_maps_team"};
    ConfigBaseList list;
    EXPECT_EQ(list.GetMapConfig(1), nullptr);  // no tables yet
    // Every table holds its own row at every id.
    std::vector<config_msg::DayConfig> rows(std::size(cases) * std::size(names));
    // Each of the 10 × 4 table and id pairs gets its own row. The vector is sized beforehand
    // because growing it would move rows whose addresses the tables hold.
    size_t next = 0;
    for (const auto& c : cases)
        for (const char* name : names) list.AddConfigBase(name)->Set(c.first, &rows[next++]);
    for (const auto& c : cases) {
        pb::Message* got = list.GetMapConfig(c.first);
        if (!c.second) {
            // Every table has a row for 4001, so the null comes from the range and not from a
            // missing row.
            EXPECT_EQ(got, nullptr) << c.first;
            continue;
        }
        ASSERT_NE(got, nullptr) << c.first;
        // The rows are equal in content, so only the address shows which table answered.
        EXPECT_EQ(got, list.Get(c.second, c.first)) << c.first;
    }
}

}  // namespace
