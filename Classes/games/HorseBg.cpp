/*
 * Plays a background node's timeline slowly and lets the race pause and resume it, holding a
 * reference to the timeline until destruction.
 */
#include "HorseBg.h"

#include <new>

#include "engine/ui/Timeline.h"

HorseBg* HorseBg::create(int index, engine::Node* background, engine::Timeline* timeline) {
    auto* bg = new (std::nothrow) HorseBg();
    if (bg && bg->initWith(index, background, timeline)) {
        bg->autorelease();
        return bg;
    }
    delete bg;
    return nullptr;
}

HorseBg::~HorseBg() {
    if (m_timeline)
        m_timeline->release();
}

bool HorseBg::initWith(int index, engine::Node* background, engine::Timeline* timeline) {
    if (!background || !timeline)
        return false;
    m_index = index;
    m_background = background;
    m_timeline = timeline;
    m_timeline->retain();
    // Divides the current speed, so 1.0 becomes 0.25 and a second pass would slow it again.
    m_timeline->setTimeSpeed(m_timeline->getTimeSpeed() / 4.f);
    // Skips a timeline the caller already runs on this node.
    if (m_timeline->getTarget() != m_background)
        m_background->runAction(m_timeline);
    scheduleUpdate();
    return true;
}

void HorseBg::BGRun() {
    m_timeline->resume();
}

void HorseBg::BGPause() {
    m_timeline->pause();
}
