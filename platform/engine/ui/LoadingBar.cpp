/*
 * Builds a loading bar from a texture and a percent, keeps the percent in range, and copies both
 * bar fields when cloned.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace engine {

LoadingBar* LoadingBar::create(const std::string& texture, float percent) {
    LoadingBar* b = create();
    b->loadTexture(texture);
    b->setPercent(percent);
    return b;
}

void LoadingBar::setPercent(float p) {
    if (std::isnan(p))
        p = 0;
    // 120 is stored as 100 and -5 as 0.
    percent_ = std::max(0.f, std::min(p, 100.f));
}

void LoadingBar::copySpecialProperties(const Widget* model) {
    if (auto* m = dynamic_cast<const LoadingBar*>(model)) {
        percent_ = m->percent_;
        direction_ = m->direction_;
    }
}

}  // namespace engine
