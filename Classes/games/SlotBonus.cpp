// The slot machine's bonus ring round and its log of full-board prizes.
#include <functional>

#include "CClientFunctions.h"
#include "GameCmd.pb.h"
#include "SlotLayer.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/ui/Audio.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {

using namespace WidgetKit;

const char* const kRingSound = "audio/shuihu/gundong.wav";
constexpr float kBonusActionSpeed = 2.f;

}  // namespace

// ---- bonus ring round ------------------------------------------------------------------------------------

void SlotLayer::Mari_UpdateInfo(int mode) {
    if (m_bonusWinLabel)
        m_bonusWinLabel->setString(std::to_string(m_bonusWin));
    if (m_bonusBet)
        m_bonusBet->setString(std::to_string(m_total));
    if (m_bonusLeftLabel)
        m_bonusLeftLabel->setString(std::to_string(m_mari));
    // The balance is redrawn only in mode 0, on entering the round and at its final win; between
    // hands mode 1 leaves the old figure standing.
    if (mode == 0 && m_bonusCoins)
        m_bonusCoins->setString(std::to_string(ownMoney()));
}

// Opens the round and, after a second, asks for the first hand. Each hand then runs from Mari_Get
// through MariGetResp, Mari_ShowOut and Mari_ShowCenterAction to Mari_EndHand, which asks again
// while rounds are left.
void SlotLayer::Mari_Enter() {
    m_bonusWin = 0;
    if (engine::Node* label = getChildByTag(TAG_SLOT_WIN_LABEL))
        label->setVisible(false);
    for (engine::Node* n : {m_mali, m_flag2, m_flag1})
        if (n)
            n->setVisible(true);
    Mari_UpdateInfo(0);
    playLayout(0, 15, true);
    // The delayed call holds a reference, so the layer still exists when it runs; the later steps
    // do the same.
    engine::RefPtr<SlotLayer> self(this);
    runAction(engine::Sequence::create(engine::Delay::create(1.0f), engine::CallFunction::create([self] {
                                           if (self->layoutTimeline())
                                               self->layoutTimeline()->pause();
                                           for (engine::Node* n : {self->m_flag2, self->m_flag1})
                                               if (n)
                                                   n->setVisible(false);
                                           self->Mari_Get();
                                       })));
}

// Also puts out the stop lamp of the previous hand, which Mari_ShowOut leaves lit.
void SlotLayer::Mari_OutInit() {
    for (engine::Node* l : m_lights)
        if (l)
            l->setVisible(false);
}

void SlotLayer::Mari_Get() {
    Mari_OutInit();
    logic_msg::SlotGetPrize msg;
    msg.set_aid(ownAccount());
    msg.set_bet(m_bet);
    msg.set_coin(m_total);
    CClientFunctions::getInstance()->sendMsg(game_cmd::SLOTMARI_GET, &msg, true);
}

void SlotLayer::MariGetResp(const char* body, int length, int result, void*) {
    logic_msg::MariResultList answer;
    // Without a result of symbol 1 to 9 there is no stop to run to: the round ends as when refused.
    if (result != 0 || !readBody(body, length, answer) || answer.list_size() < 1 ||
        answer.list(0).nresult() < 1 || answer.list(0).nresult() > kSymbols) {
        Mari_Init();
        return;
    }
    // Both counters must be back at 0 before the rolls start, because Mari_ShowOut reads them to
    // tell landings from ring steps.
    m_centreLandings = 0;
    m_ringSteps = 0;
    m_bonusWin = answer.win();
    m_mari = answer.times();
    const logic_msg::MariResult& r = answer.list(0);
    m_cards = {r.card_1(), r.card_2(), r.card_3(), r.card_4()};
    m_bonusSymbol = r.nresult();
    // Picks one of the symbol's three stops and adds a full lap. Entries count from 1: an entry of
    // 1 means kRing + 1 steps and ends on m_lights[0].
    m_ringTarget = ary_mari_id[m_bonusSymbol - 1][engine::randomRaw31() % 3] + kRing;
    for (int j = 0; j < kCentreCells; ++j) {
        // A card outside the symbols is drawn as symbol 1, but m_cards keeps its value, so it
        // can't count as a hit later.
        const int symbol = m_cards[j] >= 1 && m_cards[j] <= kSymbols ? m_cards[j] : 1;
        rollEffect(m_centre[j], 0.15f * static_cast<float>(j) + 0.15f, 0.5f, iconPicture(symbol, false),
                   &SlotLayer::Mari_ShowOut);
    }
}

