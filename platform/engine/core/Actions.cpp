#include "engine/core/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

template <class T>
T* autoreleased(T* a) {
    a->autorelease();
    return a;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t byte(float v) {
    return static_cast<uint8_t>(std::lround(std::min(255.f, std::max(0.f, v))));
}

float cubic(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * u * u * t * b + 3.f * u * t * t * c + t * t * t * d;
}

}  // namespace

// --- movement ---------------------------------------------------------------------------------

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    return autoreleased(new MoveBy(d, delta));
}

void MoveBy::startWithTarget(Node* target) {
    TweenAction::startWithTarget(target);
    previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_)
        return;
    // Other moves of the same frame shifted the node since our last step: carry that along.
    const Vec2 now = target_->getPosition();
    start_[0] += now.x - previous_.x;
    start_[1] += now.y - previous_.y;
    TweenAction::update(t);
    previous_ = target_->getPosition();
}

MoveBy::Figures MoveBy::read(const Node& target) const {
    return {target.getPositionX(), target.getPositionY()};
}
MoveBy::Figures MoveBy::change(const Figures&) const {
    return {by_.x, by_.y};
}
void MoveBy::write(Node& target, const Figures& now) const {
    target.setPosition(Vec2(now[0], now[1]));
}

MoveTo* MoveTo::create(float d, const Vec2& p) {
    return autoreleased(new MoveTo(d, p));
}
MoveTo::Figures MoveTo::change(const Figures& start) const {
    return {end_.x - start[0], end_.y - start[1]};
}

BezierTo* BezierTo::create(float d, const BezierConfig& c) {
    return autoreleased(new BezierTo(d, c));
}

void BezierTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (!target_)
        return;
    target_->setPosition(Vec2(cubic(start_.x, config_.control1.x, config_.control2.x, config_.end.x, t),
                              cubic(start_.y, config_.control1.y, config_.control2.y, config_.end.y, t)));
}

// --- scale, rotation, skew ----------------------------------------------------------------------

PairTo::Figures PairTo::read(const Node& target) const {
    return {(target.*accessors_.getX)(), (target.*accessors_.getY)()};
}
PairTo::Figures PairTo::change(const Figures& start) const {
    return {endX_ - start[0], endY_ - start[1]};
}
void PairTo::write(Node& target, const Figures& now) const {
    (target.*accessors_.setX)(now[0]);
    (target.*accessors_.setY)(now[1]);
}

ScaleTo::ScaleTo(float d, float sx, float sy)
    : PairTo(d, {&Node::getScaleX, &Node::getScaleY, &Node::setScaleX, &Node::setScaleY}, sx, sy) {}
ScaleTo* ScaleTo::create(float d, float s) {
    return autoreleased(new ScaleTo(d, s, s));
}
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    return autoreleased(new ScaleTo(d, sx, sy));
}

ScaleBy* ScaleBy::create(float d, float s) {
    return autoreleased(new ScaleBy(d, s, s));
}
ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    return autoreleased(new ScaleBy(d, sx, sy));
}
// endX_/endY_ hold the factors.
ScaleBy::Figures ScaleBy::change(const Figures& start) const {
    return {start[0] * endX_ - start[0], start[1] * endY_ - start[1]};
}

RotateTo* RotateTo::create(float d, float a) {
    return autoreleased(new RotateTo(d, a));
}
RotateTo::Figures RotateTo::read(const Node& target) const {
    return {std::fmod(target.getRotation(), 360.f)};
}
RotateTo::Figures RotateTo::change(const Figures& start) const {
    // Short way round.
    float delta = std::fmod(end_ - start[0], 360.f);
    if (delta > 180.f)
        delta -= 360.f;
    if (delta < -180.f)
        delta += 360.f;
    return {delta};
}
void RotateTo::write(Node& target, const Figures& now) const {
    target.setRotation(now[0]);
}

