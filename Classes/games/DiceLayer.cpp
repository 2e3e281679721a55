/*
 * Handles the player's side of the dice table: picking a chip, betting, clearing bets, drawing
 * stakes and stacks, and leaving. Taps only send requests; the own stakes change when the answer
 * arrives, in OddResp for a bet and in CleanResp for a clear. An accepted bet then flies a chip to
 * its area, and the area's label is drawn when the chip lands. Table notices store the figures and
 * redraw the stacks through updateOddInfo, which reads a list lent to it for the length of one
 * handler. The phase in m_state decides whether chip, bet and clear taps are taken.
 */
#include "DiceLayer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CoreUi.h"
#include "DiceParts.h"
#include "GameCmd.pb.h"
#include "ScreenFactory.h"
#include "SideGameMusic.h"
#include "TipsTwo.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "playAudio.h"

namespace {

using namespace DiceParts;
using WidgetKit::openScreen;
using WidgetKit::ownAccount;
using WidgetKit::ownMoney;

using DiceRules::kAreaCount;

const char* const kChipSound = "audio/Yajinbi.mp3";
const char* const kClosedBanner = "shaibao/no.png";
const char* const kLimitBanner = "shaibao/xian.png";
const char* const kStakeBubble = "chatpop.png";
// The order gives each picture its index in m_cupPictures, which has five places; a sixth name
// here needs a larger array there.
const char* const kCupPictures[] = {"ani1_1", "ani3_3", "ani5_5", "ani8_8", "ani9_9"};

// Entering and leaving use the same command, DICE_ENTER, and differ only in this value.
constexpr int kEnterValue = 0;
constexpr int kLeaveValue = 1;

}  // namespace

DiceLayer::DiceLayer() = default;

bool DiceLayer::init() {
    if (!ScreenBase::init())
        return false;
    commands<DiceLayer>(Moment::Creation, {
                                              {game_cmd::DICE_ENTER_RESP, &DiceLayer::EnterResp},
                                              {game_cmd::DICE_QUSHI_RESP, &DiceLayer::QuShiResp},
                                              {game_cmd::DICE_ODD_RESP, &DiceLayer::OddResp},
                                              {game_cmd::DICE_NOTICE, &DiceLayer::TableInfoNotice},
                                              {game_cmd::DICE_CLEAN_RESP, &DiceLayer::CleanResp},
                                              {game_cmd::DICE_NOTICE_POINT, &DiceLayer::ResultPointNotice},
                                              {game_cmd::DICE_NOTICE_RESULT, &DiceLayer::ResultLayerNotice},
                                              {game_cmd::DICE_PHASE, &DiceLayer::PhaseNotice},
                                          });
    useLayout(kLayout);
    listenKeys([this](engine::KeyCode code) { onKeyReleased(code); });
    return true;
}

void DiceLayer::onEnter() {
    // Read before the base class runs, so it tells the state on arrival. A re-entry restarts the
    // music but opens no second horn bar and sends no second enter request.
    const bool first = !isBuilt();
    engine::Audio::getInstance()->playBackgroundMusic(kGameMusic, true);
    ScreenBase::onEnter();
    if (!first)
        return;
    openScreen(this, ScreenKind::HornBar, Z_HORN_BAR, TAG_HORN_BAR, engine::Vec2(0, 85));
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    // The first chip of the rules table replaces the member's initial value, so a bet is possible
    // before a chip has been tapped.
    m_chipValue = DiceRules::chip(0).value;
    sendEnter(kEnterValue);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_QUSHI, nullptr);
}

void DiceLayer::onExit() {
    engine::Audio::getInstance()->stopBackgroundMusic();
    // Has to follow the stop above, which would otherwise also end any background music started
    // here.
    SideGameMusic::restoreLobby();
    // onEnter does not start this tick again, so leaving the screen ends it.
    unschedule(&DiceLayer::updateTime);
    ScreenBase::onExit();
}

void DiceLayer::bindWidgets() {
    bindBar();
    bindTable();
    bindRound();
}

