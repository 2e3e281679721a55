// The horse race's rounds: joining, bets and their clearing, the own figures, the race's start, the
// phases and the result panel.
#include <algorithm>
#include <cstdint>
#include <string>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "Horse.h"
#include "HorseBg.h"
#include "HorseLayer.h"
#include "ScreenFactory.h"
#include "Tags.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/ui/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/Timeline.h"

namespace {

using namespace WidgetKit;

const char* const kNoMoneyText = "钱币不够";
const char* const kOverLimitText = "超过投注最大额度100万！";
const char* const kBetFailedText = "投注失败！";
const char* const kCoinsWord = "金币";
const char* const kFireworks = "audio/lihua.mp3";
const char* const kResultMusic = "audio/bgplay.mp3";
// Result code that OddResp tests before its general failure check, so this refusal gets its own
// message.
constexpr int kOverLimit = -10;
constexpr int kVipAuraLevel = 20;
constexpr int kVipAuraZ = 5;

}  // namespace

// ---- handlers ----------------------------------------------------------------------------------------

void HorseLayer::EnterResp(const char* body, int length, int result, void*) {
    logic_msg::HorseTableInfo info;
    // Nothing has been written yet, so a refused or unreadable answer leaves the screen as it was.
    if (result != 0 || !readBody(body, length, info))
        return;
    m_ntime = info.ntime();
    m_state = info.state();
    m_hid = info.hid();
    m_result = info.result();
    // Joined during the race or the results: the pictures of the first two come from the stored result.
    takePlaces();
    m_odd = {info.odd_1(), info.odd_2(), info.odd_3(), info.odd_4(), info.odd_5()};
    m_sumOdd = info.sum_odd();
    // A join never replays a running race: all motion is halted first, then the phase decides
    // which panel is shown.
    stopHorses();
    pauseBackgrounds();
    switch (m_state) {
        case kBetting:
            updateOddInfo();
            showPanels(true, false, false);
            updateTop();
            // ntime is taken as the seconds of the phase already gone: joining with ntime 6 leaves
            // 20 - 6 = 14.
            m_oddTime = kBetSeconds - m_ntime;
            restartSchedule(&HorseLayer::updateOddTime, 1.f);
            break;
        // Someone who joins during the race sees the result panel at once, with mode 1 giving the
        // longer wait of 30 seconds.
        case kRacing:
            showPanels(false, false, true);
            updateTop();
            updateResultlayer(1);
            break;
        case kResults:
            showPanels(false, false, true);
            updateTop();
            updateResultlayer(0);
            break;
        default:
            break;
    }
}

// Counts down before drawing, so a start value of 14 first shows 13. The last text is 0; further
// ticks lower the counter but leave the text alone until ResultNotice unschedules this.
void HorseLayer::updateOddTime(float) {
    --m_oddTime;
    if (m_oddTime >= 0)
        setText(m_betTime, std::to_string(m_oddTime));
}

void HorseLayer::TouchSelectChip(int chipValue) {
    m_chip = chipValue;
    // Only the button of the chosen value is passed true, so picking another chip also resets the
    // previous one.
    for (int k = 0; k < kChips; ++k) dim(m_chipButtons[k], HorseLayer::kChipValues[k] == chipValue);
}

// Only asks the server. Stakes, totals and the chip marker change in OddResp, so a refused bet
// leaves nothing to undo here.
void HorseLayer::TouchOdd(int horse) {
    if (ownMoney() < m_chip) {
        CoreUi::showTip(kNoMoneyText, 1);
        return;
    }
    logic_msg::HorseOdd odd;
    odd.set_aid(ownAccount());
    // In this message hid carries the horse number 1 to 5, not the round id kept in m_hid.
    odd.set_hid(horse);
    odd.set_num(m_chip);
    CServerMsg::getInstance()->SendMsg(game_cmd::HORSE_ODD, &odd);
}

