/*
 * Wraps a sprite as a progress display: create() takes over its picture name and size, and
 * setPercentage() limits the value kept.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite)
        return nullptr;
    ProgressTimer* p = create();
    // Held until the destructor releases it, as the sprite is not added as a child.
    sprite->retain();
    p->sprite_ = sprite;
    p->setPictureName(sprite->getPictureName());
    p->setContentSize(sprite->getContentSize());
    p->setAnchorPoint(Vec2(0.5f, 0.5f));
    return p;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_)
        sprite_->release();
}

void ProgressTimer::setPercentage(float percent) {
    if (std::isnan(percent))
        percent = 0;
    percent_ = std::max(0.f, std::min(percent, 100.f));
}

void ProgressTimer::copySpecialProperties(const Widget* model) {
    auto* m = dynamic_cast<const ProgressTimer*>(model);
    if (!m)
        return;
    if (m->sprite_) {
        // The clone gets its own copy of the sprite, so the two timers share none.
        sprite_ = static_cast<Sprite*>(m->sprite_->clone());
        sprite_->retain();
    }
    type_ = m->type_;
    reverse_ = m->reverse_;
    percent_ = m->percent_;
    midpoint_ = m->midpoint_;
    rate_ = m->rate_;
}

}  // namespace engine
