#pragma once
// The hundred-player table's chat panel: the table's recent lines, a typed line or "/roll", the quick
// phrases (VIP level 1 and above); every send goes out as the table's chat and closes the panel.
#include <deque>
#include <string>

#include "ScreenBase.h"
#include "engine/ui/EditBox.h"

class warChatLayer : public ScreenBase, public engine::EditBoxDelegate {
    SCREEN_CREATE(warChatLayer)
    static constexpr size_t kMaxTextBytes = 512;
    static constexpr size_t kMaxMessageBytes = 1024;

    bool init() override;
    void editBoxReturn(engine::EditBox* box) override;

    // The table's log (owned by the table).
    void setChatLog(const std::deque<std::string>* log) { m_log = log; }
    engine::EditBox* editBox() const { return m_edit; }
    int shownLines() const;

    void updateChat();
    void updateFast();
    void TouchSend();
    void btnFast(int tag);
    void TouchVip();

protected:
    void bindWidgets() override;

private:
    void selectTab(int tab);
    // Sends a typed text (or the roll); false when nothing went out.
    bool sendTyped(const std::string& text);
    void send(const std::string& msg, int chatId, int chatMark);
    int ownVip() const;
    std::string ownName() const;

    const std::deque<std::string>* m_log = nullptr;
    engine::EditBox* m_edit = nullptr;
};
