/*
 * Moves one horse's layout node along the race and plays its animation. HorseRun() starts a fixed
 * step that adds m_speed to the node's x, while a dash replaces that step with a timed move and
 * hands back to it at the end. Each frame update() compares the horse with its lane's props and
 * applies the effect of one it meets. The blocked, locked and sprinting flags keep the random
 * speed changes from overwriting a speed set by a prop or the sprint.
 */
#include "Horse.h"

#include <cmath>
#include <new>

#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Timeline.h"

namespace {

const char* const kSpeedUpBubble = "horse/pop1.png";
const char* const kObstacleBubble = "horse/pop3.png";
const char* const kLockBubble = "horse/pop4.png";

// These values are compared with the prop numbers given to SetRunInfo(), so they must keep
// matching the server's.
enum PropType { kNoProp = 0, kSpeedUp = 1, kLock = 2, kObstacle = 3 };

}  // namespace

Horse* Horse::create(int lane, engine::Node* horseNode, engine::Timeline* timeline) {
    auto* horse = new (std::nothrow) Horse();
    if (horse && horse->initWith(lane, horseNode, timeline)) {
        horse->autorelease();
        return horse;
    }
    delete horse;
    return nullptr;
}

Horse::~Horse() {
    if (m_timeline)
        m_timeline->release();
}

bool Horse::initWith(int lane, engine::Node* horseNode, engine::Timeline* timeline) {
    if (!horseNode || !timeline)
        return false;
    m_lane = lane;
    m_node = horseNode;
    m_timeline = timeline;
    // Retained here and released in the destructor. A failed check above leaves m_timeline null,
    // so create() can delete the object without an unmatched release.
    m_timeline->retain();
    InitAfterEnd();
    // Speeds the animation up by a quarter: 1.0 becomes 1.25. It scales the current speed, so
    // repeating it on the same timeline would add up.
    m_timeline->setTimeSpeed(m_timeline->getTimeSpeed() / 0.8f);
    // A caller may already have started the timeline on this node; it must not be run twice.
    if (m_timeline->getTarget() != m_node)
        m_node->runAction(m_timeline);
    scheduleUpdate();
    return true;
}

void Horse::onEnter() {
    engine::Node::onEnter();
    schedule(&Horse::ChangeSpeed, kChangeSeconds);
}

void Horse::onExit() {
    unschedule(&Horse::ChangeSpeed);
    unschedule(&Horse::updateHorse);
    unscheduleUpdate();
    engine::Node::onExit();
}

// Added per running step: at 60 steps a second rank 1 covers 96 units, rank 2 covers 72 and the
// others 24.
float Horse::sprintSpeed(int rank) {
    if (rank == 1)
        return 1.6f;
    if (rank == 2)
        return 1.2f;
    return kBaseSpeed;
}

void Horse::SetRunInfo(int rank, int pro1, int pro2, int pro3) {
    m_rank = rank;
    m_proType[0] = pro1;
    m_proType[1] = pro2;
    m_proType[2] = pro3;
}

void Horse::SetProNode(float x1, float x2, float x3) {
    const float xs[3] = {x1, x2, x3};
    // A position of 0 or less is ignored and the earlier one stays.
    for (int k = 0; k < 3; ++k)
        if (xs[k] > 0.f)
            m_proX[k] = xs[k];
}

// Resets speed and flags only; rank, props and node position keep their values.
void Horse::InitAfterEnd() {
    m_speed = kBaseSpeed;
    m_blocked = false;
    m_locked = false;
    m_sprinting = false;
}

void Horse::HorseStop() {
    m_timeline->pause();
    unschedule(&Horse::updateHorse);
}

void Horse::HorseActiveRun() {
    m_timeline->resume();
}

void Horse::HorseRun() {
    HorseActiveRun();
    schedule(&Horse::updateHorse, kStepSeconds);
}

// Moves the node by dx over kMoveSeconds with the dash frames looping, then returns to the running
// frames and steps.
void Horse::dashBy(float dx, bool dropBubble) {
    // The running step also writes the node's x, so it has to stop before the move takes over.
    // This pauses the timeline too, hence the resume below.
    HorseStop();
    m_timeline->gotoFrameAndPlay(kDashFrom, kDashTo, true);
    m_timeline->resume();
    const engine::Vec2 to(m_node->getPositionX() + dx, m_node->getPositionY());
    // The action runs on m_node, not on this object, so the captured reference keeps the Horse
    // alive until the callback is dropped.
    engine::RefPtr<Horse> self(this);
    m_node->runAction(engine::Sequence::create(engine::MoveTo::create(kMoveSeconds, to),
                                               engine::CallFunction::create([self, dropBubble] {
                                                   if (dropBubble)
                                                       self->m_node->removeChildByTag(TAG_HORSE_BUBBLE);
                                                   self->m_timeline->gotoFrameAndPlay(kRunFrom, kRunTo, true);
                                                   self->HorseRun();
                                               })));
}

void Horse::HorseBeginRun() {
    // The remainder is at most 14, so the start dash covers 40 to 54 units and varies between
    // horses.
    const int r = engine::randomRaw31() % 15;
    dashBy(40.f + static_cast<float>(r), false);
}

