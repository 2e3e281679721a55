#pragma once
// The action catalogue. Every create() returns an autoreleased action (null on bad arguments);
// Node::runAction retains it for as long as it runs.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Takes N figures of the target from their values at start by a change worked out at start, in
// proportion to the time gone. The subclasses say which figures, what change and how they are set.
template <size_t N>
class TweenAction : public IntervalAction {
public:
    using Figures = std::array<float, N>;
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        start_ = read(*target);
        delta_ = change(start_);
    }
    void update(float t) override {
        if (!target_)
            return;
        Figures now;
        for (size_t i = 0; i < N; ++i) now[i] = start_[i] + delta_[i] * t;
        write(*target_, now);
    }

protected:
    explicit TweenAction(float d) : IntervalAction(d) {}
    virtual Figures read(const Node& target) const = 0;
    virtual Figures change(const Figures& start) const = 0;
    virtual void write(Node& target, const Figures& now) const = 0;
    Figures start_{};
    Figures delta_{};
};

// --- movement (concurrent moves on one node add up) ---
class MoveBy : public TweenAction<2> {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float d, const Vec2& delta) : TweenAction(d), by_(delta) {}
    Figures read(const Node& target) const override;
    Figures change(const Figures& start) const override;
    void write(Node& target, const Figures& now) const override;
    Vec2 by_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

private:
    MoveTo(float d, const Vec2& p) : MoveBy(d, Vec2()), end_(p) {}
    Figures change(const Figures& start) const override;
    Vec2 end_;
};

struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

// Cubic curve from the current position through the two controls to the end (absolute points).
class BezierTo : public IntervalAction {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierTo(float d, const BezierConfig& c) : IntervalAction(d), config_(c) {}
    BezierConfig config_;
    Vec2 start_;
};

// --- scale, rotation, skew ---
// Two figures of the target, read and set through its accessors, taken to the end figures.
class PairTo : public TweenAction<2> {
public:
    struct Accessors {
        float (Node::*getX)() const;
        float (Node::*getY)() const;
        void (Node::*setX)(float);
        void (Node::*setY)(float);
    };

protected:
    PairTo(float d, const Accessors& a, float x, float y)
        : TweenAction(d), accessors_(a), endX_(x), endY_(y) {}
    Figures read(const Node& target) const override;
    Figures change(const Figures& start) const override;
    void write(Node& target, const Figures& now) const override;
    Accessors accessors_;
    float endX_, endY_;
};

class ScaleTo : public PairTo {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

protected:
    ScaleTo(float d, float sx, float sy);
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

private:
    ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy) {}
    Figures change(const Figures& start) const override;
};

// Turns the short way round to the angle (degrees).
class RotateTo : public TweenAction<1> {
public:
    static RotateTo* create(float duration, float degrees);

private:
    RotateTo(float d, float a) : TweenAction(d), end_(a) {}
    Figures read(const Node& target) const override;
    Figures change(const Figures& start) const override;
    void write(Node& target, const Figures& now) const override;
    float end_;
};

class RotateBy : public TweenAction<1> {
public:
    static RotateBy* create(float duration, float degrees);

private:
    RotateBy(float d, float a) : TweenAction(d), by_(a) {}
    Figures read(const Node& target) const override;
    Figures change(const Figures&) const override { return {by_}; }
    void write(Node& target, const Figures& now) const override;
    float by_;
};

class SkewTo : public PairTo {
public:
    static SkewTo* create(float duration, float skewX, float skewY);

private:
    SkewTo(float d, float x, float y);
};

// --- opacity, colour, visibility ---
class FadeTo : public TweenAction<1> {
public:
    static FadeTo* create(float duration, uint8_t opacity);

protected:
    FadeTo(float d, uint8_t o) : TweenAction(d), end_(o) {}
    Figures read(const Node& target) const override;
    Figures change(const Figures& start) const override;
    void write(Node& target, const Figures& now) const override;
    uint8_t end_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};

class TintTo : public TweenAction<3> {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);

private:
    TintTo(float d, const Color3& c) : TweenAction(d), end_(c) {}
    Figures read(const Node& target) const override;
    Figures change(const Figures& start) const override;
    void write(Node& target, const Figures& now) const override;
    Color3 end_;
};

// Toggles visibility `times` times over the duration; ends with the visibility it started with.
class Blink : public IntervalAction {
public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float d, int n) : IntervalAction(d), times_(n) {}
    int times_;
    bool originalVisible_ = true;
};

