#pragma once
// The one front for sending game commands and dispatching received ones.
#include "EventManger.h"
#include "engine/core/Ref.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

class CClientFunctions : public engine::Ref {
public:
    static CClientFunctions* getInstance();
    int sendMsg(int command, google::protobuf::Message* body, bool flag = false);
    // Inline: every received frame passes here.
    bool MsgParserProcess(int command, const char* body, int length, int result) {
        return EventManger::getInstance()->executeCEvent(command, body, length, result);
    }

private:
    CClientFunctions() = default;
};
