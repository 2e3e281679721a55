/*
 * Draws a screen with two tabs, activities and notices, as a list of records beside the chosen
 * record's text. bindWidgets opens the activity tab; every switch goes through drawTab, which
 * copies the records from CPlayer, rebuilds the rows and shows the first record. A tap on a row
 * leads to updateNoticeItem or updateActiveItem, which mark the row and fill the panel. Widgets
 * below the body are moved by an estimated text height, counted from layout positions that are
 * remembered once.
 */
#include "activityLayer.h"

#include <cmath>

#include "CPlayer.h"
#include "WidgetKit.h"
#include "engine/engine.h"

namespace {
const char* const kLayout = "activity.csb";
const char* const kItemLayout = "NoticeItem.csb";
// A record row: the model each record clones, its title, tag and label pictures, the chosen row's mark.
const char* const kItemModel = "Panel_1";
const char* const kItemTitle = "Text_1";
const char* const kItemTag = "Image_tag";
const char* const kItemLabel = "Image_label";
const char* const kItemMark = "Image_3";
const char* const kLimitPicture = "activity/tag_limit.png";
const char* const kHotPicture = "activity/tag_hot.png";
const char* const kNoticeLabel = "activity/label_gonggao.png";
const char* const kActivityLabel = "activity/label_huodong.png";
const char* const kTipsFont = "Marker Felt";
constexpr float kNoticeBodySize = 18;
constexpr float kActivityBodySize = 24;
constexpr float kTipsSize = 24;
constexpr float kBodyHeight = 640;
// Taken off twice for the activity's picture and tips, once in the shared offset and once when
// placing them, so they sit 52 lower in total.
constexpr float kActivityShift = 26;
constexpr int kTipsElementTag = 1;
constexpr size_t kBytesPerLine = 50;
constexpr int kExtraLines = 3;

}  // namespace

bool activityLayer::init() {
    if (!ScreenBase::init())
        return false;
    // 0 means not read yet: the first record shown stores the layout's own position here, and
    // later ones start from it.
    noticeTimeY = noticeTipsY = activityTipsY = activityPicY = 0;
    useLayout(kLayout);
    return true;
}

// Uses the same names that drawTab and markRow look up in a row, so a renamed part needs changing
// only in the constants.
LayoutParts activityLayer::declaredRow() {
    return {kItemLayout, LayoutParts::under(kItemModel, {kItemTitle, kItemTag, kItemLabel, kItemMark})};
}

// Every tag other than kLimitTag gets the hot picture, unknown values included.
const char* activityLayer::tagPicture(int tag) {
    return tag == kLimitTag ? kLimitPicture : kHotPicture;
}
const char* activityLayer::labelPicture(int type) {
    return type == kNoticeType ? kNoticeLabel : kActivityLabel;
}
// An estimate from the byte length, not a measurement: 120 bytes give 2 + 3 = 5 lines, and an
// empty text gives 3. Line breaks in the content do not add to it.
int activityLayer::lineCount(const std::string& content) {
    return static_cast<int>(content.size() / kBytesPerLine) + kExtraLines;
}

void activityLayer::bindWidgets() {
    const std::string notice = "Panel_1/Panel_gonggao/";
    const std::string activity = "Panel_1/Panel_huodong/";
    widgets({
        tap("Panel_1/Button_1", [this] { TouchClose(); }),
        fill("Panel_1/Button_2", m_noticeTab).touchable().pressed().onTap([this] { TouchNotice(); }),
        fill("Panel_1/Button_3", m_activityTab).touchable().pressed().onTap([this] { TouchActive(); }),
        fill("Panel_1/ListView_1", m_list),
        fill("Panel_1/Panel_huodong", m_activityPanel),
        fill("Panel_1/Panel_gonggao", m_noticePanel),
        fill(notice + "ScrollView_1", m_notice.scroll),
        fill(notice + "Button_4", m_notice.more),
        fill(notice + "ScrollView_1/Text_4", m_notice.title),
        fill(notice + "ScrollView_1/Text_5", m_notice.body),
        fill(notice + "ScrollView_1/Text_6", m_notice.time),
        fill(notice + "ScrollView_1/Text_7", m_notice.tips),
        fill(activity + "ScrollView_1", m_activity.scroll),
        fill(activity + "Button_4", m_activity.more),
        fill(activity + "ScrollView_1/Text_4", m_activity.title),
        fill(activity + "ScrollView_1/Text_sj", m_activity.time),
        fill(activity + "ScrollView_1/Text_5", m_activity.body),
        fill(activity + "ScrollView_1/pic_tip", m_activity.picture),
        fill(activity + "ScrollView_1/Text_11", m_activity.tips),
    });
    // Must come after the widgets are listed, because drawTab works on the list, tabs and panels
    // filled in above.
    updateActiveLayer();
}

