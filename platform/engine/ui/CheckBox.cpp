/*
 * Flips the selection when a touch is released on the box and reports the new state to one
 * listener.
 */
#include "engine/ui/CheckBox.h"

#include <algorithm>
#include <cmath>

namespace engine {

CheckBox::CheckBox() {
    touchEnabled_ = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross) {
    CheckBox* c = create();
    c->loadTextures(background, cross);
    return c;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross) {
    setPictureName(background);
    cross_ = cross;
}

void CheckBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    // Flipped before the callback, so a listener calling isSelected() sees the state it is told
    // about.
    selected_ = !selected_;
    // Calls a copy, so the listener may replace callback_ while it runs.
    if (auto cb = callback_)
        cb(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
}

void CheckBox::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const CheckBox*>(model)) {
        selected_ = m->selected_;
        cross_ = m->cross_;
        callback_ = m->callback_;
    }
}

}  // namespace engine
