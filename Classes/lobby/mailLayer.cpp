#include "mailLayer.h"

#include "CPlayer.h"
#include "CoreUi.h"
#include "HttpCusClient.h"
#include "JsonRead.h"
#include "WidgetKit.h"
#include "engine/engine.h"

namespace {
const char* const kSendLayout = "mail.csb";
const char* const kVipLayout = "mail_vip.csb";
const char* const kItemLayout = "mailItems.csb";
// A mail row: the model each record clones, its title, sender and the mark of the one being read.
const char* const kItemModel = "Panel_1";
const char* const kItemTitle = "Text_1";
const char* const kItemFrom = "Text_3";
const char* const kItemMark = "Image_3";
const char* const kEditBackground = "Login/bg_input_2.png";
const char* const kEditFont = "Paint Boy";
constexpr float kEditFontSize = 20;
constexpr int kTabSystem = 0;
constexpr int kTabUser = 1;
constexpr int kUserMails = 1;
constexpr int kSystemMails = 0;
}  // namespace

LayoutParts mailLayer::declaredRow() {
    return {kItemLayout, LayoutParts::under(kItemModel, {kItemTitle, kItemFrom, kItemMark})};
}

long long mailLayer::targetIdOf(const std::string& text) {
    long long v = 0;
    return JsonRead::parseDecimal(text, v) ? v : 0;
}

void mailLayer::onEnter() {
    if (!isBuilt()) {
        const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
        m_canSend = me && me->power() > kSendVip ? 1 : 0;
        useLayout(m_canSend ? kSendLayout : kVipLayout);
    }
    // The answer fills the player model; the box shows what the model holds now.
    HttpCusClient::getInstance()->requireMail();
    ScreenBase::onEnter();
}

engine::EditBox* mailLayer::makeEditBox(engine::Node* holder, const char* placeholder, float placeholderSize,
                                        int maxChars) {
    if (!holder)
        return nullptr;
    engine::EditBox* box = engine::EditBox::create(holder->getContentSize(), kEditBackground);
    if (!box)
        return nullptr;
    box->setAnchorPoint(engine::Vec2(0, 0));
    box->setFontName(kEditFont);
    box->setFontSize(kEditFontSize);
    box->setFontColor(engine::Color3(255, 255, 255));
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontName(kEditFont);
    box->setPlaceholderFontSize(placeholderSize);
    box->setPlaceholderFontColor(engine::Color3(255, 255, 255));
    box->setMaxLength(maxChars);
    box->setReturnType(engine::EditBox::ReturnType::DONE);
    box->setTag(kEditTag);
    holder->addChild(box);
    return box;
}

void mailLayer::bindMailWidgets() {
    widgets({
        tap("Panel_1/Button_1", [this] { TouchClose(); }),
        fill("Panel_1/Button_3", m_sysTab).touchable().pressed().onTap([this] { TouchSystem(); }),
        fill("Panel_1/Button_2", m_userTab).touchable().pressed().onTap([this] { TouchUser(); }),
        fill("Panel_1/ListView_1", m_list),
        fill("Panel_1/Panel_huodong", m_reading),
        fill("Panel_1/Panel_huodong/Text_content", m_readingText),
        fill("Panel_1/Text_no", m_empty).shown(false),
    });
    if (!m_canSend)
        return;
    // Only the sending layout has the compose tab.
    widgets({
        fill("Panel_1/Button_4", m_sendTab).touchable().pressed().onTap([this] { TouchSend(); }),
        fill("Panel_1/Panel_2", m_compose).shown(false),
        tap("Panel_1/Panel_2/Button_5", [this] { TouchSendMsg(); }),
        fill("Panel_1/Panel_2/Text_1", m_targetHost),
        fill("Panel_1/Panel_2/Panel_huodong_0/Text_content", m_textHost),
    });
    m_targetBox = makeEditBox(m_targetHost, "请输入玩家ID", 20, kTargetMaxChars);
    m_textBox = makeEditBox(m_textHost, "请输入发送内容", 24, kTextMaxChars);
}

void mailLayer::bindWidgets() {
    bindMailWidgets();
    updateMailLayer(kTabSystem);
}

