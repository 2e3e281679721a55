#pragma once
// Registry of command handlers, keyed by command number, called in registration order.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/SafeList.h"

#include "engine/core/Ref.h"

typedef void (engine::Ref::*MsgParserFunc)(const char* body, int length, int result, void* target);

struct _MsgParser_T {
    int id;        // registrant id (EventID)
    void* target;  // an engine::Ref* of the registering object
    MsgParserFunc handler;
};

class EventManger : public engine::Ref {
public:
    static EventManger* getInstance() {
        static EventManger* instance = new EventManger();
        return instance;
    }

    void regMsgParser(int command, void* target, MsgParserFunc handler, int registrantId);
    void unRegMsgParser(int command, int registrantId);
    // Calls the handlers registered when the frame arrived; those removed meanwhile are skipped, those
    // added meanwhile hear the next frame. Each target is held for its call.
    bool executeCEvent(int command, const char* body, int length, int result);

    size_t handlerCount(int command) const;
    // The command being dispatched (0 outside a dispatch) and a number that tells dispatches apart.
    int currentCommand() const { return m_current; }
    uint64_t dispatchSerial() const { return m_dispatchSerial; }

private:
    EventManger() = default;
    using Records = engine::SafeList<_MsgParser_T>;
    // A command's list stays once created: a dispatch walks it while its handlers register others.
    // Frame commands are found through pages of 1024 numbers (no hashing on the receive path); other
    // numbers in a map.
    static constexpr int kPageBits = 10;
    static constexpr int kPagedLimit = 1 << 20;
    using Page = std::array<std::unique_ptr<Records>, size_t(1) << kPageBits>;
    Records* records(int command) const {
        // The lists of recent commands are kept by their low bits: a frame mostly finds its list in one
        // look (lists are never freed, so a kept one stays valid).
        Recent& recent = m_recent[size_t(command) & (kRecent - 1)];
        if (recent.command == command && recent.list)
            return recent.list;
        Records* list = lookup(command);
        if (list) {
            recent.command = command;
            recent.list = list;
        }
        return list;
    }
    Records* lookup(int command) const {
        if (command >= 0 && command < kPagedLimit) {
            const size_t page = size_t(command) >> kPageBits;
            if (page >= m_pages.size() || !m_pages[page])
                return nullptr;
            return (*m_pages[page])[size_t(command) & ((size_t(1) << kPageBits) - 1)].get();
        }
        return otherRecords(command);
    }
    Records* otherRecords(int command) const;
    Records& recordsFor(int command);
    static constexpr size_t kRecent = 64;
    struct Recent {
        int command = 0;
        Records* list = nullptr;
    };
    mutable std::array<Recent, kRecent> m_recent{};
    std::vector<std::unique_ptr<Page>> m_pages;
    std::unordered_map<int, std::unique_ptr<Records>> m_other;
    int m_current = 0;
    uint64_t m_dispatchSerial = 0;
};

// Inline: every received frame passes here.
inline bool EventManger::executeCEvent(int command, const char* body, int length, int result) {
    Records* list = records(command);
    if (!list || list->empty())
        return false;
    // Nested dispatches (a handler feeding another frame) restore the outer command afterwards.
    const int outer = m_current;
    m_current = command;
    ++m_dispatchSerial;
    list->forEach([body, length, result](const _MsgParser_T& record) {
        engine::Ref* target = static_cast<engine::Ref*>(record.target);
        // Held for the call: a screen that removes itself from its handler is destroyed after it returns.
        target->retain();
        (target->*record.handler)(body, length, result, target);
        target->release();
    });
    m_current = outer;
    return true;
}
