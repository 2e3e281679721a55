// The table's frame: its two tables, entering and leaving, the phases and countdowns, the menus, the
// avatars every panel draws, and the chat bubbles.
#include "WarLayer.h"

#include <algorithm>

#include "BjLayer.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreConfig.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "ScreenFactory.h"
#include "SideGameMusic.h"
#include "TipsTwo.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "warChatLayer.h"
#include "webviewLayer.h"

using namespace WidgetKit;

namespace {

constexpr const char* kMusic = "audio/shaizi_game.mp3";

}  // namespace

// Gives back the reference taken in onEnter; the pointer stays null when the screen was never
// entered or the layout gave no timeline.
WarLayer::~WarLayer() {
    if (m_cupTimeline)
        m_cupTimeline->release();
}

void WarLayer::effect(const char* file) {
    engine::Audio::getInstance()->playEffect(file);
}

// A selected button loses both its touch and its bright look, so it cannot be chosen twice.
// StateNotify uses the same pair to disable m_stepDown.
void WarLayer::setSelected(engine::Button* b, bool selected) {
    if (!b)
        return;
    b->setTouchEnabled(!selected);
    b->setBright(!selected);
}

bool WarLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayoutFile);
    commands<WarLayer>(Moment::Creation,
                       {
                           {game_cmd::WAR_ENTER_RESP, &WarLayer::EnterResp},
                           {game_cmd::WAR_SEAT_UP_RESP, &WarLayer::SeatUpResp},
                           {game_cmd::WAR_BANKER_UP_RESP, &WarLayer::BankerUpResp},
                           {game_cmd::WAR_BANKER_LIST_RESP, &WarLayer::BankerListResp},
                           {game_cmd::WAR_ODD_RESP, &WarLayer::OddResp},
                           {game_cmd::WAR_QUSHI_RESP, &WarLayer::QuShiResp},
                           {game_cmd::MONEY_CHANGE_NOTIFY, &WarLayer::MoneyChangeNotify},
                           {game_cmd::WAR_STATE_NOTIFY, &WarLayer::StateNotify},
                           {game_cmd::WAR_RESULT_NOTIFY, &WarLayer::ResultNotify},
                           {game_cmd::WAR_BANKER_CHANGE_NOTIFY, &WarLayer::ChangeBankerNotify},
                           {game_cmd::WAR_SEAT_DOWN_RESP, &WarLayer::SeatDownResp},
                           {game_cmd::WAR_BANKER_DOWN_RESP, &WarLayer::BankerDownResp},
                           {game_cmd::WAR_PRIZE_NOTIFY, &WarLayer::PrizeNotify},
                           {game_cmd::WAR_PRIZE_GETINFO_RESP, &WarLayer::PrizeInfoResp},
                           {game_cmd::WAR_CHAT_NOTIFY, &WarLayer::TableChatResp},
                           {game_cmd::WAR_MONEY_CHANGE_NOTIFY, &WarLayer::WarMoneyChange},
                           {game_cmd::WAR_PLAYER_LIST_RESP, &WarLayer::PlayerListResp},
                           {game_cmd::WAR_SHAI_NOTIFY, &WarLayer::PointNotify},
                           {game_cmd::WAR_BAG_RESP, &WarLayer::BagResp},
                           {game_cmd::WAR_BAG_NOTIFY, &WarLayer::BagNotify},
                           {game_cmd::WAR_BAG_GET_RESP, &WarLayer::BagGetResp},
                           {game_cmd::WAR_BAG_INFO_RESP, &WarLayer::BagGetInfoResp},
                           {game_cmd::WAR_GEN_RESP, &WarLayer::GenResp},
                           {game_cmd::WAR_GEN_NOTIFY, &WarLayer::GenNotify},
                           {game_cmd::WAR_GEN_BEGIN, &WarLayer::GenBeginNotify},
                           {game_cmd::WAR_GEN_END, &WarLayer::GenEndNotify},
                           {game_cmd::WAR_GEN_RESULT_NOTIFY, &WarLayer::GenResultNotify},
                           {game_cmd::WAR_YA_INFO_RESP, &WarLayer::YaInfoResp},
                           {game_cmd::WAR_YA_RESP, &WarLayer::YaResp},
                           {game_cmd::WAR_YA_RESULT_NOTIFY, &WarLayer::YaResultResp},
                       });
    // Touches never reach the lobby below.
    listenTouches([](engine::Touch*) { return true; }, [](engine::Touch*) {});
    return true;
}

