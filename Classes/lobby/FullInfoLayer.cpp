/*
 * Shows another player's details in a popup opened from a seat and sends the actions taken there:
 * gift, friend request, blacklisting and kick. Entering hides the buttons that the opening context
 * in m_open rules out, then asks the server for the target's full info. Answers arrive later in
 * the Resp handlers, which store what they need in m_st and draw from it. Item lists are requested
 * each time their tab is tapped, while cars are drawn from the full info already held. Because
 * other screens receive the same answers, the profile and item handlers check whose data it is
 * before using it.
 */
#include "FullInfoLayer.h"

#include <cstdio>
#include <utility>

#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "ProfilePage.h"
#include "ProfileRules.h"
#include "Tags.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Log.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Settings.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "playerInfoLayer.h"
#include "roomLayer.h"

namespace {

constexpr const char* kLayout = "tbinfo.csb";
constexpr const char* kGiftLogPanel = "giftLog";
constexpr int kLuckyMode = 4;

// Car numbers count from 1 and the array from 0, so k = 3 reads values[2], which is car_3. The
// range test comes first in the && chain, so a k outside 1 to 11 gives false without touching the
// array. Only a value of exactly 1 counts as owned.
void setCarValue(const db::DBCarInfo& cars, int k, bool& owned) {
    const int values[11] = {cars.car_1(), cars.car_2(),  cars.car_3(), cars.car_4(),
                            cars.car_5(), cars.car_6(),  cars.car_7(), cars.car_8(),
                            cars.car_9(), cars.car_10(), cars.car_11()};
    owned = k >= 1 && k <= 11 && values[k - 1] == 1;
}

// The sender's account goes into both id and aid_from, and is 0 while no player info is held. The
// type and mark pair decides the meaning: type -1 with mark 1 is the blacklist request that
// AddFriendResp recognises in the answer.
void sendFriendAdd(int target, int type, int mark) {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const int own = info ? info->account_id() : 0;
    logic_msg::FriendAddApply apply;
    apply.set_id(own);
    apply.set_aid_from(own);
    apply.set_aid_to(target);
    apply.set_type(type);
    apply.set_mark(mark);
    CClientFunctions::getInstance()->sendMsg(game_cmd::FRIEND_ADD, &apply);
}

}  // namespace

bool FullInfoLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    commands<FullInfoLayer>(Moment::Creation,
                            {{game_cmd::GET_PLAYER_FULL_INFO_RESP, &FullInfoLayer::getFullInfoResp},
                             {game_cmd::ITEM_GET_LIST_RESP, &FullInfoLayer::GetItemListResp},
                             {game_cmd::FRIEND_ADD_RESP, &FullInfoLayer::AddFriendResp},
                             {game_cmd::TABLE_KICK_RESP, &FullInfoLayer::KickResp},
                             {game_cmd::ITEM_GIVING_RESP, &FullInfoLayer::GiftResp},
                             {game_cmd::GET_PLAYER_MAXCARD_RESP, &FullInfoLayer::MaxCardResp}});
    return true;
}

void FullInfoLayer::bindWidgets() {
    // The panel is bound in a call of its own because the early return and the later visibility
    // change both depend on it.
    widgets({fill("Panel_1", m_panel)});
    if (!m_panel)
        return;
    // Opened for every seat a player taps: the rows are made once and moved into the table.
    widgets(rowList(
        tap("Panel_1/Button_1", [this] { closeSelf(); }), tap("Panel_1/Button_2", [this] { TouchBase(); }),
        tap("Panel_1/Button_4", [this] { TouchItems(1); }),
        tap("Panel_1/Button_3", [this] { TouchItems(2); }), tap("Panel_1/Button_5", [this] { TouchCars(); }),
        tap("Panel_1/Button_8", [this] { TouchAddFriend(0); }),
        tap("Panel_1/Button_9", [this] { TouchAddFriend(1); }),
        tap("Panel_1/Button_10", [this] { showGiftLayer(); }),
        tap("Panel_1/Button_11", [this] { TouchKick(); }), at("Panel_1/Panel_2").shown(false),
        at("Panel_1/Panel_4").shown(false), fill(ProfilePage::kPage, m_basePage), at("Panel_1/Panel_5")));
    // Row paths use the car number from 1 and the member arrays use k - 1, so car 1 fills slot 0.
    // updateCarLayer relies on the same pairing.
    std::vector<WidgetRow> cars;
    for (int k = 1; k <= ProfilePage::kCars; ++k) {
        cars.push_back(fill(ProfilePage::carRow(k) + "choose", m_carChosen[k - 1]));
        cars.push_back(fill(ProfilePage::carRow(k) + "btn_choose", m_carButtons[k - 1]));
    }
    widgets(std::move(cars));
    // A gift panel opened before the popup entered keeps the window hidden.
    if (getChildByTag(TAG_GIFT_PANEL))
        m_panel->setVisible(false);
}

void FullInfoLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(0, 30, false);
    // m_open must be filled in before the popup enters, since the rules and the request below read
    // it here once. The loop only hides buttons and never shows one again.
    const ProfileRules::Hidden h = ProfileRules::hidden(
        m_open.viewerAccountId, m_open.targetAccountId, m_open.openedFrom, m_open.openerTag, m_open.roomId,
        m_open.isPrivateRoomOwner, engine::Settings::getInstance()->getBoolForKey("isdiandangoff", false));
    const struct {
        const char* path;
        bool hide;
    } rules[] = {{"Panel_1/Button_8", h.friendRequest},
                 {"Panel_1/Button_9", h.blacklist},
                 {"Panel_1/Button_10", h.gift},
                 {"Panel_1/Button_3", h.giftsTab},
                 {"Panel_1/Button_11", h.kick}};
    for (const auto& r : rules)
        if (r.hide)
            if (engine::Node* n = widget(r.path))
                n->setVisible(false);
    base::Int32ID id;
    id.set_id(m_open.targetAccountId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::GET_PLAYER_FULL_INFO, &id);
}

void FullInfoLayer::getFullInfoResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::PlayerFullInfo msg;
    // Both checks run before m_st is touched, so an unreadable body or an answer about someone
    // else leaves the shown data as it was.
    if (!readBody(body, length, msg) || !isAbout(msg.info().account_id()))
        return;
    m_st.info = msg.info();
    m_st.flag = msg.flag();
    m_st.cars = msg.carinfo();
    m_st.maxCard = msg.cardinfo();
    // Opens the gate in updateInfo. A best hand that arrived earlier was stored without being
    // drawn, and the card info taken above has now replaced it.
    m_st.hasFullInfo = true;
    updateInfo();
}

// The popup never asks for a best hand; the own profile does, for the own player. While it is open,
// an answer is its, and shows in no other player's popup.
void FullInfoLayer::MaxCardResp(const char* body, int length, int result, void*) {
    if (m_open.targetAccountId != m_open.viewerAccountId &&
        CoreUi::find<playerInfoLayer>({TAG_ROOT_LAYER, TAG_LOBBY, TAG_OWN_PROFILE}))
        return;
    // A failed or unreadable answer keeps the previous best hand. The redraw below still runs, and
    // does nothing until the full info has arrived.
    if (result == 0) {
        db::DBMaxCardInfo msg;
        if (readBody(body, length, msg))
            m_st.maxCard.Swap(&msg);
    }
    updateInfo();
}

// Answers to the own profile, the shop or another popup arrive here too: only those about the target
// are shown. An answer that names nobody is taken, as before.
bool FullInfoLayer::isAbout(int accountId) const {
    // With target 500, answers about 500 or 0 pass and one about 501 is dropped. A target of 0 or
    // less accepts every answer.
    return accountId == 0 || m_open.targetAccountId <= 0 || accountId == m_open.targetAccountId;
}

// Prefers the owner named by the message, then the first item that carries an account. An empty
// list with no owner gives 0, which isAbout lets through, so the page can still be drawn as empty.
int FullInfoLayer::itemsOwner(const logic_msg::ItemGetListResp& msg) {
    if (msg.has_id_hero())
        return msg.id_hero();
    for (const base::ItemInfo& item : msg.item_list().list())
        if (item.has_account_id())
            return item.account_id();
    return 0;
}