void Horse::JiaSu() {
    const int r = engine::randomRaw31() % 15;
    // The bubble goes first so the move's end removes it.
    bubble(kSpeedUpBubble);
    dashBy(60.f + static_cast<float>(r), true);
}

// Only the animation pauses. Running steps go on at -0.8, so over two seconds the horse slides
// back about 96 units (120 steps).
void Horse::TouchSuo() {
    m_locked = true;
    m_timeline->pause();
    m_speed = kLockSpeed;
    bubble(kLockBubble);
    engine::RefPtr<Horse> self(this);
    runAction(
        engine::Sequence::create(engine::Delay::create(kEffectSeconds), engine::CallFunction::create([self] {
                                     self->m_node->removeChildByTag(TAG_HORSE_BUBBLE);
                                     self->m_locked = false;
                                     self->m_timeline->resume();
                                     self->m_speed = self->runSpeed();
                                 })));
}

// The animation keeps playing while the horse drifts back, about 48 units in two seconds at -0.4 a
// step.
void Horse::TouchZhangAi() {
    m_blocked = true;
    m_speed = kObstacleSpeed;
    bubble(kObstacleBubble);
    engine::RefPtr<Horse> self(this);
    runAction(
        engine::Sequence::create(engine::Delay::create(kEffectSeconds), engine::CallFunction::create([self] {
                                     self->m_node->removeChildByTag(TAG_HORSE_BUBBLE);
                                     self->m_speed = self->runSpeed();
                                     self->m_blocked = false;
                                 })));
}

void Horse::ChongCi() {
    m_sprinting = true;
    // A prop being met keeps its speed; its end brings the sprint's.
    if (!m_locked && !m_blocked)
        m_speed = sprintSpeed(m_rank);
}

// After a prop: the sprint's speed once the sprint began, else the base speed. Without this a horse
// held up during its sprint would finish at the base speed, behind the server's order.
float Horse::runSpeed() const {
    return m_sprinting ? sprintSpeed(m_rank) : kBaseSpeed;
}

// Every two seconds, 49 of 100 remainders (51 to 99) give the base speed. Otherwise b % 4 picks 0,
// 0.4, 0.8 or 1.2, so a horse may stand still until the next change.
void Horse::ChangeSpeed(float) {
    if (m_blocked || m_locked || m_sprinting || m_node->getPositionX() > kSteadyX)
        return;
    const int a = engine::randomRaw31();
    const int b = engine::randomRaw31();
    if (a % 100 > 50)
        m_speed = kBaseSpeed;
    else
        m_speed = static_cast<float>(b % 4) * kBaseSpeed;
}

void Horse::updateHorse(float) {
    // Tested before the step, so the last one may carry the horse slightly past kStopX.
    if (m_node->getPositionX() > kStopX)
        return;
    m_node->setPositionX(m_node->getPositionX() + m_speed);
}

void Horse::update(float) {
    if (!m_track || !m_node->getParent())
        return;
    // The node's position is in its parent's space while the props scroll with the track, so the
    // horse is converted through world space. With the track at -1000 and the horse at 100 in the
    // same parent, trackX is 1100; a first prop at 1140 is 40 away and is met.
    const engine::Vec2 world = m_node->getParent()->convertToWorldSpace(m_node->getPosition());
    const float trackX = m_track->convertToNodeSpace(world).x;
    for (int k = 1; k <= 3; ++k) {
        engine::Node* prop = m_track->getChildByTag(propTag(m_lane, k));
        // A hidden prop has already been used, and a missing one was not laid.
        if (!prop || !prop->isVisible())
            continue;
        const int distance = static_cast<int>(std::fabs(m_proX[k - 1] - trackX));
        if (distance > meetDistance(k))
            continue;
        // Hidden before its effect starts, so the next frame cannot trigger it again.
        prop->setVisible(false);
        applyProp(m_proType[k - 1]);
    }
}

// Applies the effect of prop 1 to 3 directly, without a distance test and without hiding its
// sprite.
void Horse::ActivePro(int kind) {
    if (kind >= 1 && kind <= 3)
        applyProp(m_proType[kind - 1]);
}

void Horse::applyProp(int type) {
    switch (type) {
        case kSpeedUp:
            JiaSu();
            break;
        case kLock:
            TouchSuo();
            break;
        case kObstacle:
            TouchZhangAi();
            break;
        default:
            break;
    }
}

void Horse::bubble(const char* picture) {
    // Clears the previous bubble first, so a new effect replaces the picture under the shared tag.
    m_node->removeChildByTag(TAG_HORSE_BUBBLE);
    engine::Sprite* pop = engine::Sprite::create(picture);
    if (!pop)
        return;
    // Offsets by lane in steps of 53: lane 1 gives y 395, lane 5 gives 183.
    pop->setPosition(160.f, 448.f - 53.f * static_cast<float>(m_lane));
    m_node->addChild(pop, kBubbleZ, TAG_HORSE_BUBBLE);
}
