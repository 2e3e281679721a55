/*
 * Shows the daily or the growth missions in one list and passes on the player's go and claim taps.
 * Entering the screen or tapping a tab sends a list request; the answer replaces the stored list,
 * and drawRows() rebuilds the rows from it. A row's place counted from 1 serves as its button tag
 * and as the id in a claim request. Both kinds of claim answer show the coins won, and a growth
 * answer also marks the stored entry and redraws. Rows need the list view built by bindWidgets().
 */
#include "MissionLayer.h"

#include <algorithm>
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CoreLayout.h"
#include "CoreUi.h"
#include "DropCoin.h"
#include "GameCmd.pb.h"
#include "RewardRules.h"
#include "Tags.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "roomLayer.h"

namespace {
const char* const kLayout = "task.csb";
const char* const kItemLayout = "task_item.csb";
// A mission row: the model each mission clones, its go and claim buttons, the claimed mark, its texts
// and icon.
const char* const kItemModel = "Panel_1";
const char* const kItemGo = "Button_2";
const char* const kItemClaim = "Button_1";
const char* const kItemClaimed = "Image_3";
const char* const kItemName = "Text_Name";
const char* const kItemDesc = "Text_desc";
const char* const kItemCoins = "Text_coin";
const char* const kItemProgress = "Text_5";
const char* const kItemIcon = "Image_1";
constexpr int kDailyTab = 1;
constexpr int kGrowthTab = 2;
constexpr int kListZ = 10;
constexpr float kFirstGoDrop = 22.f;  // the first growth row's go button sits lower
const engine::Size kListSize(700, 425);
const engine::Vec2 kListPlace(73, 2);

void send(int command, google::protobuf::Message* body = nullptr) {
    CClientFunctions::getInstance()->sendMsg(command, body, true);
}

// A text of a list row (the rows are laid out per record).
void setText(engine::Node* row, const char* name, const std::string& text) {
    WidgetKit::setText(ScreenBase::widgetIn(row, name), text);
}
}  // namespace

LayoutParts MissionLayer::declaredRow() {
    return {kItemLayout, LayoutParts::under(kItemModel, {kItemGo, kItemClaim, kItemClaimed, kItemName,
                                                         kItemDesc, kItemCoins, kItemProgress, kItemIcon})};
}

bool MissionLayer::init() {
    if (!ScreenBase::init())
        return false;
    // init() clears the mark, so an opener has to call setMark() after it, and before the first
    // answer draws the rows that depend on it.
    m_mark = 0;
    useLayout(kLayout);
    commands<MissionLayer>(Moment::Creation,
                           {
                               {game_cmd::MISSIONDAY_GET_LIST_RESP, &MissionLayer::GetDayResp},
                               {game_cmd::MISSION_GET_LIST_RESP, &MissionLayer::GetMIssionResp},
                               {game_cmd::MISSION_COMPLETE_RESP, &MissionLayer::MIssionCompleteResp},
                               {game_cmd::MISSIONDAY_COMPLETE_RESP, &MissionLayer::MIssionDayCompleteResp},
                           });
    return true;
}

void MissionLayer::bindWidgets() {
    if (engine::Node* root = layoutRoot())
        CoreLayout::fitToVisible(root);
    widgets({fill("Panel_1/Panel_2", m_frame), tap("Panel_1/Panel_2/Button_3", [this] { closeSelf(); }),
             fill("Panel_1/Panel_2/Button_1", m_dailyTab).touchable().pressed().onTap([this] {
                 TouchMission(kDailyTab);
             }),
             fill("Panel_1/Panel_2/Button_2", m_growthTab).touchable().pressed().onTap([this] {
                 TouchMission(kGrowthTab);
             })});
    engine::Node* frame = m_frame;
    // The tab tags carry the same numbers that TouchMission() receives, so updateBtn() can be
    // called with a button's tag as well.
    if (m_dailyTab)
        m_dailyTab->setTag(kDailyTab);
    if (m_growthTab)
        m_growthTab->setTag(kGrowthTab);
    // Without the frame no list view is made and m_list stays null; drawRows() checks for that, so
    // answers are then stored but not drawn.
    if (!frame)
        return;
    m_list = engine::ListView::create();
    m_list->setDirection(engine::ScrollView::Direction::VERTICAL);
    m_list->setBounceEnabled(true);
    m_list->setContentSize(kListSize);
    m_list->setPosition(kListPlace);
    frame->addChild(m_list, kListZ);
    // The model must be set before drawRows() runs, because its rows come from
    // pushBackDefaultItem(), which copies the model.
    WidgetKit::useRowModel(m_list, kItemLayout, kItemModel);
}

