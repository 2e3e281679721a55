#include "tbChatLayer.h"

#include <cstdio>

#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "TableRules.h"
#include "TextItem.h"
#include "WidgetKit.h"
#include "engine/core/Random.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

using namespace WidgetKit;
using TouchType = engine::Widget::TouchEventType;

namespace {
std::string ownName() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->name() : std::string();
}
}  // namespace

tbChatLayer::~tbChatLayer() {
    if (inputBox)
        inputBox->setDelegate(nullptr);
}

bool tbChatLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout("chat.csb", Moment::Entering);
    return true;
}

void tbChatLayer::bindWidgets() {
    rootNode = layoutRoot();
    if (!rootNode)
        return;
    auto to = [this](void (tbChatLayer::*fn)(engine::Ref*, TouchType)) {
        return [this, fn](engine::Ref* s, TouchType t) { (this->*fn)(s, t); };
    };
    engine::Button* send = nullptr;
    engine::Node* field = nullptr;
    engine::Node* phrases = nullptr;
    widgets({
        fill("Panel_2", chatRoot),
        at("Panel_2/Button_5_10").pressed().onTouch(to(&tbChatLayer::TouchClose)),
        fill("Panel_2/Button_1_2", chatTab).onTouch(to(&tbChatLayer::TouchChat)),
        fill("Panel_2/Button_2_8", phraseTab).onTouch(to(&tbChatLayer::TouchFast)),
        fill("Panel_2/Button_3_6", faceTab).onTouch(to(&tbChatLayer::TouchBiao)),
        fill("Panel_2/Button_4_4", vipFaceTab).onTouch(to(&tbChatLayer::TouchVip)),
        fill("Panel_2/Panel_3_3", historyPanel),
        fill("Panel_2/Panel_4_5", phrasePanel),
        fill("Panel_2/Panel_6", facePanel),
        fill("Panel_2/Panel_7", vipFacePanel),
        fill("Panel_2/Panel_3_3/Image_2_4/Button_6_12", send).onTouch(to(&tbChatLayer::TouchSend)),
        fill("Panel_2/Panel_3_3/Image_2_4/TextField_2_2", field),
        fill("Panel_2/Panel_3_3/ListView_1", spareList),
        fill("Panel_2/Panel_3_3/ScrollView_1_2", historyView),
        fill("Panel_2/Panel_4_5/ScrollView_3_4", phrases),
    });
    if (send)
        send->setTag(1);
    addInputBox(field);
    // The phrase and face buttons are the panels' children in order, tagged by their place.
    tagButtons(phrases, 1, &tbChatLayer::btnFast);
    tagButtons(facePanel, 1, &tbChatLayer::btnFace);
    tagButtons(vipFacePanel, 11, &tbChatLayer::btnVip);
    updateChat();
}

void tbChatLayer::addInputBox(engine::Node* field) {
    if (!field)
        return;
    inputBox = engine::EditBox::create(field->getContentSize(), "Login/input_1.png");
    if (!inputBox)
        return;
    inputBox->setAnchorPoint(engine::Vec2(0, 0));
    inputBox->setFontSize(20);
    inputBox->setFontColor(engine::Color3(0, 0, 0));
    inputBox->setPlaceholderFontSize(20);
    inputBox->setPlaceholderFontColor(engine::Color3(0, 0, 0));
    inputBox->setMaxLength(70);
    inputBox->setReturnType(engine::EditBox::ReturnType::DONE);
    field->addChild(inputBox);
}

void tbChatLayer::tagButtons(engine::Node* parent, int first,
                             void (tbChatLayer::*fn)(engine::Ref*, TouchType)) {
    if (!parent)
        return;
    int tag = first;
    for (engine::Node* n : parent->getChildren()) {
        n->setTag(tag++);
        if (auto* b = dynamic_cast<engine::Button*>(n))
            b->addTouchEventListener([this, fn](engine::Ref* s, TouchType t) { (this->*fn)(s, t); });
    }
}

void tbChatLayer::onExit() {
    unRegisterAllCmdEvents();
    ScreenBase::onExit();
}

