/*
 * Shows the money tree and counts down locally between answers from the web service. On entry a
 * VIP player's state is requested, while others get the VIP-only notice and a disabled button.
 * TreeGetBack takes the state answer and TreeDoBack the harvest answer; both store it and go
 * through updateTree, which redraws the figures and restarts the one-second timer.
 */
#include "TreeLayer.h"

#include <cstdio>

#include "CPlayer.h"
#include "DropCoin.h"
#include "HttpCusClient.h"
#include "Tags.h"
#include "engine/engine.h"
#include "playAudio.h"

namespace {
const char* const kLayout = "tree.csb";
const char* const kClickSound = "audio/btn2.mp3";
constexpr int kOpenFrom = 0;
constexpr int kOpenTo = 30;
constexpr int kShakeFrom = 35;
constexpr int kShakeTo = 65;

// Missing player info counts as level 0, so the screen then acts as it does for a player without
// VIP.
int vipLevel() {
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    return me ? me->power() : 0;
}
void setEnabled(engine::Button* b, bool on) {
    if (!b)
        return;
    b->setEnabled(on);
    b->setTouchEnabled(on);
    b->setBright(on);
}
}  // namespace

bool TreeLayer::init() {
    if (!ScreenBase::init())
        return false;
    secondsToNext = 0;
    useLayout(kLayout);
    return true;
}

// Dividing as doubles keeps the fraction that integers would drop: 50 of 200 gives 25. More coins
// than the capacity gives 100.
float TreeLayer::barPercent(int coin, int maxcoin) {
    if (maxcoin <= 0)
        return 0.f;
    const double p = static_cast<double>(coin) / static_cast<double>(maxcoin) * 100.0;
    return static_cast<float>(p < 0 ? 0 : p > 100 ? 100 : p);
}

// Hours are not wrapped into days, so 90000 gives "25:00:00". Seconds must not be negative;
// updateTime checks that before calling.
std::string TreeLayer::countdownText(int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buf;
}

std::string TreeLayer::collectedText(int getcoin) {
    return getcoin > 0 ? std::to_string(getcoin) + "金币" : std::string();
}

// The countdown and the VIP-only notice start hidden: updateTree reveals the first, onEnter the
// second.
void TreeLayer::bindWidgets() {
    const std::string inner = "Panel_1/Panel_2/";
    widgets({
        fill(inner + "Sprite_1", m_sprite),
        fill(inner + "Text_1", m_countdown).shown(false),
        fill(inner + "Text_2", m_vipOnly).shown(false),
        fill(inner + "Panel_3", m_info),
        fill(inner + "Panel_3/Text_4", m_vip),
        fill(inner + "Panel_3/Text_7", m_speed),
        fill(inner + "Panel_3/Text_8", m_coins),
        fill(inner + "Panel_3/LoadingBar_1", m_bar),
        tap(inner + "Button_2", [this] { TouchClose(); }),
        fill(inner + "Button_1", m_collect).touchable().pressed().onTap([this] { TouchGet(); }),
    });
}

void TreeLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(kOpenFrom, kOpenTo, false);
    if (vipLevel() > 0) {
        HttpCusClient::getInstance()->treeGet();
        return;
    }
    if (m_info)
        m_info->setVisible(false);
    if (m_vipOnly)
        m_vipOnly->setVisible(true);
    setEnabled(m_collect, false);
    if (m_bar)
        m_bar->setVisible(false);
    if (m_countdown)
        m_countdown->setVisible(false);
}

void TreeLayer::TouchClose() {
    playAudio::getInstance()->playEffect(kClickSound, 0);
    closeSelf();
}

// Only plays the effects and sends the request; the figures change when TreeDoBack brings the
// answer.
void TreeLayer::TouchGet() {
    playAudio::getInstance()->playEffect(kClickSound, 0);
    playLayout(kShakeFrom, kShakeTo, false);
    HttpCusClient::getInstance()->treeDo();
}

void TreeLayer::updateTree(int coin, int nexttime, int speed, int maxcoin) {
    secondsToNext = nexttime;
    if (m_countdown)
        m_countdown->setVisible(true);
    if (m_vip)
        m_vip->setString(std::to_string(vipLevel()));
    if (m_speed)
        m_speed->setString(std::to_string(speed));
    if (m_coins)
        m_coins->setString(std::to_string(coin) + "/" + std::to_string(maxcoin));
    if (m_bar)
        m_bar->setPercent(barPercent(coin, maxcoin));
    // Nothing grown means nothing to collect, so the button also goes dark after a harvest that
    // leaves 0 coins.
    setEnabled(m_collect, coin != 0);
    // Restarting the timer makes the first tick come about a second after this answer. That tick
    // also writes the countdown text: a nexttime of 10 first appears as "00:00:09".
    unschedule(&TreeLayer::updateTime);
    schedule(&TreeLayer::updateTime, 1.0f);
}

// Counts one step past zero and then rests at -1: from 1 it shows "00:00:00", from 0 it writes
// nothing more. No new state is requested at the end, and secondsLeft can return -1.
void TreeLayer::updateTime(float) {
    if (secondsToNext < 0)
        return;
    --secondsToNext;
    if (secondsToNext >= 0 && m_countdown)
        m_countdown->setString(countdownText(secondsToNext));
}

void TreeLayer::TreeGetBack(int coin, int nexttime, int speed, int maxcoin) {
    // The last field is 0 because a state answer carries no harvest.
    m_state = {coin, nexttime, speed, maxcoin, 0};
    ++m_stateAnswers;
    updateTree(coin, nexttime, speed, maxcoin);
}

void TreeLayer::TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin) {
    m_state = {coin, nexttime, speed, maxcoin, getcoin};
    ++m_harvestAnswers;
    updateTree(coin, nexttime, speed, maxcoin);
    // Runs even when getcoin is 0; the caption is then empty.
    DropCoin::showKept(this, m_coinOverlay, collectedText(getcoin));
}
