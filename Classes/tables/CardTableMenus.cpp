// Menus and popups of a table, leaving, kicks, money notices, the lottery and online-reward countdowns.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CardTable.h"
#include "CoreUi.h"
#include "DropCoin.h"
#include "GameCmd.pb.h"
#include "MissionLayer.h"
#include "TipsTwo.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Audio.h"
#include "engine/ui/LayoutLoader.h"
#include "fastLayer.h"
#include "friendLayer.h"
#include "playAudio.h"
#include "roomLayer.h"
#include "setLayer.h"
#include "shopLayer.h"
#include "sslLayer.h"
#include "tbChatLayer.h"

using namespace WidgetKit;
using namespace TableTags;
using TouchType = engine::Widget::TouchEventType;

namespace {
// Handles a table's menu buttons and popups, the ways out of it, and the server notices that
// change seats, coins or countdowns. Touch handlers act only when the touch ends, then open a
// child under a fixed tag, close something or send a request. A player who leaves goes through
// leaveTable, while a kick removes the table by a delayed action. The notices do nothing when
// their result is not 0. The lottery and online-reward clocks each count down a field of their own
// and draw it through setDigits.
void buttonSound() {
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
}

// Closes the friends screen's private-chat view when that screen has one and it shows.
template <class T>
auto closeChatView(T* friends, int)
    -> decltype(friends->isChatLayerVisible(), friends->SetChatLayer(false), bool()) {
    // False tells the caller that there was no chat view to close, so the friends screen itself
    // has to go.
    if (!friends->isChatLayerVisible())
        return false;
    friends->SetChatLayer(false);
    return true;
}
// Used when T lacks one of the two chat functions, because the first template then drops out of
// the overload choice. When both fit, the caller's 0 is an int and prefers the first.
template <class T>
bool closeChatView(T*, long) {
    return false;
}
}  // namespace

// Closes one thing per key press: the chat view inside the friends screen, then that screen, and
// only when it is not open comes the question about leaving.
void CardTable::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (code != engine::KeyCode::Back && code != engine::KeyCode::Backspace &&
        code != engine::KeyCode::Return)
        return;
    if (engine::Node* friends = getChildByTag(TAG_TABLE_FRIENDS)) {
        auto* screen = dynamic_cast<friendLayer*>(friends);
        if (!screen || !closeChatView(screen, 0))
            friends->removeFromParent();
        return;
    }
    TipsTwo* box = TipsTwo::create();
    if (!box)
        return;
    addChild(box, 9999, TAG_TABLE_LEAVE_CONFIRM);
    box->setTiptext("退出房间，返回大厅?", 0, 0);
    // Both callbacks remove the box by the tag it was added with, so that tag must stay the same
    // in all three places.
    box->SetCallBack(this, &CardTable::Exit_OK, &CardTable::Exit_Cancel);
}

void CardTable::Exit_Cancel() {
    removeChildByTag(TAG_TABLE_LEAVE_CONFIRM);
}

void CardTable::Exit_OK() {
    removeChildByTag(TAG_TABLE_LEAVE_CONFIRM);
    buttonSound();
    leaveTable(false);
}

// Tells the server first and then closes the table. With privateRefresh set, room 110 also sends
// PRIVATE_GET_ROOM; the back button in the menu passes true, the confirmed leave false.
void CardTable::leaveTable(bool privateRefresh) {
    if (st.mySeatState == 12)
        Qi();
    auto quit = addressed<logic_msg::TableQuit>();
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_QUIT, &quit);
    if (privateRefresh && st.roomId == 110)
        CClientFunctions::getInstance()->sendMsg(game_cmd::PRIVATE_GET_ROOM, nullptr);
    // The calls after this one use no member of the table, so they still work once it has gone.
    closeSelf();
    engine::Audio::getInstance()->stopBackgroundMusic();
    roomLayer::ChangeBGM();
}

void CardTable::touchButonMenu(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    if (ui.dropMenu)
        ui.dropMenu->setVisible(!ui.dropMenu->isVisible());
}

