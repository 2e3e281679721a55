// The dice screen's round: joining, the phases, the cup and its reveal, the result panel, the trend.
#include <algorithm>
#include <cstdio>

#include "CClientFunctions.h"
#include "DiceLayer.h"
#include "DiceParts.h"
#include "GameCmd.pb.h"
#include "ScreenFactory.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "playAudio.h"

namespace {

using namespace DiceParts;
using WidgetKit::openScreen;
using WidgetKit::show;

using DiceRules::kAreaCount;

const char* const kResultMusic = "audio/shaizi_result.mp3";
const char* const kShakeSound = "audio/shaizi.mp3";
const char* const kDingSound = "audio/ding.mp3";
const char* const kStartBanner = "shaibao/kai.png";
const char* const kBetsClosedBanner = "shaibao/mai.png";
const char* const kRevealBannerName = "revealBanner";
const char* const kHistoryBack = "shaibao/history_2.png";
const char* const kDieFace = "shaibao/shai%d.png";
const char* const kTrendDie = "shaibao/touzi%d.png";

// The expanded row count also decides in updateRecord whether the background picture is drawn, so
// the two row counts must stay different.
constexpr int kExpandedRows = 10;
constexpr int kShortRows = 4;
// The countdown drops before it is shown, so a start of 4 displays 3, 2, 1 and opens the cup on
// the fourth tick.
constexpr int kShakeFrom = 4;
// Displays 9 down to 0, one a second; the eleventh tick reaches -1 and ends the timer.
constexpr int kResultFrom = 10;

const engine::Color3 kYellow(255, 255, 0);

std::string picture(const char* pattern, int face) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, face);
    return buf;
}

bool validFace(int face) {
    return face >= 1 && face <= 6;
}

// A face outside 1-6 leaves the die with the picture it had, since no texture exists under such a
// name pattern here.
void setFace(engine::Sprite* die, int face) {
    if (die && validFace(face))
        die->setTexture(picture(kDieFace, face));
}

// Widening the first operand makes the whole sum 64-bit, so three large values from the network
// cannot overflow.
int64_t totalOf(int a, int b, int c) {
    return static_cast<int64_t>(a) + b + c;
}

}  // namespace

// ---- joining, phases ----------------------------------------------------------------------------

void DiceLayer::EnterResp(const char* body, int length, int result, void*) {
    logic_msg::DiceTableInfo info;
    // A failed or unreadable reply leaves the screen untouched: no field is set and no timer
    // starts before this check.
    if (result != 0 || !readBody(body, length, info))
        return;
    copyTable(info.pzhu(), info.pcoin(), info.pnum(), info.ntimezong(), info.ntime());
    m_state = info.state();
    m_maxcoin = info.maxcoin();
    m_did = info.did();
    // The bar's clock runs from here in whatever phase the player joins; the branches below only
    // decide what is drawn on top of it.
    schedule(&DiceLayer::updateTime, 1.f);
    if (m_state == kBetting) {
        // Points into the local message, so it is valid only during the two update calls and must
        // be cleared before this method returns.
        m_stackList = &info.list();
        updateInfo();
        updateOddInfo(0);
        m_stackList = nullptr;
        return;
    }
    if (m_state != kClosed)
        return;
    m_result = info.result();
    // With ntime 24 and ntimeZong 20 the join is 4 seconds late, so each wait is 3: the dice show
    // after 3 seconds and the panel after 6. More than 10 seconds late skips the cup.
    const DiceRules::Join join = DiceRules::joinTiming(info.ntime(), info.ntimezong());
    if (join.panelAtOnce) {
        updateResultLayer();
        return;
    }
    showCup();
    if (m_panel15)
        m_panel15->setVisible(false);
    if (!m_panel17)
        return;
    m_panel17->setVisible(true);
    runCupAnimation();
    const float d = static_cast<float>(join.wait);
    // Both steps run as actions of m_panel17, so stopReveal can cancel them with stopAllActions
    // when a new round begins. The dice come from m_result, because no point notice has filled
    // m_points for a player who joins late.
    m_panel17->runAction(engine::Sequence::create(
        engine::Delay::create(d), engine::CallFunction::create([this] {
            reveal(m_result.result_1(), m_result.result_2(), m_result.result_3(), false, false);
        }),
        engine::Delay::create(d), engine::CallFunction::create([this] {
            // The panel is filled before stopAllActions, which also ends the sequence this
            // callback belongs to; it has to stay the last step.
            updateResultLayer();
            m_panel17->stopAllActions();
        })));
}

