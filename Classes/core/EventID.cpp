#include "EventID.h"

namespace {
int g_eventCounter = 0;
}

EventID::EventID() : m_nEventID(g_eventCounter++) {}

int EventID::nextEventID() {
    return g_eventCounter;
}

void EventID::unRegisterAllCmdEvents() {
    for (int command : m_cmdList) EventManger::getInstance()->unRegMsgParser(command, m_nEventID);
    m_cmdList.clear();
}
