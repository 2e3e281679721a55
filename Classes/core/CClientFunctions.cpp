#include "CClientFunctions.h"

#include "CServerMsg.h"
#include "EventManger.h"

CClientFunctions* CClientFunctions::getInstance() {
    static CClientFunctions* instance = new CClientFunctions();
    return instance;
}

int CClientFunctions::sendMsg(int command, google::protobuf::Message* body, bool flag) {
    return CServerMsg::getInstance()->SendMsg(command, body, flag);
}

bool CClientFunctions::MsgParserProcess(int command, const char* body, int length, int result) {
    return EventManger::getInstance()->executeCEvent(command, body, length, result);
}
