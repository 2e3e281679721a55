/*
 * Lists the private rooms by page, creates a room from a form and opens the table of a room the
 * player enters. Requests go out through CClientFunctions, and the answers come back to the three
 * handlers registered in init(). A room is known by its owner's account id: it is the row's tag,
 * the key for roomOf(), the id in the enter request and the table id handed to the table screen.
 * m_rooms holds the latest list, m_selected the room being entered, and the m_openTable fields
 * describe the table now open as a child of this layer.
 */
#include "PrivateLayer.h"

#include "MoneyText.h"

#include <algorithm>
#include <cstdio>

#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreConfig.h"
#include "CoreUi.h"
#include "DaLayer.h"
#include "GameCmd.pb.h"
#include "ScreenFactory.h"
#include "SocialRules.h"
#include "Tags.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "roomLayer.h"
#include "webviewLayer.h"

namespace {

const char* const kLayout = "siren.csb";
const char* const kRowLayout = "siren_list.csb";
const char* const kMusic = "audio/shaizi_game.mp3";
constexpr int kTwoSeatVip = 18;  // above this level the two-seat option is on
constexpr int kTagRulesPage = 81;
constexpr int kZRulesPage = 40;
constexpr int kPickTextTag = 10;
// The order here is the order in the pick list. AddListLayer() passes the number of entries as a
// literal 5, which must change along with this array, as pickList() indexes it up to that count.
constexpr int32_t kStakes[] = {0, 10000, 100000, 1000000, 10000000};

using WidgetKit::setText;
using WidgetKit::show;

// Empties the host text and lays an input box of the same size over it, so the layout decides
// where the box sits. Returns null without a host, and callers check for that before they read the
// text.
engine::EditBox* boxOver(engine::Node* host, const char* placeholder, bool password) {
    if (!host)
        return nullptr;
    setText(host, "");
    engine::EditBox* box = engine::EditBox::create(host->getContentSize(), "Login/btn_input_2.png");
    box->setAnchorPoint(engine::Vec2(0, 0));
    box->setFontSize(25);
    box->setFontColor(engine::Color3(186, 152, 112));
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontSize(25);
    box->setPlaceholderFontColor(engine::Color3(66, 66, 66));
    box->setMaxLength(12);
    box->setReturnType(engine::EditBox::ReturnType::DONE);
    if (password) {
        box->setFontName("Paint Boy");
        box->setInputFlag(engine::EditBox::InputFlag::PASSWORD);
        box->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    }
    host->addChild(box);
    return box;
}

}  // namespace

bool PrivateLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    commands<PrivateLayer>(Moment::Creation, {{game_cmd::PRIVATE_ENTER_ROOM_RESP, &PrivateLayer::EnterResp},
                                              {game_cmd::PRIVATE_CREATE_ROOM_RESP, &PrivateLayer::CreateResp},
                                              {game_cmd::PRIVATE_GET_RESP, &PrivateLayer::GetRoomResp}});
    // Touches stop here: the lobby below gets none.
    listenTouches([](engine::Touch*) { return true; }, [](engine::Touch*) {});
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    // The option starts switched on for a level above the limit: level 19 gives 1, level 18 gives
    // 0. bindWidgets() shows the two-seat group when this is 1, so at a lower level the value
    // stays 0 with no control to change it.
    m_twoSeat = me && me->power() > kTwoSeatVip ? 1 : 0;
    return true;
}