void DiceLayer::updateTime(float) {
    // The start value comes from the network, so the tick saturates instead of overflowing at the
    // top of the int range.
    m_ntime = saturatingAdd(m_ntime, 1);
    if (m_barFrame)
        m_barFrame->setVisible(true);
    if (m_bar) {
        m_bar->setVisible(true);
        m_bar->setPercent(DiceRules::barPercent(m_ntimeZong, m_ntime));
    }
}

void DiceLayer::runBanner(const char* pictureName, bool betsClosed) {
    if (!m_panel1)
        return;
    engine::Sprite* banner = engine::Sprite::create(pictureName);
    if (!banner)
        return;
    banner->setPosition(960, 320);
    // Only the bets-closed banner gets the name. stopReveal removes banners by it, and PhaseNotice
    // starts the opening banner before calling stopReveal, which would otherwise take that new
    // banner away at once.
    if (betsClosed)
        banner->setName(kRevealBannerName);
    m_panel1->addChild(banner, kBannerZ);
    // The banner slides 960 units left in 2 seconds. The shake countdown starts only after that,
    // so removing the banner early also keeps the countdown from starting.
    banner->runAction(engine::Sequence::create(engine::MoveBy::create(2.f, engine::Vec2(-960, 0)),
                                               engine::Delay::create(0.f),
                                               engine::CallFunction::create([this, betsClosed] {
                                                   if (betsClosed) {
                                                       m_shakeCountdown = kShakeFrom;
                                                       callJiDong();
                                                   }
                                               }),
                                               engine::RemoveSelf::create()));
}

void DiceLayer::PhaseNotice(const char* body, int length, int result, void*) {
    logic_msg::DiceState phase;
    if (result != 0 || !readBody(body, length, phase))
        return;
    playAudio::getInstance()->playEffect(kDingSound, 0);
    runBanner(kStartBanner, false);
    engine::Audio::getInstance()->playBackgroundMusic(kGameMusic, true);
    m_state = phase.state();
    // Sound, banner and music above go with every readable notice; the reset below belongs to the
    // start of betting alone.
    if (m_state != kBetting)
        return;
    // Runs before the round's fields are reset, so no pending step of the last round can draw over
    // the new one.
    stopReveal();
    m_ownTotal = 0;
    m_did = phase.did();
    // The own total and the stakes per area are two views of the same bets and must be zeroed
    // together.
    m_ownStakes.fill(0);
    if (m_panel16)
        m_panel16->setVisible(false);
    // Area ids start at 1, with 0 meaning no area, hence the inclusive upper bound.
    for (int area = 1; area <= kAreaCount; ++area)
        if (engine::Node* sprite = areaSprite(area))
            sweepArea(sprite, true);
    // Zero elapsed seconds fills the bar again from the next tick on.
    m_ntime = 0;
    InitInfo();
    updateInfo();
    updateOddInfo(1);
}

// A new round ends the last one's reveal wherever it is (a short closed phase or a late point notice):
// its banner, the shake countdown, the cup and the result panel, so none opens over the betting.
void DiceLayer::stopReveal() {
    // Loops because several point notices may each have added a banner of this name.
    if (m_panel1)
        while (engine::Node* banner = m_panel1->getChildByName(kRevealBannerName)) banner->removeFromParent();
    unschedule(&DiceLayer::updateJiDongTime);
    unschedule(&DiceLayer::updateResultTime);
    if (m_panel17) {
        // Drops the cup animation and the reveal and panel steps still waiting, whether EnterResp
        // or updateJiDongTime queued them.
        m_panel17->stopAllActions();
        m_panel17->setVisible(false);
    }
    if (m_panel18)
        m_panel18->setVisible(false);
    if (m_panel10)
        m_panel10->setVisible(false);
    if (m_panel15)
        m_panel15->setVisible(true);
    // updateResultLayer opens only when did is present, so clearing it withdraws a result that was
    // stored but not shown.
    m_result.clear_did();
}

void DiceLayer::InitInfo() {
    if (m_panel10)
        m_panel10->setVisible(false);
    CClientFunctions::getInstance()->sendMsg(game_cmd::DICE_QUSHI, nullptr);
}

