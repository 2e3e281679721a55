#pragma once
// The hundred-player table's chat panel: the table's recent lines, a typed line or "/roll", the quick
// phrases, faces and VIP faces (VIP level 1 and above); every send goes out as the table's chat and
// closes the panel. The face tabs stay hidden, so their pages open only through their handlers.
#include <deque>
#include <string>

#include "ScreenBase.h"
#include "engine/ui/EditBox.h"

namespace engine {
class ListView;
}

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
    // Redraws the lines from log; a third argument of 0 also selects the chat-log tab.
    void updateChatFromGame(const std::deque<std::string>* log, int, int select);
    void updateFast();
    void updateBiao();
    void updateVip();
    void TouchClose();
    void TouchBiao();
    void TouchVip();
    void TouchSend();
    void btnFast(int tag);
    void btnFace(int tag);
    void btnVip(int tag);

protected:
    void bindWidgets() override;

private:
    void selectTab(int tab);
    // The typed line's edit box, over its layout holder.
    void makeEditBox();
    // Sends a typed text (or the roll); false when nothing went out.
    bool sendTyped(const std::string& text);
    void send(const std::string& msg, int chatId, int chatMark);
    // A quick phrase or a face: refused below VIP 1, else sent and the panel closes.
    void sendShortcut(const std::string& text, int chatId, int chatMark);
    // Tags the buttons of a page 1, 2, 3 ... (from first) in child order and binds them.
    void bindPage(engine::Node* page, int first, void (warChatLayer::*handler)(int));

    const std::deque<std::string>* m_log = nullptr;
    engine::EditBox* m_edit = nullptr;
    // Widgets, filled by the binding table: the tabs (log, phrases, faces, VIP faces) and their pages.
    engine::Button* m_tabs[4] = {};
    engine::Node* m_pages[4] = {};
    engine::ListView* m_list = nullptr;
    engine::Node* m_scroll = nullptr;
    engine::Button* m_send = nullptr;
    engine::Node* m_editHost = nullptr;
    engine::Node* m_phrases = nullptr;
};