void PrivateLayer::bindWidgets() {
    widgets({
        fill("Panel_1/Button_1", m_above[0]).touchable().pressed().onTap([this] { TouchClose(); }),
        fill("Panel_1/Button_2", m_above[1]).touchable().pressed().onTap([this] { TouchCreate(); }),
        tap("Panel_1/Button_9", [this] { TouchPage(1); }),
        tap("Panel_1/Button_10", [this] { TouchPage(2); }),
        tap("Panel_1/Button_guize", [this] { openRules(); }),
        fill("Panel_1/ListView_1", m_list),
        fill("Panel_1/Text_1", m_pageText),
        fill("Panel_1/Panel_5", m_prompt),
        tap("Panel_1/Panel_5/Button_7", [this] { TouchPwdClose(); }),
        tap("Panel_1/Panel_5/Button_8", [this] { TouchPwdEnter(); }),
        fill("Panel_1/Panel_5/Text_passwd", m_entryHost),
    });
    // The create form has to be bound before the code below: it fills the third button of m_above,
    // the panel hidden further down and the hosts of the name and password boxes.
    bindCreateForm();
    // The close and create buttons stay above the list and the form.
    for (engine::Node* b : m_above)
        if (b)
            b->setLocalZOrder(kZButtons);
    if (m_list)
        m_list->addEventListener([this](engine::Ref*, engine::ListView::EventType type) {
            // The list reports the start and the end of a touch on a row; acting on the end alone
            // handles a tap once.
            if (type == engine::ListView::EventType::ON_SELECTED_ITEM_END)
                selectedItemEventRoom();
        });
    updatPage(1);
    show(m_createPanel, false);
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    m_nameBox = boxOver(m_nameHost, "请输入用户名", false);
    if (m_nameBox && me)
        m_nameBox->setText(me->name());
    m_passwordBox = boxOver(m_passwordHost, "", true);
    m_entryBox = boxOver(m_entryHost, "", true);
    // With the group hidden the on and off pictures need no setting; when it shows, they must
    // match the option that init() switched on.
    show(m_twoSeatGroup, m_twoSeat == 1);
    if (m_twoSeat == 1) {
        show(m_twoSeatOn, true);
        show(m_twoSeatOff, false);
    }
}

void PrivateLayer::bindCreateForm() {
    const std::string form = "Panel_3/Panel_4/";
    widgets({
        fill("Panel_3", m_createPanel),
        fill(form + "Button_3", m_above[2]).touchable().pressed().onTap([this] { TouchCreateClose(); }),
        tap(form + "Button_4", [this] { TouchRoomCreate(); }),
        tap(form + "Button_5", [this] { TouchRoomPrice(); }),
        tap(form + "Button_6", [this] { TouchRoomTime(); }),
        fill(form + "Text_name", m_nameHost),
        fill(form + "Text_passwd", m_passwordHost),
        fill(form + "Text_price", m_stakeText),
        fill(form + "Text_time", m_hoursText),
        fill("Panel_3/Panel_2", m_twoSeatGroup),
        tap("Panel_3/Panel_2/Button_11", [this] { TouchBaoJi(); }),
        fill("Panel_3/Panel_2/Image_4", m_twoSeatOn),
        fill("Panel_3/Panel_2/Image_6", m_twoSeatOff),
    });
}

void PrivateLayer::TouchClose() {
    closeSelf();
}

void PrivateLayer::TouchCreate() {
    show(m_createPanel, true);
}

void PrivateLayer::TouchCreateClose() {
    show(m_createPanel, false);
}

void PrivateLayer::TouchRoomCreate() {
    CraateTable();
}

void PrivateLayer::TouchRoomPrice() {
    AddListLayer();
}

void PrivateLayer::TouchRoomTime() {
    AddListTime();
}

void PrivateLayer::TouchPwdClose() {
    show(m_prompt, false);
}

void PrivateLayer::selectedItemEventRoom() {
    if (!m_list)
        return;
    // The row's tag is the owner's account id set in updateRoomList(), so the choice does not
    // depend on the page or the row's position.
    if (engine::Widget* item = m_list->getItem(m_list->getCurSelectedIndex()))
        TouchPwdShow(item->getTag());
}

void PrivateLayer::AddListLayer() {
    // The inner height allows 70 per row in both pick lists: 5 rows make 350 here and 24 rows make
    // 1680 for the hours.
    pickList(kTagStakeList, 30, 5, 350);
}

void PrivateLayer::AddListTime() {
    pickList(kTagHoursList, 3000, 24, 1680);
}

void PrivateLayer::openRules() {
    roomLayer* lobby = CoreUi::lobby();
    if (!lobby)
        return;
    // The rules page is a child of the lobby, not of this layer, so an earlier one is looked for
    // and taken off there before the new one is added.
    lobby->removeChildByTag(kTagRulesPage);
    webviewLayer* page = webviewLayer::create();
    page->setPosition(0, 0);
    lobby->addChild(page, kZRulesPage, kTagRulesPage);
    page->openUrl(CoreConfig::webHost() + "/role/siren", 1);
}

void PrivateLayer::Exit_OK() {
    // The command handlers are taken off before the screen closes, so a late answer does not reach
    // a screen that is going away.
    unRegisterAllCmdEvents();
    closeSelf();
}

void PrivateLayer::Exit_Cancel() {
    removeChildByTag(kTagExitConfirm);
}