void mailLayer::updateMailLayer(int tab) {
    if (m_canSend) {
        if (m_compose)
            m_compose->setVisible(false);
        WidgetKit::setUsable(m_sendTab, true);
    }
    if (!m_list)
        return;
    m_list->setVisible(true);
    if (m_reading)
        m_reading->setVisible(true);
    WidgetKit::useRowModel(m_list, kItemLayout, kItemModel);

    const std::vector<_MailInfo>* mails = nullptr;
    if (tab == kTabUser) {
        WidgetKit::setUsable(m_userTab, false);
        WidgetKit::setUsable(m_sysTab, true);
        m_list->removeAllItems();
        m_list->addEventListener(
            [this](engine::Ref* s, engine::ListView::EventType t) { selectedUserItemEvent(s, t); });
        m_userMails = CPlayer::getInstance()->GetMailInfo(kUserMails);
        mails = &m_userMails;
    } else if (tab == kTabSystem) {
        WidgetKit::setUsable(m_sysTab, false);
        WidgetKit::setUsable(m_userTab, true);
        m_list->removeAllItems();
        m_list->addEventListener(
            [this](engine::Ref* s, engine::ListView::EventType t) { selectedSysItemEvent(s, t); });
        m_sysMails = CPlayer::getInstance()->GetMailInfo(kSystemMails);
        mails = &m_sysMails;
    }
    if (!mails || mails->empty()) {
        if (m_empty)
            m_empty->setVisible(true);
        m_list->setVisible(false);
        if (m_reading)
            m_reading->setVisible(false);
        return;
    }
    if (m_empty)
        m_empty->setVisible(false);
    for (size_t i = 0; i < mails->size(); ++i) m_list->pushBackDefaultItem();
    float itemHeight = 0;
    const size_t count = m_list->getItemCount();
    for (size_t i = 0; i < count && i < mails->size(); ++i) {
        engine::Widget* item = m_list->getItem(static_cast<ssize_t>(i));
        item->setTag(static_cast<int>(i));
        itemHeight = item->getContentSize().height;
        if (auto* title = WidgetKit::seek<engine::TextBase>(item, kItemTitle))
            title->setString((*mails)[i].title);
        if (auto* from = WidgetKit::seek<engine::TextBase>(item, kItemFrom))
            from->setString((*mails)[i].from_name);
    }
    const float listHeight = m_list->getContentSize().height;
    if (static_cast<float>(count) * itemHeight < listHeight) {
        m_list->setInertiaScrollEnabled(false);
        m_list->setBounceEnabled(false);
        m_list->setInnerContainerSize(engine::Size(m_list->getInnerContainerSize().width, listHeight));
    }
}

void mailLayer::showItem(const std::vector<_MailInfo>& mails, int index) {
    if (!m_list)
        return;
    for (engine::Widget* item : m_list->getItems()) {
        if (engine::Node* mark = widgetIn<engine::Node>(item, kItemMark))
            mark->setVisible(item->getTag() == index);
    }
    if (index < 0 || static_cast<size_t>(index) >= mails.size())
        return;
    if (engine::TextBase* content = m_readingText)
        content->setString(mails[static_cast<size_t>(index)].content);
}

void mailLayer::updateMailSysItem(int index) {
    showItem(m_sysMails, index);
}
void mailLayer::updateMailUserItem(int index) {
    showItem(m_userMails, index);
}

namespace {
// The chosen index when a selection ends on a mail of the list; -1 otherwise.
int chosenIndex(engine::Ref* sender, engine::ListView::EventType type, size_t count) {
    auto* list = dynamic_cast<engine::ListView*>(sender);
    if (!list || type != engine::ListView::EventType::ON_SELECTED_ITEM_END)
        return -1;
    const ssize_t index = list->getCurSelectedIndex();
    return index >= 0 && static_cast<size_t>(index) < count ? static_cast<int>(index) : -1;
}
}  // namespace

void mailLayer::selectedSysItemEvent(engine::Ref* sender, engine::ListView::EventType type) {
    const int index = chosenIndex(sender, type, m_sysMails.size());
    if (index < 0)
        return;
    HttpCusClient::getInstance()->requireMailRead(m_sysMails[static_cast<size_t>(index)].id);
    updateMailSysItem(index);
}

void mailLayer::selectedUserItemEvent(engine::Ref* sender, engine::ListView::EventType type) {
    const int index = chosenIndex(sender, type, m_userMails.size());
    if (index < 0)
        return;
    HttpCusClient::getInstance()->requireMailRead(m_userMails[static_cast<size_t>(index)].id);
    updateMailUserItem(index);
}

void mailLayer::TouchClose() {
    closeSelf();
}
void mailLayer::TouchSystem() {
    updateMailLayer(kTabSystem);
}
void mailLayer::TouchUser() {
    updateMailLayer(kTabUser);
}

void mailLayer::TouchSend() {
    if (m_empty)
        m_empty->setVisible(false);
    WidgetKit::setUsable(m_sysTab, true);
    WidgetKit::setUsable(m_userTab, true);
    WidgetKit::setUsable(m_sendTab, false);
    if (m_compose)
        m_compose->setVisible(true);
    if (m_targetBox)
        m_targetBox->setText("");
    if (m_textBox)
        m_textBox->setText("");
    if (m_list)
        m_list->setVisible(false);
    if (m_reading)
        m_reading->setVisible(false);
}

void mailLayer::TouchSendMsg() {
    if (!m_targetBox || !m_textBox)
        return;
    const long long id = targetIdOf(m_targetBox->getText());
    if (!targetIdAllowed(id)) {
        CoreUi::showTip(kBadTargetText, 0);
        return;
    }
    HttpCusClient::getInstance()->sendMailNormal(static_cast<int>(id), m_textBox->getText());
}