// Sets up what the open screen needs, then asks the server for the table. Seats, doors and the
// banker are filled in by EnterResp. The shake timer starts here, the phase timer in updateInfo.
void WarLayer::onEnter() {
    engine::Audio::getInstance()->playBackgroundMusic(kMusic, true);
    if (!getChildByTag(kHornTag))
        if (engine::Node* horn = ScreenFactory::create(ScreenKind::HornBar)) {
            horn->setPosition(-35, -17);
            addChild(horn, kScreenZ, kHornTag);
        }
    ScreenBase::onEnter();
    playLayout(0, 10, true, 1.f / 3);
    // The dice cup: frames 10 to 25 looped, paused until the banker throws.
    if (!m_cupTimeline)
        if ((m_cupTimeline = runTimeline(layoutRoot(), kLayoutFile, 10, 25, true, 1.f / 3, 0))) {
            // The field outlives this call, so the screen holds its own reference. Because of the
            // null check, a later enter reuses this run and does not retain another.
            m_cupTimeline->retain();
            m_cupTimeline->pause();
        }
    setBtnShow(true);
    EnterRoom();
    getRank(5);
    CClientFunctions::getInstance()->sendMsg(game_cmd::WAR_BAG_INFO_GET, nullptr);
    HttpCusClient::getInstance()->requireBairenSeat();
    schedule(&WarLayer::updateTimeShai, 1.f);
}

void WarLayer::onExit() {
    engine::Audio::getInstance()->stopBackgroundMusic();
    SideGameMusic::restoreLobby();
    unschedule(&WarLayer::updateTimeOdd);
    unschedule(&WarLayer::updateTimeShai);
    // Cleared along with the timer, since updateInfo schedules updateTimeOdd only while this is
    // false; left true, the phase countdown would stand still after the next enter.
    m_oddScheduled = false;
    ScreenBase::onExit();
}

// The panels are bound first because the lines after them use the fields those calls fill. The
// phase text then stays blank until the first updateTimeOdd tick.
void WarLayer::bindWidgets() {
    bindFrameWidgets();
    bindDoorWidgets();
    bindDiceWidgets();
    bindSideBetWidgets();
    bindBankerWidgets();
    bindSeatWidgets();
    bindListWidgets();
    bindBagWidgets();
    setSelected(m_chipButtons[0], true);
    setSelected(m_bagButtons[0], true);
    setText(m_phaseText, "");
    setText(m_poolText, "");
}

void WarLayer::bindFrameWidgets() {
    widgets(rowList(fill("Panel_1", m_panel), fill("Panel_1/bg_hundredword/Text_stat", m_phaseText),
                    fill("Panel_1/Panel_bottom", m_bottom), fill("Panel_1/Panel_bottom/Text_name", m_ownName),
                    fill("Panel_1/Panel_bottom/Text_coin", m_ownCoins),
                    fill("Panel_1/Panel_bottom/gold_ingame_31", m_coinIcon),
                    fill("Panel_1/Panel_bottom/Panel_zhuang", m_bankerBar),
                    fill("Panel_1/Panel_bottom/Panel_xian", m_playerBar),
                    fill("Panel_1/Text_24", m_roundTotal)));
    bindMenuWidgets();
}

