#include "DropCoin.h"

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

void DropCoin::settext(const char* text) {
    m_caption = text ? text : "";
}

void DropCoin::onEnter() {
    ScreenBase::onEnter();
    m_root = layoutRoot();
    if (!m_root) {
        leaveAfterFirstPass();
        return;
    }

    engine::Node* panel = m_root->getChildByName("Panel_1");
    if (panel) {
        if (auto* caption =
                dynamic_cast<engine::TextBase*>(engine::LayoutLoader::findByPath(panel, "Panel_2/fnt_text")))
            caption->setString(m_caption);
        if (auto* particles = dynamic_cast<engine::ParticleNode*>(panel->getChildByName("Particle_1")))
            particles->setSpeed(particles->getSpeed() * 2);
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
    if (engine::Node* panel = m_root ? m_root->getChildByName("Panel_1") : nullptr)
        if (auto* particles = dynamic_cast<engine::ParticleNode*>(panel->getChildByName("Particle_1")))
            particles->stopSystem();
    engine::Node* runner = m_root ? m_root : this;
    runner->runAction(engine::Sequence::create(
        engine::Delay::create(kTailDelay), engine::CallFunction::create([this]() { closeSelf(); }), nullptr));
}

void DropCoin::onExit() {
    m_caption.clear();
    ScreenBase::onExit();
}
