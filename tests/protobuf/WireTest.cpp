// Wire behaviour of the generated classes that senders and handlers rely on.
#include <gtest/gtest.h>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "ConfigMsg.pb.h"
#include "LogicMsg.pb.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

// Takes ints so that values above 0x7F can be listed without narrowing errors; the cast keeps the
// low eight bits. Building with push_back keeps zero bytes, so {0x1A, 0x00} has length 2.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

// What the game-server connection does: size, then a partial serialisation, since
// required fields may be absent and the runtime's full serialisation aborts on them.
std::string send(const Message& msg) {
    // The buffer has exactly the encoded size, so comparisons with expected bytes see no padding.
    std::string out(msg.ByteSizeLong(), '\0');
    EXPECT_TRUE(msg.SerializePartialToArray(out.data(), static_cast<int>(out.size())));
    return out;
}

// Clears the message before reading. The result is false both for malformed bytes and for an
// absent required field; in the latter case the fields that were read stay set.
bool parse(Message& msg, const std::string& body) {
    return msg.ParseFromArray(body.data(), static_cast<int>(body.size()));
}

// Skips the required-field check, so false here means that the bytes themselves are malformed.
bool parsePartial(Message& msg, const std::string& body) {
    return msg.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
}

// The top-level tags of an encoding, in the order written.
std::vector<uint32_t> tagsOf(const std::string& body) {
    std::vector<uint32_t> tags;
    CodedInputStream in(reinterpret_cast<const uint8_t*>(body.data()), static_cast<int>(body.size()));
    // ReadTag returns 0 at the end of the input and also for an unreadable tag, so either ends the
    // loop.
    while (uint32_t tag = in.ReadTag()) {
        tags.push_back(tag);
        // Skipping the payload steps over a nested message as one length-delimited block, which
        // keeps its inner tags out of the result.
        if (!WireFormatLite::SkipField(&in, tag))
            break;
    }
    return tags;
}

// Sets every field once: numbers to 1, strings to "x", one (empty) nested message.
void fillEveryField(Message& msg) {
    const auto* d = msg.GetDescriptor();
    const auto* r = msg.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                // Reflection aborts when a Set call meets a repeated field or an Add call meets a
                // singular one, so each case has to choose by label.
                f->is_repeated() ? r->AddInt32(&msg, f, 1) : r->SetInt32(&msg, f, 1);
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                f->is_repeated() ? r->AddInt64(&msg, f, 1) : r->SetInt64(&msg, f, 1);
                break;
            case FieldDescriptor::CPPTYPE_STRING:
                f->is_repeated() ? r->AddString(&msg, f, "x") : r->SetString(&msg, f, "x");
                break;
            case FieldDescriptor::CPPTYPE_MESSAGE:
                // MutableMessage marks the field present even though nothing inside is set, so it
                // is still written, with length 0.
                f->is_repeated() ? (void)r->AddMessage(&msg, f) : (void)r->MutableMessage(&msg, f);
                break;
            default:
                ADD_FAILURE() << "unexpected field type in " << f->full_name();
        }
    }
}

TEST(ProtoWireTest, IntegersAreSignExtendedVarints) {
    base::Int32ID minusOne;
    minusOne.set_id(-1);
    // The name counts the value only; the tag 0x08 (field 1, varint) makes eleven bytes. A
    // negative int32 is widened to 64 bits, and at seven bits per byte that takes nine full bytes
    // plus one holding the last bit.
    const std::string tenBytes = bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    EXPECT_EQ(send(minusOne), tenBytes);

    struct Case {
        const char* what;
        std::string body;
        int32_t want;
    };
    // Varint groups come lowest first, seven bits each. In the last case 0x85 gives 5 and the
    // final 0x10 gives 16 << 28, which is 2^32; the sum 2^32 + 5 keeps only its low 32 bits and
    // reads as 5.
    const Case cases[] = {
        {"minus one", tenBytes, -1},
        {"largest", bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}), 2147483647},
        {"smallest", bytes({0x08, 0x80, 0x80, 0x80, 0x80, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), INT32_MIN},
        {"64-bit value cut to 32 bits", bytes({0x08, 0x85, 0x80, 0x80, 0x80, 0x10}), 5},
    };
    for (const Case& c : cases) {
        base::Int32ID msg;
        EXPECT_TRUE(parse(msg, c.body)) << c.what;
        EXPECT_EQ(msg.id(), c.want) << c.what;
    }

    base::Int64ID wide;
    wide.set_id(-2);
    base::Int64ID back;
    // One tag byte plus ten value bytes, as for a negative int32.
    EXPECT_EQ(send(wide).size(), 11u);
    EXPECT_TRUE(parse(back, send(wide)));
    EXPECT_EQ(back.id(), -2);
}

