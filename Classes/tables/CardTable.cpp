// The frame of a table: creation, the command table, binding the layout on entering and the clean-up
// on leaving the scene.
#include "CardTable.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CServerMsg.h"
#include "CoreUi.h"
#include "DaLayer.h"
#include "GameCmd.pb.h"
#include "VersionTool.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/ui/Audio.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "playAudio.h"
#include "roomLayer.h"

using namespace WidgetKit;
using namespace TableTags;

// The flag is later passed to TableParts::seatParts and so decides which parts are looked up on
// each seat panel.
CardTable::CardTable(bool swap) : swapTable(swap) {}

CardTable::~CardTable() = default;

bool CardTable::init() {
    // A failed base leaves at once, before any command or listener is registered.
    if (!ScreenBase::init())
        return false;
    // Registered on creation, in this order; the card-swap table adds its own after them.
    commands<CardTable>(Moment::Creation,
                        {
                            {game_cmd::MONEY_CHANGE_NOTIFY, &CardTable::MoneyChangeNotify},
                            {game_cmd::TABLE_MONEY_CHANGE_NOTIFY, &CardTable::TableMoneyChangeNotify},
                            {game_cmd::TABLE_HUANZHUO_RESP, &CardTable::Table_Huan_resp},
                            {game_cmd::PLAYER_ENTER_ROOM_RESP, &CardTable::EnterRoom_resp},
                            {game_cmd::TABLE_ENTER_NOTIFY, &CardTable::EnterRoom_Notify},
                            {game_cmd::TABLE_READY_NOTIFY, &CardTable::Table_Ready_notify},
                            {game_cmd::TABLE_START_NOTIFY, &CardTable::Table_Start_notify},
                            {game_cmd::TABLE_QUIT_RESP, &CardTable::Table_Quit_resp},
                            {game_cmd::TABLE_LOOK_RESP, &CardTable::Table_Look_resp},
                            {game_cmd::TABLE_LOOK_NOTIFY, &CardTable::Table_Look_notify},
                            {game_cmd::TABLE_GENZHU_RESP, &CardTable::Table_Gen_resp},
                            {game_cmd::TABLE_JIAZHU_RESP, &CardTable::Table_Jia_resp},
                            {game_cmd::TABLE_RESULT_NOTIFY, &CardTable::Table_Result_notify},
                            {game_cmd::TABLE_QIPAI_RESP, &CardTable::Table_Qi_resp},
                            {game_cmd::TABLE_END_NOTIFY, &CardTable::Table_End_notify},
                            {game_cmd::TABLE_SUOHA_RESP, &CardTable::Table_SuoHa_resp},
                            {game_cmd::TABLE_KICK_NOTIFY, &CardTable::Table_Kick_notify},
                            {game_cmd::CHAT_RECEIVE_MSG, &CardTable::ChatMsgNotify},
                            {game_cmd::FRIEND_ADD_NOTICE, &CardTable::AddFriendNotice},
                            {game_cmd::ITEM_GIVING_RESP, &CardTable::GiftResp},
                            {game_cmd::TABLE_GIFT_RESP, &CardTable::GiftSendNotify},
                            {game_cmd::TABLE_CHAT_RESP, &CardTable::TableChatResp},
                            {game_cmd::PLAYER_ENTER_READY_RESP, &CardTable::TableReady_Time},
                            {game_cmd::SSL_GET_RESP, &CardTable::SSLGetResp},
                            {game_cmd::SSL_NOTICE, &CardTable::SSLnotice},
                            {game_cmd::ONLINE_REWARD_GET_RESP, &CardTable::OnlineGetResp},
                            {game_cmd::PRIVATE_KICK_NOTIFY, &CardTable::Table_Private_Kick_notify},
                        });
    registerExtraCommands();
    useLayout(layoutFile());
    // The listeners stay with the table across a later exit and re-entry.
    listenTouches([this](engine::Touch* t) { return onTouchBegan(t, nullptr); },
                  [this](engine::Touch* t) { onTouchEnded(t, nullptr); });
    listenKeys([this](engine::KeyCode code) { onKeyReleased(code, nullptr); });
    return true;
}

// Only stores the ids in the table state. Nothing is sent here; onEnter calls EnterRoom_send
// later.
void CardTable::openRoom(int roomId, int friendRoomId, int friendTableId) {
    st.roomId = roomId;
    st.friendRoomId = friendRoomId;
    st.friendTableId = friendTableId;
}

