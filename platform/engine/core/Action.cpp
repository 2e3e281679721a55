#include "engine/core/Action.h"

#include <algorithm>

#include "engine/core/Scheduler.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    ++starts_;
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.f;
    started_ = false;
}

void IntervalAction::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeEpsilon)
        elapsed_ = std::max(elapsed_, duration_);
    float t = duration_ > 0.f ? std::min(1.f, std::max(0.f, elapsed_ / duration_)) : 1.f;
    update(t);
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void InstantAction::step(float /*dt*/) {
    done_ = true;
    update(1.f);
}

}  // namespace engine