void MissionLayer::onEnter() {
    ScreenBase::onEnter();
    GetMissionDay();
}

void MissionLayer::GetMissionDay() {
    send(game_cmd::MISSIONDAY_GET_LIST);
}

void MissionLayer::GetMission() {
    send(game_cmd::MISSION_GET_LIST);
}

void MissionLayer::TouchMission(int tag) {
    updateBtn(tag);
}

void MissionLayer::updateBtn(int tag) {
    // Any other tag leaves the tabs and the rows as they are and sends nothing.
    if (tag != kDailyTab && tag != kGrowthTab)
        return;
    const bool daily = tag == kDailyTab;
    // The chosen tab becomes unusable and the other usable, so the same list is not requested
    // again by a second tap. The rows change when the answer comes, not here.
    WidgetKit::setUsable(m_dailyTab, !daily);
    WidgetKit::setUsable(m_growthTab, daily);
    if (daily)
        GetMissionDay();
    else
        GetMission();
}

void MissionLayer::GetDayResp(const char* body, int length, int result, void*) {
    logic_msg::DayMissionInfolist msg;
    // A failed or unreadable answer returns before the stored list is touched, so the rows already
    // shown remain.
    if (result != 0 || !readBody(body, length, msg))
        return;
    dailyList = msg;
    drawRows(false);
}

void MissionLayer::GetMIssionResp(const char* body, int length, int result, void*) {
    logic_msg::DayMissionInfolist msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    growthList = msg;
    drawRows(true);
}

// Only the entries the server sent get a row, at most the list's own count.
void MissionLayer::drawRows(bool growth) {
    if (!m_list)
        return;
    m_list->removeAllItems();
    const logic_msg::DayMissionInfolist& list = growth ? growthList : dailyList;
    // The server may send fewer entries than the limit, and entries past it get no row: 15 growth
    // entries give 12 rows, 4 daily ones give 4.
    const int rows = std::min(list.list_size(), growth ? kGrowthRows : kDailyRows);
    for (int i = 0; i < rows; ++i) {
        const logic_msg::DayMissionInfo& m = list.list(i);
        m_list->pushBackDefaultItem();
        // The push does not hand back the new row, so it is fetched as the last item: after the
        // third push the count is 3 and the index 2.
        engine::Widget* row = m_list->getItem(static_cast<ssize_t>(m_list->getItemCount()) - 1);
        if (!row)
            continue;
        // Tags start at 1 while the list index starts at 0. The claim handlers send this number as
        // the mission id, and the growth answer is turned back into an index by taking 1 off.
        const int tag = i + 1;
        auto* go = widgetIn<engine::Button>(row, kItemGo);
        auto* claim = widgetIn<engine::Button>(row, kItemClaim);
        if (go) {
            go->setTag(tag);
            // The go and claim buttons and the claimed mark start hidden, and the row's rule below
            // decides which of them show.
            go->setVisible(false);
            if (growth)
                onReleaseOf(go, [this, tag] { TouchMissionGo(tag); });
            else
                onReleaseOf(go, [this, tag] { TouchGo(tag); });
            if (growth && i == 0)
                go->setPositionY(go->getPositionY() - kFirstGoDrop);
        }
        if (claim) {
            claim->setTag(tag);
            claim->setVisible(false);
            if (growth)
                onReleaseOf(claim, [this, tag] { TouchMissionComplete(tag); });
            else
                onReleaseOf(claim, [this, tag] { TouchMissionDayComplete(tag); });
        }
        engine::Node* claimed = widgetIn(row, kItemClaimed);
        if (claimed)
            claimed->setVisible(false);
        setText(row, kItemName, m.name());
        setText(row, kItemDesc, m.desc());
        setText(row, kItemCoins, std::to_string(m.win()));
        // Two ints take at most 11 characters each, so with the slash and the end mark the text
        // needs 24 bytes at most and fits.
        char progress[32];
        std::snprintf(progress, sizeof progress, "%d/%d", m.num(), m.num_max());
        setText(row, kItemProgress, progress);
        if (auto* icon = widgetIn<engine::ImageView>(row, kItemIcon))
            icon->loadTexture(growth ? RewardRules::growthIcon(i) : RewardRules::dailyIcon(i));
        // The growth rule goes by the row index from 0, the step and the mark; the daily rule has
        // no index and looks at the step, the two counts and the mark.
        const RewardRules::RowView v = growth ? RewardRules::growthRow(i, m.step(), m_mark)
                                              : RewardRules::dailyRow(m.step(), m.num(), m.num_max(), m_mark);
        if (go)
            go->setVisible(v.go);
        if (claim)
            claim->setVisible(v.claim);
        if (claimed)
            claimed->setVisible(v.claimed);
        if (engine::Node* text = widgetIn(row, kItemProgress); text && !v.progress)
            text->setVisible(false);
    }
}

