#include "DropCoin.h"

#include "engine/engine.h"

namespace {
const char* const kLayout = "coin.csb";
}

const char* DropCoin::getTypeName() const {
    return "DropCoin";
}

bool DropCoin::init() {
    return engine::Layer::init();
}

void DropCoin::settext(const char* text) {
    m_caption = text ? text : "";
}

void DropCoin::onEnter() {
    engine::Layer::onEnter();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    m_root = engine::LayoutLoader::createNode(kLayout);
    if (!m_root)
        return;
    m_root->setContentSize(visible);
    addChild(m_root);

    engine::Node* panel = m_root->getChildByName("Panel_1");
    if (panel) {
        if (auto* caption =
                dynamic_cast<engine::TextBase*>(engine::LayoutLoader::findByPath(panel, "Panel_2/fnt_text")))
            caption->setString(m_caption);
        if (auto* particles = dynamic_cast<engine::ParticleNode*>(panel->getChildByName("Particle_1")))
            particles->setSpeed(particles->getSpeed() * 2);
    }

    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(kLayout);
    if (!timeline)
        return;
    m_root->runAction(timeline);
    engine::Audio::getInstance()->playEffect("audio/sound_coin.mp3", false, 1.0f);
    timeline->setTimeSpeed(timeline->getTimeSpeed() / 2);
    timeline->gotoFrameAndPlay(0, 35, false);
    timeline->setLastFrameCallFunc([this, timeline]() {
        // The first pass ends: loop the tail slower while the particles fade, then go.
        timeline->clearLastFrameCallFunc();
        onFirstPass();
        timeline->setTimeSpeed(timeline->getTimeSpeed() / 2);
        timeline->gotoFrameAndPlay(25, 35, true);
    });
}

void DropCoin::onFirstPass() {
    if (engine::Node* panel = m_root ? m_root->getChildByName("Panel_1") : nullptr)
        if (auto* particles = dynamic_cast<engine::ParticleNode*>(panel->getChildByName("Particle_1")))
            particles->stopSystem();
    m_root->runAction(engine::Sequence::create(engine::Delay::create(kTailDelay),
                                               engine::CallFunction::create([this]() { removeFromParent(); }),
                                               nullptr));
}

void DropCoin::onExit() {
    m_caption.clear();
    engine::Layer::onExit();
}