void HorseLayer::OddResp(const char* body, int length, int result, void*) {
    if (result == kOverLimit) {
        CoreUi::showTip(kOverLimitText, 0);
        return;
    }
    if (result != 0) {
        CoreUi::showTip(kBetFailedText, 0);
        return;
    }
    logic_msg::HorseOdd odd;
    // The horse number indexes m_myOdd and m_horseBets, so an answer outside 1 to 5 is dropped
    // before any figure changes.
    if (!readBody(body, length, odd) || odd.hid() < 1 || odd.hid() > kHorses)
        return;
    // The table's figures are replaced by the server's totals, while the own stakes are added up
    // here: 1000 on horse 2 and an answer with num 500 make m_myOdd[1] 1500.
    m_sumOdd = odd.sum_odd();
    m_odd = {odd.odd_1(), odd.odd_2(), odd.odd_3(), odd.odd_4(), odd.odd_5()};
    // Widened: the stakes are the server's figures, their sum stays within an int only by its limit.
    const long long own = static_cast<long long>(m_myOdd[odd.hid() - 1]) + odd.num();
    const long long total = static_cast<long long>(m_myTotal) + odd.num();
    // Both sums are tested before either is stored, so the horse's stake and the own total change
    // together or not at all.
    if (own < INT32_MIN || own > INT32_MAX || total < INT32_MIN || total > INT32_MAX)
        return;
    m_myOdd[odd.hid() - 1] = static_cast<int>(own);
    m_myTotal = static_cast<int>(total);
    updateTop();
    updateMyCoin();
    updateOddInfo();

    const char* picture = chipPicture(m_chip);
    engine::Button* from = nullptr;
    for (int k = 0; k < kChips; ++k)
        if (HorseLayer::kChipValues[k] == m_chip)
            from = m_chipButtons[k];
    engine::Node* target = m_horseBets[odd.hid() - 1].chipPlace;
    engine::Sprite* chip = picture ? engine::Sprite::create(picture) : nullptr;
    // From here on only the flying marker is at stake: the figures are already drawn, and a
    // missing picture or widget costs just the animation.
    if (!chip || !from || !target || !m_yazhu)
        return;
    chip->setPosition(from->getPosition());
    // Every marker gets its own tag, the base plus the running count, so the third of a round has
    // TAG_HORSE_CHIP_MARKER + 2. PhaseNotice sets the count back to 0 for the next betting phase.
    m_yazhu->addChild(chip, kChipZ, TAG_HORSE_CHIP_MARKER + m_chipMarkers);
    ++m_chipMarkers;
    // The target's position is relative to its own parent while the marker is a child of m_yazhu,
    // so the point goes through world space into the panel's space.
    engine::Vec2 to =
        m_yazhu->convertToNodeSpace(target->getParent()->convertToWorldSpace(target->getPosition()));
    // A lift of up to 49 units keeps several chips on one horse from landing on the very same
    // spot.
    to.y += static_cast<float>(engine::randomRaw31() % 50);
    chip->runAction(engine::MoveTo::create(0.3f, to));
}

// Takes over the table's stakes only; the own stakes change through OddResp, CleanResp and
// PhaseNotice, and are merely redrawn here.
void HorseLayer::HorseOddNotice(const char* body, int length, int result, void*) {
    logic_msg::HorseOdd odd;
    if (result != 0 || !readBody(body, length, odd))
        return;
    m_sumOdd = odd.sum_odd();
    m_odd = {odd.odd_1(), odd.odd_2(), odd.odd_3(), odd.odd_4(), odd.odd_5()};
    updateOddInfo();
}

int HorseLayer::GetOddCoin() const {
    // Added up in 64 bits because five large int stakes could overflow; a sum above the int range
    // is held at INT32_MAX and so still passes TouchClean's test for a positive stake.
    long long sum = 0;
    for (int v : m_myOdd) sum += v;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}

void HorseLayer::TouchClean() {
    if (m_state != kBetting || GetOddCoin() <= 0)
        return;
    if (m_clean) {
        // The button is off while the request is on its way, so a second press can't send another
        // one. CleanResp turns it on again.
        m_clean->setBright(false);
        m_clean->setTouchEnabled(false);
    }
    sendIdValue(game_cmd::HORSE_CLEAN, ownAccount(), m_hid);
}

void HorseLayer::CleanResp(const char*, int, int result, void*) {
    // Done before the result is looked at: a refusal must give the button back too, or it would
    // stay off.
    if (m_clean) {
        m_clean->setBright(true);
        m_clean->setTouchEnabled(true);
    }
    if (result != 0)
        return;
    m_myTotal = 0;
    // Takes the own part out of each horse's table stake: a table stake of 8000 with 3000 of one's
    // own leaves 5000, and the own stake becomes 0. The subtraction has to come before the own
    // stake is cleared.
    for (int h = 0; h < kHorses; ++h) {
        // Both stakes are the server's figures: their difference is held within an int.
        const long long left = static_cast<long long>(m_odd[h]) - m_myOdd[h];
        m_odd[h] = static_cast<int>(std::max<long long>(INT32_MIN, std::min<long long>(left, INT32_MAX)));
        m_myOdd[h] = 0;
    }
    removeChips();
    updateTop();
    updateMyCoin();
    updateOddInfo();
}

// Draws from the stored fields alone, so callers set m_odd, m_myOdd and both totals first.
void HorseLayer::updateOddInfo() {
    for (int h = 1; h <= kHorses; ++h) {
        setText(m_horseBets[h - 1].all, std::to_string(m_odd[h - 1]));
        setText(m_horseBets[h - 1].own, std::to_string(m_myOdd[h - 1]));
    }
    setText(m_allBet, std::to_string(m_sumOdd));
    setText(m_ownBet, std::to_string(m_myTotal));
}