// Serves two purposes: it is the callback of each centre roll and also the step of the running
// light, which calls itself until m_ringTarget is reached.
void SlotLayer::Mari_ShowOut() {
    // The first three calls are only counted and the fourth starts the light. The counter then
    // stays at 3, so every later step passes straight on.
    if (m_centreLandings < 3) {
        ++m_centreLandings;
        return;
    }
    // The modulo carries the light on into the next lap, as the target is larger than one ring.
    engine::Node* lit = m_lights[m_ringSteps % kRing];
    if (lit)
        lit->setVisible(true);
    ++m_ringSteps;
    engine::RefPtr<SlotLayer> self(this);
    // Returns without scheduling the switch-off, so the lamp of the drawn symbol stays lit while
    // the centre is compared.
    if (m_ringSteps == m_ringTarget) {
        runAction(engine::Sequence::create(engine::Delay::create(0.5f), engine::CallFunction::create([self] {
                                               self->Mari_ShowCenterAction();
                                           })));
        return;
    }
    // May hold null when the lamp is missing; the light still takes its step, only unseen.
    engine::RefPtr<engine::Node> litRef(lit);
    runAction(engine::Sequence::create(engine::Delay::create(kRingStepSeconds),
                                       engine::CallFunction::create([self, litRef] {
                                           if (litRef)
                                               litRef->setVisible(false);
                                           engine::Audio::getInstance()->playEffect(kRingSound);
                                           self->Mari_ShowOut();
                                       })));
}

// Plays every centre card that equals the drawn symbol and ends the hand exactly once, from the
// last cell, whether that cell is a hit or not.
void SlotLayer::Mari_ShowCenterAction() {
    int m = 0;
    const int r = m_bonusSymbol;
    engine::RefPtr<SlotLayer> self(this);
    for (int j = 0; j < kCentreCells; ++j) {
        if (m_cards[j] == r) {
            if (m_sound)
                engine::Audio::getInstance()->playEffect(actionSound(r));
            ++m;
            if (r >= 1 && r <= kMarks && m_marks[r - 1])
                m_marks[r - 1]->runAction(engine::Sequence::create(
                    engine::Show::create(), engine::Blink::create(1.8f, 5), engine::Hide::create()));
            std::function<void()> ended;
            // Only a hit in the last cell carries the end of the hand; hits in earlier cells pass
            // an empty callback.
            if (j == kCentreCells - 1)
                ended = [self] { self->Mari_EndHand(1); };
            playSymbolAction(m_centre[j], r, kBonusActionSpeed, ended);
        } else if (j == kCentreCells - 1) {
            // Without a hit in the last cell a delay ends the hand, longer with more hits before
            // it: none gives 0.25 seconds, two give 2 * 0.8 + 0.25 = 1.85.
            runAction(
                engine::Sequence::create(engine::Delay::create(static_cast<float>(m) * 0.8f + 0.25f),
                                         engine::CallFunction::create([self] { self->Mari_EndHand(1); })));
        }
    }
}

void SlotLayer::Mari_EndHand(int mode) {
    if (mode != 1)
        return;
    engine::RefPtr<SlotLayer> self(this);
    runAction(engine::Sequence::create(engine::Delay::create(1.0f), engine::CallFunction::create([self] {
                                           // m_mari comes from the server's last answer, not from
                                           // counting here, so that answer decides whether another
                                           // hand is requested.
                                           if (self->m_mari <= 0) {
                                               self->Mari_ShowWinCoin();
                                               return;
                                           }
                                           self->Mari_UpdateInfo(1);
                                           self->Mari_Get();
                                       })));
}

// Mode 0 brings the balance up to date, and the final figures stay for a second before Mari_End.
void SlotLayer::Mari_ShowWinCoin() {
    Mari_UpdateInfo(0);
    engine::RefPtr<SlotLayer> self(this);
    runAction(engine::Sequence::create(engine::Delay::create(1.0f),
                                       engine::CallFunction::create([self] { self->Mari_End(); })));
}

// The way out when MariGetResp has no usable answer: the win label that Mari_Enter hid comes back
// and the bonus panel goes.
void SlotLayer::Mari_Init() {
    if (engine::Node* label = getChildByTag(TAG_SLOT_WIN_LABEL))
        label->setVisible(true);
    if (m_mali)
        m_mali->setVisible(false);
    if (layoutRoot())
        layoutRoot()->stopAllActions();
    updateCoin(1);
    EndHandle();
}

// ---- prize log
// ---------------------------------------------------------------------------------------------

void SlotLayer::updatePrizeLayer() {
    // With no prizes stored the list keeps its present rows.
    if (m_prizes.empty() || !m_logList)
        return;
    m_logList->removeAllItems();
    engine::Node* item = engine::LayoutLoader::createNode(kLogItemFile);
    auto* model = item ? widgetIn<engine::Widget>(item, kLogRowModel) : nullptr;
    if (!model)
        return;
    // The model has to be set before the default items are pushed, since they are made from it.
    m_logList->setItemModel(model);
    for (size_t i = 0; i < m_prizes.size(); ++i) m_logList->pushBackDefaultItem();
    for (size_t i = 0; i < m_prizes.size(); ++i) {
        engine::Widget* row = m_logList->getItem(static_cast<ssize_t>(i));
        if (!row)
            continue;
        // The order time, name, coins must match that of kLogRowTexts, as both are read with the
        // same index.
        const std::string texts[3] = {m_prizes[i].time, m_prizes[i].name, std::to_string(m_prizes[i].coins)};
        for (int k = 0; k < 3; ++k)
            if (auto* t = widgetIn<engine::Text>(row, kLogRowTexts[k]))
                t->setString(texts[k]);
    }
}
