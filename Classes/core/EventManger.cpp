#include "EventManger.h"

EventManger::Records* EventManger::otherRecords(int command) const {
    auto it = m_other.find(command);
    return it == m_other.end() ? nullptr : it->second.get();
}

EventManger::Records& EventManger::recordsFor(int command) {
    std::unique_ptr<Records>* slot;
    if (command >= 0 && command < kPagedLimit) {
        const size_t page = size_t(command) >> kPageBits;
        if (page >= m_pages.size())
            m_pages.resize(page + 1);
        if (!m_pages[page])
            m_pages[page] = std::make_unique<Page>();
        slot = &(*m_pages[page])[size_t(command) & ((size_t(1) << kPageBits) - 1)];
    } else {
        slot = &m_other[command];
    }
    if (!*slot)
        *slot = std::make_unique<Records>();
    return **slot;
}

void EventManger::regMsgParser(int command, void* target, MsgParserFunc handler, int registrantId) {
    // A record without a target or handler would never run: it is not kept, so dispatch need not check.
    if (!target || !handler)
        return;
    recordsFor(command).add(_MsgParser_T{registrantId, target, handler});
}

void EventManger::unRegMsgParser(int command, int registrantId) {
    if (Records* list = records(command))
        list->removeFirst([registrantId](const _MsgParser_T& r) { return r.id == registrantId; });
}

size_t EventManger::handlerCount(int command) const {
    const Records* list = records(command);
    return list ? list->size() : 0;
}
