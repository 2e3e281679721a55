#pragma once
// The one front for sending game commands and dispatching received ones.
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
    bool MsgParserProcess(int command, const char* body, int length, int result);

private:
    CClientFunctions() = default;
};
