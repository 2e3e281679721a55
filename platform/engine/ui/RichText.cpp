/*
 * Keeps an ordered list of elements in which an entry takes one reference when it is added and
 * gives it back when it is removed or the widget is destroyed.
 */
#include "engine/ui/RichText.h"

namespace engine {

RichText::~RichText() {
    for (auto* e : elements_) e->release();
}

void RichText::pushBackElement(RichElement* e) {
    if (!e)
        return;
    e->retain();
    elements_.push_back(e);
    noteTreeChange();
}

void RichText::insertElement(RichElement* e, int index) {
    if (!e)
        return;
    // An index outside 0..size, such as -1, means append.
    if (index < 0 || static_cast<size_t>(index) > elements_.size())
        index = static_cast<int>(elements_.size());
    e->retain();
    elements_.insert(elements_.begin() + index, e);
    noteTreeChange();
}

void RichText::removeElement(int index) {
    if (index < 0 || static_cast<size_t>(index) >= elements_.size())
        return;
    elements_[static_cast<size_t>(index)]->release();
    elements_.erase(elements_.begin() + index);
    noteTreeChange();
}

// Just the first match goes, so an element that was added twice stays in the list once.
void RichText::removeElement(RichElement* e) {
    for (size_t i = 0; i < elements_.size(); ++i)
        if (elements_[i] == e) {
            removeElement(static_cast<int>(i));
            return;
        }
}

std::string RichText::getDumpText() const {
    std::string out;
    for (auto* e : elements_)
        if (auto* t = dynamic_cast<RichElementText*>(e))
            out += t->getText();
    return out;
}

void RichText::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const RichText*>(model)) {
        // The elements are shared, not cloned, so both widgets hold a reference to the same
        // objects.
        for (auto* e : m->elements_) pushBackElement(e);
        adaptive_ = m->adaptive_;
    }
}

}  // namespace engine