// The bar: leaving, friends, shop, rules, clearing, chips, the limit and own figures, the phase bar, the
// trend button and its rows.
void DiceLayer::bindBar() {
    engine::Button *close = nullptr, *rules = nullptr, *rulesClose = nullptr;
    std::vector<WidgetRow> rows = {
        fill("Panel_1", m_panel1),
        fill("Panel_1/Button_37", close).touchable().pressed().onTouch(touch(&DiceLayer::TouchClose)),
        at("Panel_1/Button_39").touchable().pressed().onTouch(touch(&DiceLayer::TouchFriend)),
        at("Panel_1/Button_38").touchable().pressed().onTouch(touch(&DiceLayer::TouchShop)),
        fill("Panel_1/Button_guize", rules).touchable().pressed().onTouch(touch(&DiceLayer::TouchGuize)),
        fill("Panel_1/Panel_50", m_panel50).shown(false),
        fill("Panel_1/Panel_50/Button_close", rulesClose)
            .touchable()
            .pressed()
            .onTouch(touch(&DiceLayer::TouchCloseGuiZe)),
        fill("Panel_1/Button_1", m_clean).touchable().pressed().onTouch(touch(&DiceLayer::TouchClean)),
        fill("Panel_1/Text_35_1", m_limitText),
        fill("Panel_1/Text_35_2", m_ownText),
        fill("Panel_1/Text_35_1_0", m_coinsText),
        fill("Panel_1/LoadingBar_1", m_bar).shown(false),
        fill("Panel_1/bg_jindu_shaizi_51", m_barFrame).shown(false),
        at("Panel_1/Panel_3/Button_history").touchable().pressed(0.f).onTouch(touch(&DiceLayer::TouchRecord)),
        fill("Panel_1/Panel_3/Panel_4", m_panel4).shown(false),
    };
    // Buttons are bound in the order of the rules table, so m_chips[i] belongs to
    // DiceRules::chip(i).
    for (int i = 0; i < DiceRules::kChipCount; ++i)
        rows.push_back(fill(std::string("Panel_1/") + DiceRules::chip(i).button, m_chips[i])
                           .touchable()
                           .pressed(0.f)
                           .onTouch(touch(&DiceLayer::TouchOdd)));
    widgets(std::move(rows));
    if (close)
        close->setLocalZOrder(100);
    // Local order counts among siblings. In "Panel_1" the rules button at 300 lies above the leave
    // button at 100 and a banner at kBannerZ, 200; the panel's own close button is ordered inside
    // "Panel_50".
    for (engine::Button* b : {rules, rulesClose})
        if (b)
            b->setLocalZOrder(300);
}

// The table: its figures, the areas' sprites and their bet buttons.
void DiceLayer::bindTable() {
    // One handler serves the bet buttons and finds the area from the button's name, so renaming a
    // button in the layout breaks its bet. The rows below make 6 + 14 + 6 + 3 = 29 buttons, as
    // many as there are area sprites.
    const auto bet = touch(&DiceLayer::TouchOddByMoney);
    widgets({
        fill("Panel_1/Panel_15", m_panel15),
        fill("Panel_1/Panel_15/Text_{1-3}", m_tableTexts),
        fill("Panel_1/Panel_16", m_panel16),
        fill("Panel_1/Panel_chouma/Sprite_{1-29}", m_areas),
        at("Panel_1/Panel_2/Button_1_{1-6}").touchable().pressed(0.f).onTouch(bet),
        at("Panel_1/Panel_2/Button_2_{4-17}").touchable().pressed(0.f).onTouch(bet),
        at("Panel_1/Panel_2/Button_3_{1-6}").touchable().pressed(0.f).onTouch(bet),
        at("Panel_1/Panel_2/Button_all").touchable().pressed(0.f).onTouch(bet),
        at("Panel_1/Panel_2/Button_xiao").touchable().pressed(0.f).onTouch(bet),
        at("Panel_1/Panel_2/Button_da").touchable().pressed(0.f).onTouch(bet),
    });
}

