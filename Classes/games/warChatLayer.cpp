/*
 * Shows a table's chat log on one page of a four-page panel and turns typed text, phrases and
 * faces into a single outgoing message type. Binding fills the widget pointers, numbers the page
 * buttons, builds the edit box and then draws the log. Typed text comes from the send button or
 * the edit box's return and meets in sendTyped, while numbered buttons meet in sendShortcut. Both
 * routes end in send followed by closeSelf.
 */
#include "warChatLayer.h"

#include "CClientFunctions.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "WarLayer.h"
#include "WarRules.h"
#include "WidgetKit.h"
#include "engine/engine.h"

using namespace WidgetKit;

namespace {

constexpr const char* kNoVipChat = "VIP等级不够,VIP1才能聊天！";

}  // namespace

bool warChatLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout("chat.csb");
    return true;
}

void warChatLayer::bindWidgets() {
    // These rows run first because everything below them reads the pointers they fill.
    widgets({
        tap("Panel_2/Button_5_10", [this] { TouchClose(); }),
        fill("Panel_2/Button_1_2", m_tabs[0]).touchable().pressed().onTap([this] { updateChat(); }),
        fill("Panel_2/Button_2_8", m_tabs[1]).touchable().pressed().onTap([this] { updateFast(); }),
        fill("Panel_2/Button_3_6", m_tabs[2])
            .touchable()
            .pressed()
            .onTap([this] { TouchBiao(); })
            .shown(false),
        fill("Panel_2/Button_4_4", m_tabs[3])
            .touchable()
            .pressed()
            .onTap([this] { TouchVip(); })
            .shown(false),
        fill("Panel_2/Panel_3_3", m_pages[0]),
        fill("Panel_2/Panel_4_5", m_pages[1]),
        fill("Panel_2/Panel_6", m_pages[2]),
        fill("Panel_2/Panel_7", m_pages[3]),
        fill("Panel_2/Panel_3_3/ListView_1", m_list),
        fill("Panel_2/Panel_3_3/ScrollView_1_2", m_scroll),
        fill("Panel_2/Panel_3_3/Image_2_4/Button_6_12", m_send).touchable().pressed().onTap([this] {
            TouchSend();
        }),
        fill("Panel_2/Panel_3_3/Image_2_4/TextField_2_2", m_editHost),
        fill("Panel_2/Panel_4_5/ScrollView_3_4", m_phrases),
    });
    if (m_send)
        m_send->setTag(1);
    // The number given here is also what goes out. Phrases and faces count from 1 and VIP faces
    // from 11, so the third VIP face is sent as "/13" with chat id 13.
    bindPage(m_phrases, 1, &warChatLayer::btnFast);
    bindPage(m_pages[2], 1, &warChatLayer::btnFace);
    bindPage(m_pages[3], 11, &warChatLayer::btnVip);
    makeEditBox();
    updateChat();
}

void warChatLayer::makeEditBox() {
    // The box takes its size from the holder. Without a holder m_edit stays null, which is why its
    // users test it first.
    m_edit =
        m_editHost ? engine::EditBox::create(m_editHost->getContentSize(), "zhuce/btn_shuru.png") : nullptr;
    if (!m_edit)
        return;
    m_edit->setAnchorPoint(engine::Vec2(0, 0));
    m_edit->setFont("Paint Boy", 20);
    m_edit->setFontColor(engine::Color3{0, 0, 0});
    m_edit->setPlaceHolder("这里输入内容");
    m_edit->setPlaceholderFont("Paint Boy", 20);
    m_edit->setMaxLength(70);
    m_edit->setReturnType(engine::EditBox::ReturnType::DONE);
    m_edit->setDelegate(this);
    m_editHost->addChild(m_edit);
}

// The handler and the number are captured by value, so changing a button's tag later does not
// change what it sends.
void warChatLayer::bindPage(engine::Node* parent, int first, void (warChatLayer::*handler)(int)) {
    tagInOrder(parent, first, [this, handler](engine::Button* b, int t) {
        onReleaseOf(b, [this, handler, t] { (this->*handler)(t); });
    });
}

void warChatLayer::selectTab(int tab) {
    showTab(m_tabs, m_pages, 4, tab);
}

int warChatLayer::shownLines() const {
    return m_scroll ? static_cast<int>(m_scroll->getChildrenCount()) : 0;
}