void FullInfoLayer::updateInfo() {
    if (!m_st.hasFullInfo)
        return;
    ProfilePage::draw(m_basePage, m_st.info, m_st.flag, m_st.maxCard);
}

// Makes one page visible and hides its siblings, and makes the current tab's button unusable while
// the others stay usable. If the page is not found, shown is null and every page found is hidden.
void FullInfoLayer::showPage(const char* page, const char* tab) {
    engine::Node* shown = widgetIn(m_panel, page);
    for (const char* name : {"Panel_3", "Panel_2", "Panel_4", "Panel_5"})
        if (engine::Node* n = widgetIn(m_panel, name))
            n->setVisible(n == shown);
    for (const char* name : {"Button_2", "Button_4", "Button_3", "Button_5"}) {
        auto* b = widgetIn<engine::Button>(m_panel, name);
        // The lookup can return a button of the same name nested deeper, inside a page; only
        // direct children of the panel are tabs.
        if (!b || b->getParent() != m_panel)
            continue;
        WidgetKit::setUsable(b, std::string(name) != tab);
    }
}

void FullInfoLayer::TouchBase() {
    engine::Node* page = widgetIn(m_panel, "Panel_3");
    if (page && !page->isVisible())
        showPage("Panel_3", "Button_2");
}

void FullInfoLayer::TouchCars() {
    engine::Node* page = widgetIn(m_panel, "Panel_5");
    if (!page || page->isVisible())
        return;
    showPage("Panel_5", "Button_5");
    updateCarLayer();
}

void FullInfoLayer::TouchItems(int tab) {
    // Stored before the request goes out, because GetItemListResp chooses the page to draw from
    // this value and not from the answer.
    m_st.itemTab = tab;
    const char* pageName = tab == 1 ? "Panel_2" : "Panel_4";
    engine::Node* page = widgetIn(m_panel, pageName);
    if (tab == 2 || (page && !page->isVisible()))
        showPage(pageName, tab == 1 ? "Button_4" : "Button_3");
    // Sent even when the page is already open, so tapping a tab again refreshes its list.
    logic_msg::ItemGetList list;
    list.set_id_hero(m_open.targetAccountId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::ITEM_GET_LIST, &list);
}

void FullInfoLayer::GetItemListResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::ItemGetListResp msg;
    if (!readBody(body, length, msg) || !isAbout(itemsOwner(msg)))
        return;
    const bool gifts = m_st.itemTab != 1;
    ProfilePage::drawItems(widget(gifts ? ProfilePage::kGiftsPage : ProfilePage::kPropsPage), gifts, msg);
}

// The choose buttons are hidden for every car, leaving only the mark on owned ones. Before the
// full info arrives the car data is empty, so no car is marked.
void FullInfoLayer::updateCarLayer() {
    for (int k = 1; k <= ProfilePage::kCars; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        WidgetKit::show(m_carButtons[i], false);
        bool owned = false;
        setCarValue(m_st.cars, k, owned);
        WidgetKit::show(m_carChosen[i], owned);
    }
}

// --- gifts ------------------------------------------------------------------------------------------

void FullInfoLayer::showGiftLayer() {
    // The callback handed to the gift panel closes the whole popup, whereas TouchCloseGift closes
    // just the panel and brings the window back.
    m_giftPanel.open(this, m_panel, [this] { closeSelf(); });
}

void FullInfoLayer::TouchCloseGift() {
    m_giftPanel.close();
    // The window was hidden for the panel; without it the popup would stay open showing nothing.
    if (m_panel)
        m_panel->setVisible(true);
}

void FullInfoLayer::TouchCloseLog() {
    removeChildByName(kGiftLogPanel);
}

void FullInfoLayer::sendGift(int propId, int num) {
    logic_msg::GiftGiving gift;
    gift.set_aid_from(m_open.viewerAccountId);
    gift.set_aid_to(m_open.targetAccountId);
    gift.set_props_id(propId);
    gift.set_num(num);
    ++m_st.giftsAwaiting;
    CClientFunctions::getInstance()->sendMsg(game_cmd::ITEM_GIVING, &gift);
}