void DiceLayer::ResultPointNotice(const char* body, int length, int result, void*) {
    logic_msg::DicePoint point;
    if (result != 0 || !readBody(body, length, point))
        return;
    // Only stored here; the reveal reads them when its callback runs. From this notice that takes
    // about 9 seconds: 2 for the banner, 4 for the countdown and 3 for the shaking cup. The result
    // panel follows 3 seconds later.
    m_points = {point.point1(), point.point2(), point.point3()};
    // Setting elapsed equal to the phase length empties the bar even when the notice comes before
    // the local clock has run out.
    m_ntime = m_ntimeZong;
    m_state = kClosed;
    if (m_panel16)
        m_panel16->setVisible(true);
    playAudio::getInstance()->playEffect(kDingSound, 0);
    runBanner(kBetsClosedBanner, true);
}

void DiceLayer::callJiDong() {
    // The music stays paused through the shake until updateResultLayer or the next PhaseNotice
    // starts a track.
    engine::Audio::getInstance()->pauseBackgroundMusic();
    // Hides the number left from the last round; the first tick, a second later, shows the new
    // one.
    if (m_shakeText)
        m_shakeText->setVisible(false);
    if (m_panel15)
        m_panel15->setVisible(false);
    if (m_panel18)
        m_panel18->setVisible(true);
    schedule(&DiceLayer::updateJiDongTime, 1.f);
}

void DiceLayer::updateJiDongTime(float) {
    m_shakeCountdown -= 1;
    if (m_shakeCountdown > 0) {
        if (m_shakeText) {
            m_shakeText->setVisible(true);
            m_shakeText->setString(std::to_string(m_shakeCountdown));
        }
        return;
    }
    // Stops the timer before the panel check below, so a layout without m_panel17 does not leave
    // it ticking.
    unschedule(&DiceLayer::updateJiDongTime);
    showCup();
    if (m_panel18)
        m_panel18->setVisible(false);
    if (!m_panel17)
        return;
    m_panel17->setVisible(true);
    playAudio::getInstance()->playEffect(kShakeSound, 0);
    // Started before the sequence is queued. The two are separate actions on one panel: the
    // animation loops while the sequence counts the seconds.
    runCupAnimation();
    m_panel17->runAction(engine::Sequence::create(
        engine::Delay::create(3.f),
        engine::CallFunction::create([this] { reveal(m_points[0], m_points[1], m_points[2], true, true); }),
        engine::Delay::create(3.f), engine::CallFunction::create([this] {
            // Needs a ResultLayerNotice to have arrived by now; without one the call returns early
            // and the revealed dice stay up.
            updateResultLayer();
            m_panel17->stopAllActions();
        })));
}

// The covered state of the cup: dice and total hidden, cup pictures shown. reveal makes the
// opposite switch, so a node added to one belongs in the other too.
void DiceLayer::showCup() {
    for (engine::Sprite* d : m_cupDice)
        if (d)
            d->setVisible(false);
    if (m_cupTotal)
        m_cupTotal->setVisible(false);
    for (engine::Node* n : m_cupPictures) show(n, true);
}

void DiceLayer::runCupAnimation() {
    if (!m_panel17)
        return;
    // Stops by tag and not with stopAllActions, so that other actions on the panel survive while
    // two cup loops never run together.
    m_panel17->stopActionByTag(kCupActionTag);
    m_cup = engine::LayoutLoader::createTimeline(kLayout);
    if (!m_cup)
        return;
    m_cup->setTag(kCupActionTag);
    m_panel17->runAction(m_cup);
    m_cup->gotoFrameAndPlay(0, 12, true);
}

// Lifts the cup and shows the three dice. The live round passes both flags as true, adding the
// size text and pausing the animation; a late join passes false and gets the bare total with the
// animation stopped.
void DiceLayer::reveal(int d1, int d2, int d3, bool withSize, bool live) {
    if (m_panel17) {
        auto* cup = dynamic_cast<engine::Timeline*>(m_panel17->getActionByTag(kCupActionTag));
        // A paused animation stays attached to the panel under its tag until stopAllActions or the
        // next runCupAnimation removes it.
        if (cup && live)
            cup->pause();
        else if (cup)
            m_panel17->stopActionByTag(kCupActionTag);
    }
    for (engine::Sprite* d : m_cupDice)
        if (d)
            d->setVisible(true);
    for (engine::Node* n : m_cupPictures) show(n, false);
    setFace(m_cupDice[0], d1);
    setFace(m_cupDice[1], d2);
    setFace(m_cupDice[2], d3);
    if (!m_cupTotal)
        return;
    m_cupTotal->setVisible(true);
    const int64_t total = totalOf(d1, d2, d3);
    // Dice 3, 4 and 5 give "12  大" with the size and "12" without.
    m_cupTotal->setString(withSize ? std::to_string(total) + "  " + DiceRules::sizeText(total)
                                   : std::to_string(total));
}

