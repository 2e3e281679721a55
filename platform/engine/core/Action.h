#pragma once
// Action base classes. An action is stepped by its action manager with the frame time while its target
// runs. Finite actions map elapsed time to a progress t in 0..1 through update(t), which lets sequences,
// spawns, repeats and eases compose them. Layout timelines (ui layer) derive from Action and override
// step(dt) / isDone().
#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Called when the action is added to a target (and again on each repeat).
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is removed; the target is cleared.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by dt seconds.
    virtual void step(float /*dt*/) {}
    // Progress 0..1 for finite actions.
    virtual void update(float /*t*/) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = -1;
    // Counts starts: a composite whose child callback restarted it stops its stale pass.
    unsigned starts_ = 0;
};

class FiniteAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    explicit FiniteAction(float duration) : duration_(duration < 0.f ? 0.f : duration) {}
    float duration_;
};

// Timed action: elapsed / duration drives update(t).
class IntervalAction : public FiniteAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_ && started_; }
    float getElapsed() const { return elapsed_; }

protected:
    explicit IntervalAction(float duration) : FiniteAction(duration) {}
    float elapsed_ = 0.f;
    bool started_ = false;
};

// Acts once, on its first step.
class InstantAction : public FiniteAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    InstantAction() : FiniteAction(0.f) {}
    bool done_ = false;
};

}  // namespace engine
