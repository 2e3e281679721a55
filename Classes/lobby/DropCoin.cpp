#include "DropCoin.h"

#include "Tags.h"
#include "engine/engine.h"
#include "playAudio.h"

namespace {
const char* const kLayout = "coin.csb";
}

const char* DropCoin::getTypeName() const {
    return "DropCoin";
}

bool DropCoin::init() {
    if (!ScreenBase::init())
        return false;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    useLayout(kLayout);
    return true;
}

void DropCoin::bindWidgets() {
    widgets({fill("Panel_1/Panel_2/fnt_text", m_text), fill("Panel_1/Particle_1", m_particles)});
}

void DropCoin::settext(const char* text) {
    m_caption = text ? text : "";
}

DropCoin* DropCoin::showKept(engine::Node* parent, engine::RefPtr<DropCoin>& kept,
                             const std::string& caption) {
    if (!parent)
        return nullptr;
    // A running overlay stops here (its actions cleaned up) and plays again from its start.
    parent->removeChildByTag(TAG_COIN_OVERLAY);
    if (!kept)
        kept.reset(DropCoin::create());
    DropCoin* coins = kept.get();
    if (!coins)
        return nullptr;
    if (coins->getParent())
        coins->removeFromParentAndCleanup(true);
    coins->settext(caption.c_str());
    coins->setPosition(0, 0);
    parent->addChild(coins, Z_COIN_OVERLAY, TAG_COIN_OVERLAY);
    return coins;
}

void DropCoin::onEnter() {
    ScreenBase::onEnter();
    m_root = layoutRoot();
    if (!m_root) {
        leaveAfterFirstPass();
        return;
    }

    if (m_text)
        m_text->setString(m_caption);
    // A kept overlay enters again: it starts from the layout's speed and emits anew, as a new one does.
    if (m_particles) {
        if (m_layoutSpeed < 0)
            m_layoutSpeed = m_particles->getSpeed();
        m_particles->setSpeed(m_layoutSpeed * 2);
        m_particles->resetSystem();
    }

    engine::Timeline* timeline = layoutTimeline();
    if (!timeline) {
        // Nothing to play: the overlay still goes when its animation would have ended.
        leaveAfterFirstPass();
        return;
    }
    playAudio::getInstance()->playEffect("audio/sound_coin.mp3", 0);  // at the stored effect volume
    playLayout(0, 35, false, 0.5f, [this, timeline]() {
        // The first pass ends: loop the tail slower while the particles fade, then go.
        timeline->clearLastFrameCallFunc();
        onFirstPass();
        timeline->setTimeSpeed(timeline->getTimeSpeed() / 2);
        timeline->gotoFrameAndPlay(25, 35, true);
    });
}

void DropCoin::leaveAfterFirstPass() {
    runAction(engine::Sequence::create(engine::Delay::create(kFirstPassSeconds),
                                       engine::CallFunction::create([this]() { onFirstPass(); }), nullptr));
}

void DropCoin::onFirstPass() {
    if (m_particles)
        m_particles->stopSystem();
    engine::Node* runner = m_root ? m_root : this;
    runner->runAction(engine::Sequence::create(
        engine::Delay::create(kTailDelay), engine::CallFunction::create([this]() { closeSelf(); }), nullptr));
}

void DropCoin::onExit() {
    m_caption.clear();
    ScreenBase::onExit();
}
