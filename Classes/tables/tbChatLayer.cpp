/*
 * Runs the chat panel of a table: four tabs for history, quick phrases, faces and VIP faces, and
 * one route by which a chosen line is sent. init requests the layout, and bindWidgets fills the
 * handles in ui, tags the buttons and shows the history. Taps on the send, phrase and face buttons
 * go through sendLine, which addresses the message from m_open, and then close the panel. Call
 * open before the widgets are bound, because binding already reads the chat log from m_open.
 */
#include "tbChatLayer.h"

#include <cstdio>

#include "CClientFunctions.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "TableRules.h"
#include "WidgetKit.h"
#include "engine/core/Random.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

using namespace WidgetKit;
using TouchType = engine::Widget::TouchEventType;

// Detaches the edit box first, so that it keeps no delegate pointer to a panel being destroyed.
tbChatLayer::~tbChatLayer() {
    if (ui.inputBox)
        ui.inputBox->setDelegate(nullptr);
}

bool tbChatLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout("chat.csb", Moment::Entering);
    return true;
}

void tbChatLayer::bindWidgets() {
    ui.rootNode = layoutRoot();
    if (!ui.rootNode)
        return;
    engine::Button* send = nullptr;
    engine::Node* field = nullptr;
    engine::Node* phrases = nullptr;
    widgets({
        fill("Panel_2", ui.chatRoot),
        at("Panel_2/Button_5_10").pressed().onTap([this] { close(); }),
        fill("Panel_2/Button_1_2", ui.chatTab).onTap([this] { updateChat(); }),
        fill("Panel_2/Button_2_8", ui.phraseTab).onTap([this] { updateFast(); }),
        fill("Panel_2/Button_3_6", ui.faceTab).onTap([this] { updateBiao(); }),
        fill("Panel_2/Button_4_4", ui.vipFaceTab).onTap([this] { TouchVip(); }),
        fill("Panel_2/Panel_3_3", ui.historyPanel),
        fill("Panel_2/Panel_4_5", ui.phrasePanel),
        fill("Panel_2/Panel_6", ui.facePanel),
        fill("Panel_2/Panel_7", ui.vipFacePanel),
        fill("Panel_2/Panel_3_3/Image_2_4/Button_6_12", send).onTap([this] { TouchSend(); }),
        fill("Panel_2/Panel_3_3/Image_2_4/TextField_2_2", field),
        fill("Panel_2/Panel_3_3/ListView_1", ui.spareList),
        fill("Panel_2/Panel_3_3/ScrollView_1_2", ui.historyView),
        fill("Panel_2/Panel_4_5/ScrollView_3_4", phrases),
    });
    if (send)
        send->setTag(1);
    addInputBox(field);
    // The phrase and face buttons are the panels' children in order, tagged by their place.
    tagButtons(phrases, 1, &tbChatLayer::btnFast);
    // The tag is also the chat id that is sent. Faces count from 1 and VIP faces from 11, so the
    // third VIP face goes out as 13.
    tagButtons(ui.facePanel, 1, &tbChatLayer::btnFace);
    tagButtons(ui.vipFacePanel, 11, &tbChatLayer::btnVip);
    // Comes last because it uses the tabs, pages and history view bound above.
    updateChat();
}

// The layout's text field serves as a frame: the edit box takes its size and becomes its child. If
// either is absent, ui.inputBox stays null, which its users check.
void tbChatLayer::addInputBox(engine::Node* field) {
    if (!field)
        return;
    ui.inputBox = engine::EditBox::create(field->getContentSize(), "Login/input_1.png");
    if (!ui.inputBox)
        return;
    ui.inputBox->setAnchorPoint(engine::Vec2(0, 0));
    ui.inputBox->setFontSize(20);
    ui.inputBox->setFontColor(engine::Color3(0, 0, 0));
    ui.inputBox->setPlaceholderFontSize(20);
    ui.inputBox->setPlaceholderFontColor(engine::Color3(0, 0, 0));
    ui.inputBox->setMaxLength(70);
    ui.inputBox->setReturnType(engine::EditBox::ReturnType::DONE);
    field->addChild(ui.inputBox);
}

// Binds one member function to all buttons of a panel. The listener passes on each touch phase, so
// the handlers act on ENDED alone and one tap sends one message.
void tbChatLayer::tagButtons(engine::Node* parent, int first,
                             void (tbChatLayer::*fn)(engine::Ref*, TouchType)) {
    tagInOrder(parent, first, [this, fn](engine::Button* b, int) {
        b->addTouchEventListener([this, fn](engine::Ref* s, TouchType t) { (this->*fn)(s, t); });
    });
}