// Maps a server seat id to the panel it sits on. An id without a panel gives null, and find is
// used so that asking does not add an entry.
engine::Node* CardTable::seatPanel(int seatId) const {
    auto it = ui.seatPanels.find(seatId);
    return it == ui.seatPanels.end() ? nullptr : it->second;
}

int CardTable::panelIndex(const engine::Node* seat) const {
    // There is no panel 2, so the index differs from the number in the name: seatPanel3 gives 2
    // and seatPanel5 gives 4. The order must match the one in bindSeatWidgets, because the index
    // selects the row of seatParts_.
    const engine::Node* const panels[5] = {ui.seatPanel0, ui.seatPanel1, ui.seatPanel3, ui.seatPanel4,
                                           ui.seatPanel5};
    // The test of seat matters: a panel the layout lacks is null too, and a null seat would
    // otherwise match it.
    for (int i = 0; i < 5; ++i)
        if (seat && panels[i] == seat)
            return i;
    return -1;
}

// Finds a part through the nodes kept by bindSeatWidgets and falls back to a search by name. A
// null seat gives null, and a seat that is not one of the five panels goes straight to the search.
engine::Node* CardTable::seatChild(engine::Node* seat, SeatPart part) const {
    if (!seat)
        return nullptr;
    const int i = panelIndex(seat);
    if (i >= 0) {
        engine::Node* kept = seatParts_[i][static_cast<int>(part)].get();
        // A kept part counts only while it still hangs on this seat. One that was moved or taken
        // off is passed over, and the search by name finds whatever stands there now.
        if (kept && kept->getParent() == seat)
            return kept;
    }
    return seat->getChildByName(TableParts::name(part));
}

// Accepts any node: null or one that is not a text is ignored, since the cast gives null for both.
// Text that is already showing is not set again, which spares the label needless work when a value
// is refreshed often.
void CardTable::setText(engine::Node* node, std::string_view text) {
    auto* label = dynamic_cast<engine::TextBase*>(node);
    if (label && label->getString() != text)
        label->setString(std::string(text));
}

// The argument which is a set of bits, so dealt backs, faces or both can be cleared in one call.
void CardTable::removeSeatCards(engine::Node* seat, int which) {
    if (!seat)
        return;
    // Slots 0-2 the dealt backs, 3-5 the faces: the first child of each tag, as a removal by tag takes.
    engine::Node* found[6] = {};
    // Only collects; the removal waits for the second loop, because taking a child off while
    // walking the list of children would upset the walk.
    for (engine::Node* c : seat->getChildren()) {
        const int tag = c->getTag();
        int slot = -1;
        if ((which & kDealtCards) && tag >= TAG_DEALT_CARD && tag <= TAG_DEALT_CARD + 2)
            slot = tag - TAG_DEALT_CARD;
        else if ((which & kFaceCards) && tag >= TAG_FACE_CARD && tag <= TAG_FACE_CARD + 2)
            slot = 3 + tag - TAG_FACE_CARD;
        // With TAG_FACE_CARD + 1 the slot is 3 + 1 = 4. Once a slot is taken, a further child with
        // the same tag is left on the seat, so one call removes at most six nodes.
        if (slot >= 0 && !found[slot])
            found[slot] = c;
    }
    for (engine::Node* c : found)
        if (c)
            seat->removeChild(c);
}

// Brings the table to life: size and music first, then the base class, then the messages to the
// server and the timer. The later steps depend on the layout having been bound.
void CardTable::onEnter() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::Audio::getInstance()->playBackgroundMusic("audio/bgplay.mp3", true);
    ScreenBase::onEnter();
    // Without a layout the method stops here: the table does not enter the room and the timer is
    // not started. The music is already playing by then, and onExit stops it.
    if (!ui.rootNode) {
        engine::log("table layout %s is missing", layoutFile());
        return;
    }
    updateHong();

    EnterRoom_send();
    CServerMsg::getInstance()->SendMsg(game_cmd::SSL_GET, nullptr);

    if (DaLayer* horn = openChild<DaLayer>(TAG_HORN_BAR, 20))
        horn->setPosition(hornBarPosition());
    // Calls updateTime once a second until onExit unschedules it.
    schedule(&CardTable::updateTime, 1.0f);

    updateOnline();
}

namespace {
// A member touch handler as a row's touch (the member fixed at compile time, so the call holds one
// pointer and needs no allocation of its own).
using Touch = engine::Widget::TouchEventType;
// The callback holds the table as a plain pointer and does not keep it alive, so it must not run
// after the table is gone. Here it is given to widgets of the table's own layout.
template <void (CardTable::*Fn)(engine::Ref*, Touch)>
std::function<void(engine::Ref*, Touch)> to(CardTable* self) {
    return [self](engine::Ref* s, Touch t) { (self->*Fn)(s, t); };
}
}  // namespace