void WarLayer::bindMenuWidgets() {
    // Rows pair a layout path with a field, a touch action or both. The two folding panels, m_menu
    // and m_more, start hidden.
    widgets(rowList(
        fill("Panel_1/Panel_btn/Panel_menu", m_menu).shown(false),
        tap("Panel_1/Panel_btn/Button_11", [this] { show(m_menu, true); }),
        tap("Panel_1/Panel_btn/Panel_menu/Button_18", [this] { show(m_menu, false); }),
        tap("Panel_1/Panel_btn/Panel_menu/Button_19", [this] { TouchClose(); }),
        tap("Panel_1/Panel_btn/Panel_menu/Button_20",
            [this] {
                show(m_menu, false);
                openPage("/role/hundred");
            }),
        fill("Panel_1/Panel_btn/Panel_more", m_more).shown(false),
        tap("Panel_1/Panel_btn/Button_2",
            [this] {
                show(m_more, true);
                // Rankings are asked for each time this panel opens, as toggleRanks just shows or
                // hides the board and requests nothing itself.
                HttpCusClient::getInstance()->getWarRanks();
            }),
        tap("Panel_1/Panel_btn/Panel_more/Button_more", [this] { show(m_more, false); }),
        fill("Panel_1/Panel_btn/Panel_more/Button_chat", m_chatButton).touchable().pressed().onTap([this] {
            TouchChat();
        }),
        tap("Panel_1/Panel_btn/Panel_more/Button_trend", [this] { TouchQS(); }),
        tap("Panel_1/Panel_btn/Panel_more/Button_rank", [this] { toggleRanks(); }),
        tap("Panel_1/Panel_btn/Panel_more/Button_bj", [this] { openMatch(); }),
        tap("Panel_1/Panel_btn/Button_1", [this] { Btn_player_list(); }),
        tap("Panel_1/Panel_btn/Button_24", [this] { OpenBag(); }),
        at("Panel_1/Panel_btn/Button_24/Text_16").shown(false),
        tap("Panel_1/Panel_btn/Button_9", [this] { TouchCZ(); }),
        tap("Panel_1/Panel_btn/Button_zadan", [this] { openEgg(); }).shown(false)));
}

// ---- frame of the screen -----------------------------------------------------------------------

void WarLayer::EnterRoom() {
    // The last value tells entering from leaving: 0 here, 1 in Exit_OK. The answer comes to
    // EnterResp.
    sendIdValue(game_cmd::WAR_ENTER, ownAccount(), 0);
}

void WarLayer::openPage(const std::string& path) {
    // Only over the lobby (the running scene's child 1, its child 2).
    engine::Node* lobby = CoreUi::find<engine::Node>({TAG_ROOT_LAYER, TAG_LOBBY});
    // The page becomes a child of the lobby, not of this table, so without a lobby node nothing
    // opens.
    if (!lobby)
        return;
    if (webviewLayer* page = webviewLayer::create()) {
        page->openUrl(CoreConfig::webHost() + path, 1);
        page->setPosition(0, 0);
        lobby->addChild(page, Z_WEB_PAGE, TAG_WEB_PAGE);
    }
}

void WarLayer::setLaBa(bool shown) {
    show(getChildByTag(kHornTag), shown);
}

void WarLayer::closePanel(engine::Node* panel) {
    show(panel, false);
    setLaBa(true);
}

void WarLayer::toggleRanks() {
    show(m_more, false);
    if (!m_rankPanel)
        return;
    // The board's own visibility is the state, with no separate flag: if it is visible now, open
    // becomes false, the board hides and the horn bar comes back.
    const bool open = !m_rankPanel->isVisible();
    m_rankPanel->setVisible(open);
    setLaBa(!open);
}

void WarLayer::openMatch() {
    if (BjLayer* match = BjLayer::create()) {
        match->setPosition(0, 0);
        addChild(match, Z_SCREEN, TAG_MATCH_SIGNUP);
    }
}

void WarLayer::openEgg() {
    // An earlier screen under this tag goes first, so repeated taps leave one offer screen and not
    // a pile.
    if (engine::Node* old = getChildByTag(TAG_OFFER_SCREEN)) {
        old->stopAllActions();
        removeChild(old);
    }
    if (engine::Node* egg = ScreenFactory::create(ScreenKind::Egg))
        addChild(egg, Z_SIDE_SCREEN, TAG_OFFER_SCREEN);
}