// Repeats the own stakes of the betting panel for the top panel, which ResultNotice shows while
// that panel is hidden.
void HorseLayer::updateTop() {
    for (int h = 1; h <= kHorses; ++h) setText(m_topTexts[h - 1], std::to_string(m_myOdd[h - 1]));
}

void HorseLayer::updateMyCoin() {
    const std::string coins = std::to_string(ownMoney());
    setText(m_coinText, coins);
    setText(m_betCoins, coins);
}

void HorseLayer::updateIcon() {
    if (!m_yazhu)
        return;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    setText(m_betCoins, std::to_string(ownMoney()));
    setText(m_ownName, info ? info->name() : std::string());
    // power() serves as the VIP level: 0 hides the badge, 3 loads bigvip/bigvip3.png.
    const int vip = info ? info->power() : 0;
    if (engine::ImageView* badge = m_ownVip) {
        badge->setVisible(vip != 0);
        if (vip != 0)
            badge->loadTexture("bigvip/bigvip" + std::to_string(vip) + ".png");
    }
    engine::ImageView* avatar = m_ownAvatar;
    if (!avatar)
        return;
    if (vip == kVipAuraLevel)
        WidgetKit::vipAura(avatar, kVipAuraZ, TAG_VIP_AURA, false);
    // The player's picture is looked up in the texture cache under the account number as text. If
    // it isn't there, the avatar stays as it is.
    if (engine::Texture* picture =
            engine::TextureCache::getInstance()->getTextureForKey(std::to_string(ownAccount())))
        if (auto* sprite = engine::Sprite::createWithTexture(picture)) {
            // The sprite of an earlier call is taken off by name first, otherwise each refresh
            // would stack another one on the avatar.
            avatar->removeChildByName("picture");
            const engine::Size s = avatar->getContentSize();
            sprite->setPosition(s.width / 2, s.height / 2);
            sprite->setName("picture");
            avatar->addChild(sprite);
        }
}

// The round's result arrives before the race is run: it is stored, the track is set up and the
// start count begins. The racing state is set here, as PhaseNotice acts only on betting and
// results.
void HorseLayer::ResultNotice(const char* body, int length, int result, void*) {
    logic_msg::HorseResult msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    removeChips();
    m_result = msg;
    m_state = kRacing;
    // Betting is over, so its countdown must not tick on during the race.
    unschedule(&HorseLayer::updateOddTime);
    InitBG();
    AddPro();
    showPanels(false, true, false);
    if (m_trendPanel)
        m_trendPanel->setVisible(false);
    m_startCount = 3;
    // A count sprite left from before is removed, so that updateHorseTime finds the new one under
    // this tag.
    removeChildByTag(TAG_HORSE_START_COUNT);
    if (auto* count = engine::Sprite::create("horse/3.png")) {
        count->setPosition(480, 320);
        addChild(count, kStartCountZ, TAG_HORSE_START_COUNT);
    }
    restartSchedule(&HorseLayer::updateHorseTime, 1.f);
}

// One tick a second from m_startCount 3: the ticks show 2, 1 and go, and the fourth, at -1,
// removes the sprite and starts the race. The sprite may be missing; the race begins all the same.
void HorseLayer::updateHorseTime(float) {
    --m_startCount;
    auto* count = getChildByTagAs<engine::Sprite>(TAG_HORSE_START_COUNT);
    if (m_startCount >= 1) {
        if (count)
            count->setTexture("horse/" + std::to_string(m_startCount) + ".png");
    } else if (m_startCount == 0) {
        if (count)
            count->setTexture("horse/go.png");
    } else {
        removeChildByTag(TAG_HORSE_START_COUNT);
        // Unscheduled before the start, so BeginGame is called once per count.
        unschedule(&HorseLayer::updateHorseTime);
        BeginGame();
    }
}