// Fills the pointers in ui, group by group. With no layout root it leaves ui.rootNode null, which
// is the sign onEnter checks before it goes on.
void CardTable::bindWidgets() {
    ui.rootNode = layoutRoot();
    if (!ui.rootNode)
        return;
    playLayout(0, 6, true, 1.0f / 6.0f);
    // A range in braces covers numbered widgets in one row: txt{1-4} stands for txt1 to txt4 and
    // fills the onlineDigits array.
    widgets(rowList(fill("Panel_3", ui.mainPanel), fill("Panel_3/Image_1", ui.desk),
                    fill("Panel_3/Text_2", ui.onlineRewardText),
                    fill("Panel_3/Button_online", ui.onlineRewardButton)
                        .pressed()
                        .onTouch(to<&CardTable::BTN_GetOnline>(this)),
                    fill("Panel_3/online_sprite", ui.onlineRewardSprite),
                    fill("Panel_3/online_sprite/txt{1-4}", ui.onlineDigits),
                    fill("Panel_3/onlineNode", ui.onlineReadyNode).shown(false),
                    fill("Panel_3/ssltime/txt{1-5}", ui.lotteryDigits).shown(false),
                    fill("Panel_3/Text_1", ui.roomText).shown(false)));
    bindSeatWidgets();
    bindMenuWidgets();
    bindExtraWidgets();
    bindBarWidgets();
    // Comes after the binding calls because it reads the pointers they fill; run earlier, it would
    // find them unset and skip its work.
    startLaidOutWidgets();
    // The rows of bindMenuWidgets hide both unread marks, so their real state has to be set after
    // them.
    updateHong();
}

void CardTable::bindSeatWidgets() {
    // Holds the addresses of the ui members, not their values, since the panels are filled only by
    // the widgets call below. The loop after it then reads the bound panels through the same
    // array. Index 2 is seatPanel3, as in panelIndex.
    engine::Node** const panels[5] = {&ui.seatPanel0, &ui.seatPanel1, &ui.seatPanel3, &ui.seatPanel4,
                                      &ui.seatPanel5};
    // Common path of the two sides of the comparison: seat_1 fills compareCards[0] and seat_2
    // fills compareCards[1].
    const std::string sides = "FileNode_2/Panel_1/Panel_2/seat_";
    widgets(rowList(
        fill("Panel_3/Panel_seat", ui.seatArea), fill("Panel_3/Panel_seat/Image_center_card", ui.centerCards),
        fill(TableParts::kSeatPanels[0], *panels[0]), fill(TableParts::kSeatPanels[1], *panels[1]),
        fill(TableParts::kSeatPanels[2], *panels[2]), fill(TableParts::kSeatPanels[3], *panels[3]),
        fill(TableParts::kSeatPanels[4], *panels[4]), fill("FileNode_2", ui.dealerNode),
        fill(sides + "{1-2}/touxiang", ui.dealerAvatars), fill(sides + "{1-2}/jiesuan_icon", ui.compareMarks),
        fill(sides + "{1-2}/Text_1", ui.compareTexts),
        fill(sides + "1/card_paibei_{1-3}", ui.compareCards[0]),
        fill(sides + "2/card_paibei_{1-3}", ui.compareCards[1])));
    // Which server seat sits on a panel is known only at run time: every panel holds every part, kept
    // here once instead of searched by name on every seat change.
    const std::vector<SeatPart> parts = TableParts::seatParts(swapTable);
    for (int i = 0; i < 5; ++i) {
        engine::Node* panel = *panels[i];
        // An absent panel is skipped, and the other panels keep their own index.
        if (!panel)
            continue;
        for (SeatPart part : parts) {
            engine::Node* n = panel->getChildByName(TableParts::name(part));
            // Stored even when null, so that nothing from an earlier binding stays behind. The gap
            // is logged, and seatChild will still try the name.
            seatParts_[i][static_cast<int>(part)].reset(n);
            if (!n)
                engine::log("%s: widget %s/%s is not in the layout", getTypeName(),
                            TableParts::kSeatPanels[i], TableParts::name(part));
        }
    }
}