void MissionLayer::TouchGo(int) {
    // The tag is not used: a daily row's go button starts a quick game whichever row it is on.
    // With no lobby at hand the dialog just closes.
    if (roomLayer* lobby = CoreUi::lobby())
        lobby->QuickGame();
    closeSelf();
}

void MissionLayer::TouchMissionGo(int tag) {
    if (roomLayer* lobby = CoreUi::lobby()) {
        // growthGo() takes the tag counted from 1, unlike growthIcon() and growthRow(), which take
        // the index from 0. Keep the two apart when moving rows.
        switch (RewardRules::growthGo(tag)) {
            case RewardRules::GoTarget::Profile:
                lobby->OpenIcon();
                break;
            case RewardRules::GoTarget::Friends:
                lobby->OpenFriend();
                break;
            case RewardRules::GoTarget::Shop:
                lobby->OpenShop();
                break;
            case RewardRules::GoTarget::Vip:
                lobby->OpenVip();
                break;
            case RewardRules::GoTarget::QuickGame:
                lobby->QuickGame();
                break;
            case RewardRules::GoTarget::None:
                break;
        }
    }
    // Closing comes last, after the lobby has opened its screen, so no member of the dialog is
    // used after it.
    closeSelf();
}

void MissionLayer::TouchMissionDayComplete(int tag) {
    base::Int32ID msg;
    msg.set_id(tag);
    send(game_cmd::MISSIONDAY_COMPLETE, &msg);
}

void MissionLayer::TouchMissionComplete(int tag) {
    base::Int32ID msg;
    msg.set_id(tag);
    send(game_cmd::MISSION_COMPLETE, &msg);
}

void MissionLayer::showCoins(int coins) {
    DropCoin::showKept(this, m_coinOverlay, std::to_string(coins));
}

void MissionLayer::MIssionCompleteResp(const char* body, int length, int result, void*) {
    // These two results have their own texts and are handled before the body is read, since the
    // general check below drops every non-zero result without a message.
    if (result == RewardRules::kMissionNotDone) {
        CoreUi::showTip("任务还没完成！", 0, 0);
        return;
    }
    if (result == RewardRules::kMissionClaimed) {
        CoreUi::showTip("奖励已经领取！", 0, 0);
        return;
    }
    base::Int32IDValue msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    showCoins(msg.value());
    // The id names a growth entry only when the list holds it.
    const int id = msg.id();
    // The id counts from 1, so id 3 changes entry 2. An id of 0, or 9 when 5 entries are stored,
    // still shows the coins but leaves the rows alone.
    if (id >= 1 && id <= kGrowthRows && id <= growthList.list_size()) {
        // The stored entry is marked and the rows are redrawn from it, so the claimed state shows
        // without another list request.
        growthList.mutable_list(id - 1)->set_step(RewardRules::kGrowthClaimedStep);
        drawRows(true);
    }
}

void MissionLayer::MIssionDayCompleteResp(const char* body, int length, int result, void*) {
    base::Int32ID msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    // In the daily answer the id field carries the coins won, not a mission; the growth answer has
    // a separate value field for them.
    showCoins(msg.id());
}