void HorseLayer::PhaseNotice(const char* body, int length, int result, void*) {
    logic_msg::HorseState msg;
    if (result != 0 || !readBody(body, length, msg))
        return;
    m_ntime = msg.ntime();
    m_state = msg.state();
    // A new betting phase clears the own and the table's stakes of the last round before anything
    // is redrawn, then brings back the betting panel and its countdown.
    if (m_state == kBetting) {
        m_sprint = false;
        m_myOdd = {};
        m_odd = {};
        m_myTotal = 0;
        m_sumOdd = 0;
        m_chipMarkers = 0;
        updateOddInfo();
        updateTop();
        InitBG();
        updateMyCoin();
        if (m_top)
            m_top->setVisible(false);
        if (m_resultPanel)
            m_resultPanel->setVisible(false);
        m_oddTime = kBetSeconds - m_ntime;
        restartSchedule(&HorseLayer::updateOddTime, 1.f);
        // The last round's result countdown would otherwise go on behind the betting panel.
        unschedule(&HorseLayer::updateResultTime);
        // The horse nodes go back to x = 0, so the next race doesn't begin where the last one
        // ended.
        for (engine::Node* n : m_horseNodes)
            if (n)
                n->setPositionX(0);
        stopHorses();
        if (m_yazhu)
            m_yazhu->setVisible(true);
    } else if (m_state == kResults) {
        // The music pauses for the fireworks sound; updateResultlayer, called at the end of this
        // branch, then starts the result tune.
        engine::Audio::getInstance()->pauseBackgroundMusic();
        engine::Audio::getInstance()->playEffect(kFireworks);
        showPanels(false, false, true);
        for (Horse* h : m_horses)
            if (h) {
                h->HorseStop();
                h->InitAfterEnd();
            }
        pauseBackgrounds();
        InitBG();
        updateResultlayer(0);
    }
}

// Fills the result panel from m_result, m_first and m_second, which must be set before. The mode
// affects only the length of the countdown.
void HorseLayer::updateResultlayer(int mode) {
    engine::Node* panel = m_panel45;
    if (panel) {
        if (m_firstPicture)
            m_firstPicture->loadTexture(format("horse/horse%d_1.png", m_first));
        if (m_secondPicture)
            m_secondPicture->loadTexture(format("horse/horse%d_1.png", m_second));
        if (m_firstTop)
            m_firstTop->loadTexture(format("horse/top_horse%d.png", m_first));
        if (m_secondTop)
            m_secondTop->loadTexture(format("horse/top_horse%d.png", m_second));
        setText(m_winText, formatA(m_result.coin_win()));
    }
    // Outside the panel check on purpose of order: the coin overlay opens for a positive win even
    // if the panel's node is missing.
    if (m_result.coin_win() > 0) {
        ScreenArgs args;
        args.caption = std::to_string(m_result.coin_win()) + kCoinsWord;
        openScreen(this, ScreenKind::CoinOverlay, kDropCoinZ, TAG_COIN_OVERLAY, engine::Vec2(0, 0), args);
    }
    if (panel) {
        // The two rows are filled only from a list of exactly two entries; with any other size
        // both are hidden.
        const bool two = m_result.has_list() && m_result.list().array_size() == 2;
        for (int r = 0; r < 2; ++r) {
            engine::Text *a = m_resultRows[r][0], *b = m_resultRows[r][1];
            bool shown = false;
            if (two) {
                const base::Int32IDValue& e = m_result.list().array(r);
                // An entry with id and value both 0 counts as empty. One with 0 and 5000 is shown,
                // since id is printed as an amount here as well.
                shown = !(e.id() == 0 && e.value() == 0);
                if (a)
                    a->setString(formatA(e.id()));
                if (b)
                    b->setString(formatA(e.value()));
            }
            if (a)
                a->setVisible(shown);
            if (b)
                b->setVisible(shown);
        }
        // The rows shown: at most ten winners are kept, the rest of a longer list is left out.
        m_winners.clear();
        if (m_result.has_winlist())
            for (const logic_msg::HorseWin& w : m_result.winlist().list()) {
                if (m_winners.size() >= static_cast<size_t>(kWinnerRows))
                    break;
                m_winners.push_back({w.name(), w.coin()});
            }
        // With three winners rows 0 to 2 are filled and 3 to 9 hidden, so names from a longer
        // earlier list don't stay visible.
        for (int r = 0; r < kWinnerRows; ++r) {
            engine::Text *a = m_winnerNames[r], *b = m_winnerCoins[r];
            const bool shown = static_cast<size_t>(r) < m_winners.size();
            if (shown) {
                if (a)
                    a->setString(m_winners[r].first);
                if (b)
                    b->setString(formatB(m_winners[r].second));
            }
            if (a)
                a->setVisible(shown);
            if (b)
                b->setVisible(shown);
        }
    }
    updateMyCoin();
    m_resultTime = mode == 1 ? 30 : 10;
    restartSchedule(&HorseLayer::updateResultTime, 1.f);
    engine::Audio::getInstance()->playBackgroundMusic(kResultMusic, false);
}

// Works like updateOddTime: a wait of 10 first shows 9, and the text stays at 0 once the time is
// up.
void HorseLayer::updateResultTime(float) {
    --m_resultTime;
    if (m_resultTime >= 0)
        setText(m_resultTimeText, std::to_string(m_resultTime));
}
