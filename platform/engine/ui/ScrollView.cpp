/*
 * Scrolls vertically by shifting the children themselves. Jumps and changes of the inner size end
 * in setScrollOffset(), which clamps the target and moves the children by its difference from the
 * stored offset. This works only while offset_ matches the shift the children already have.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollView::ScrollView() {
    touchEnabled_ = true;
    clipping_ = true;
}

void ScrollView::setContentSize(const Size& s) {
    Panel::setContentSize(s);
    inner_ = Size(std::max(inner_.width, s.width), std::max(inner_.height, s.height));
}

void ScrollView::setInnerContainerSize(const Size& s) {
    const Size& view = getContentSize();
    inner_ = Size(std::max(s.width, view.width), std::max(s.height, view.height));
    // A smaller inner size can lower maxOffset(), so the current offset is clamped again.
    setScrollOffset(offset_);
}

Size ScrollView::getInnerContainerSize() const {
    return inner_;
}

float ScrollView::maxOffset() const {
    return std::max(0.f, inner_.height - getContentSize().height);
}

void ScrollView::setScrollOffset(float offset) {
    float o = std::max(0.f, std::min(offset, maxOffset()));
    if (std::isnan(o))
        o = 0;
    float delta = o - offset_;
    offset_ = o;
    if (delta == 0)
        return;
    // With view height 100, inner height 300 and offset 50, a target of 500 clamps to 200 and
    // raises each y by 150.
    for (Node* child : getChildren()) child->setPositionY(child->getPositionY() + delta);
}

void ScrollView::jumpToPercentVertical(float percent) {
    if (std::isnan(percent))
        percent = 0;
    percent = std::max(0.f, std::min(percent, 100.f));
    setScrollOffset(maxOffset() * percent / 100.f);
}

void ScrollView::dispatchScrollEvent(EventType type) {
    // The extra reference keeps the view alive if the callback drops the last other one.
    retain();
    if (auto cb = scrollCallback_)
        cb(this, type);
    release();
}

void ScrollView::copySpecialProperties(const Widget* model) {
    Panel::copySpecialProperties(model);
    if (auto* m = dynamic_cast<const ScrollView*>(model)) {
        direction_ = m->direction_;
        inner_ = m->inner_;
        bounce_ = m->bounce_;
        inertia_ = m->inertia_;
        scrollBar_ = m->scrollBar_;
        offset_ = m->offset_;
        scrollCallback_ = m->scrollCallback_;
    }
}

}  // namespace engine