void PrivateLayer::onEnter() {
    ScreenBase::onEnter();
    engine::Audio::getInstance()->playBackgroundMusic(kMusic, true);
    // onEnter() can run again for the same layer, so the bar is added when none sits at its tag.
    if (!getChildByTag(TAG_HORN_BAR))
        if (DaLayer* bar = DaLayer::create()) {
            bar->setPosition(-20, 0);
            addChild(bar, Z_HORN_BAR, TAG_HORN_BAR);
        }
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    if (flag && int64_t(flag->win()) + flag->lose() > 10)
        GetRoom();
}

void PrivateLayer::onExit() {
    engine::Audio::getInstance()->stopBackgroundMusic();
    ScreenBase::onExit();
    // The lobby's music choice comes after the stop above; the other way round, the stop would cut
    // off what it had started.
    roomLayer::ChangeBGM();
}

bool PrivateLayer::mayEnter(const base::PlayerFlag* flag, const base::PlayerInfo* info) {
    // Either ten finished games or a status of at least 10 is enough: 6 wins and 4 losses pass, 5
    // and 4 pass with the status alone. One null argument leaves the other to decide, and two
    // nulls refuse. The sum is made in 64 bits so that large counts cannot overflow.
    return (flag && int64_t(flag->win()) + flag->lose() > 9) || (info && info->status() > 9);
}

void PrivateLayer::GetRoom() {
    CClientFunctions::getInstance()->sendMsg(game_cmd::PRIVATE_GET_ROOM, nullptr, true);
}

void PrivateLayer::GetRoomResp(const char* body, int length, int result, void*) {
    logic_msg::PRoomCreateInfolist rooms;
    if (result != 0 || !readBody(body, length, rooms))
        return;
    // The whole list is replaced, so a pointer got from roomOf() must not be kept across an
    // answer.
    m_rooms = rooms;
    updateRoomList();
}

void PrivateLayer::updatPage(int page) {
    char text[32];
    std::snprintf(text, sizeof text, "第%d页", page);
    setText(m_pageText, text);
}

void PrivateLayer::TouchPage(int tag) {
    // Tag 1 goes back and stops at page 1; tag 2 goes forward and stops at the last page of the
    // stored list. The rows are redrawn from m_rooms without a new request.
    if (tag == 1)
        m_page = std::max(1, m_page - 1);
    else if (tag == 2)
        m_page = std::min(m_page + 1, SocialRules::lastPrivatePage(m_rooms.list_size()));
    updatPage(m_page);
    updateRoomList();
}

void PrivateLayer::updateRoomList() {
    if (!m_list)
        return;
    // The rows go first, so if the row layout cannot be loaded the list is left empty instead of
    // showing old rooms.
    m_list->removeAllItems();
    engine::Node* rowRoot = engine::LayoutLoader::createNode(kRowLayout);
    auto* model = rowRoot ? widgetIn<engine::Widget>(rowRoot, "Panel_1") : nullptr;
    if (!model)
        return;
    m_list->setItemModel(model);
    const int n = m_rooms.list_size();
    // Pages count from 1: page 1 starts at index 0 and page 2 at one page size. The last page ends
    // at the list's size, and a page past the end gives no rows.
    const int first = (m_page - 1) * SocialRules::kPrivatePageSize;
    const int last = std::min(m_page * SocialRules::kPrivatePageSize, n);
    for (int i = first; i < last; ++i) {
        const auto& r = m_rooms.list(i);
        m_list->pushBackDefaultItem();
        // The list was emptied above, so the new row's index is its place on the page, not its
        // place in m_rooms.
        engine::Widget* item = m_list->getItem(ssize_t(i - first));
        if (!item)
            continue;
        setText(widgetIn<engine::Node>(item, "Text_room_name"), r.rname());
        setText(widgetIn<engine::Node>(item, "Text_player_name"), r.banker_name());
        setText(widgetIn<engine::Node>(item, "Text_price"), MoneyText::tenThousands(r.mincoin()));
        // The seat total comes from the two-seat flag: 1 player shows as "1/2" when suo is 1 and
        // as "1/5" otherwise.
        setText(widgetIn<engine::Node>(item, "Text_name"),
                std::to_string(r.num()) + (r.suo() == 1 ? "/2" : "/5"));
        // Only whether a password is set shows; its value is never read.
        show(widgetIn<engine::Node>(item, "key"), !r.pwd().empty());
        item->setTag(r.aid());
    }
}