void CardTable::touchButonUp(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    show(ui.dropMenu, false);
    show(ui.menuButton, true);
}

void CardTable::touchButonBack(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    leaveTable(true);
}

void CardTable::touchButonRule(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    show(ui.dropMenu, false);
    show(ui.menuButton, true);
    ui.rulesPanel = engine::LayoutLoader::createNode(TableParts::kRulesLayout);
    if (!ui.rulesPanel)
        return;
    addChild(ui.rulesPanel, 20, TAG_TABLE_RULES);
    if (auto* close = ScreenBase::widgetIn<engine::Button>(ui.rulesPanel, TableParts::kRulesClose)) {
        // touchParentClose answers only a sender with tag 1; without this line the button would do
        // nothing.
        close->setTag(1);
        close->addTouchEventListener([this](engine::Ref* s, TouchType t) { touchParentClose(s, t); });
    }
}

void CardTable::touchParentClose(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getTag() == 1 && ui.rulesPanel) {
        // The member is cleared before the panel is removed, so a second touch finds null and
        // stops there.
        engine::Node* panel = ui.rulesPanel;
        ui.rulesPanel = nullptr;
        panel->removeFromParent();
    }
}

void CardTable::touchButonSet(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    show(ui.dropMenu, false);
    show(ui.menuButton, true);
    openChild<setLayer>(TAG_TABLE_SETTINGS, 100);
}

void CardTable::touchButonDianDang(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    if (!keepsMorePanelOpen())
        show(ui.morePanel, false);
    openChild<friendLayer>(TAG_TABLE_FRIENDS, 20);
}

void CardTable::touchButonShop(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    if (!keepsMorePanelOpen())
        show(ui.morePanel, false);
    openChild<shopLayer>(TAG_TABLE_SHOP, 20);
}

void CardTable::touchTask(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    if (!keepsMorePanelOpen())
        show(ui.morePanel, false);
    // An older missions screen goes first, so that the tag stands for one screen only. setMark
    // below comes before addChild, so the new one has its mark when it enters the scene.
    closePopup(TAG_TABLE_MISSIONS);
    if (MissionLayer* screen = MissionLayer::create()) {
        screen->setPosition(0, 0);
        screen->setMark(1);
        addChild(screen, 400, TAG_TABLE_MISSIONS);
    }
}

void CardTable::touchButonChat(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    closePopup(TAG_TABLE_CHAT);
    tbChatLayer* panel = tbChatLayer::create();
    if (!panel)
        return;
    // The panel gets the address of the table's chat log, not a copy, so the log must outlive the
    // panel. As the panel is a child of the table, the two normally end together.
    panel->open({&st.chatLog, st.roomId, st.tableId, st.mySeatId});
    addChild(panel, 20, TAG_TABLE_CHAT);
}

void CardTable::touchSSL(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    openChild<sslLayer>(TAG_TABLE_LOTTERY, 400);
}

void CardTable::touchFast(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    openChild<fastLayer>(TAG_QUICK_RECHARGE, 30);
}

// Only asks for the reward; the coins are shown when OnlineGetResp arrives.
void CardTable::BTN_GetOnline(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    buttonSound();
    CClientFunctions::getInstance()->sendMsg(game_cmd::ONLINE_REWARD_GET, nullptr);
}

// --- kicks and money ---