RotateBy* RotateBy::create(float d, float a) {
    return autoreleased(new RotateBy(d, a));
}
RotateBy::Figures RotateBy::read(const Node& target) const {
    return {target.getRotation()};
}
void RotateBy::write(Node& target, const Figures& now) const {
    target.setRotation(now[0]);
}

SkewTo::SkewTo(float d, float x, float y)
    : PairTo(d, {&Node::getSkewX, &Node::getSkewY, &Node::setSkewX, &Node::setSkewY}, x, y) {}
SkewTo* SkewTo::create(float d, float x, float y) {
    return autoreleased(new SkewTo(d, x, y));
}

// --- opacity, colour, visibility ------------------------------------------------------------------

FadeTo* FadeTo::create(float d, uint8_t o) {
    return autoreleased(new FadeTo(d, o));
}
FadeTo::Figures FadeTo::read(const Node& target) const {
    return {float(target.getOpacity())};
}
FadeTo::Figures FadeTo::change(const Figures& start) const {
    return {float(end_) - start[0]};
}
void FadeTo::write(Node& target, const Figures& now) const {
    target.setOpacity(byte(now[0]));
}

FadeIn* FadeIn::create(float d) {
    return autoreleased(new FadeIn(d));
}
FadeOut* FadeOut::create(float d) {
    return autoreleased(new FadeOut(d));
}

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(d, Color3(r, g, b)));
}
TintTo::Figures TintTo::read(const Node& target) const {
    const Color3& c = target.getColor();
    return {float(c.r), float(c.g), float(c.b)};
}
TintTo::Figures TintTo::change(const Figures& start) const {
    return {float(end_.r) - start[0], float(end_.g) - start[1], float(end_.b) - start[2]};
}
void TintTo::write(Node& target, const Figures& now) const {
    target.setColor(Color3(byte(now[0]), byte(now[1]), byte(now[2])));
}

Blink* Blink::create(float d, int times) {
    return autoreleased(new Blink(d, times < 0 ? 0 : times));
}

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_)
        return;
    if (times_ == 0 || t >= 1.f) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2.f ? originalVisible_ : !originalVisible_);
}

void Blink::stop() {
    if (target_)
        target_->setVisible(originalVisible_);
    IntervalAction::stop();
}

Show* Show::create() {
    return autoreleased(new Show());
}
void Show::update(float) {
    if (target_)
        target_->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
void Hide::update(float) {
    if (target_)
        target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return autoreleased(new RemoveSelf(cleanup));
}
void RemoveSelf::update(float) {
    if (target_)
        target_->removeFromParentAndCleanup(cleanup_);
}

CallFunction* CallFunction::create(std::function<void()> fn) {
    return autoreleased(new CallFunction(std::move(fn)));
}
void CallFunction::update(float) {
    if (target_ && fn_)
        fn_();
}

Delay* Delay::create(float d) {
    return autoreleased(new Delay(d));
}

// --- composition ----------------------------------------------------------------------------------

namespace {

// Drops the null terminator and anything after it; retains the rest.
std::vector<FiniteAction*> takeList(FiniteAction* const* in, size_t n) {
    size_t count = 0;
    while (count < n && in[count]) ++count;
    std::vector<FiniteAction*> out(in, in + count);
    for (FiniteAction* a : out) a->retain();
    return out;
}

}  // namespace

Sequence* Sequence::createWithList(const std::vector<FiniteAction*>& list) {
    return createFrom(list.data(), list.size());
}

Sequence* Sequence::createFrom(FiniteAction* const* list, size_t n) {
    std::vector<FiniteAction*> actions = takeList(list, n);
    float total = 0.f;
    for (FiniteAction* a : actions) total += a->getDuration();
    return autoreleased(new Sequence(total, std::move(actions)));
}

Sequence::Sequence(float d, std::vector<FiniteAction*> actions) : ListAction(d, std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentBegin_ = 0.f;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    float now = t * duration_;
    const unsigned run = starts_;
    while (target_ && run == starts_ && current_ < actions_.size()) {
        FiniteAction* a = actions_[current_];
        const float begin = currentBegin_;
        const float end = begin + a->getDuration();
        bool last = current_ + 1 == actions_.size();
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (now >= end - kTimeEpsilon || (last && t >= 1.f)) {
            a->update(1.f);
            if (!target_ || run != starts_)
                return;  // the step stopped or restarted us
            a->stop();
            ++current_;
            currentBegin_ = end;
            currentStarted_ = false;
            continue;
        }
        float d = end - begin;
        a->update(d > 0.f ? (now - begin) / d : 1.f);
        return;
    }
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        actions_[current_]->stop();
        currentStarted_ = false;
    }
    IntervalAction::stop();
}