const logic_msg::PRoomCreateInfo* PrivateLayer::roomOf(int ownerId) const {
    for (const auto& r : m_rooms.list())
        if (r.aid() == ownerId)
            return &r;
    return nullptr;
}

void PrivateLayer::TouchPwdShow(int ownerId) {
    const logic_msg::PRoomCreateInfo* r = roomOf(ownerId);
    if (!r)
        return;
    // The choice is stored before either way on, because TouchPwdEnter() and EnterResp() have no
    // other record of which room was meant. A room without a password is entered at once; the
    // others wait for the prompt.
    m_selected = ownerId;
    if (r->pwd().empty())
        EnterRoom(ownerId);
    else
        show(m_prompt, true);
}

void PrivateLayer::TouchPwdEnter() {
    EnterRoom(m_selected);
}

void PrivateLayer::EnterRoom(int ownerId) {
    // Both ways in, the direct tap and the password prompt, pass through this check, so a player
    // with too few games gets the tip and no request is sent.
    if (!mayEnter(CPlayer::getInstance()->Get_PlayerFlag(), CPlayer::getInstance()->Get_PlayerInfo())) {
        CoreUi::showTip("进入私人房失败，对局10局以上才能进私人房！", 0);
        return;
    }
    logic_msg::PRoomCreateInfo msg;
    msg.set_aid(ownerId);
    const logic_msg::PRoomCreateInfo* r = roomOf(ownerId);
    // The typed text is sent for a room listed with a password; in the other cases the field is
    // empty, so text left over in the box does not go along.
    msg.set_pwd(r && !r->pwd().empty() && m_entryBox ? m_entryBox->getText() : std::string());
    CClientFunctions::getInstance()->sendMsg(game_cmd::PRIVATE_ENTER_ROOM, &msg, true);
}

void PrivateLayer::EnterResp(const char*, int, int result, void*) {
    // The prompt closes on any answer, but the typed text is cleared on success alone, so after a
    // failure it is still in the box when the prompt opens again.
    show(m_prompt, false);
    if (result == -2) {
        CoreUi::showTip("进入私人房失败，密码不正确！", 0);
        return;
    }
    if (result == -3) {
        CoreUi::showTip("进入私人房失败，金币不够！", 0);
        return;
    }
    if (result != 0) {
        CoreUi::showTip("进入私人房失败，稍后再试！", 0);
        return;
    }
    if (m_entryBox)
        m_entryBox->setText("");
    // The answer's body is not read: the room is the one stored in m_selected. If it is no longer
    // in the list, the table opens with the two-seat flag at 0.
    const logic_msg::PRoomCreateInfo* r = roomOf(m_selected);
    ScreenArgs args;
    args.roomId = kRoomId;
    args.friendRoomId = kRoomId;
    args.friendTableId = m_selected;
    args.twoSeat = r ? r->suo() : 0;
    // A second answer for the room whose table is open (a repeated tap, a late answer) keeps that
    // table: the player is in already, and a new one would enter the room again and lose the hand shown.
    if (getChildByTag(kTagTable) == m_openTable && m_openTable && m_openTableRoom == m_selected &&
        m_openTableTwoSeat == args.twoSeat)
        return;
    // Reached for another room, a changed two-seat flag or a table that has since left this layer.
    // The old pointer is cleared before the new table is created, so a failed creation leaves no
    // table on record; the three fields are set again once the new one is added.
    removeChildByTag(kTagTable);
    m_openTable = nullptr;
    engine::Node* table = ScreenFactory::create(ScreenKind::Table, args);
    if (!table)
        return;
    table->setPosition(0, 0);
    addChild(table, kZTable, kTagTable);
    m_openTable = table;
    m_openTableRoom = m_selected;
    m_openTableTwoSeat = args.twoSeat;
}

void PrivateLayer::CraateTable() {
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    logic_msg::PRoomCreateInfo msg;
    // The request takes the form as it stands: the stake and hours last picked, the two box texts
    // and the two-seat option. Nothing is checked here, so a refusal comes with the answer.
    msg.set_aid(me ? me->account_id() : 0);
    msg.set_ntime(m_hours);
    msg.set_mincoin(m_stake);
    msg.set_rname(m_nameBox ? m_nameBox->getText() : std::string());
    msg.set_pwd(m_passwordBox ? m_passwordBox->getText() : std::string());
    msg.set_suo(m_twoSeat);
    CClientFunctions::getInstance()->sendMsg(game_cmd::PRIVATE_CREATE_ROOM, &msg, true);
}