void WarLayer::TouchClose() {
    // Drops a box left from an earlier tap, so there is one leave box at a time and Exit_Cancel
    // finds it by the same tag.
    removeChildByTag(kLeaveBoxTag);
    show(m_menu, false);
    TipsTwo* box = TipsTwo::create();
    if (!box)
        return;
    // The wording depends on whether the player is the banker now and on this round's bets, so the
    // box is built anew on each tap.
    box->setTiptext(war_rules::leaveText(m_state.bankerId == ownAccount(), m_state.roundBets).c_str(), 0, 0);
    box->SetCallBack(this, &WarLayer::Exit_OK, &WarLayer::Exit_Cancel);
    addChild(box, Z_CONFIRM_BOX, kLeaveBoxTag);
}

void WarLayer::TouchCZ() {
    effect(kClickSound);
    removeChildByTag(TAG_QUICK_RECHARGE);
    if (engine::Node* fast = ScreenFactory::create(ScreenKind::FastRecharge))
        addChild(fast, Z_SCREEN, TAG_QUICK_RECHARGE);
}

void WarLayer::TouchShop() {
    removeChildByTag(TAG_STORE);
    if (engine::Node* shop = ScreenFactory::create(ScreenKind::Recharge)) {
        shop->setPosition(0, 0);
        addChild(shop, Z_SCREEN, TAG_STORE);
    }
}

void WarLayer::Exit_OK() {
    sendIdValue(game_cmd::WAR_ENTER, ownAccount(), 1);
    closeSelf();
}

void WarLayer::Exit_Cancel() {
    removeChildByTag(kLeaveBoxTag);
}

std::string WarLayer::phaseLabel() const {
    return textOf(m_phaseText);
}

std::string WarLayer::ownCoinText() const {
    return textOf(m_ownCoins);
}

void WarLayer::EnterResp(const char* body, int length, int result, void*) {
    if (result == -10) {
        CoreUi::showTip("暂时不开放！", 0);
        // The close waits half a second so the tip can be seen. The delay is an action of this
        // layer, so it cannot fire after the layer is destroyed.
        runAction(engine::Sequence::create(engine::Delay::create(0.5f),
                                           engine::CallFunction::create([this] { closeSelf(); }), nullptr));
        return;
    }
    if (result != 0)
        return;
    InitMen();
    logic_msg::WarTableInfo info;
    if (!readBody(body, length, info))
        return;
    // m_state takes the answer first: the turn, both limits and the whole of updateInfo are read
    // back from it.
    m_state.enter(info);
    setText(m_turnText, std::to_string(m_state.bankerTurn));
    setText(m_upLimit, war_rules::whole(m_state.config.shang_coin()));
    setText(m_downLimit, war_rules::whole(m_state.config.xia_coin()));
    updateInfo();
    updatePrizePool(info.prize());
}

// Redraws the table from the info kept in m_state, so it has to follow m_state.enter. Cards of the
// banker and of the listed doors are visible in phase 4 and hidden in the others.
void WarLayer::updateInfo() {
    const logic_msg::WarTableInfo& info = m_state.info;
    drawBanker(info.banker());
    show(m_bankerVip, info.banker().vip() >= 1);
    for (engine::Node* c : m_bankerCards) show(c, m_state.phase == 4);
    setText(m_ownName, info.my().name());
    setText(m_ownCoins, war_rules::coarse(info.my().money()));
    // At most six seats, only those present.
    const int seats = std::min(6, info.list().list_size());
    for (int k = 0; k < seats; ++k) {
        const logic_msg::WarSeatInfo& s = info.list().list(k);
        // An id below 1 marks a free seat. The list counts from 0 and seats from 1, so entry 0 is
        // drawn as seat 1.
        if (s.account_id() < 1)
            emptySeat(k + 1);
        else
            drawSeat(k + 1, s);
    }
    // Capped at the four entries of m_doors; a longer list would index past the array.
    const int doors = std::min(4, info.men_list().list_size());
    for (int k = 0; k < doors; ++k) {
        const Door& d = m_doors[static_cast<size_t>(k)];
        setText(d.all, war_rules::doorMoney(info.men_list().list(k).money()));
        setText(d.mine, war_rules::doorMoney(info.men_list().list(k).my_money()));
        for (engine::Node* c : d.cards) show(c, m_state.phase == 4);
    }
    // Another enter answer may come while the timer runs; the flag keeps it from being scheduled
    // twice.
    if (!m_oddScheduled) {
        m_oddScheduled = true;
        schedule(&WarLayer::updateTimeOdd, 1.f);
    }
}

