#pragma once
// Registry of command handlers, keyed by command number, called in registration order.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"

typedef void (engine::Ref::*MsgParserFunc)(const char* body, int length, int result, void* target);

struct _MsgParser_T {
    int id;        // registrant id (EventID)
    void* target;  // an engine::Ref* of the registering object
    MsgParserFunc handler;
    uint64_t serial;  // tells a record apart from later ones with the same id and handler
};

class EventManger : public engine::Ref {
public:
    static EventManger* getInstance();

    void regMsgParser(int command, void* target, MsgParserFunc handler, int registrantId);
    void unRegMsgParser(int command, int registrantId);
    // Calls the handlers registered when the frame arrived; those removed meanwhile are skipped.
    bool executeCEvent(int command, const char* body, int length, int result);

    size_t handlerCount(int command) const;
    // The command being dispatched (0 outside a dispatch) and a number that tells dispatches apart.
    int currentCommand() const { return m_current; }
    uint64_t dispatchSerial() const { return m_dispatchSerial; }

private:
    EventManger() = default;
    std::map<int, std::vector<_MsgParser_T>> m_parsers;
    uint64_t m_nextSerial = 1;
    int m_current = 0;
    uint64_t m_dispatchSerial = 0;
};
