#pragma once
// The horn bar every main screen carries (z 20, tag 28): the broadcast marquee, the world-message
// window with its three tabs, and the input line for sending a broadcast.
#include <list>
#include <string>
#include <vector>

#include "LogicMsg.pb.h"
#include "PlayerRecords.h"
#include "ScreenBase.h"
#include "engine/core/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

class DaLayer : public ScreenBase, public engine::EditBoxDelegate {
public:
    ENGINE_CREATE(DaLayer)
    DaLayer() = default;
    const char* getTypeName() const override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void bindWidgets() override;

    static constexpr int kMarqueeTag = 109;
    static constexpr float kTick = 0.1f;
    static constexpr size_t kMaxPieces = 64;
    static constexpr size_t kPieceLimit = 1023;
    static constexpr float kFaceScale = 0.45f;
    static constexpr size_t kQueueKept = 100;  // broadcasts waiting for the marquee

    void NotifyResp(const char* body, int length, int result, void* target);
    void GetMsgResp(const char* body, int length, int result, void* target);
    void GiftWinNotice(const char* body, int length, int result, void* target);

    void updateInfo(float dt);
    void addMsgLog(int tab);
    void updateBtn(int tab);
    void TouchLaBa(engine::Ref* sender, engine::Widget::TouchEventType type);
    void TouchTab(engine::Ref* sender, engine::Widget::TouchEventType type);
    void TouchSend(engine::Ref* sender, engine::Widget::TouchEventType type);
    void TouchClose(engine::Ref* sender, engine::Widget::TouchEventType type);
    void editBoxReturn(engine::EditBox* box) override;
    // Bound to no control: the window's list drawn with chat-line widgets, a face written into the
    // input as "/N/", the face panel's toggle, and the request for the kept broadcasts.
    void addMsgLogNew(int tab);
    void BtnBiao(engine::Ref* sender, engine::Widget::TouchEventType type);
    void Touchbiao(engine::Ref* sender, engine::Widget::TouchEventType type);
    void GetMsgFromClient();

    // The pieces of ":" + text split at "/", empty ones dropped, at most 64, each cut to 1023 bytes.
    static std::vector<std::string> splitPieces(const std::string& text);
    // 1..9 for a piece that is exactly one such digit, else 0.
    static int faceOf(const std::string& piece);
    // A chat line worth showing: its body parses and its sender is not on the black list.
    static bool readChat(const char* body, int length, logic_msg::ChatReceiveMsg& msg);

    const std::list<_cMsg>& queue() const { return m_queue; }
    engine::Node* strip() const { return m_strip; }
    engine::EditBox* editBox() const { return m_editBox; }
    // The bar the keyboard belongs to: the visible one drawn over every other, or null.
    static DaLayer* topmostVisibleBar();

private:
    void queueMessage(int channel, const _cMsg& line, bool anyChannel);
    void send(bool keyboard);
    void showMarquee(const _cMsg& line);
    void addInput();

    std::list<_cMsg> m_queue;
    std::list<_cMsg> m_window;
    engine::Node* m_root = nullptr;
    engine::Node* m_strip = nullptr;
    engine::Node* m_window2 = nullptr;
    engine::ScrollView* m_list = nullptr;
    engine::EditBox* m_editBox = nullptr;
    std::vector<engine::Widget*> m_tabs;
    engine::Button* m_tabButtons[3] = {};
    engine::Node* m_inputHost = nullptr;
    engine::Node* m_faces = nullptr;
};