// The specific code -11 must be tested before the general failure, or its VIP message would never
// appear. A lucky win replaces the plain success tip.
void FullInfoLayer::GiftResp(const char* body, int length, int result, void*) {
    if (result == -11) {
        CoreUi::showTip("赠送失败，赠送仙草要求至少VIP1。", 0);
        return;
    }
    if (result != 0) {
        CoreUi::showTip("赠送失败！", 0);
        return;
    }
    // An unreadable answer carries no win: the gift itself went through.
    base::Int32Array msg;
    // The && order guards array(0): it is read only after the body has parsed and holds at least
    // one entry; otherwise the win is 0.
    const int32_t win = readBody(body, length, msg) && msg.array_size() > 0 ? msg.array(0) : 0;
    if (win > 0) {
        engine::Audio::getInstance()->playEffect("audio/luckygift.mp3");
        CoreUi::showTip(ProfileRules::luckyText(win), kLuckyMode);
        return;
    }
    roomLayer* room = CoreUi::find<roomLayer>({TAG_ROOT_LAYER, TAG_LOBBY});
    engine::Node* table = room ? room->getChildByTag(TAG_TABLE) : nullptr;
    engine::Node* swap = room ? room->getChildByTag(TAG_SWAP_TABLE) : nullptr;
    // The plain success tip appears when the table has its friends child open, or when there is
    // neither a table nor a swap table. A missing room leaves both pointers null and so shows it
    // too. At a table without that child, nothing is shown.
    if ((table && table->getChildByTag(TAG_TABLE_FRIENDS)) || (!table && !swap))
        CoreUi::showTip("赠送成功！", 0);
}

// --- friends and kicks ------------------------------------------------------------------------------

void FullInfoLayer::TouchAddFriend(int type) {
    // Type 0 becomes 1, a friend request, and anything else becomes -1, the blacklist; both go out
    // with mark 1.
    sendFriendAdd(m_open.targetAccountId, type == 0 ? 1 : -1, 1);
}

// The button's tag is sent as the type, so it has to be set before the tap; mark 0 sets this apart
// from TouchAddFriend.
void FullInfoLayer::TouchApplyFriend(engine::Node* button) {
    if (button)
        sendFriendAdd(m_open.targetAccountId, button->getTag(), 0);
}

void FullInfoLayer::AddFriendResp(const char* body, int length, int result, void*) {
    const char* text = "添加好友失败";
    if (result == 0) {
        logic_msg::FriendAddApply msg;
        // An unreadable body counts as not blacklisted, so a successful result then shows the
        // friend request text.
        const bool blacklisted = readBody(body, length, msg) && msg.type() == -1 && msg.mark() == 1;
        text = blacklisted ? "成功添加到黑名单！" : "已提交好友申请，请等待对方通过！";
    } else if (result == -1) {
        text = "该玩家已经是你的好友！";
    } else if (result == -2) {
        text = "已提交好友申请，请等待对方通过！";
    }
    CoreUi::showTip(text, 0);
}

void FullInfoLayer::TouchKick() {
    logic_msg::FriendKick kick;
    kick.set_room_id(m_open.roomId);
    kick.set_table_id(m_open.tableId);
    kick.set_myid(m_open.mySeat);
    kick.set_target_id(m_open.targetSeat);
    kick.set_target_account_id(m_open.targetAccountId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_KICK, &kick);
}

// Success closes the popup after a delay, run as an action on the popup itself, so it ends with
// the popup if that is closed sooner. Codes other than 0, 10 and 11 leave it open without a
// message.
void FullInfoLayer::KickResp(const char*, int, int result, void*) {
    if (result == 0) {
        runAction(engine::Sequence::create(engine::Delay::create(kKickCloseSeconds),
                                           engine::RemoveSelf::create(), nullptr));
    } else if (result == 11) {
        CoreUi::showTip("踢人卡不足！", 0);
    } else if (result == 10) {
        CoreUi::showTip("不能踢走VIP高等级玩家不足！", 0);
    }
}