void WarLayer::updateTimeOdd(float) {
    m_state.tick();
    const std::string label = war_rules::phaseText(m_state.phase, m_state.countdown);
    // An exact match ties the sound, the tune and the banner to the tick that reads 19, not to
    // every second of phase 4.
    if (m_state.phase == 4 && m_state.countdown == 19) {
        effect("audio/ding.mp3");
        engine::Audio::getInstance()->playBackgroundMusic(kMusic, true);
        if (m_panel)
            if (engine::Sprite* kai = engine::Sprite::create("shaibao/kai.png")) {
                // Starts at x 960 and moves by -960 over two seconds, ending at x 0, then removes
                // itself, so no pointer is kept.
                kai->setPosition(960, 320);
                m_panel->addChild(kai, kBannerZ);
                kai->runAction(engine::Sequence::create(engine::MoveBy::create(2.f, engine::Vec2(-960, 0)),
                                                        engine::RemoveSelf::create(), nullptr));
            }
    }
    setText(m_phaseText, label);
}

void WarLayer::updateTimeShai(float) {
    // One call per tick feeds both texts, so the two show the same number.
    const std::string value = std::to_string(m_state.shakeTick());
    setText(m_throwCount, value);
    setText(m_waitText, value);
}

// Drives the round: the state is stored first, then the bars and the phase's own scene follow from
// it. A failed or unreadable notice changes nothing here, so the former phase stays.
void WarLayer::StateNotify(const char* body, int length, int result, void*) {
    logic_msg::WarState st;
    if (result != 0 || !readBody(body, length, st))
        return;
    m_state.phaseCame(st);
    setText(m_turnText, std::to_string(m_state.bankerTurn));
    const bool banker = m_state.bankerId == ownAccount();
    show(m_bankerBar, banker);
    show(m_playerBar, !banker);
    // Stepping down opens from the fourth turn: at turn 3 the test is true and the button is off,
    // at turn 4 it is false and the button works.
    if (banker)
        setSelected(m_stepDown, m_state.bankerTurn < 4);
    // Phases 1, 2 and 4 have a scene of their own: a new round, the dice, the deal. Another number
    // changes just the state and the bars, and its label comes from updateTimeOdd.
    switch (m_state.phase) {
        case 1:
            InitMen();
            HttpCusClient::getInstance()->requireBairenSeat();
            setText(m_roundTotal, "0万");
            // The old stakes go before YaInit runs for the chosen door. It is passed the side
            // panel's present visibility, not a fixed value, because a round can begin with the
            // panel open or closed.
            m_state.clearSideStakes();
            YaInit(m_state.sideDoor, visible(m_sidePanel));
            break;
        case 2:
            ShaiZi();
            break;
        case 4:
            show(m_dicePanel, false);
            FaPai();
            setSideButtonsShown(true);
            break;
        default:
            break;
    }
}

