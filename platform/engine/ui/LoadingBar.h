/*
 * Holds a percent and a direction on top of a Widget, whose picture name serves as the bar's
 * texture; the class only stores these values and draws nothing itself.
 */
#pragma once
// Loading bar widget.
#include "engine/ui/Widget.h"

namespace engine {

// Loading bar: percent clamped to 0..100, NaN counts as 0.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };
    ENGINE_CREATE(LoadingBar)
    static LoadingBar* create(const std::string& texture, float percent = 0);
    const char* getTypeName() const override { return "LoadingBar"; }
    void setPercent(float p);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void loadTexture(const std::string& n) { setPictureName(n); }

protected:
    Widget* createCloneInstance() const override { return LoadingBar::create(); }
    void copySpecialProperties(const Widget* model) override;
    // Written through setPercent() or copied from another bar, so it stays within 0..100.
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine
