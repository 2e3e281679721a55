#include "warChatLayer.h"

#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "WarLayer.h"
#include "WarRules.h"
#include "engine/engine.h"

namespace {

constexpr const char* kNoVipChat = "VIP等级不够,VIP1才能聊天！";
const char* const kTabs[4] = {"Panel_2/Button_1_2", "Panel_2/Button_2_8", "Panel_2/Button_3_6",
                              "Panel_2/Button_4_4"};
const char* const kPages[4] = {"Panel_2/Panel_3_3", "Panel_2/Panel_4_5", "Panel_2/Panel_6",
                               "Panel_2/Panel_7"};

}  // namespace

bool warChatLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout("chat.csb");
    return true;
}

int warChatLayer::ownVip() const {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->power() : 0;
}

std::string warChatLayer::ownName() const {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->name() : std::string();
}

void warChatLayer::bindWidgets() {
    onRelease("Panel_2/Button_5_10", [this] { closeSelf(); });
    onRelease(kTabs[0], [this] { updateChat(); });
    onRelease(kTabs[1], [this] { updateFast(); });
    onRelease(kTabs[3], [this] { TouchVip(); });
    for (int i = 2; i < 4; ++i)
        if (engine::Node* tab = widget(kTabs[i]))
            tab->setVisible(false);
    onRelease("Panel_2/Panel_3_3/Image_2_4/Button_6_12", [this] { TouchSend(); });
    if (engine::Node* scroll = widget("Panel_2/Panel_4_5/ScrollView_3_4")) {
        int tag = 1;
        for (engine::Node* child : scroll->getChildren()) {
            const int t = tag++;
            child->setTag(t);
            if (auto* b = dynamic_cast<engine::Button*>(child))
                onReleaseOf(b, [this, t] { btnFast(t); });
        }
    }
    if (engine::Node* host = widget("Panel_2/Panel_3_3/Image_2_4/TextField_2_2")) {
        m_edit = engine::EditBox::create(host->getContentSize(), "zhuce/btn_shuru.png");
        if (m_edit) {
            m_edit->setAnchorPoint(engine::Vec2(0, 0));
            m_edit->setFont("Paint Boy", 20);
            m_edit->setFontColor(engine::Color3{0, 0, 0});
            m_edit->setPlaceHolder("这里输入内容");
            m_edit->setPlaceholderFont("Paint Boy", 20);
            m_edit->setMaxLength(70);
            m_edit->setReturnType(engine::EditBox::ReturnType::DONE);
            m_edit->setDelegate(this);
            host->addChild(m_edit);
        }
    }
    updateChat();
}

void warChatLayer::selectTab(int tab) {
    for (int i = 0; i < 4; ++i) {
        if (auto* b = widget<engine::Button>(kTabs[i])) {
            b->setBright(i != tab);
            b->setTouchEnabled(i != tab);
        }
        if (engine::Node* page = widget(kPages[i]))
            page->setVisible(i == tab);
    }
}

int warChatLayer::shownLines() const {
    engine::Node* scroll = widget("Panel_2/Panel_3_3/ScrollView_1_2");
    return scroll ? static_cast<int>(scroll->getChildrenCount()) : 0;
}

void warChatLayer::updateChat() {
    selectTab(0);
    if (auto* list = widget<engine::ListView>("Panel_2/Panel_3_3/ListView_1"))
        list->removeAllItems();
    if (auto* table = dynamic_cast<WarLayer*>(getParent()))
        m_log = &table->chatLog();
    engine::Node* scroll = widget("Panel_2/Panel_3_3/ScrollView_1_2");
    if (!scroll)
        return;
    scroll->removeAllChildren();
    float y = scroll->getContentSize().height;
    if (auto* sv = dynamic_cast<engine::ScrollView*>(scroll))
        y = sv->getInnerContainerSize().height;
    if (!m_log)
        return;
    for (const std::string& line : *m_log) {
        std::string name, text;
        war_rules::splitLine(line, name, text);
        engine::Label* label = engine::Label::createWithSystemFont(name + ":" + text, "", 24);
        if (!label)
            continue;
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(0, y);
        scroll->addChild(label);
        y -= label->getContentSize().height;
    }
}

void warChatLayer::updateFast() {
    selectTab(1);
}

void warChatLayer::TouchVip() {
    if (ownVip() > 0)
        selectTab(3);
    else
        CoreUi::showTip("VIP等级不够！", 0);
}

void warChatLayer::send(const std::string& msg, int chatId, int chatMark) {
    logic_msg::TableChatMsgIn out;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    out.set_aid_from(info ? info->account_id() : 0);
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
    if (text.size() > kMaxTextBytes)
        return;
    if (ownVip() <= 0) {
        CoreUi::showTip(kNoVipChat, 0);
        return;
    }
    sendTyped(text);
}

void warChatLayer::btnFast(int tag) {
    if (ownVip() <= 0) {
        CoreUi::showTip(kNoVipChat, 0);
        return;
    }
    send(war_rules::chatMessage(ownName(), war_rules::quickPhrase(tag), kMaxMessageBytes), tag, 2);
    closeSelf();
}
