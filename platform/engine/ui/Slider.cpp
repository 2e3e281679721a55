/*
 * Turns touches into an integer percent. A touch down reports ON_SLIDEBALL_DOWN and then moves the
 * value to the touch, later moves go through dragTo(), and the touch end reports ON_SLIDEBALL_UP.
 * setPercent() changes the value without calling the listener.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider::Slider() {
    touchEnabled_ = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void Slider::setPercent(int p) {
    percent_ = std::max(0, std::min(p, max_));
}

void Slider::dragTo(const Vec2& world) {
    const float w = getContentSize().width;
    if (w <= 0)
        return;
    float x = convertToNodeSpace(world).x;
    // The share of the width is clamped to 0..1, so a drag past either end stops at 0 or max_.
    // Width 300, x 200 and max_ 10 give 6.67, rounded to 7.
    int p = static_cast<int>(std::lround(std::max(0.f, std::min(x / w, 1.f)) * static_cast<float>(max_)));
    if (p == percent_)
        return;
    percent_ = p;
    // Keeps the slider alive if the listener drops the last other reference.
    retain();
    if (auto cb = callback_)
        cb(this, EventType::ON_PERCENTAGE_CHANGED);
    release();
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event))
        return false;
    if (auto cb = callback_)
        cb(this, EventType::ON_SLIDEBALL_DOWN);
    dragTo(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    dragTo(touch->getLocation());
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    if (auto cb = callback_)
        cb(this, EventType::ON_SLIDEBALL_UP);
}

void Slider::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const Slider*>(model)) {
        percent_ = m->percent_;
        max_ = m->max_;
        progress_ = m->progress_;
        ball_ = m->ball_;
        callback_ = m->callback_;
    }
}

}  // namespace engine