// The round: the cup with its dice and pictures, the shake countdown, the result panel.
void DiceLayer::bindRound() {
    std::vector<WidgetRow> rows = {
        fill("Panel_1/Panel_17", m_panel17),
        fill("Panel_1/Panel_17/shai{1-3}", m_cupDice),
        fill("Panel_1/Panel_17/Text_40", m_cupTotal),
        fill("Panel_1/Panel_18", m_panel18),
        fill("Panel_1/Panel_18/Text_1_32", m_shakeText),
        fill("Panel_1/Panel_10", m_panel10),
        fill("Panel_1/Panel_10/Text_23", m_resultTime),
        fill("Panel_1/Panel_10/Panel_11/Text_26", m_myWinText),
        fill("Panel_1/Panel_10/Panel_11_0/Text_28", m_totalText),
        fill("Panel_1/Panel_10/Text_27", m_sizeText),
        fill("Panel_1/Panel_10/touzi{1-3}", m_resultDice),
        fill("Panel_1/Panel_10/Panel_13", m_panel13),
        fill("Panel_1/Panel_10/Panel_14", m_panel14),
    };
    for (size_t i = 0; i < std::size(kCupPictures); ++i)
        rows.push_back(fill(std::string("Panel_1/Panel_17/") + kCupPictures[i], m_cupPictures[i]));
    widgets(std::move(rows));
}

// Areas count from 1: area 1 is m_areas[0] and area 29 is m_areas[28]. Null means either a number
// out of range or a sprite the layout lacks, so callers check the result.
engine::Node* DiceLayer::areaSprite(int area) const {
    return area >= 1 && area <= kAreaCount ? m_areas[area - 1] : nullptr;
}

int DiceLayer::ownStake(int area) const {
    return area >= 1 && area <= kAreaCount ? m_ownStakes[static_cast<size_t>(area - 1)] : 0;
}

// ---- chips and bets -----------------------------------------------------------------------------

void DiceLayer::TouchOdd(engine::Ref* sender, TouchType type) {
    if (!ended(type) || m_state == kClosed)
        return;
    auto* tapped = dynamic_cast<engine::Button*>(sender);
    if (!tapped)
        return;
    // The tag is the chip's value itself, not an index; TouchOddByMoney sends it unchanged.
    m_chipValue = tapped->getTag();
    // The chosen chip is the one that is not bright; the others are set bright again, which undoes
    // the previous choice.
    for (engine::Button* b : m_chips)
        if (b)
            b->setBright(b != tapped);
}

void DiceLayer::TouchOddByMoney(engine::Ref* sender, TouchType type) {
    if (!ended(type))
        return;
    // The phase is checked before the limit, so a tap in the closed phase shows only the closed
    // banner, even when the limit is reached too.
    if (m_state == kClosed) {
        showBlinkBanner(kClosedBanner);
        return;
    }
    // m_ownTotal counts accepted bets, as it grows in OddResp and not at the tap.
    if (!DiceRules::withinLimit(m_ownTotal, m_chipValue, m_maxcoin)) {
        showBlinkBanner(kLimitBanner);
        return;
    }
    auto* node = dynamic_cast<engine::Node*>(sender);
    // 0 stands for no area: either the sender is not a node or its name is not that of a bet
    // button.
    const int area = node ? DiceRules::areaIdFromName(node->getName()) : 0;
    if (area == 0)
        return;
    // Nothing is booked here. Totals, label and chip flight wait for OddResp, so a refused bet
    // leaves no trace to undo.
    logic_msg::DiceOdd odd;
    odd.set_aid(ownAccount());
    odd.mutable_odd()->set_id(area);
    odd.mutable_odd()->set_value(m_chipValue);
    odd.set_did(m_did);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_ODD, &odd);
}

void DiceLayer::showBlinkBanner(const char* pictureName) {
    if (!m_panel1)
        return;
    engine::Sprite* banner = engine::Sprite::create(pictureName);
    if (!banner)
        return;
    banner->setPosition(480, 320);
    m_panel1->addChild(banner, kBannerZ);
    // Three blinks in two seconds, then the banner removes itself, so no caller has to keep or
    // clean it up.
    banner->runAction(engine::Sequence::create(engine::Blink::create(2.f, 3), engine::RemoveSelf::create()));
}

void DiceLayer::OddResp(const char* body, int length, int result, void*) {
    logic_msg::DiceOdd odd;
    if (result != 0 || !readBody(body, length, odd))
        return;
    const int area = odd.odd().id();
    const int amount = odd.odd().value();
    // The number comes from the message and indexes m_ownStakes below; 0 or 30 would fall outside
    // the array.
    if (area < 1 || area > kAreaCount)
        return;
    m_ownTotal = saturatingAdd(m_ownTotal, amount);
    // Runs after the total has grown, so the own figure on the bar includes this bet.
    updateInfo();
    int& stake = m_ownStakes[static_cast<size_t>(area - 1)];
    stake = saturatingAdd(stake, amount);
    // The stake is booked even without a sprite; only the flight, and with it the label, is left
    // out.
    if (areaSprite(area))
        flyChip(area, amount);
}