Spawn* Spawn::createWithList(const std::vector<FiniteAction*>& list) {
    return createFrom(list.data(), list.size());
}

Spawn* Spawn::createFrom(FiniteAction* const* list, size_t n) {
    std::vector<FiniteAction*> actions = takeList(list, n);
    float longest = 0.f;
    for (FiniteAction* a : actions) longest = std::max(longest, a->getDuration());
    return autoreleased(new Spawn(longest, std::move(actions)));
}

Spawn::Spawn(float d, std::vector<FiniteAction*> actions)
    : ListAction(d, std::move(actions)), finished_(actions_.size(), false) {}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        finished_[i] = false;
        actions_[i]->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    float now = t * duration_;
    const unsigned run = starts_;
    for (size_t i = 0; i < actions_.size() && target_ && run == starts_; ++i) {
        if (finished_[i])
            continue;
        FiniteAction* a = actions_[i];
        float d = a->getDuration();
        float local = d > 0.f && now < d - kTimeEpsilon ? now / d : 1.f;
        a->update(local);
        if (!target_ || run != starts_)
            return;
        if (local >= 1.f) {
            finished_[i] = true;
            a->stop();
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    IntervalAction::stop();
}

Repeat* Repeat::create(FiniteAction* a, unsigned n) {
    if (!a)
        return nullptr;
    return autoreleased(new Repeat(a, n));
}

Repeat::Repeat(FiniteAction* a, unsigned n)
    : IntervalAction(a->getDuration() * static_cast<float>(n)), inner_(a), times_(n) {
    inner_->retain();
}

Repeat::~Repeat() {
    inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    done_ = 0;
    innerRunning_ = false;
}

void Repeat::update(float t) {
    if (times_ == 0)
        return;
    float d = inner_->getDuration();
    float loops = t * static_cast<float>(times_);
    const unsigned run = starts_;
    while (target_ && run == starts_ && done_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        bool finishes =
            t >= 1.f || d <= 0.f || t * duration_ >= d * static_cast<float>(done_ + 1) - kTimeEpsilon;
        if (!finishes) {
            inner_->update(std::min(1.f, std::max(0.f, loops - static_cast<float>(done_))));
            return;
        }
        inner_->update(1.f);
        if (!target_ || run != starts_)
            return;
        inner_->stop();
        innerRunning_ = false;
        ++done_;
        if (d <= 0.f && t < 1.f && done_ < times_)
            continue;
    }
}

void Repeat::stop() {
    if (innerRunning_) {
        inner_->stop();
        innerRunning_ = false;
    }
    IntervalAction::stop();
}

RepeatForever* RepeatForever::create(IntervalAction* a) {
    if (!a)
        return nullptr;
    return autoreleased(new RepeatForever(a));
}

RepeatForever::RepeatForever(IntervalAction* a) : inner_(a) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_)
        return;
    const unsigned run = starts_;
    inner_->step(dt);
    if (!target_ || run != starts_ || !inner_->isDone())
        return;
    float over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // Carry the overshoot into the next round (once; a zero-length round repeats once a frame).
    if (over > 0.f && inner_->getDuration() > 0.f)
        inner_->step(std::fmod(over, inner_->getDuration()));
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// --- eases ------------------------------------------------------------------------------------------

