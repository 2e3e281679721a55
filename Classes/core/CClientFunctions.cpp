/*
 * Passes outgoing commands to CServerMsg and returns its result unchanged: 0 for sent, 1 for not
 * sent.
 */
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