// ---- results ------------------------------------------------------------------------------------

void DiceLayer::ResultLayerNotice(const char* body, int length, int result, void*) {
    logic_msg::DiceResult r;
    if (result != 0 || !readBody(body, length, r))
        return;
    // Stores the result without opening anything; the panel waits for the reveal sequence. Swap
    // hands over the content without a copy, and the previous result goes away with the local
    // message.
    m_result.Swap(&r);
}

// Three sequences run side by side for 2 seconds: skew, turn and scale. Each ends at its neutral
// value, so the panel finishes upright at full size; the negative x scale mirrors it halfway
// through.
void DiceLayer::popIn(engine::Node* panel) {
    panel->setScale(0.1f);
    panel->runAction(
        engine::Sequence::create(engine::SkewTo::create(1.f, 0, 2), engine::SkewTo::create(1.f, 0, 0)));
    panel->runAction(
        engine::Sequence::create(engine::RotateTo::create(1.f, 61), engine::RotateTo::create(1.f, 0)));
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(1.f, -0.44f, 0.47f),
                                              engine::ScaleTo::create(1.f, 1, 1)));
}

void DiceLayer::updateResultLayer() {
    // Presence of did marks a result not yet shown. It is cleared at the end, so each result opens
    // the panel once, and stopReveal clears it to cancel the opening.
    if (!m_result.has_did())
        return;
    engine::Audio::getInstance()->playBackgroundMusic(kResultMusic, true);
    if (m_panel15)
        m_panel15->setVisible(true);
    if (m_panel17)
        m_panel17->setVisible(false);
    if (m_panel10) {
        m_panel10->setVisible(true);
        popIn(m_panel10);
    }
    m_resultCountdown = kResultFrom;
    schedule(&DiceLayer::updateResultTime, 1.f);
    const int r1 = m_result.result_1(), r2 = m_result.result_2(), r3 = m_result.result_3();
    const int64_t total = totalOf(r1, r2, r3);
    if (m_totalText)
        m_totalText->setString(std::to_string(total));
    if (m_sizeText)
        m_sizeText->setString(DiceRules::sizeText(total));
    setFace(m_resultDice[0], r1);
    setFace(m_resultDice[1], r2);
    setFace(m_resultDice[2], r3);
    if (m_myWinText)
        m_myWinText->setString(std::to_string(m_result.my_win()));
    // The coin overlay is for a gain only; zero or a loss appears just as the number in the text
    // above.
    if (m_result.my_win() > 0) {
        ScreenArgs args;
        args.caption = std::to_string(m_result.my_win()) + DiceRules::kCoins;
        openScreen(this, ScreenKind::CoinOverlay, Z_COIN_OVERLAY, TAG_COIN_OVERLAY, engine::Vec2(0, 0), args);
    }
    fillWinners();
    fillOwnRows();
    m_result.clear_did();
}

void DiceLayer::fillWinners() {
    if (!m_panel14)
        return;
    // Rows are rebuilt from nothing on each result, so no row of an earlier round remains.
    m_panel14->removeAllChildren();
    int k = 0;
    for (const logic_msg::DiceWin& w : m_result.list().list()) {
        // The row index advances even when a label cannot be made, which keeps names and coins of
        // one winner on the same line.
        const float y = DiceRules::winnerRowY(k++);
        if (engine::Label* name = label(w.name(), 22)) {
            name->setPosition(80, y);
            m_panel14->addChild(name);
        }
        if (engine::Label* coin = label(DiceRules::winnerCoinText(w.coin()), 22)) {
            coin->setPosition(180, y);
            m_panel14->addChild(coin);
        }
    }
}

void DiceLayer::fillOwnRows() {
    if (!m_panel13)
        return;
    m_panel13->removeAllChildren();
    int k = 0;
    for (const logic_msg::DiceInfo& row : m_result.list_my().list()) {
        // Rows without a win are skipped before k advances, so the winning rows stand together
        // without gaps.
        if (row.win() <= 0)
            continue;
        const float y = DiceRules::ownRowY(k++);
        // One cell per column: area label, odds, stake and payout. The order must match the x
        // positions below.
        const std::string cells[4] = {
            DiceRules::areaLabel(row.id(), m_result.result_1(), m_result.result_2(), m_result.result_3()),
            std::to_string(row.odds()), std::to_string(row.zhu()),
            DiceRules::payoutText(DiceRules::payout(row.win(), row.odds(), row.zhu()))};
        const float xs[4] = {40, 110, 180, 250};
        for (int c = 0; c < 4; ++c) {
            if (engine::Label* l = label(cells[c], 16)) {
                l->setPosition(xs[c], y);
                m_panel13->addChild(l);
            }
        }
    }
}