float DiceLayer::GetMoveTime(const engine::Vec2& from, const engine::Vec2& to) const {
    return DiceRules::moveTime({from.x, from.y}, {to.x, to.y});
}

void DiceLayer::flyChip(int area, int amount) {
    engine::Node* target = areaSprite(area);
    if (!m_panel1 || !target || !target->getParent())
        return;
    // The chip is chosen by the amount in the answer, not by m_chipValue, because the player may
    // have picked another chip since the bet.
    const DiceRules::Chip& chip = DiceRules::chipForAmount(amount);
    engine::Node* startButton = engine::LayoutLoader::findByPath(m_panel1, chip.button);
    // Without a button the chip starts at the origin of "Panel_1" rather than being dropped.
    const engine::Vec2 start = startButton ? startButton->getPosition() : engine::Vec2();
    m_lastChipImage = chip.image;
    // The sprite's position is relative to its own parent, while the flying chip is a child of
    // "Panel_1". Going through world space puts both ends of the flight in the same coordinates.
    const engine::Vec2 end =
        m_panel1->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));
    engine::Sprite* flying = engine::Sprite::create(chip.image);
    if (!flying)
        return;
    flying->setPosition(start);
    m_panel1->addChild(flying, kFlyingChipZ);
    playAudio::getInstance()->playEffect(kChipSound, 0);
    // The steps run in order: the chip moves, chipArrived marks the area, then the flying sprite
    // is removed, so the mark is there before the chip disappears.
    flying->runAction(engine::Sequence::create(
        engine::MoveTo::create(GetMoveTime(start, end), end),
        engine::CallFunction::create([this, area] { chipArrived(area); }), engine::RemoveSelf::create()));
}

void DiceLayer::chipArrived(int area) {
    engine::Node* sprite = areaSprite(area);
    // The area was cleared (or a new round began) while the chip flew: nothing to mark.
    if (!sprite || ownStake(area) <= 0)
        return;
    // The old label goes first, since the new one shows the whole stake and not the last bet:
    // after two bets of 500 it reads 1000.
    sprite->removeChildByTag(TAG_DICE_STAKE_LABEL);
    engine::Label* stake = label(std::to_string(ownStake(area)), 12);
    if (stake) {
        stake->setTextColor(kRed);
        stake->setPosition(0, 20);
        // The bubble is a child of the label with order -1, so it is drawn behind the text and
        // goes when the label is removed. It is 10 percent larger: a text of 40 by 20 gets a
        // bubble of 44 by 22.
        if (engine::NineSliceSprite* bubble = engine::NineSliceSprite::create(kStakeBubble)) {
            bubble->setAnchorPoint(engine::Vec2(0, 0));
            const engine::Size s = stake->getContentSize();
            bubble->setContentSize(engine::Size(s.width * 1.1f, s.height * 1.1f));
            stake->addChild(bubble, -1);
        }
        sprite->addChild(stake, kStakeLabelZ, TAG_DICE_STAKE_LABEL);
    }
    // The marker uses the tag of a stack's first chip. An area that already shows a stack gets no
    // marker, and the next sweepArea removes the marker like any stack chip.
    if (!sprite->getChildByTag(TAG_DICE_STACK) && !m_lastChipImage.empty()) {
        if (engine::Sprite* marker = engine::Sprite::create(m_lastChipImage)) {
            marker->setPosition(0, 0);
            marker->setScale(0.5f);
            sprite->addChild(marker, 1, TAG_DICE_STACK);
        }
    }
}

int DiceLayer::GetOddCoin() const {
    // Summed in 64 bits, because a few large int stakes could overflow an int; the result is then
    // clamped to the int range instead of wrapping to a wrong sign.
    int64_t sum = 0;
    for (int s : m_ownStakes) sum += s;
    return static_cast<int>(std::max<int64_t>(std::numeric_limits<int>::min(),
                                              std::min<int64_t>(sum, std::numeric_limits<int>::max())));
}

