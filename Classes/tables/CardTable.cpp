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
#include "TableUi.h"
#include "VersionTool.h"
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

using namespace TableUi;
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

    mainPanel = child(rootNode, "Panel_3");
    dealerNode = child(rootNode, "FileNode_2");
    dealerTimeline = dealerNode
                         ? dynamic_cast<engine::Timeline*>(dealerNode->getActionByTag(dealerNode->getTag()))
                         : nullptr;
    for (int i = 0; i < 2; ++i) {
        engine::Node* side =
            child(child(seek(dealerNode, "Panel_1"), "Panel_2"), i == 0 ? "seat_1" : "seat_2");
        if (engine::Node* avatar = child(side, "touxiang"))
            avatarHome[i] = avatar->getPosition();
    }
    if (dealerTimeline) {
        dealerTimeline->setTimeSpeed(dealerTimeline->getTimeSpeed() / 3.0f);
        dealerTimeline->gotoFrameAndPlay(0, true);
    }
    if (std::atoi(VersionTool::getInstance()->getChannel().c_str()) == 1002)
        setPicture(child(mainPanel, "Image_1"), "Game/desk_classic_qpt.png");

    // Online reward and lottery digits.
    onlineRewardText = child(mainPanel, "Text_2");
    onlineRewardButton = child<engine::Button>(mainPanel, "Button_online");
    if (onlineRewardButton) {
        pressedZoom(onlineRewardButton, true);
        onlineRewardButton->addTouchEventListener(
            [this](engine::Ref* s, engine::Widget::TouchEventType t) { BTN_GetOnline(s, t); });
    }
    onlineRewardSprite = child(mainPanel, "online_sprite");
    for (int i = 0; i < 4; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "txt%d", i + 1);
        onlineDigits[i] = child(onlineRewardSprite, name);
    }
    engine::Node* sslTime = child(mainPanel, "ssltime");
    for (int i = 0; i < 5; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "txt%d", i + 1);
        lotteryDigits[i] = child(sslTime, name);
        show(lotteryDigits[i], false);
    }
    roomText = child(mainPanel, "Text_1");
    show(roomText, false);

    // Seats, menus.
    seatArea = seek(mainPanel, "Panel_seat");
    seatPanel0 = seek(seatArea, "Image_seat_0");
    seatPanel1 = seek(seatArea, "Image_seat_1");
    seatPanel3 = seek(seatArea, "Image_seat_3");
    seatPanel4 = seek(seatArea, "Image_seat_4");
    seatPanel5 = seek(seatArea, "Image_seat_5");
    centerCards = seek(seatArea, "Image_center_card");
    auto bind = [this](engine::Button* b,
                       void (CardTable::*fn)(engine::Ref*, engine::Widget::TouchEventType)) {
        if (b)
            b->addTouchEventListener(
                [this, fn](engine::Ref* s, engine::Widget::TouchEventType t) { (this->*fn)(s, t); });
    };
    menuButton = seek<engine::Button>(mainPanel, "btn_close");
    bind(menuButton, &CardTable::touchButonMenu);
    dropMenu = child(mainPanel, "Button_6");
    show(dropMenu, false);
    backButton = child<engine::Button>(dropMenu, "Button_7");
    rulesButton = child<engine::Button>(dropMenu, "Button_8");
    settingsButton = child<engine::Button>(dropMenu, "Button_9");
    collapseButton = child<engine::Button>(dropMenu, "Button_10");
    bind(backButton, &CardTable::touchButonBack);
    bind(rulesButton, &CardTable::touchButonRule);
    bind(settingsButton, &CardTable::touchButonSet);
    bind(collapseButton, &CardTable::touchButonUp);
    morePanel = child(mainPanel, "Panel_menu");
    show(morePanel, false);
    friendsButton = child<engine::Button>(morePanel, "Button_101");
    friendsUnreadMark = child(friendsButton, "Sprite_unread");
    show(friendsUnreadMark, false);
    bind(friendsButton, &CardTable::touchButonDianDang);
    shopButton = child<engine::Button>(morePanel, "Button_102");
    bind(shopButton, &CardTable::touchButonShop);
    chatButton = child<engine::Button>(mainPanel, "Button_3");
    bind(chatButton, &CardTable::touchButonChat);

    // Ready panel and the buy-in entry.
    readyPanel = seek(mainPanel, "Panel_zhunbei");
    if (readyPanel) {
        readyPanelPosX = readyPanel->getPositionX();
        readyPanelPosY = readyPanel->getPositionY();
        readyPanel->setLocalZOrder(888);
    }
    bindExtraWidgets();

    chipPanel = seek(mainPanel, "Panel_coin");
    chipImage = seek(mainPanel, "Image_chouma");
    readyClock = child(readyPanel, "clock");
    readyClockText = child(readyPanel, "cd");
    show(readyClock, false);
    show(readyClockText, false);
    readyButton = child<engine::Button>(readyPanel, "btn_ready");
    pressedZoom(readyButton, true);
    bind(readyButton, &CardTable::touchReady);
    changeTableButton = child<engine::Button>(readyPanel, "btn_change");
    pressedZoom(changeTableButton, true);
    bind(changeTableButton, &CardTable::touchHuan);
    actionBar = seek(mainPanel, "Panel_btn");
    const char* actionNames[6] = {"btn_suoha", "btn_gen", "btn_add", "btn_look", "btn_bi", "btn_qi"};
    engine::Button** actionButtons[6] = {&allInButton, &followButton,  &raiseButton,
                                         &lookButton,  &compareButton, &foldButton};
    for (int i = 0; i < 6; ++i) {
        *actionButtons[i] = seek<engine::Button>(actionBar, actionNames[i]);
        if (*actionButtons[i])
            (*actionButtons[i])->setTag(i + 1);
        bind(*actionButtons[i], &CardTable::touchBTN);
    }
    lotteryButton = child<engine::Button>(mainPanel, "Button_ssl");
    pressedZoom(lotteryButton, true);
    bind(lotteryButton, &CardTable::touchSSL);
    onlineReadyNode = child(mainPanel, "onlineNode");
    show(onlineReadyNode, false);
    if (onlineReadyNode) {
        if (auto* tl =
                dynamic_cast<engine::Timeline*>(onlineReadyNode->getActionByTag(onlineReadyNode->getTag()))) {
            tl->setTimeSpeed(tl->getTimeSpeed() / 15.0f);
            tl->gotoFrameAndPlay(0, 10, true);
        }
    }
    qqGroupButton = child<engine::Button>(mainPanel, "Button_qqgroup");
    pressedZoom(qqGroupButton, true);
    if (qqGroupButton) {
        qqGroupButton->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType t) {
            if (t != engine::Widget::TouchEventType::ENDED)
                return;
            qqGroupButton->setScale(1.2f);
            if (!VersionTool::getInstance()->joinQQgroup())
                CoreUi::showTip("跳转失败,请手动添加", 0);
        });
    }
    quickRechargeButton = child<engine::Button>(mainPanel, "Button_quick");
    pressedZoom(quickRechargeButton, true);
    taskButton = child<engine::Button>(morePanel, "Button_103");
    pressedZoom(taskButton, true);
    moreButton = child<engine::Button>(mainPanel, "Button_99");
    pressedZoom(moreButton, false);
    if (moreButton) {
        moreButton->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType t) {
            if (t == engine::Widget::TouchEventType::ENDED)
                show(morePanel, true);
        });
    }
    moreUnreadMark = child(moreButton, "unread");
    show(moreUnreadMark, false);
    updateHong();
    morePanelCloseButton = child<engine::Button>(morePanel, "Button_100");
    pressedZoom(morePanelCloseButton, false);
    if (morePanelCloseButton) {
        morePanelCloseButton->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType t) {
            if (t == engine::Widget::TouchEventType::ENDED)
                show(morePanel, false);
        });
    }
    bind(quickRechargeButton, &CardTable::touchFast);
    bind(taskButton, &CardTable::touchTask);
    baseBetLabel = seek(mainPanel, "Label_di");
    currentBetLabel = seek(mainPanel, "Label_di_now");
    compareTurnsLabel = seek(mainPanel, "Label_kebi");
    maxTurnsLabel = seek(mainPanel, "Label_max");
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
