/*
 * Copies the panel's background colour, opacity, clipping and layout type to a clone; a model of
 * another type changes nothing.
 */
#include "engine/ui/Panel.h"

namespace engine {

void Panel::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const Panel*>(model)) {
        background_ = m->background_;
        hasBackground_ = m->hasBackground_;
        backgroundOpacity_ = m->backgroundOpacity_;
        clipping_ = m->clipping_;
        layout_ = m->layout_;
    }
}

}  // namespace engine