void activityLayer::TouchClose() {
    closeSelf();
}
void activityLayer::TouchNotice() {
    updateNoticeLayer();
}
void activityLayer::TouchActive() {
    updateActiveLayer();
}
void activityLayer::updateNoticeLayer() {
    drawTab(true);
}
void activityLayer::updateActiveLayer() {
    drawTab(false);
}

// The open tab's own button is made unusable and the other one usable, so a tap always means a
// switch.
void activityLayer::drawTab(bool notices) {
    WidgetKit::setUsable(notices ? m_noticeTab : m_activityTab, false);
    WidgetKit::setUsable(notices ? m_activityTab : m_noticeTab, true);
    if (m_activityPanel)
        m_activityPanel->setVisible(!notices);
    if (m_noticePanel)
        m_noticePanel->setVisible(notices);
    if (!m_list)
        return;
    m_list->removeAllItems();
    // Set anew on each switch because the captured flag decides which record list a row index
    // refers to.
    m_list->addEventListener([this, notices](engine::Ref* sender, engine::ListView::EventType type) {
        auto* list = dynamic_cast<engine::ListView*>(sender);
        // A tap reports its start and its end; acting on the end alone draws the record once.
        if (!list || type != engine::ListView::EventType::ON_SELECTED_ITEM_END)
            return;
        const int index = static_cast<int>(list->getCurSelectedIndex());
        if (notices)
            updateNoticeItem(index);
        else
            updateActiveItem(index);
    });
    // The model has to be in place before the loop, since pushBackDefaultItem clones it for each
    // record.
    WidgetKit::useRowModel(m_list, kItemLayout, kItemModel);

    // The reference makes the assignment below fill the member list. The item methods read that
    // copy later, so row indexes keep matching it even if CPlayer's records change meanwhile.
    std::vector<_NoticeInfo>& records = notices ? noticeList : activityList;
    records = notices ? CPlayer::getInstance()->GetNoticeInfo() : CPlayer::getInstance()->GetActiveInfo();
    float rowHeight = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        m_list->pushBackDefaultItem();
        engine::Widget* row = m_list->getItem(static_cast<ssize_t>(i));
        if (!row)
            break;
        // The tag holds the record's index, by which markRow finds the chosen row.
        row->setTag(static_cast<int>(i));
        rowHeight = row->getContentSize().height;
        WidgetKit::setText(ScreenBase::widgetIn(row, kItemTitle), records[i].name);
        if (auto* tag = widgetIn<engine::ImageView>(row, kItemTag))
            tag->loadTexture(tagPicture(records[i].tag));
        if (auto* label = widgetIn<engine::ImageView>(row, kItemLabel))
            label->loadTexture(labelPicture(records[i].type));
    }
    // Uses the height of the last row built for the whole list: with rows of 100 in a list of 400,
    // four records are enough to turn bouncing on. Without records the row height stays 0.
    if (static_cast<float>(records.size()) * rowHeight >= m_list->getContentSize().height)
        m_list->setBounceEnabled(true);
    if (!records.empty()) {
        if (notices)
            updateNoticeItem(0);
        else
            updateActiveItem(0);
    }
}

// Callers run this before checking the index, so an index without a row clears the mark
// everywhere.
void activityLayer::markRow(int index) {
    if (!m_list)
        return;
    for (engine::Widget* row : m_list->getItems()) {
        if (engine::Node* mark = widgetIn<engine::Node>(row, kItemMark))
            mark->setVisible(row->getTag() == index);
    }
}

// Uses the layout's text widget as a mere container: its children from the previous record are
// removed, its own string is emptied so that it does not show behind, and a new text is added
// inside.
void activityLayer::putBody(engine::Node* holder, const std::string& content, float fontSize) {
    if (!holder)
        return;
    holder->removeAllChildren();
    if (auto* own = dynamic_cast<engine::TextBase*>(holder))
        own->setString("");
    const float w = std::floor(holder->getContentSize().width);
    const float h = holder->getContentSize().height;
    engine::Text* body = engine::Text::create(content, "", fontSize);
    if (!body)
        return;
    // Without this the text would take its size from its content and not wrap in the given area.
    body->ignoreContentAdaptWithSize(false);
    body->setTextAreaSize(engine::Size(w, kBodyHeight));
    // Anchored by its top left corner at the holder's top edge, so longer text runs downward.
    body->setAnchorPoint(engine::Vec2(0, 1));
    body->setPosition(0, h);
    holder->addChild(body);
}

