#pragma once
// Registrant id of every object that registers command handlers, and the registration convention.
#include <cstddef>
#include <vector>

#include "EventManger.h"

class EventID {
public:
    EventID();
    virtual ~EventID() = default;

    int getEventID() const { return m_nEventID; }
    const std::vector<int>& registeredCommands() const { return m_cmdList; }

    // T is the registering class; its handler becomes a MsgParserFunc on the engine base.
    template <class T>
    void registerCmdEvent(int command, void (T::*handler)(const char*, int, int, void*)) {
        engine::Ref* target = static_cast<engine::Ref*>(static_cast<T*>(this));
        EventManger::getInstance()->regMsgParser(command, target, static_cast<MsgParserFunc>(handler),
                                                 m_nEventID);
        m_cmdList.push_back(command);
    }
    // The same for a handler already on the engine base; target is this object as an engine::Ref.
    void registerCmdEventFor(engine::Ref* target, int command, MsgParserFunc handler) {
        EventManger::getInstance()->regMsgParser(command, target, handler, m_nEventID);
        m_cmdList.push_back(command);
    }
    // Removes every record of this object, one per registration, in list order.
    void unRegisterAllCmdEvents();
    // Room for n more registrations (a table registered at once grows its list once).
    void reserveCommands(size_t n) { m_cmdList.reserve(m_cmdList.size() + n); }

    static int nextEventID();

private:
    int m_nEventID;
    std::vector<int> m_cmdList;
};