void DiceLayer::updateResultTime(float) {
    m_resultCountdown -= 1;
    // Zero is still displayed; the timer stops one tick later and the panel itself stays open.
    if (m_resultCountdown < 0) {
        unschedule(&DiceLayer::updateResultTime);
        return;
    }
    if (m_resultTime)
        m_resultTime->setString(std::to_string(m_resultCountdown));
}

// ---- trend --------------------------------------------------------------------------------------

void DiceLayer::QuShiResp(const char* body, int length, int result, void*) {
    logic_msg::DiceRecord rec;
    if (result != 0 || !readBody(body, length, rec))
        return;
    // The record is kept, so TouchRecord can redraw it with another row count without asking the
    // server again.
    m_record.Swap(&rec);
    updateRecord();
}

void DiceLayer::updateRecord() {
    if (!m_panel4)
        return;
    // Also removes the background picture of an expanded view, so each call starts from an empty
    // panel.
    m_panel4->removeAllChildren();
    m_panel4->setVisible(true);
    const auto& list = m_record.list().list();
    const int shown = DiceRules::trendRowsShown(list.size(), m_historyRows);
    float y = 0;
    for (int k = 0; k < shown; ++k) {
        // Reads the list from its end: with 20 entries and 4 rows the indexes are 19, 18, 17 and
        // 16, from top to bottom.
        const logic_msg::DicePointRecord& rec = list.Get(list.size() - 1 - k);
        const int faces[3] = {rec.result_1(), rec.result_2(), rec.result_3()};
        float x = 0, lastWidth = 0, rowHeight = 0;
        for (int i = 0; i < 3; ++i) {
            // A face outside 1-6 draws no die and counts with zero size, while the rest of the row
            // is still laid out.
            engine::Sprite* die =
                validFace(faces[i]) ? engine::Sprite::create(picture(kTrendDie, faces[i])) : nullptr;
            const engine::Size s = die ? die->getContentSize() : engine::Size();
            if (i == 0) {
                // The first die sets the height of its row, and in the top row also the starting
                // y, so that this row's lower edge lies at 0.
                rowHeight = s.height;
                if (k == 0)
                    y = s.height / 2;
            }
            // Positions are die centres. With dice 30 wide they fall at 30, 70 and 110, the total
            // starts at 150 and the size text at 190.
            x = i == 0 ? s.width / 2 + 15 : x + 10 + lastWidth;
            lastWidth = s.width;
            if (die) {
                die->setPosition(x, y);
                m_panel4->addChild(die);
            }
        }
        const int64_t total = totalOf(faces[0], faces[1], faces[2]);
        const float totalX = x + 10 + lastWidth;
        if (engine::Label* t = label(std::to_string(total), 12)) {
            t->setTextColor(kYellow);
            t->setAnchorPoint(engine::Vec2(0, 0.5f));
            t->setPosition(totalX, y);
            m_panel4->addChild(t);
        }
        if (engine::Label* size = label(DiceRules::sizeText(total), 12)) {
            size->setTextColor(kRed);
            size->setAnchorPoint(engine::Vec2(0, 0.5f));
            size->setPosition(totalX + 40, y);
            m_panel4->addChild(size);
        }
        y -= rowHeight;
    }
    if (m_historyRows == kExpandedRows) {
        if (engine::NineSliceSprite* back = engine::NineSliceSprite::create(kHistoryBack)) {
            back->setAnchorPoint(engine::Vec2(0, 1));
            back->setPosition(0, 30);
            back->setContentSize(engine::Size(200, DiceRules::trendBackgroundHeight(m_historyRows)));
            // The negative z order puts the picture behind the dice and texts added before it.
            m_panel4->addChild(back, -1, TAG_DICE_HISTORY_BACK);
        }
    } else {
        m_panel4->removeChildByTag(TAG_DICE_HISTORY_BACK);
    }
}

void DiceLayer::TouchRecord(engine::Ref*, TouchType type) {
    // Reacts to the end of a touch only; otherwise the begin and the end of one tap would toggle
    // the view twice.
    if (!ended(type))
        return;
    m_historyExpanded = !m_historyExpanded;
    m_historyRows = m_historyExpanded ? kExpandedRows : kShortRows;
    updateRecord();
}