void DiceLayer::updateInfo() {
    if (m_coinsText)
        m_coinsText->setString(std::to_string(ownMoney()));
    if (m_limitText)
        m_limitText->setString(DiceRules::moneyText(m_maxcoin));
    if (m_ownText)
        m_ownText->setString(DiceRules::moneyText(m_ownTotal));
}

void DiceLayer::sweepArea(engine::Node* sprite, bool withLabel) {
    if (withLabel)
        sprite->removeChildByTag(TAG_DICE_STAKE_LABEL);
    // The chips are collected first and removed afterwards, because removing a child changes the
    // list being walked.
    std::vector<engine::Node*> gone;
    for (engine::Node* c : sprite->getChildren())
        if (c->getTag() >= TAG_DICE_STACK && c->getTag() <= kSweepLastTag)
            gone.push_back(c);
    for (engine::Node* c : gone) sprite->removeChild(c, true);
}

// Shows the table figures and sweeps the stacks of the areas; own stake labels stay. Mode 1 stops
// there. Other modes draw new stacks, provided m_stackList is set.
void DiceLayer::updateOddInfo(int mode) {
    // The order on screen is pnum, pzhu, pcoin, which differs from the parameter order of
    // copyTable.
    const int figures[3] = {m_pnum, m_pzhu, m_pcoin};
    for (size_t i = 0; i < std::size(m_tableTexts); ++i)
        if (m_tableTexts[i])
            m_tableTexts[i]->setString(std::to_string(figures[i]));
    for (int area = 1; area <= kAreaCount; ++area)
        if (engine::Node* sprite = areaSprite(area))
            sweepArea(sprite, false);
    if (mode == 1 || !m_stackList)
        return;
    // Entry i belongs to area i + 1 by position. The cap ignores entries beyond the last area, and
    // areas beyond a short list stay empty after the sweep.
    const int entries = std::min(m_stackList->array_size(), kAreaCount);
    for (int i = 0; i < entries; ++i)
        if (engine::Node* sprite = areaSprite(i + 1))
            drawStack(sprite, m_stackList->array(i).value());
}

void DiceLayer::drawStack(engine::Node* sprite, int stake) {
    const DiceRules::Stack stack = DiceRules::stackFor(stake);
    // Position j is used for the place, the order and the tag. A stack of 3 gets orders 0 to 2, so
    // later chips cover earlier ones, and tags TAG_DICE_STACK to TAG_DICE_STACK + 2, which
    // sweepArea finds again.
    for (int j = 0; j < stack.count; ++j) {
        engine::Sprite* chip = engine::Sprite::create(stack.image);
        if (!chip)
            return;
        const engine::Size s = chip->getContentSize();
        const DiceRules::Point p = DiceRules::stackChipPosition(j, s.width, s.height);
        chip->setPosition(p.x, p.y);
        chip->setScale(0.5f);
        sprite->addChild(chip, j, TAG_DICE_STACK + j);
    }
}

// ---- clearing, table notices --------------------------------------------------------------------

void DiceLayer::TouchClean(engine::Ref*, TouchType type) {
    // With no own stake there is nothing to clear, so no request is sent and the button stays on.
    if (!ended(type) || m_state == kClosed || GetOddCoin() <= 0)
        return;
    if (m_clean) {
        m_clean->setBright(false);
        m_clean->setTouchEnabled(false);
    }
    base::Int32IDValue req;
    req.set_id(ownAccount());
    // The value is the round id, so the request names the round whose bets are to be cleared.
    req.set_value(m_did);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_CLEAN, &req);
}

void DiceLayer::copyTable(int pzhu, int pcoin, int pnum, int ntimeZong, int ntime) {
    m_pzhu = pzhu;
    m_pcoin = pcoin;
    m_pnum = pnum;
    m_ntimeZong = ntimeZong;
    m_ntime = ntime;
}