void CardTable::Table_Kick_notify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::StringArray msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // Kind, seat id and a name or message: anything shorter, or a seat outside 1..5, is not a kick.
    if (msg.array_size() < 3)
        return;
    const int kind = std::atoi(msg.array(0).c_str());
    // atoi gives 0 for text that is no number, so a malformed seat id fails the range test below.
    const int seat = std::atoi(msg.array(1).c_str());
    if (seat < 1 || seat > 5)
        return;
    // Cleared even when the seat has no panel. InitAfterEnd takes an account of 0 as a seat that
    // needs no picture.
    st.seatAccountIds[seat - 1] = st.seatSexes[seat - 1] = st.seatVipLevels[seat - 1] = 0;
    if (seat == st.mySeatId) {
        std::string text;
        // For kind 0 the third entry is the whole message; for another kind it is a name to put
        // into the sentence, cut if the result does not fit the buffer.
        if (kind != 0) {
            char buffer[512];
            std::snprintf(buffer, sizeof buffer, "您已经被%s踢出房间！", msg.array(2).c_str());
            text = buffer;
        } else {
            text = msg.array(2);
        }
        CoreUi::showTip(text, 0);
        // The whole table goes after 0.8 s, so the own seat's parts are not hidden one by one.
        runAction(
            engine::Sequence::create(engine::Delay::create(0.8f), engine::RemoveSelf::create(), nullptr));
        return;
    }
    engine::Node* s = seatPanel(seat);
    if (!s)
        return;
    s->setVisible(false);
    // The parts are hidden as well as the seat, so that showing the seat again does not bring back
    // the marks of whoever sat there before.
    for (SeatPart name : {SeatPart::Car, SeatPart::Gift, SeatPart::Timer, SeatPart::Ready, SeatPart::Look,
                          SeatPart::Fold, SeatPart::Vip, SeatPart::Banker, SeatPart::Icon, SeatPart::Name,
                          SeatPart::Stake, SeatPart::Cards, SeatPart::Money})
        show(seatChild(s, name), false);
    // Hiding the timer would leave the ring attached to it. Taking it off lets TimeAction use a
    // kept ring again.
    if (engine::Node* time = seatChild(s, SeatPart::Timer))
        removeTagged(time, TAG_SEAT_RING);
}

// Waits before the table goes: 5 s while a settlement is showing, so that its end can be seen,
// otherwise 0.8 s. The tip comes after the wait, just before the removal.
void CardTable::Table_Private_Kick_notify(const char*, int, int result, void*) {
    if (result != 0)
        return;
    CClientFunctions::getInstance()->sendMsg(game_cmd::PRIVATE_GET_ROOM, nullptr);
    const float wait = st.settlementShowing ? 5.0f : 0.8f;
    runAction(engine::Sequence::create(engine::Delay::create(wait), engine::CallFunction::create([] {
                                           CoreUi::showTip("您已经从私人房间中踢出！", 0);
                                       }),
                                       engine::RemoveSelf::create(), nullptr));
}

// Takes the amount from CPlayer and not from the message, so CPlayer must hold the new balance by
// then. Without a panel for the own seat myTableCoins keeps its value, and that value is what the
// server is told.
void CardTable::MoneyChangeNotify(const char*, int, int result, void*) {
    if (result != 0)
        return;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    if (engine::Node* s = seatPanel(st.mySeatId)) {
        const long long money = info ? info->money() : 0;
        setText(seatChild(s, SeatPart::Money), std::to_string(money));
        st.myTableCoins = money;
    }
    auto msg = addressed<logic_msg::TableMoneyChange>();
    msg.set_coin(st.myTableCoins);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_MONEY_CHANGE, &msg);
}

// Changes only the label of the seat named; myTableCoins stays as it is even when that seat is the
// own one.
void CardTable::TableMoneyChangeNotify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int64Array msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // A seat id and its coins; a shorter array or a seat outside 1..5 changes nothing.
    if (msg.array_size() < 2)
        return;
    // Kept in 64 bits until the range is checked: cast to int first, 4294967297 would become seat
    // 1.
    const long long seat = msg.array(0);
    if (seat < 1 || seat > 5)
        return;
    if (engine::Node* s = seatPanel(static_cast<int>(seat)))
        setText(seatChild(s, SeatPart::Money), std::to_string(msg.array(1)));
}

void CardTable::AddFriendNotice(const char*, int, int result, void*) {
    if (result != 0)
        return;
    updateHong();
}

// --- lottery and online reward ---

void CardTable::SSLGetResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::SSLInfo msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    st.lotteryCountdown = std::max(0, msg.time());  // counted down: a negative start would wrap
}