TEST(ProtoWireTest, RepeatedScalarsGoOutUnpackedAndPackedInputIsAccepted) {
    base::Int32Array list;
    for (int v : {1, 2, 3}) list.add_array(v);
    // Unpacked means that the tag 0x08 is repeated before each element.
    EXPECT_EQ(send(list), bytes({0x08, 0x01, 0x08, 0x02, 0x08, 0x03}));

    base::Int32Array packed;
    // 0x0A is field 1 as a length-delimited block: three payload bytes, each one varint. The
    // parser takes this form even though the field is written unpacked.
    EXPECT_TRUE(parse(packed, bytes({0x0A, 0x03, 0x01, 0x02, 0x03})));
    ASSERT_EQ(packed.array_size(), 3);
    EXPECT_EQ(packed.array(0), 1);
    EXPECT_EQ(packed.array(2), 3);
    // The form in which the elements arrived is not remembered, so both lists encode alike.
    EXPECT_EQ(send(packed), send(list));

    // Mixed forms append in arrival order.
    base::Int64Array mixed;
    // The first pair is an unpacked 7. The block after it holds two bytes, so its 0x08 is the
    // value 8 and not a tag, and the list becomes 7, 8, 9.
    EXPECT_TRUE(parse(mixed, bytes({0x08, 0x07, 0x0A, 0x02, 0x08, 0x09})));
    ASSERT_EQ(mixed.array_size(), 3);
    EXPECT_EQ(mixed.array(0), 7);
    EXPECT_EQ(mixed.array(2), 9);

    EXPECT_EQ(send(base::StringArray()), "");
}

TEST(ProtoWireTest, UnknownAndMistypedFieldsAreKeptAndWrittenAfterTheKnownOnes) {
    struct Case {
        const char* what;
        std::string in;
        bool hasId;
        std::string out;
    };
    // 0x48 is 9 << 3 with wire type 0. In the second case 0x0A is field 1 with wire type 2, which
    // does not fit an int32, so id stays absent while field 2 is read normally.
    const Case cases[] = {
        // Field 9 is not declared in Int32IDValue; it arrives first and goes out last.
        {"unknown number", bytes({0x48, 0x07, 0x08, 0x05}), true, bytes({0x08, 0x05, 0x48, 0x07})},
        // A string under the number of the int32 field `id` stays unknown.
        {"wrong wire type", bytes({0x0A, 0x01, 0x41, 0x10, 0x02}), false,
         bytes({0x10, 0x02, 0x0A, 0x01, 0x41})},
    };
    for (const Case& c : cases) {
        base::Int32IDValue msg;
        EXPECT_TRUE(parse(msg, c.in)) << c.what;
        EXPECT_EQ(msg.has_id(), c.hasId) << c.what;
        EXPECT_EQ(msg.GetReflection()->GetUnknownFields(msg).field_count(), 1) << c.what;
        EXPECT_EQ(send(msg), c.out) << c.what;

        base::Int32IDValue copy(msg);  // unknown fields survive a copy
        EXPECT_EQ(send(copy), c.out) << c.what;
        // Clear drops the unknown fields together with the known ones, so nothing is left to
        // write.
        copy.Clear();
        EXPECT_EQ(send(copy), "") << c.what;
    }
}