void DiceLayer::CleanResp(const char* body, int length, int result, void*) {
    // Switched on before the result is checked, so a refused or unreadable answer does not leave
    // the button off.
    if (m_clean) {
        m_clean->setBright(true);
        m_clean->setTouchEnabled(true);
    }
    logic_msg::DiceTableNotice n;
    if (result != 0 || !readBody(body, length, n))
        return;
    copyTable(std::max(0, n.pzhu()), std::max(0, n.pcoin()), std::max(0, n.pnum()), n.ntimezong(), n.ntime());
    // The labels are removed here because updateOddInfo sweeps the stacks only.
    for (int area = 1; area <= kAreaCount; ++area)
        if (engine::Node* sprite = areaSprite(area))
            sprite->removeChildByTag(TAG_DICE_STAKE_LABEL);
    // Zero stakes also matter to a chip still in flight: chipArrived then finds nothing to show
    // and draws no label.
    m_ownStakes.fill(0);
    // The pointer is borrowed from the local message n. It is reset straight after the drawing, or
    // it would dangle once the handler returns.
    m_stackList = &n.list();
    updateOddInfo(0);
    m_stackList = nullptr;
    m_ownTotal = 0;
    updateInfo();
}

// Refreshes the table's figures and stacks and leaves the own stakes and their labels alone. A
// failed or unreadable notice keeps the old picture.
void DiceLayer::TableInfoNotice(const char* body, int length, int result, void*) {
    logic_msg::DiceTableNotice n;
    if (result != 0 || !readBody(body, length, n))
        return;
    copyTable(n.pzhu(), n.pcoin(), n.pnum(), n.ntimezong(), n.ntime());
    m_stackList = &n.list();
    updateOddInfo(0);
    m_stackList = nullptr;
}

// ---- buttons ------------------------------------------------------------------------------------

engine::Node* DiceLayer::lobby() const {
    engine::Node* node = CoreUi::find<engine::Node>({TAG_ROOT_LAYER, TAG_LOBBY});
    // Only a node that is a LobbyReceiver counts as the lobby. Otherwise the result is null and
    // the friends and shop buttons do nothing.
    return dynamic_cast<LobbyReceiver*>(node) ? node : nullptr;
}

void DiceLayer::TouchFriend(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    engine::Node* room = lobby();
    if (!room)
        return;
    openScreen(room, ScreenKind::Friends, Z_SCREEN, TAG_FRIENDS);
}

void DiceLayer::TouchShop(engine::Ref*, TouchType type) {
    if (!ended(type))
        return;
    engine::Node* room = lobby();
    if (!room)
        return;
    // A store open on the lobby is removed first, because the new one opens on this screen and the
    // two would otherwise exist side by side.
    room->removeChildByTag(TAG_STORE);
    openScreen(this, ScreenKind::Recharge, Z_SCREEN, TAG_STORE);
}

void DiceLayer::TouchGuize(engine::Ref*, TouchType type) {
    if (ended(type) && m_panel50)
        m_panel50->setVisible(true);
}

void DiceLayer::TouchCloseGuiZe(engine::Ref*, TouchType type) {
    if (ended(type) && m_panel50)
        m_panel50->setVisible(false);
}

// ---- leaving ------------------------------------------------------------------------------------

void DiceLayer::onKeyReleased(engine::KeyCode code) {
    if (!isBackKey(code))
        return;
    engine::Node* room = lobby();
    // With friends or the store open on the lobby, the back key does not bring up the leave
    // question.
    if (room && (room->getChildByTag(TAG_FRIENDS) || room->getChildByTag(TAG_STORE)))
        return;
    // The recharge dialog opens on this screen, not on the lobby.
    if (getChildByTag(TAG_STORE))
        return;
    openLeaveBox();
}

void DiceLayer::TouchClose(engine::Ref*, TouchType type) {
    if (ended(type))
        openLeaveBox();
}

void DiceLayer::openLeaveBox() {
    TipsTwo* box = openChild<TipsTwo>(TAG_DICE_LEAVE_CONFIRM, Z_CONFIRM_BOX);
    if (!box)
        return;
    box->setTiptext(DiceRules::kLeaveText, 0, 0);
    box->SetCallBack(this, &DiceLayer::Exit_OK, &DiceLayer::Exit_Cancel);
}

void DiceLayer::sendEnter(int value) {
    base::Int32IDValue msg;
    msg.set_id(ownAccount());
    msg.set_value(value);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_ENTER, &msg);
}

void DiceLayer::Exit_OK() {
    // The leave message is sent before the screen closes, and the close does not wait for an
    // answer.
    sendEnter(kLeaveValue);
    closeSelf();
}

void DiceLayer::Exit_Cancel() {
    removeChildByTag(TAG_DICE_LEAVE_CONFIRM);
}