void WarLayer::MoneyChangeNotify(const char*, int, int result, void*) {
    if (result != 0)
        return;
    // The notice's body is not read: both the label and the report to the server use ownMoney.
    // coarse shapes the label only, while the report carries the number itself.
    setText(m_ownCoins, war_rules::coarse(WidgetKit::ownMoney()));
    logic_msg::WarMoneyChange m;
    // An id of 0 tells that the player is not the banker.
    m.set_banker_id(m_state.isBanker ? m_state.bankerId : 0);
    m.set_seat_id(m_state.ownSeat);
    m.set_coin(WidgetKit::ownMoney());
    m.set_aid(ownAccount());
    CClientFunctions::getInstance()->sendMsg(game_cmd::WAR_MONEY_CHANGE, &m);
}

void WarLayer::banner(int number) {
    // The number picks the picture: 3 gives bairen/error3.png. Without the picture or the panel no
    // banner appears.
    engine::Sprite* s = engine::Sprite::create("bairen/error" + std::to_string(number) + ".png");
    if (!m_panel || !s)
        return;
    s->setPosition(480, 320);
    m_panel->addChild(s, kBannerZ);
    s->runAction(
        engine::Sequence::create(engine::Blink::create(2.f, 3), engine::RemoveSelf::create(), nullptr));
}

// ---- avatars -----------------------------------------------------------------------------------

void WarLayer::vipDecorate(engine::Node* avatar, engine::Node* bigvip, engine::TextBase* name, int vip) {
    // The old aura goes before the level is looked at, because the same avatar node may next serve
    // someone with no level.
    if (avatar)
        avatar->removeChildByTag(kVipMoveTag);
    if (vip < 1) {
        show(bigvip, false);
        return;
    }
    // The badge is held as a plain node, so the texture is changed only if it really is a sprite;
    // level 7 loads bigvip/bigvip7.png.
    if (auto* s = dynamic_cast<engine::Sprite*>(bigvip))
        s->setTexture("bigvip/bigvip" + std::to_string(vip) + ".png");
    show(bigvip, true);
    if (name)
        name->setTextColor(vip == 20 ? kYellow : kVipRed);
    // Level 20 alone gets the aura. It is given the tag that is removed at the top, so a redraw
    // can replace it.
    if (vip == 20)
        WidgetKit::vipAura(avatar, 11, kVipMoveTag, true, kVipMoveTag);
}

void WarLayer::updateIcon(engine::Node* image, engine::Texture* texture) {
    if (!image || !texture)
        return;
    image->removeChildByTag(kAvatarTag);
    engine::Sprite* s = engine::Sprite::createWithTexture(texture);
    if (!s)
        return;
    const engine::Size& is = image->getContentSize();
    const engine::Size& ss = s->getContentSize();
    // The smaller ratio fits the whole picture inside and keeps its shape: a 200 by 200 texture in
    // a 100 by 80 image gives 0.5 and 0.4, so it is drawn at 80 by 80. The size test avoids a
    // division by zero.
    if (ss.width > 0 && ss.height > 0)
        s->setScale(std::min(is.width / ss.width, is.height / ss.height));
    s->setPosition(is.width / 2, is.height / 2);
    image->addChild(s, 10, kAvatarTag);
}

// The texture cache is searched with the account id as text. On a hit the picture is drawn now; on
// a miss it is requested. The request does not carry the image node, so updateOtherIcon has to
// find the place again by account id.
void WarLayer::drawAvatar(engine::Node* image, int accountId) {
    if (!image || accountId <= 0)
        return;
    if (engine::Texture* t = engine::TextureCache::getInstance()->getTextureForKey(std::to_string(accountId)))
        updateIcon(image, t);
    else
        HttpCusClient::getInstance()->imgOtherHttpRequest(accountId);
}

void WarLayer::addHead(engine::Node* head, engine::Texture* texture) {
    engine::Sprite* s = head && texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!s)
        return;
    const engine::Size& hs = head->getContentSize();
    // Scaled by width alone: a 120 by 160 picture on a head 60 wide gets 0.5 and stands 80 high,
    // even if the head is lower.
    if (s->getContentSize().width > 0)
        s->setScale(hs.width / s->getContentSize().width);
    s->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    s->setPosition(hs.width / 2, hs.height / 2);
    head->addChild(s);
}

