#pragma once
// One configuration table in memory: rows by id, plus optionally one message that holds the whole
// table in a repeated field ("rows" or "list"). The table stores pointers; it owns none of the messages.
#include <functional>
#include <map>
#include <mutex>

namespace google {
namespace protobuf {
class Message;
}  // namespace protobuf
}  // namespace google

class ConfigBase {
public:
    using Message = google::protobuf::Message;

    ConfigBase();
    ConfigBase(const ConfigBase&) = delete;
    ConfigBase& operator=(const ConfigBase&) = delete;

    // Without the lock; for callers that already hold it.
    Message* _Get(int id);
    Message* Get(int id);
    // A new id stores the pointer (true). A known id copies the row's content into the stored message and
    // keeps that pointer (false); a row of another type, or none, changes nothing (false).
    bool Set(int id, Message* row);
    Message* GetRowsMessage();
    void SetRowsMessage(Message* rows);
    // Rows by ascending id, then the elements of the rows message. The lock is held throughout, so visit
    // must not call back into this table.
    void ForEach(std::function<void(Message*)> visit);

private:
    std::map<int, Message*> _rows;
    std::mutex _mutex;
    Message* _rows_message = nullptr;
};