class Show : public InstantAction {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public InstantAction {
public:
    static Hide* create();
    void update(float t) override;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    bool cleanup_;
};

class CallFunction : public InstantAction {
public:
    static CallFunction* create(std::function<void()> fn);
    void update(float t) override;

private:
    explicit CallFunction(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

class Delay : public IntervalAction {
public:
    static Delay* create(float duration);

private:
    explicit Delay(float d) : IntervalAction(d) {}
};

// --- composition ---
// Holds its actions, retained while it lives, and gives Self the variadic create: null entries end the
// list, Self::create(a, b, c) or Self::create(a, b, nullptr).
template <class Self>
class ListAction : public IntervalAction {
public:
    template <class... A>
    static Self* create(A... actions) {
        if constexpr (sizeof...(A) == 0) {
            return Self::createFrom(nullptr, 0);
        } else {
            FiniteAction* const list[] = {static_cast<FiniteAction*>(actions)...};
            return Self::createFrom(list, sizeof...(A));
        }
    }
    ~ListAction() override {
        for (FiniteAction* a : actions_) a->release();
    }

protected:
    ListAction(float d, std::vector<FiniteAction*> actions)
        : IntervalAction(d), actions_(std::move(actions)) {}
    std::vector<FiniteAction*> actions_;
};

class Sequence : public ListAction<Sequence> {
public:
    static Sequence* createWithList(const std::vector<FiniteAction*>& actions);
    // The same from n entries (a null one ends the list).
    static Sequence* createFrom(FiniteAction* const* actions, size_t n);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Sequence(float d, std::vector<FiniteAction*> actions);
    float currentBegin_ = 0.f;  // where the current action starts: the sum of the durations before it
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ListAction<Spawn> {
public:
    static Spawn* createWithList(const std::vector<FiniteAction*>& actions);
    static Spawn* createFrom(FiniteAction* const* actions, size_t n);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Spawn(float d, std::vector<FiniteAction*> actions);
    std::vector<bool> finished_;
};

class Repeat : public IntervalAction {
public:
    static Repeat* create(FiniteAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Repeat(FiniteAction* a, unsigned n);
    FiniteAction* inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool innerRunning_ = false;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(IntervalAction* a);
    IntervalAction* inner_;
};

// --- eases: wrap an interval action and reshape its progress ---
class EaseAction : public IntervalAction {
public:
    ~EaseAction() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    IntervalAction* getInner() const { return inner_; }

protected:
    explicit EaseAction(IntervalAction* inner);
    virtual float ease(float t) const = 0;
    IntervalAction* inner_;
};

enum class EaseKind {
    In,
    Out,
    InOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut
};

class Ease : public EaseAction {
public:
    // rate is used by In / Out / InOut (power curves).
    static Ease* create(IntervalAction* inner, EaseKind kind, float rate = 2.f);

protected:
    float ease(float t) const override;

private:
    Ease(IntervalAction* inner, EaseKind k, float r) : EaseAction(inner), kind_(k), rate_(r) {}
    EaseKind kind_;
    float rate_;
};

// Short forms.
inline Ease* EaseIn(IntervalAction* a, float rate) {
    return Ease::create(a, EaseKind::In, rate);
}
inline Ease* EaseOut(IntervalAction* a, float rate) {
    return Ease::create(a, EaseKind::Out, rate);
}
inline Ease* EaseInOut(IntervalAction* a, float rate) {
    return Ease::create(a, EaseKind::InOut, rate);
}
inline Ease* EaseExponentialIn(IntervalAction* a) {
    return Ease::create(a, EaseKind::ExponentialIn);
}
inline Ease* EaseExponentialOut(IntervalAction* a) {
    return Ease::create(a, EaseKind::ExponentialOut);
}
inline Ease* EaseExponentialInOut(IntervalAction* a) {
    return Ease::create(a, EaseKind::ExponentialInOut);
}
inline Ease* EaseSineIn(IntervalAction* a) {
    return Ease::create(a, EaseKind::SineIn);
}
inline Ease* EaseSineOut(IntervalAction* a) {
    return Ease::create(a, EaseKind::SineOut);
}
inline Ease* EaseSineInOut(IntervalAction* a) {
    return Ease::create(a, EaseKind::SineInOut);
}

// Easing curve by itself (tests and the ui layer).
float easeValue(EaseKind kind, float rate, float t);

// --- progress (implemented by the ui layer's radial progress timer) ---
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;
};

// Does nothing when the target is not a ProgressTarget.
class ProgressFromTo : public IntervalAction {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    void update(float t) override;

private:
    ProgressFromTo(float d, float f, float t) : IntervalAction(d), from_(f), to_(t) {}
    float from_, to_;
};

// --- frame animation ---
// Frames are sprite-frame names applied through Node::setSpriteFrameByName.
class FrameAnimation : public Ref {
public:
    static FrameAnimation* create(std::vector<std::string> frames, float delayPerFrame, unsigned loops = 1);
    void addFrame(const std::string& name) { frames_.push_back(name); }
    const std::vector<std::string>& getFrames() const { return frames_; }
    void setDelayPerFrame(float d) { delay_ = d; }
    float getDelayPerFrame() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Put the frame shown before the animation back when it ends.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    float getDuration() const {
        return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_);
    }

private:
    FrameAnimation() = default;
    std::vector<std::string> frames_;
    float delay_ = 0.f;
    unsigned loops_ = 1;
    bool restore_ = false;
};

class FrameAnimate : public IntervalAction {
public:
    static FrameAnimate* create(FrameAnimation* animation);
    ~FrameAnimate() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    FrameAnimation* getAnimation() const { return animation_; }
    int getCurrentFrameIndex() const { return current_; }

private:
    FrameAnimate(FrameAnimation* a);
    FrameAnimation* animation_;
    int current_ = -1;
    std::string original_;
};

}  // namespace engine