void CardTable::bindMenuWidgets() {
    // Both menus start hidden. Plain buttons pass the whole touch to a member handler, while the
    // rows with onTap need only the finished press.
    widgets(rowList(
        fill("Panel_3/btn_close", ui.menuButton).onTouch(to<&CardTable::touchButonMenu>(this)),
        fill("Panel_3/Button_6", ui.dropMenu).shown(false),
        fill("Panel_3/Button_6/Button_7", ui.backButton).onTouch(to<&CardTable::touchButonBack>(this)),
        fill("Panel_3/Button_6/Button_8", ui.rulesButton).onTouch(to<&CardTable::touchButonRule>(this)),
        fill("Panel_3/Button_6/Button_9", ui.settingsButton).onTouch(to<&CardTable::touchButonSet>(this)),
        fill("Panel_3/Button_6/Button_10", ui.collapseButton).onTouch(to<&CardTable::touchButonUp>(this)),
        fill("Panel_3/Panel_menu", ui.morePanel).shown(false),
        fill("Panel_3/Panel_menu/Button_101", ui.friendsButton)
            .onTouch(to<&CardTable::touchButonDianDang>(this)),
        fill("Panel_3/Panel_menu/Button_101/Sprite_unread", ui.friendsUnreadMark).shown(false),
        fill("Panel_3/Panel_menu/Button_102", ui.shopButton).onTouch(to<&CardTable::touchButonShop>(this)),
        fill("Panel_3/Panel_menu/Button_103", ui.taskButton)
            .pressed()
            .onTouch(to<&CardTable::touchTask>(this)),
        fill("Panel_3/Panel_menu/Button_100", ui.morePanelCloseButton).pressedAsLaidOut().onTap([this] {
            // Closes the panel that Button_99 opens; the two lambdas are a pair and touch nothing
            // but its visibility.
            show(ui.morePanel, false);
        }),
        fill("Panel_3/Button_99", ui.moreButton).pressedAsLaidOut().onTap([this] {
            show(ui.morePanel, true);
        }),
        fill("Panel_3/Button_99/unread", ui.moreUnreadMark).shown(false),
        fill("Panel_3/Button_3", ui.chatButton).onTouch(to<&CardTable::touchButonChat>(this)),
        fill("Panel_3/Button_ssl", ui.lotteryButton).pressed().onTouch(to<&CardTable::touchSSL>(this)),
        fill("Panel_3/Button_qqgroup", ui.qqGroupButton).pressed().onTap([this] { joinGroup(); }),
        fill("Panel_3/Button_quick", ui.quickRechargeButton)
            .pressed()
            .onTouch(to<&CardTable::touchFast>(this))));
}

void CardTable::bindBarWidgets() {
    // Full paths matter: a Button_100 exists under Panel_coin here and another under Panel_menu,
    // and they do different things. The chip buttons are only stored at this point and get no
    // handler in these rows.
    widgets(rowList(
        fill("Panel_3/Panel_zhunbei", ui.readyPanel),
        fill("Panel_3/Panel_zhunbei/clock", ui.readyClock).shown(false),
        fill("Panel_3/Panel_zhunbei/cd", ui.readyClockText).shown(false),
        fill("Panel_3/Panel_zhunbei/btn_ready", ui.readyButton)
            .pressed()
            .onTouch(to<&CardTable::touchReady>(this)),
        fill("Panel_3/Panel_zhunbei/btn_change", ui.changeTableButton)
            .pressed()
            .onTouch(to<&CardTable::touchHuan>(this)),
        fill("Panel_3/Panel_btn", ui.actionBar),
        fill("Panel_3/Panel_btn/btn_suoha", ui.allInButton).onTouch(to<&CardTable::touchBTN>(this)),
        fill("Panel_3/Panel_btn/btn_gen", ui.followButton).onTouch(to<&CardTable::touchBTN>(this)),
        fill("Panel_3/Panel_btn/btn_add", ui.raiseButton).onTouch(to<&CardTable::touchBTN>(this)),
        fill("Panel_3/Panel_btn/btn_look", ui.lookButton).onTouch(to<&CardTable::touchBTN>(this)),
        fill("Panel_3/Panel_btn/btn_bi", ui.compareButton).onTouch(to<&CardTable::touchBTN>(this)),
        fill("Panel_3/Panel_btn/btn_qi", ui.foldButton).onTouch(to<&CardTable::touchBTN>(this)),
        fill("Panel_3/Panel_coin", ui.chipPanel), fill("Panel_3/Panel_coin/Button_100", ui.chipButtons[0]),
        fill("Panel_3/Panel_coin/Button_200", ui.chipButtons[1]),
        fill("Panel_3/Panel_coin/Button_500", ui.chipButtons[2]),
        fill("Panel_3/Panel_coin/Button_800", ui.chipButtons[3]),
        fill("Panel_3/Panel_coin/Button_1000", ui.chipButtons[4]), fill("Panel_3/Image_chouma", ui.chipImage),
        fill("Panel_3/Label_di", ui.baseBetLabel), fill("Panel_3/Label_di_now", ui.currentBetLabel),
        fill("Panel_3/Label_kebi", ui.compareTurnsLabel), fill("Panel_3/Label_max", ui.maxTurnsLabel)));
    // The six buttons share the handler touchBTN, and the tags tell them apart: all-in 1, follow
    // 2, raise 3, look 4, compare 5, fold 6. Reordering this array changes the tags. A missing
    // button is skipped without shifting the tags of the rest.
    engine::Button* actions[6] = {ui.allInButton, ui.followButton,  ui.raiseButton,
                                  ui.lookButton,  ui.compareButton, ui.foldButton};
    for (int i = 0; i < 6; ++i)
        if (actions[i])
            actions[i]->setTag(i + 1);
}