void tbChatLayer::switchTab(int index) {
    engine::Button* tabs[4] = {chatTab, phraseTab, faceTab, vipFaceTab};
    engine::Node* panels[4] = {historyPanel, phrasePanel, facePanel, vipFacePanel};
    for (int i = 0; i < 4; ++i) {
        if (tabs[i]) {
            tabs[i]->setBright(i != index);
            tabs[i]->setTouchEnabled(i != index);
        }
        show(panels[i], i == index);
    }
}

bool tbChatLayer::isMyself(std::string& line, std::string& name) const {
    std::string text;
    TableRules::splitChatLine(line, name, text);
    line = text;
    return name == ownName();
}

void tbChatLayer::updateChatFromGame(const std::list<std::string>*, int, int stayOnTab) {
    if (stayOnTab == 0)
        switchTab(0);
    if (!historyView)
        return;
    float y = historyView->getInnerContainerSize().height;
    historyView->removeAllChildren();
    if (!chatLog)
        return;
    for (const std::string& entry : *chatLog) {
        std::string text = entry, name;
        isMyself(text, name);
        TextItem* row = TextItem::create();
        if (!row)
            continue;
        row->SetFontInfo(24, 580, 26, 0);
        row->SetTextInfo("", name.c_str(), text.c_str(), engine::Color3(0, 0, 255),
                         engine::Color3(255, 147, 31), engine::Color3(255, 255, 255));
        row->LimitOneLine(false);
        row->showText();
        row->setAnchorPoint(engine::Vec2(0, 0));
        row->setPosition(0, y);
        historyView->addChild(row);
        y -= row->GetHeight();
    }
}

void tbChatLayer::updateChat() {
    switchTab(0);
    if (spareList)
        spareList->removeAllItems();
    updateChatFromGame(chatLog, 0, 1);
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

void tbChatLayer::TouchClose(engine::Ref*, TouchType type) {
    if (type == TouchType::ENDED)
        close();
}

void tbChatLayer::TouchChat(engine::Ref*, TouchType type) {
    if (type == TouchType::ENDED)
        updateChat();
}

void tbChatLayer::TouchFast(engine::Ref*, TouchType type) {
    if (type == TouchType::ENDED)
        updateFast();
}

void tbChatLayer::TouchBiao(engine::Ref*, TouchType type) {
    if (type == TouchType::ENDED)
        updateBiao();
}

void tbChatLayer::TouchVip(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    if (info && info->power() > 0)
        updateVip();
    else
        CoreUi::showTip("VIP等级不够！", 0);
}

void tbChatLayer::close() {
    closeSelf();
}

void tbChatLayer::sendLine(const std::string& content, int chatId, int chatMark) {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    logic_msg::TableChatMsgIn msg;
    msg.set_aid_from(info ? info->account_id() : 0);
    msg.set_room_id(roomId);
    msg.set_table_id(tableId);
    msg.set_seat_id(mySeatId);
    msg.set_msg(ownName() + ":" + content);
    msg.set_chat_id(chatId);
    msg.set_chat_mark(chatMark);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_CHAT, &msg);
}

void tbChatLayer::TouchSend(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    const std::string input = inputBox ? inputBox->getText() : std::string();
    if (input.size() > 512)
        return;
    if (input == "/roll") {
        char line[128];
        std::snprintf(line, sizeof line, "我掷出了%d点(0-100)", engine::randomRaw31() % 100 + 1);
        sendLine(line, 1, 1);
    } else {
        sendLine(input, 1, 1);
    }
    if (inputBox)
        inputBox->setText("");
    close();
}

void tbChatLayer::btnFast(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 1;
    const int index = tag >= 1 && tag <= 14 ? tag - 1 : 0;
    sendLine(TableRules::kQuickPhrases[index], tag, 2);
    close();
}

void tbChatLayer::btnFace(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 1;
    sendLine("/" + std::to_string(tag), tag, 3);
    close();
}

void tbChatLayer::btnVip(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 11;
    sendLine("/" + std::to_string(tag), tag, 4);
    close();
}
