// The frame of a table: creation, the command table, binding the layout on entering and the clean-up
// on leaving the scene.
#include "CardTable.h"

#include <cstdio>
#include <cstdlib>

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
#include "engine/ui/Timeline.h"
#include "playAudio.h"
#include "roomLayer.h"

using namespace WidgetKit;
using namespace TableTags;

CardTable::CardTable(bool swap) : swapTable(swap) {
    seatCursor = seatPanels.end();
    settlementShowing = false;
    readyPanelPosX = readyPanelPosY = 0;
    lotteryCountdown = 90;
}

CardTable::~CardTable() = default;

bool CardTable::init() {
    if (!ScreenBase::init())
        return false;
    for (int i = 0; i < 5; ++i) seatAccountIds[i] = seatSexes[i] = seatVipLevels[i] = 0;
    allInCalled = 0;
    baseBet = 100;
    currentBet = 100;
    compareTurns = 3;
    maxTurns = 30;
    turnNumber = 0;
    hasLooked = false;
    potTotal = 0;
    compareAllowed = 0;
    compareTargetSeatId = 0;
    choosingCompareTarget = false;
    playersInHand = 0;
    mySeatState = 10;
    roomId = 1;
    allInAmount = 0;
    resultPanel = nullptr;
    friendRoomId = 0;
    friendTableId = 0;
    profileSeatId = -1;
    touchedSeatId = -1;
    readyCountdown = 0;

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

engine::Node* CardTable::seatPanel(int seatId) const {
    auto it = seatPanels.find(seatId);
    return it == seatPanels.end() ? nullptr : it->second;
}

engine::Node* CardTable::seatChild(engine::Node* seat, const char* name) const {
    return seat ? seat->getChildByName(name) : nullptr;
}

void CardTable::onEnter() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::Audio::getInstance()->playBackgroundMusic("audio/bgplay.mp3", true);
    ScreenBase::onEnter();
    if (!rootNode) {
        engine::log("table layout %s is missing", layoutFile());
        return;
    }
    updateHong();

    EnterRoom_send();
    CServerMsg::getInstance()->SendMsg(game_cmd::SSL_GET, nullptr);

    if (DaLayer* horn = openChild<DaLayer>(TAG_HORN_BAR, 20))
        horn->setPosition(hornBarPosition());
    schedule(&CardTable::updateTime, 1.0f);

    updateOnline();
}

void CardTable::bindWidgets() {
    rootNode = layoutRoot();
    if (!rootNode)
        return;
    playLayout(0, 6, true, 1.0f / 6.0f);
    auto touch = [this](void (CardTable::*fn)(engine::Ref*, TouchType)) {
        return [this, fn](engine::Ref* s, TouchType t) { (this->*fn)(s, t); };
    };
    widgets({
        fill("Panel_3", mainPanel),
        fill("FileNode_2", dealerNode),
        fill("FileNode_2/Panel_1/Panel_2/seat_{1-2}/touxiang", dealerAvatars),
        fill("Panel_3/Image_1", desk),
        fill("Panel_3/Text_2", onlineRewardText),
        fill("Panel_3/Button_online", onlineRewardButton).pressed().onTouch(touch(&CardTable::BTN_GetOnline)),
        fill("Panel_3/online_sprite", onlineRewardSprite),
        fill("Panel_3/online_sprite/txt{1-4}", onlineDigits),
        fill("Panel_3/ssltime/txt{1-5}", lotteryDigits).shown(false),
        fill("Panel_3/Text_1", roomText).shown(false),
        fill("Panel_3/Panel_seat", seatArea),
        fill("Panel_3/Panel_seat/Image_seat_0", seatPanel0),
        fill("Panel_3/Panel_seat/Image_seat_1", seatPanel1),
        fill("Panel_3/Panel_seat/Image_seat_3", seatPanel3),
        fill("Panel_3/Panel_seat/Image_seat_4", seatPanel4),
        fill("Panel_3/Panel_seat/Image_seat_5", seatPanel5),
        fill("Panel_3/Panel_seat/Image_center_card", centerCards),
        fill("Panel_3/btn_close", menuButton).onTouch(touch(&CardTable::touchButonMenu)),
        fill("Panel_3/Button_6", dropMenu).shown(false),
        fill("Panel_3/Button_6/Button_7", backButton).onTouch(touch(&CardTable::touchButonBack)),
        fill("Panel_3/Button_6/Button_8", rulesButton).onTouch(touch(&CardTable::touchButonRule)),
        fill("Panel_3/Button_6/Button_9", settingsButton).onTouch(touch(&CardTable::touchButonSet)),
        fill("Panel_3/Button_6/Button_10", collapseButton).onTouch(touch(&CardTable::touchButonUp)),
        fill("Panel_3/Panel_menu", morePanel).shown(false),
        fill("Panel_3/Panel_menu/Button_101", friendsButton).onTouch(touch(&CardTable::touchButonDianDang)),
        fill("Panel_3/Panel_menu/Button_101/Sprite_unread", friendsUnreadMark).shown(false),
        fill("Panel_3/Panel_menu/Button_102", shopButton).onTouch(touch(&CardTable::touchButonShop)),
        fill("Panel_3/Button_3", chatButton).onTouch(touch(&CardTable::touchButonChat)),
        fill("Panel_3/Panel_zhunbei", readyPanel),
    });
    for (int i = 0; i < 2; ++i)
        if (dealerAvatars[i])
            avatarHome[i] = dealerAvatars[i]->getPosition();
    dealerTimeline = dealerNode
                         ? dynamic_cast<engine::Timeline*>(dealerNode->getActionByTag(dealerNode->getTag()))
                         : nullptr;
    if (dealerTimeline) {
        dealerTimeline->setTimeSpeed(dealerTimeline->getTimeSpeed() / 3.0f);
        dealerTimeline->gotoFrameAndPlay(0, true);
    }
    if (std::atoi(VersionTool::getInstance()->getChannel().c_str()) == 1002)
        setPicture(desk, "Game/desk_classic_qpt.png");
    if (readyPanel) {
        readyPanelPosX = readyPanel->getPositionX();
        readyPanelPosY = readyPanel->getPositionY();
        readyPanel->setLocalZOrder(888);
    }
    bindExtraWidgets();
    bindBarWidgets();
}