void tbChatLayer::onExit() {
    unRegisterAllCmdEvents();
    ScreenBase::onExit();
}

// The two arrays run in parallel: 0 history, 1 phrases, 2 faces, 3 VIP faces. Both must keep the
// same order.
void tbChatLayer::switchTab(int index) {
    engine::Button* const tabs[4] = {ui.chatTab, ui.phraseTab, ui.faceTab, ui.vipFaceTab};
    engine::Node* const pages[4] = {ui.historyPanel, ui.phrasePanel, ui.facePanel, ui.vipFacePanel};
    showTab(tabs, pages, 4, index);
}

bool tbChatLayer::isMyself(std::string& line, std::string& name) const {
    // A separate local, so the splitter does not write to the string it is reading.
    std::string text;
    TableRules::splitChatLine(line, name, text);
    line = text;
    return name == ownName();
}

// Rebuilds the whole history from m_open.chatLog, not from the argument. A stayOnTab of 0 brings
// the history tab forward; other values leave the current tab. A null log gives an empty list.
void tbChatLayer::updateChatFromGame(const std::list<std::string>*, int, int stayOnTab) {
    if (stayOnTab == 0)
        switchTab(0);
    std::vector<std::pair<std::string, std::string>> lines;
    if (m_open.chatLog)
        for (const std::string& entry : *m_open.chatLog) {
            // Works on a copy, since isMyself cuts the name off its argument and the table's log
            // must stay whole.
            std::string text = entry, name;
            isMyself(text, name);
            lines.emplace_back(name, text);
        }
    layChatLines(ui.historyView, lines);
}

void tbChatLayer::updateChat() {
    switchTab(0);
    if (ui.spareList)
        ui.spareList->removeAllItems();
    // The tab is already switched above, so 1 avoids a second switch.
    updateChatFromGame(m_open.chatLog, 0, 1);
}

void tbChatLayer::updateFast() {
    switchTab(1);
}
void tbChatLayer::updateBiao() {
    switchTab(2);
}
void tbChatLayer::updateVip() {
    switchTab(3);
}

void tbChatLayer::TouchVip() {
    if (ownVip() > 0)
        updateVip();
    else
        CoreUi::showTip("VIP等级不够！", 0);
}

void tbChatLayer::close() {
    closeSelf();
}

// The own name goes in front, so "hi" from Ann travels as "Ann:hi". chatMark tells the kinds
// apart: 1 typed text, 2 phrase, 3 face, 4 VIP face.
void tbChatLayer::sendLine(const std::string& content, int chatId, int chatMark) {
    logic_msg::TableChatMsgIn msg;
    msg.set_aid_from(ownAccount());
    msg.set_room_id(m_open.roomId);
    msg.set_table_id(m_open.tableId);
    msg.set_seat_id(m_open.mySeatId);
    msg.set_msg(ownName() + ":" + content);
    msg.set_chat_id(chatId);
    msg.set_chat_mark(chatMark);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_CHAT, &msg);
}

void tbChatLayer::TouchSend() {
    const std::string input = ui.inputBox ? ui.inputBox->getText() : std::string();
    // size() counts bytes, so a Chinese character in UTF-8 uses three of the 512. Longer input is
    // kept and the panel stays open.
    if (input.size() > 512)
        return;
    if (input == "/roll") {
        char line[128];
        std::snprintf(line, sizeof line, "我掷出了%d点(0-100)", engine::randomRaw31() % 100 + 1);
        sendLine(line, 1, 1);
    } else {
        sendLine(input, 1, 1);
    }
    if (ui.inputBox)
        ui.inputBox->setText("");
    close();
}

void tbChatLayer::btnFast(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 1;
    // Tags start at 1 and phrases at 0, so tag 3 picks index 2. A tag outside 1 to 14 falls back
    // to the first phrase, which bounds the index.
    const int index = tag >= 1 && tag <= 14 ? tag - 1 : 0;
    sendLine(TableRules::kQuickPhrases[index], tag, 2);
    close();
}

void tbChatLayer::btnFace(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 1;
    // The seventh face is sent as "/7" with chat id 7.
    sendLine("/" + std::to_string(tag), tag, 3);
    close();
}

void tbChatLayer::btnVip(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The fallback is the first VIP tag, matching the base given in bindWidgets.
    const int tag = node ? node->getTag() : 11;
    sendLine("/" + std::to_string(tag), tag, 4);
    close();
}