// Shows one notice and shifts the time and tips by the holder's height less the estimated text
// height, so more lines push them further down. An index outside the list, as with an empty one,
// changes only the row marks.
void activityLayer::updateNoticeItem(int index) {
    markRow(index);
    if (index < 0 || static_cast<size_t>(index) >= noticeList.size() || !m_noticePanel)
        return;
    const _NoticeInfo& n = noticeList[static_cast<size_t>(index)];
    if (m_notice.scroll)
        m_notice.scroll->jumpToTop();
    WidgetKit::show(m_notice.more, false);
    WidgetKit::setText(m_notice.title, n.title);
    engine::Node* holder = m_notice.body;
    putBody(holder, n.content, kNoticeBodySize);
    const float h = holder ? holder->getContentSize().height : 0;
    const float offset = h - static_cast<float>(lineCount(n.content)) * kLineHeight;
    if (engine::TextBase* time = m_notice.time) {
        // Read only before the first move. Taking the current position each time would add up the
        // offsets of earlier records.
        if (noticeTimeY == 0)
            noticeTimeY = time->getPositionY();
        time->setString(n.content_time);
        time->setPositionY(noticeTimeY + offset);
    }
    if (auto* tips = dynamic_cast<engine::TextBase*>(m_notice.tips)) {
        if (noticeTipsY == 0)
            noticeTipsY = tips->getPositionY();
        tips->setString(n.tips);
        tips->setPositionY(noticeTipsY + offset);
    }
}

// Works like updateNoticeItem, but here the time stays in place, a picture moves along with the
// text, and the tips are drawn as rich text.
void activityLayer::updateActiveItem(int index) {
    markRow(index);
    if (index < 0 || static_cast<size_t>(index) >= activityList.size() || !m_activityPanel)
        return;
    const _NoticeInfo& a = activityList[static_cast<size_t>(index)];
    if (m_activity.scroll)
        m_activity.scroll->jumpToTop();
    WidgetKit::show(m_activity.more, false);
    WidgetKit::setText(m_activity.title, a.title);
    WidgetKit::setText(m_activity.time, a.content_time);
    engine::Node* holder = m_activity.body;
    putBody(holder, a.content, kActivityBodySize);
    const float h = holder ? holder->getContentSize().height : 0;
    const int lines = lineCount(a.content);
    const float offset = h - static_cast<float>(lines) * kLineHeight - kActivityShift;
    if (engine::Node* pic = m_activity.picture) {
        if (activityPicY == 0)
            activityPicY = pic->getPositionY();
        pic->setPositionY(activityPicY + offset - kActivityShift);
    }
    // The tips widget is again only a container: the old rich text is removed and the widget's own
    // string emptied before the new one goes in.
    if (engine::Node* tipsHolder = m_activity.tips) {
        if (activityTipsY == 0)
            activityTipsY = tipsHolder->getPositionY();
        tipsHolder->removeAllChildren();
        if (auto* own = dynamic_cast<engine::TextBase*>(tipsHolder))
            own->setString("");
        tipsHolder->setPositionY(activityTipsY + offset - kActivityShift);
        engine::RichText* rich = engine::RichText::create();
        if (rich) {
            rich->ignoreContentAdaptWithSize(false);
            // The tips wrap at the body's width, not at the width of their own widget; without a
            // body widget the width is 0. The height reuses the body's line estimate.
            rich->setContentSize(engine::Size(std::floor(holder ? holder->getContentSize().width : 0),
                                              static_cast<float>(lines) * kLineHeight));
            rich->setAnchorPoint(engine::Vec2(0, 1));
            rich->pushBackElement(engine::RichElementText::create(
                kTipsElementTag, engine::Color3(179, 179, 179), 255, a.tips, kTipsFont, kTipsSize));
            // As in putBody, the top left corner sits on the container's top edge.
            rich->setPosition(0, tipsHolder->getContentSize().height);
            tipsHolder->addChild(rich);
        }
    }
}