EaseAction::EaseAction(IntervalAction* inner) : IntervalAction(inner->getDuration()), inner_(inner) {
    inner_->retain();
}

EaseAction::~EaseAction() {
    inner_->release();
}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

void EaseAction::update(float t) {
    inner_->update(ease(t));
}

float easeValue(EaseKind kind, float rate, float t) {
    switch (kind) {
        case EaseKind::In:
            return std::pow(t, rate);
        case EaseKind::Out:
            return std::pow(t, 1.f / rate);
        case EaseKind::InOut:
            t *= 2.f;
            if (t < 1.f)
                return 0.5f * std::pow(t, rate);
            return 1.f - 0.5f * std::pow(2.f - t, rate);
        case EaseKind::ExponentialIn:
            return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
        case EaseKind::ExponentialOut:
            return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case EaseKind::ExponentialInOut:
            if (t <= 0.f || t >= 1.f)
                return t <= 0.f ? 0.f : 1.f;
            if (t < 0.5f)
                return 0.5f * std::pow(2.f, 10.f * (2.f * t - 1.f));
            return 0.5f * (2.f - std::pow(2.f, -10.f * (2.f * t - 1.f)));
        case EaseKind::SineIn:
            return 1.f - std::cos(t * kPi / 2.f);
        case EaseKind::SineOut:
            return std::sin(t * kPi / 2.f);
        case EaseKind::SineInOut:
            return -0.5f * (std::cos(kPi * t) - 1.f);
    }
    return t;
}

Ease* Ease::create(IntervalAction* inner, EaseKind kind, float rate) {
    if (!inner)
        return nullptr;
    if (rate <= 0.f)
        rate = 1.f;
    return autoreleased(new Ease(inner, kind, rate));
}

float Ease::ease(float t) const {
    return easeValue(kind_, rate_, t);
}

// --- progress -----------------------------------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float d, float from, float to) {
    return autoreleased(new ProgressFromTo(d, from, to));
}

void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTarget*>(target_))
        p->setPercentage(lerp(from_, to_, t));
}

// --- frame animation ----------------------------------------------------------------------------------

FrameAnimation* FrameAnimation::create(std::vector<std::string> frames, float delayPerFrame, unsigned loops) {
    auto* a = new FrameAnimation();
    a->frames_ = std::move(frames);
    a->delay_ = delayPerFrame < 0.f ? 0.f : delayPerFrame;
    a->loops_ = loops;
    return autoreleased(a);
}

FrameAnimate* FrameAnimate::create(FrameAnimation* a) {
    if (!a)
        return nullptr;
    return autoreleased(new FrameAnimate(a));
}

FrameAnimate::FrameAnimate(FrameAnimation* a) : IntervalAction(a->getDuration()), animation_(a) {
    animation_->retain();
}

FrameAnimate::~FrameAnimate() {
    animation_->release();
}

void FrameAnimate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    current_ = -1;
    original_ = target->getSpriteFrameName();
}

void FrameAnimate::update(float t) {
    if (!target_)
        return;
    const auto& frames = animation_->getFrames();
    if (frames.empty() || animation_->getLoops() == 0)
        return;
    size_t total = frames.size() * animation_->getLoops();
    size_t i = static_cast<size_t>(t * static_cast<float>(total));
    if (i >= total)
        i = total - 1;
    int index = static_cast<int>(i % frames.size());
    if (index != current_) {
        current_ = index;
        target_->setSpriteFrameByName(frames[static_cast<size_t>(index)]);
    }
}

void FrameAnimate::stop() {
    if (target_ && animation_->getRestoreOriginalFrame() && !original_.empty())
        target_->setSpriteFrameByName(original_);
    IntervalAction::stop();
}

}  // namespace engine