TEST(ProtoWireTest, FieldsGoOutInNumberOrderWithTwoByteTagsFrom16) {
    logic_msg::SSLInfo ssl;
    fillEveryField(ssl);
    // A tag is the field number times 8 plus the wire type: 8 is field 1 as a varint, 34 is field
    // 4 as a length-delimited value, and 106 is field 13 likewise.
    EXPECT_EQ(tagsOf(send(ssl)), (std::vector<uint32_t>{8, 16, 24, 34, 40, 48, 56, 64, 72, 82, 90, 98, 106}));

    logic_msg::HorseTableInfo horse;
    // Field 16 is the first whose tag outgrows seven bits: 16 << 3 is 128, written as 0x80 0x01.
    horse.GetReflection()->SetInt32(&horse, horse.GetDescriptor()->FindFieldByNumber(16), 3);
    EXPECT_EQ(send(horse), bytes({0x80, 0x01, 0x03}));

    base::PlayerInfo player;
    player.set_point_pwd("p");  // field 17, a string
    player.set_account_id(1);
    // account_id was set last but goes out first. The string's tag is 17 * 8 + 2 = 138, written as
    // 0x8A 0x01, followed by the length 1 and the character.
    EXPECT_EQ(send(player), bytes({0x08, 0x01, 0x8A, 0x01, 0x01, 'p'}));

    logic_msg::ChatReceiveMsgList chat;
    for (int i = 0; i < 3; ++i) {
        auto* line = chat.add_list();
        fillEveryField(*line);
        // Overwrites the 1 from fillEveryField so that the rows differ and the last check can tell
        // their order.
        line->set_channel(i + 1);
    }
    const std::string body = send(chat);
    EXPECT_EQ(tagsOf(body), (std::vector<uint32_t>{10, 10, 10}));
    logic_msg::ChatReceiveMsgList back;
    EXPECT_TRUE(parse(back, body));
    ASSERT_EQ(back.list_size(), 3);
    EXPECT_EQ(back.list(2).channel(), 3);
}

TEST(ProtoWireTest, MissingRequiredFieldsGoOutAndParsePartially) {
    // A login that lacks three of its five required fields still goes out with what it has.
    agent_msg::Login login;
    login.set_account("7");
    login.set_partner_id(11);
    EXPECT_FALSE(login.IsInitialized());
    const std::string body = send(login);
    // Field 1 is the one-character string, and field 2 holds 11 (0x0B). The absent fields leave no
    // trace in the body, which is why the receiver can detect them.
    EXPECT_EQ(body, bytes({0x0A, 0x01, '7', 0x10, 0x0B}));

    agent_msg::Login full;
    EXPECT_FALSE(parse(full, body));
    EXPECT_EQ(full.account(), "7");
    EXPECT_EQ(full.partner_id(), 11);
    agent_msg::Login partial;
    EXPECT_TRUE(parsePartial(partial, body));
    EXPECT_EQ(partial.partner_id(), 11);

    // A nested item without its required count fails the full parse but keeps the item.
    base::ItemInfoList items;
    // Initialisation is checked through nested messages, so one incomplete row makes the whole
    // list incomplete.
    items.add_list()->set_item_id(4);
    base::ItemInfoList itemsBack;
    EXPECT_FALSE(parse(itemsBack, send(items)));
    ASSERT_EQ(itemsBack.list_size(), 1);
    EXPECT_EQ(itemsBack.list(0).item_id(), 4);

    // An empty body fails the full parse only where something is required.
    base::Int64IDValue pair;
    EXPECT_FALSE(parse(pair, ""));
    EXPECT_EQ(pair.id(), 0);
    base::PlayerInfo record;
    // PlayerInfo has no required field, so zero bytes are a complete message.
    EXPECT_TRUE(parse(record, ""));

    config_msg::HateConfig hate;
    EXPECT_TRUE(parsePartial(hate, bytes({0x08, 0x02})));
    EXPECT_FALSE(hate.IsInitialized());
    config_msg::HateConfigList hates;
    // CopyFrom carries over which fields are absent as well as the values, so the row is as
    // incomplete as its source.
    hates.add_list()->CopyFrom(hate);
    EXPECT_FALSE(hates.IsInitialized());
    hates.mutable_list(0)->set_chouhen_bili(3);
    EXPECT_TRUE(hates.IsInitialized());
}

