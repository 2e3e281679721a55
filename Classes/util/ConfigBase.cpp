/*
 * Keeps a table's rows in a map behind a mutex and walks a whole-table message by protobuf
 * reflection. Get and Set take the lock and then use _Get, which takes none because the mutex is
 * not recursive. The messages are borrowed, so they must live as long as the table can reach them.
 */
#include "ConfigBase.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace {

// The repeated fields a whole-table message may hold its rows in, by preference.
const char kRowsField[] = "rows";
const char kListField[] = "list";

}  // namespace

ConfigBase::ConfigBase() = default;

ConfigBase::Message* ConfigBase::_Get(int id) {
    auto it = _rows.find(id);
    return it == _rows.end() ? nullptr : it->second;
}

ConfigBase::Message* ConfigBase::Get(int id) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _Get(id);
}

bool ConfigBase::Set(int id, Message* row) {
    if (!row)
        return false;
    std::lock_guard<std::mutex> lock(_mutex);
    // Callers may still hold the pointer that Get gave them; copying into it lets them see the new
    // content.
    if (Message* stored = _Get(id)) {
        // A copy across types would abort in the runtime.
        if (stored->GetDescriptor() == row->GetDescriptor())
            stored->CopyFrom(*row);
        return false;
    }
    _rows.emplace(id, row);
    return true;
}

ConfigBase::Message* ConfigBase::GetRowsMessage() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _rows_message;
}

void ConfigBase::SetRowsMessage(Message* rows) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The former message is dropped without being freed; null clears the entry.
    _rows_message = rows;
}

void ConfigBase::ForEach(std::function<void(Message*)> visit) {
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& entry : _rows) visit(entry.second);
    if (!_rows_message)
        return;
    const google::protobuf::Descriptor* type = _rows_message->GetDescriptor();
    // When a message has both fields, "rows" wins and "list" is not visited.
    const google::protobuf::FieldDescriptor* field = type->FindFieldByName(kRowsField);
    if (!field)
        field = type->FindFieldByName(kListField);
    // Reflection aborts on element access to anything but a repeated message field.
    if (!field || !field->is_repeated() ||
        field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE)
        return;
    const google::protobuf::Reflection* reflection = _rows_message->GetReflection();
    const int size = reflection->FieldSize(*_rows_message, field);
    // visit gets the element itself, so its changes land in the rows message.
    for (int i = 0; i < size; ++i) visit(reflection->MutableRepeatedMessage(_rows_message, field, i));
}