// The log comes from the parent when that is a WarLayer. With any other parent, or none yet, the
// pointer given earlier through setChatLog is used.
void warChatLayer::updateChat() {
    selectTab(0);
    if (m_list)
        m_list->removeAllItems();
    if (auto* table = dynamic_cast<WarLayer*>(getParent()))
        m_log = &table->chatLog();
    updateChatFromGame(m_log, 1, 0);
}

void warChatLayer::updateChatFromGame(const std::deque<std::string>* log, int, int select) {
    if (select == 0)
        selectTab(0);
    // Only the pointer is kept, so the deque must outlive the panel or be replaced here. A null
    // log draws an empty page.
    m_log = log;
    std::vector<std::pair<std::string, std::string>> lines;
    if (m_log)
        for (const std::string& line : *m_log) {
            std::string name, text;
            war_rules::splitLine(line, name, text);
            lines.emplace_back(name, text);
        }
    layChatLines(m_scroll, lines);
}

void warChatLayer::updateFast() {
    selectTab(1);
}

void warChatLayer::updateBiao() {
    selectTab(2);
}

void warChatLayer::updateVip() {
    selectTab(3);
}

void warChatLayer::TouchClose() {
    closeSelf();
}

void warChatLayer::TouchBiao() {
    updateBiao();
}

void warChatLayer::TouchVip() {
    if (ownVip() > 0)
        updateVip();
    else
        CoreUi::showTip("VIP等级不够！", 0);
}

// The mark tells the kinds of line apart: 1 typed or rolled, 2 phrase, 3 face, 4 VIP face. Room,
// table and seat go out as 0.
void warChatLayer::send(const std::string& msg, int chatId, int chatMark) {
    logic_msg::TableChatMsgIn out;
    out.set_aid_from(ownAccount());
    out.set_room_id(0);
    out.set_table_id(0);
    out.set_seat_id(0);
    out.set_msg(msg);
    out.set_chat_id(chatId);
    out.set_chat_mark(chatMark);
    CClientFunctions::getInstance()->sendMsg(game_cmd::WAR_CHAT, &out);
}

bool warChatLayer::sendTyped(const std::string& text) {
    std::string msg;
    // Only the exact text "/roll" rolls. The remainder plus one gives 1 to 100: a raw 250 leaves
    // 50 and rolls 51.
    if (text == "/roll")
        msg = war_rules::rollLine(ownName(), engine::randomRaw31() % 100 + 1);
    else
        msg = war_rules::chatMessage(ownName(), text, kMaxMessageBytes);
    send(msg, 1, 1);
    if (m_edit)
        m_edit->setText("");
    closeSelf();
    return true;
}

void warChatLayer::TouchSend() {
    // The VIP test comes first, so a player below VIP 1 gets the tip even with an empty field.
    // Empty or overlong text then returns silently and leaves the panel open.
    if (ownVip() <= 0) {
        CoreUi::showTip(kNoVipChat, 0);
        return;
    }
    const std::string text = m_edit ? m_edit->getText() : std::string();
    if (text.empty() || text.size() > kMaxTextBytes)
        return;
    sendTyped(text);
}

void warChatLayer::editBoxReturn(engine::EditBox* box) {
    if (box != m_edit)
        return;
    const std::string text = box->getText();
    // Length is tested before VIP here, so overlong text is dropped without a tip.
    if (text.size() > kMaxTextBytes)
        return;
    if (ownVip() <= 0) {
        CoreUi::showTip(kNoVipChat, 0);
        return;
    }
    sendTyped(text);
}

void warChatLayer::sendShortcut(const std::string& text, int chatId, int chatMark) {
    if (ownVip() <= 0) {
        CoreUi::showTip(kNoVipChat, 0);
        return;
    }
    send(war_rules::chatMessage(ownName(), text, kMaxMessageBytes), chatId, chatMark);
    closeSelf();
}

void warChatLayer::btnFast(int tag) {
    // Both the phrase's text and its number travel in the message, the number as the chat id.
    sendShortcut(war_rules::quickPhrase(tag), tag, 2);
}

void warChatLayer::btnFace(int tag) {
    sendShortcut("/" + std::to_string(tag), tag, 3);
}

void warChatLayer::btnVip(int tag) {
    sendShortcut("/" + std::to_string(tag), tag, 4);
}