TEST(ProtoWireTest, MalformedInputFailsAndKeepsWhatWasRead) {
    struct Case {
        const char* what;
        std::string body;
    };
    // Every body starts with 0x08 0x05, a valid id of 5, so the failure comes after one good
    // field. 0x52 announces five bytes for field 10 but one follows; 0x1C and 0x1E are field 3
    // with wire types 4 and 6.
    const Case cases[] = {
        {"truncated varint", bytes({0x08, 0x05, 0x10, 0xFF})},
        {"truncated tag", bytes({0x08, 0x05, 0x80})},
        {"length past the end", bytes({0x08, 0x05, 0x52, 0x05, 0x41})},
        {"zero tag", bytes({0x08, 0x05, 0x00})},
        {"end-group wire type", bytes({0x08, 0x05, 0x1C})},
        {"reserved wire type", bytes({0x08, 0x05, 0x1E, 0x01})},
    };
    for (const Case& c : cases) {
        base::Int32IDValue msg;
        // The partial parse is used so that a missing required field cannot be the cause of the
        // failure.
        EXPECT_FALSE(parsePartial(msg, c.body)) << c.what;
        EXPECT_EQ(msg.id(), 5) << c.what;
    }
}

TEST(ProtoWireTest, AbsentMessageFieldsAnswerDefaultInstances) {
    logic_msg::YaTableInfo table;
    EXPECT_FALSE(table.has_list());
    // Addresses are compared, not contents: the getter of an absent message returns the shared
    // default instance and allocates nothing.
    EXPECT_EQ(&table.list(), &logic_msg::YaMenList::default_instance());
    EXPECT_EQ(table.list().rows_size(), 0);
    EXPECT_EQ(&logic_msg::YaTableInfo::default_instance().list(), &logic_msg::YaMenList::default_instance());
    EXPECT_EQ(&logic_msg::YaMen::default_instance().list(), &logic_msg::YaInfoList::default_instance());
    EXPECT_EQ(send(table), "");  // reading created nothing

    agent_msg::LoginResp resp;
    EXPECT_EQ(&resp.player(), &base::PlayerInfo::default_instance());
    EXPECT_FALSE(resp.has_player());
    // Calling the mutable accessor is enough to make the field present, so it is then sent as
    // field 3 (0x1A) with length 0.
    resp.mutable_player();
    EXPECT_TRUE(resp.has_player());
    EXPECT_EQ(send(resp), bytes({0x1A, 0x00}));

    // Copies of a filled record are deep and independent.
    base::PlayerInfo a;
    a.set_name("n");
    a.set_money(-3);
    base::PlayerInfo b(a);
    a.set_name("m");
    EXPECT_EQ(b.name(), "n");
    EXPECT_EQ(b.money(), -3);
}

TEST(ProtoWireTest, ListsWriteEachRowAsItsOwnRecord) {
    config_msg::luaRoomList rooms;
    auto* first = rooms.add_list();
    // turn_max is set before room_id, yet within the row field 1 (0x08) precedes field 7 (0x38).
    // Each row is wrapped in its own 0x0A and length, here 4 and then 2.
    first->set_turn_max(9);
    first->set_room_id(1);
    rooms.add_list()->set_coin_di(2);
    EXPECT_EQ(send(rooms), bytes({0x0A, 0x04, 0x08, 0x01, 0x38, 0x09, 0x0A, 0x02, 0x28, 0x02}));
}

// The runtime's full serialisation aborts on an absent required field, so no sender may
// use it: every body goes out through the partial form, as send() above does.
TEST(ProtoWireTest, NoSenderUsesTheAbortingSerialisation) {
    // The environment variable takes precedence over the path compiled in, so a built test can be
    // pointed at another source tree.
    const char* root = std::getenv("PELORIN_SOURCE_DIR");
    if (!root)
        root = PELORIN_SOURCE_DIR;
    namespace fs = std::filesystem;
    for (const char* dir : {"Classes", "peers", "platform", "app"}) {
        const fs::path base = fs::path(root) / dir;
        // A directory that does not exist under the root is skipped without a failure.
        if (!fs::exists(base))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(base)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".cc"))
                continue;
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            // The names are matched as plain text, so a mention in a comment counts too. The
            // partial calls do not match, because "Partial" splits the name:
            // SerializePartialToArray( does not contain SerializeToArray(.
            for (const char* call : {"SerializeToArray(", "SerializeToString(", "SerializeToOstream(",
                                     "SerializeAsString(", "AppendToString("}) {
                EXPECT_EQ(text.str().find(call), std::string::npos) << entry.path() << " calls " << call;
            }
        }
    }
}

}  // namespace