// Writes the same field as SSLGetResp, so the later of the two messages decides. The digits follow
// on the next updateTime.
void CardTable::SSLnotice(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::SSLNoticeMsg msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    st.lotteryCountdown = std::max(0, msg.timenum());
}

namespace {
// digits must point to at least four nodes, since clockDigits fills four values and each goes to
// the node at its index. A value of 7 picks room/jiangli_7.png.
void setDigits(engine::Node* const* digits, int seconds) {
    int d[4];
    TableRules::clockDigits(seconds, d);
    for (int i = 0; i < 4; ++i) {
        char file[64];
        std::snprintf(file, sizeof file, "room/jiangli_%d.png", d[i]);
        setPicture(digits[i], file);
    }
}
}  // namespace

// Subtracts and then draws, stopping at 0: from 2 it shows 1, then 0, and stays there. It does not
// unschedule itself, so a new value from the server runs down without another start.
void CardTable::updateTime(float) {
    if (--st.lotteryCountdown < 0)
        st.lotteryCountdown = 0;
    for (engine::Node* d : ui.lotteryDigits) show(d, true);
    setDigits(ui.lotteryDigits, st.lotteryCountdown);
}

// Sets the reward controls by online_can_get. With 1 the count is cleared and the ready node
// shown, with 3 the controls are hidden and the clock stopped. Another value, or a missing flag,
// which counts as 0, lets the clock run from the seconds already stored.
void CardTable::updateOnline() {
    const base::PlayerFlag* flag = CPlayer::getInstance()->Get_PlayerFlag();
    const int canGet = flag ? flag->online_can_get() : 0;
    if (canGet == 1) {
        st.onlineRewardSeconds = 0;
        show(ui.onlineRewardSprite, false);
    }
    // Comes before the case of 3, which has to be able to unschedule it again.
    schedule(&CardTable::updateOnlineTime, 1.0f);
    if (canGet == 1) {
        show(ui.onlineReadyNode, true);
        return;
    }
    if (canGet == 3) {
        show(ui.onlineRewardSprite, false);
        show(ui.onlineRewardText, false);
        show(ui.onlineRewardButton, false);
        show(ui.onlineReadyNode, false);
        unschedule(&CardTable::updateOnlineTime);
    }
}

// Decides by the value before the subtraction. From 3 it draws 2, then 1, and the next call shows
// the ready node without drawing a 0. After that the count runs below zero and changes nothing on
// screen.
void CardTable::updateOnlineTime(float) {
    const int taken = st.onlineRewardSeconds--;
    if (taken == 1) {
        show(ui.onlineRewardSprite, false);
        show(ui.onlineReadyNode, true);
    }
    if (st.onlineRewardSeconds < 1)
        return;
    setDigits(ui.onlineDigits, st.onlineRewardSeconds);
    show(ui.onlineReadyNode, false);
}

void CardTable::OnlineGetResp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    if (ui.onlineRewardSprite)
        ui.onlineRewardSprite->stopAllActions();
    logic_msg::OnLineGetInfo msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    // One overlay kept for the table's life: a running one stops here (its actions cleaned up) and plays
    // again from its start, as a new one would.
    removeTagged(this, TAG_COIN_OVERLAY);
    if (!coinOverlay_)
        coinOverlay_.reset(DropCoin::create());
    if (auto* coins = static_cast<DropCoin*>(coinOverlay_.get())) {
        // A node that still has a parent cannot be added again, so the overlay is detached here if
        // the removal by tag did not reach it.
        if (coins->getParent())
            coins->removeFromParentAndCleanup(true);
        char text[64];
        std::snprintf(text, sizeof text, "%d%s", msg.coin(), "金币");
        coins->settext("");
        coins->settext(text);
        coins->setPosition(0, 0);
        addChild(coins, 101, TAG_COIN_OVERLAY);
    }
    // updateOnline has to come after these two lines, because it may reverse them: with
    // online_can_get at 1 it hides the sprite and shows the ready node.
    show(ui.onlineReadyNode, false);
    show(ui.onlineRewardSprite, true);
    updateOnline();
}