void CardTable::bindBarWidgets() {
    auto touch = [this](void (CardTable::*fn)(engine::Ref*, TouchType)) {
        return [this, fn](engine::Ref* s, TouchType t) { (this->*fn)(s, t); };
    };
    widgets({
        fill("Panel_3/Panel_coin", chipPanel),
        fill("Panel_3/Image_chouma", chipImage),
        fill("Panel_3/Panel_zhunbei/clock", readyClock).shown(false),
        fill("Panel_3/Panel_zhunbei/cd", readyClockText).shown(false),
        fill("Panel_3/Panel_zhunbei/btn_ready", readyButton).pressed().onTouch(touch(&CardTable::touchReady)),
        fill("Panel_3/Panel_zhunbei/btn_change", changeTableButton)
            .pressed()
            .onTouch(touch(&CardTable::touchHuan)),
        fill("Panel_3/Panel_btn", actionBar),
        fill("Panel_3/Panel_btn/btn_suoha", allInButton).onTouch(touch(&CardTable::touchBTN)),
        fill("Panel_3/Panel_btn/btn_gen", followButton).onTouch(touch(&CardTable::touchBTN)),
        fill("Panel_3/Panel_btn/btn_add", raiseButton).onTouch(touch(&CardTable::touchBTN)),
        fill("Panel_3/Panel_btn/btn_look", lookButton).onTouch(touch(&CardTable::touchBTN)),
        fill("Panel_3/Panel_btn/btn_bi", compareButton).onTouch(touch(&CardTable::touchBTN)),
        fill("Panel_3/Panel_btn/btn_qi", foldButton).onTouch(touch(&CardTable::touchBTN)),
        fill("Panel_3/Button_ssl", lotteryButton).pressed().onTouch(touch(&CardTable::touchSSL)),
        fill("Panel_3/onlineNode", onlineReadyNode).shown(false),
        fill("Panel_3/Button_qqgroup", qqGroupButton).pressed().onTap([this] { joinGroup(); }),
        fill("Panel_3/Button_quick", quickRechargeButton).pressed().onTouch(touch(&CardTable::touchFast)),
        fill("Panel_3/Panel_menu/Button_103", taskButton).pressed().onTouch(touch(&CardTable::touchTask)),
        fill("Panel_3/Button_99", moreButton).pressedAsLaidOut().onTap([this] { show(morePanel, true); }),
        fill("Panel_3/Button_99/unread", moreUnreadMark).shown(false),
        fill("Panel_3/Panel_menu/Button_100", morePanelCloseButton).pressedAsLaidOut().onTap([this] {
            show(morePanel, false);
        }),
        fill("Panel_3/Label_di", baseBetLabel),
        fill("Panel_3/Label_di_now", currentBetLabel),
        fill("Panel_3/Label_kebi", compareTurnsLabel),
        fill("Panel_3/Label_max", maxTurnsLabel),
    });
    engine::Button* actions[6] = {allInButton, followButton,  raiseButton,
                                  lookButton,  compareButton, foldButton};
    for (int i = 0; i < 6; ++i)
        if (actions[i])
            actions[i]->setTag(i + 1);
    if (onlineReadyNode) {
        if (auto* tl =
                dynamic_cast<engine::Timeline*>(onlineReadyNode->getActionByTag(onlineReadyNode->getTag()))) {
            tl->setTimeSpeed(tl->getTimeSpeed() / 15.0f);
            tl->gotoFrameAndPlay(0, 10, true);
        }
    }
    updateHong();
}

void CardTable::joinGroup() {
    qqGroupButton->setScale(1.2f);
    if (!VersionTool::getInstance()->joinQQgroup())
        CoreUi::showTip("跳转失败,请手动添加", 0);
}

void CardTable::onExit() {
    engine::Audio::getInstance()->stopBackgroundMusic();
    roomLayer::ChangeBGM();
    unschedule(&CardTable::updateTime);
    ScreenBase::onExit();
}

void CardTable::showNotEnoughCoins() {
    CoreUi::showTip("钱币不够", 1, 0);
}

void CardTable::voice(const char* pattern, int seatId) {
    playAudio::getInstance()->playEffect(pattern, sexOf(seatId));
}

void CardTable::setButtonOn(engine::Widget* button, bool on) {
    setOn(button, on);
}

void CardTable::updateHong() {
    const bool unread = CPlayer::getInstance()->unreadSenderCount() > 0;
    show(friendsUnreadMark, unread);
    show(moreUnreadMark, unread);
}