// Records where the layout put the avatars and the ready panel, so that code which moves them can
// bring them back, and starts the looping animations.
void CardTable::startLaidOutWidgets() {
    for (int i = 0; i < 2; ++i)
        if (ui.dealerAvatars[i])
            ui.avatarHome[i] = ui.dealerAvatars[i]->getPosition();
    if (ui.readyPanel) {
        ui.readyPanelPosX = ui.readyPanel->getPositionX();
        ui.readyPanelPosY = ui.readyPanel->getPositionY();
        // The high order draws the ready panel above siblings with a lower one.
        ui.readyPanel->setLocalZOrder(888);
    }
    // The channel is text; atoi turns anything that does not start with a number into 0, which
    // keeps the desk picture of the layout.
    if (std::atoi(VersionTool::getInstance()->getChannel().c_str()) == 1002)
        setPicture(ui.desk, "Game/desk_classic_qpt.png");
    // The timeline is found among the node's actions under the node's own tag. No dealer node, no
    // such action or an action of another type all end in null, and the animation is then left
    // out.
    ui.dealerTimeline =
        ui.dealerNode
            ? dynamic_cast<engine::Timeline*>(ui.dealerNode->getActionByTag(ui.dealerNode->getTag()))
            : nullptr;
    if (ui.dealerTimeline) {
        // Divides the speed the timeline already has, so 1.0 becomes about 0.33. A second pass
        // over the same timeline would slow it to about 0.11, so this belongs to a freshly loaded
        // layout.
        ui.dealerTimeline->setTimeSpeed(ui.dealerTimeline->getTimeSpeed() / 3.0f);
        ui.dealerTimeline->gotoFrameAndPlay(0, true);
    }
    // The node was hidden by bindWidgets, but its loop over frames 0 to 10 is set up here, at a
    // fifteenth of its speed.
    engine::Node* n = ui.onlineReadyNode;
    if (auto* tl = n ? dynamic_cast<engine::Timeline*>(n->getActionByTag(n->getTag())) : nullptr) {
        tl->setTimeSpeed(tl->getTimeSpeed() / 15.0f);
        tl->gotoFrameAndPlay(0, 10, true);
    }
}

// Called from the button's own tap, so the button is known to exist and is used without a test. If
// the jump to the group fails, the tip asks the player to add it by hand.
void CardTable::joinGroup() {
    ui.qqGroupButton->setScale(1.2f);
    if (!VersionTool::getInstance()->joinQQgroup())
        CoreUi::showTip("跳转失败,请手动添加", 0);
}

void CardTable::onExit() {
    // The table's music stops before ChangeBGM runs; in the other order the stop would also
    // silence any track started there.
    engine::Audio::getInstance()->stopBackgroundMusic();
    roomLayer::ChangeBGM();
    unschedule(&CardTable::updateTime);
    ScreenBase::onExit();
}

void CardTable::showNotEnoughCoins() {
    CoreUi::showTip("钱币不够", 1, 0);
}

// The seat serves only to look up the player's sex, which goes to playEffect along with the
// pattern.
void CardTable::voice(const char* pattern, int seatId) {
    playAudio::getInstance()->playEffect(pattern, st.sexOf(seatId));
}

void CardTable::setButtonOn(engine::Widget* button, bool on) {
    setOn(button, on);
}

// Both marks follow the same count. One sits inside the panel that starts hidden, the other on the
// button that opens it, so unread messages can be noticed while the panel is closed.
void CardTable::updateHong() {
    const bool unread = CPlayer::getInstance()->unreadSenderCount() > 0;
    show(ui.friendsUnreadMark, unread);
    show(ui.moreUnreadMark, unread);
}
