#pragma once
// The table chat panel: the table's chat history and the ways to send a line, a quick phrase, an
// emoticon or a VIP emoticon.
#include <list>
#include <string>

#include "ScreenBase.h"
#include "engine/core/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ListView;
class ScrollView;
}  // namespace engine

// The panel's widget handles, filled by its binding table.
struct ChatWidgets {
    engine::Node* rootNode = nullptr;
    engine::Node* chatRoot = nullptr;
    engine::Button* chatTab = nullptr;
    engine::Button* phraseTab = nullptr;
    engine::Button* faceTab = nullptr;
    engine::Button* vipFaceTab = nullptr;
    engine::Node* historyPanel = nullptr;
    engine::Node* phrasePanel = nullptr;
    engine::Node* facePanel = nullptr;
    engine::Node* vipFacePanel = nullptr;
    engine::ScrollView* historyView = nullptr;
    engine::ListView* spareList = nullptr;
    engine::EditBox* inputBox = nullptr;
};

class tbChatLayer : public ScreenBase, public engine::EditBoxDelegate {
public:
    // What the table gives the panel when it opens it: its chat history (kept by the table) and where the
    // own lines go.
    struct Opening {
        const std::list<std::string>* chatLog = nullptr;
        int roomId = 0, tableId = 0, mySeatId = 0;
    };

    ENGINE_CREATE(tbChatLayer)
    ~tbChatLayer() override;
    const char* getTypeName() const override { return "tbChatLayer"; }
    bool init() override;
    void onExit() override;
    void bindWidgets() override;
    void editBoxReturn(engine::EditBox*) override {}

    void open(const Opening& opening) { m_open = opening; }
    const Opening& opening() const { return m_open; }
    const ChatWidgets& view() const { return ui; }

    void updateChatFromGame(const std::list<std::string>* log, int mark, int stayOnTab);
    void updateChat();
    void updateFast();
    void updateBiao();
    void updateVip();
    // Splits a history line: the name goes to `name`, the text back into `line`; true when the name is
    // the own one.
    bool isMyself(std::string& line, std::string& name) const;

    // The VIP faces' tab: only for a VIP.
    void TouchVip();
    void TouchSend();
    void btnFast(engine::Ref* sender, engine::Widget::TouchEventType type);
    void btnFace(engine::Ref* sender, engine::Widget::TouchEventType type);
    void btnVip(engine::Ref* sender, engine::Widget::TouchEventType type);

private:
    void addInputBox(engine::Node* field);
    void tagButtons(engine::Node* parent, int first,
                    void (tbChatLayer::*fn)(engine::Ref*, engine::Widget::TouchEventType));
    void switchTab(int index);
    void sendLine(const std::string& content, int chatId, int chatMark);
    void close();

    Opening m_open;
    ChatWidgets ui;
};