void PrivateLayer::CreateResp(const char* body, int length, int result, void*) {
    // Any non-zero result shows the one-room-per-player text. The form stays open with its
    // entries, as it is hidden and its password cleared further down on success.
    if (result != 0) {
        CoreUi::showTip("只能创建一个私人房间！", 0);
        return;
    }
    logic_msg::PRoomCreateInfolist rooms;
    if (!readBody(body, length, rooms))
        return;
    show(m_createPanel, false);
    if (m_passwordBox)
        m_passwordBox->setText("");
    // A successful answer brings a room list, which replaces the stored one, and the view returns
    // to the first page.
    m_rooms = rooms;
    m_page = 1;
    updateRoomList();
}

void PrivateLayer::TouchBaoJi() {
    // The value is sent as suo when a room is created, the same field that makes a list row count
    // to 2 seats.
    m_twoSeat = m_twoSeat == 1 ? 0 : 1;
    show(m_twoSeatOn, m_twoSeat == 1);
    show(m_twoSeatOff, m_twoSeat == 0);
}

void PrivateLayer::chooseStake(int32_t stake) {
    m_stake = stake;
    setText(m_stakeText, MoneyText::tenThousands(stake));
    // The pick list is hidden, not removed, so pickList() finds it by its tag and shows it again
    // next time. The form keeps the plain coin number in m_stake and shows the shortened text.
    show(layoutRoot() ? layoutRoot()->getChildByTag(kTagStakeList) : nullptr, false);
}

void PrivateLayer::chooseHours(int hours) {
    m_hours = hours;
    setText(m_hoursText, std::to_string(hours) + "小时");
    show(layoutRoot() ? layoutRoot()->getChildByTag(kTagHoursList) : nullptr, false);
}

// The stake and hours pick lists: built on first use and kept.
void PrivateLayer::pickList(int tag, int z, int count, float innerHeight) {
    engine::Node* root = layoutRoot();
    if (!root)
        return;
    // A list built earlier is shown as it is, so a changed count or stake table has no effect
    // until the layout root is made anew.
    if (engine::Node* old = root->getChildByTag(tag)) {
        old->setVisible(true);
        return;
    }
    engine::NineSliceSprite* panel = engine::NineSliceSprite::create("siren/bg_PrivateList.png");
    if (!panel)
        return;
    panel->setContentSize(engine::Size(240, 380));
    const engine::Size s = root->getContentSize();
    panel->setPosition(s.width / 2, s.height / 2);
    root->addChild(panel, z, tag);
    engine::ListView* list = engine::ListView::create();
    list->setContentSize(engine::Size(240, 350));
    list->setAnchorPoint(engine::Vec2(0, 0));
    list->setPosition(15, 10);
    list->setBounceEnabled(true);
    list->setTouchEnabled(true);
    list->setInnerContainerSize(engine::Size(240, innerHeight));
    panel->addChild(list, 500);
    for (int i = 0; i < count; ++i) {
        auto* item = engine::ImageView::create();
        item->loadTexture("siren/bg_PrivateChoose.png");
        const bool stakes = tag == kTagStakeList;
        // The row's tag holds the value itself, so the handler below needs no table: the third
        // stake row carries 100000, the third hours row 3. A stake must therefore fit in an int.
        const int value = stakes ? int(kStakes[i]) : i + 1;
        item->setTag(value);
        const std::string label = stakes ? MoneyText::tenThousands(value) : std::to_string(value) + "小时";
        engine::Label* text = engine::Label::createWithSystemFont(label, "", 32);
        text->setTextColor(engine::Color3(255, 0, 0));
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The size is read after the picture is loaded, because the row takes its size from it and
        // the label is centred by that size.
        const engine::Size is = item->getContentSize();
        text->setPosition(is.width / 2, is.height / 2);
        item->addChild(text, 10, kPickTextTag);
        list->pushBackCustomItem(item);
    }
    // The handler may hold the plain list pointer because the list itself owns the handler. The
    // tag tells which of the two lists this is and so which choice to store.
    list->addEventListener([this, list, tag](engine::Ref*, engine::ListView::EventType type) {
        if (type != engine::ListView::EventType::ON_SELECTED_ITEM_END)
            return;
        engine::Widget* item = list->getItem(list->getCurSelectedIndex());
        if (!item)
            return;
        if (tag == kTagStakeList)
            chooseStake(item->getTag());
        else
            chooseHours(item->getTag());
    });
}
