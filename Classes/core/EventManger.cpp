#include "EventManger.h"

EventManger* EventManger::getInstance() {
    static EventManger* instance = new EventManger();
    return instance;
}

void EventManger::regMsgParser(int command, void* target, MsgParserFunc handler, int registrantId) {
    m_parsers[command].push_back(_MsgParser_T{registrantId, target, handler, m_nextSerial++});
}

void EventManger::unRegMsgParser(int command, int registrantId) {
    auto it = m_parsers.find(command);
    if (it == m_parsers.end())
        return;
    auto& list = it->second;
    for (auto r = list.begin(); r != list.end(); ++r) {
        if (r->id == registrantId) {
            list.erase(r);
            break;
        }
    }
    if (list.empty())
        m_parsers.erase(it);
}

bool EventManger::executeCEvent(int command, const char* body, int length, int result) {
    auto it = m_parsers.find(command);
    if (it == m_parsers.end())
        return false;

    // Snapshot of the records present now; short lists stay on the stack.
    constexpr size_t kInline = 16;
    uint64_t inlineSerials[kInline];
    std::vector<uint64_t> heapSerials;
    const size_t n = it->second.size();
    uint64_t* serials = inlineSerials;
    if (n > kInline) {
        heapSerials.resize(n);
        serials = heapSerials.data();
    }
    for (size_t i = 0; i < n; ++i) serials[i] = it->second[i].serial;

    // Nested dispatches (a handler feeding another frame) restore the outer command afterwards.
    const int outer = m_current;
    m_current = command;
    ++m_dispatchSerial;

    for (size_t i = 0; i < n; ++i) {
        auto cur = m_parsers.find(command);
        if (cur == m_parsers.end())
            break;
        const _MsgParser_T* record = nullptr;
        for (const auto& r : cur->second) {
            if (r.serial == serials[i]) {
                record = &r;
                break;
            }
        }
        if (!record || !record->handler || !record->target)
            continue;
        engine::Ref* target = static_cast<engine::Ref*>(record->target);
        MsgParserFunc handler = record->handler;
        // Held for the call: a screen that removes itself from its handler is destroyed after it returns.
        target->retain();
        (target->*handler)(body, length, result, target);
        target->release();
    }
    m_current = outer;
    return true;
}

size_t EventManger::handlerCount(int command) const {
    auto it = m_parsers.find(command);
    return it == m_parsers.end() ? 0 : it->second.size();
}