void WarLayer::updateOtherIcon(int accountId, engine::Texture* texture) {
    if (!texture)
        return;
    // Stored before a place is looked for, so seatPicture has it even if the account no longer
    // shows at the table.
    m_seatPictures[accountId].reset(texture);
    if (accountId == m_state.bankerId) {
        updateIcon(m_bankerAvatar, texture);
        return;
    }
    // A free seat holds id 0, so without this test a picture for id 0 would land on it.
    if (accountId <= 0)
        return;
    for (size_t i = 0; i < m_seats.size(); ++i)
        if (m_state.seatIds[i] == accountId) {
            updateIcon(m_seats[i].avatar, texture);
            break;
        }
    // No break here, unlike the seats: each follower slot with this id is shown and drawn.
    for (size_t i = 0; i < m_state.followers.size(); ++i)
        if (m_state.followers[i] == accountId) {
            show(m_followImages[i], true);
            updateIcon(m_followImages[i], texture);
        }
}

// ---- chat --------------------------------------------------------------------------------------

void WarLayer::TouchChat() {
    show(m_more, false);
    effect(kClickSound);
    // The chat screen is handed the address of the table's own log, the one TableChatResp adds to,
    // so m_state must outlive any use made of it.
    if (warChatLayer* chat = openChild<warChatLayer>(kChatTag, kScreenZ))
        chat->setChatLog(&m_state.chatLog);
}

void WarLayer::TableChatResp(const char* body, int length, int result, void*) {
    logic_msg::TableChatMsgIn in;
    if (result != 0 || !readBody(body, length, in))
        return;
    // The check comes before both the bubble and the log, so a sender for whom IsInHei is true
    // leaves no trace in either.
    if (CPlayer::getInstance()->IsInHei(in.aid_from()))
        return;
    updateChat(in.msg(), in.seat_id());
    m_state.chatCame(in.msg());
}

void WarLayer::updateChat(const std::string& msg, int seat) {
    const std::string said = war_rules::bubbleText(msg);
    // Seats 1 to 6 map to indexes 0 to 5 and the bubble hangs on that avatar; with another number
    // it goes to the player's own bar.
    engine::Node* parent = seat >= 1 && seat <= 6 ? m_seats[static_cast<size_t>(seat - 1)].avatar : m_bottom;
    if (!parent)
        return;
    // One bubble per place: a new line replaces the old one at once and starts its own two
    // seconds.
    if (engine::Node* old = parent->getChildByTag(kBubbleTag)) {
        old->stopAllActions();
        parent->removeChild(old);
    }
    // Seats 4 to 6 use the right-hand bubble. It is anchored at its right edge, so longer text
    // makes it grow to the left, while the left-hand one grows to the right.
    const bool right = seat > 3;
    engine::NineSliceSprite* bubble =
        engine::NineSliceSprite::create(right ? "bubble_right.png" : "bubble_left.png");
    if (!bubble)
        return;
    bubble->setAnchorPoint(right ? engine::Vec2(1, 0) : engine::Vec2(0, 0));
    bubble->setPosition(right ? engine::Vec2(-10, 50) : engine::Vec2(160, 80));
    parent->addChild(bubble, 1001, kBubbleTag);
    if (engine::Label* label = engine::Label::createWithSystemFont(said, "", 26)) {
        const engine::Size ts = label->getContentSize();
        // The text gets 20 units of room in width and 10 in height, with a floor of 44 by 48. A
        // text of 100 by 30 gives 120 by 48, since 40 is under the floor.
        bubble->setContentSize(engine::Size(std::max(44.f, ts.width + 20), std::max(48.f, ts.height + 10)));
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Placed after the resize, as the centre is worked out from the bubble's final size.
        label->setPosition(bubble->getContentSize().width / 2, bubble->getContentSize().height / 2);
        bubble->addChild(label, 1001);
    }
    bubble->runAction(
        engine::Sequence::create(engine::Delay::create(2.f), engine::RemoveSelf::create(), nullptr));
}
