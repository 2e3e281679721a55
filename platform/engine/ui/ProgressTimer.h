/*
 * Keeps a sprite, a percentage and the settings for a radial or bar display. Through
 * ProgressTarget, an action can read and set the percentage without knowing the widget class.
 */
#pragma once
// Radial or bar progress over a sprite; the core's progress action drives its percentage.
#include "engine/core/Actions.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ProgressTimer : public Widget, public ProgressTarget {
public:
    enum class Type { RADIAL, BAR };
    ENGINE_CREATE(ProgressTimer)
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    const char* getTypeName() const override { return "ProgressTimer"; }

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }
    // Clamped to 0..100; NaN counts as 0.
    void setPercentage(float percent) override;
    float getPercentage() const override { return percent_; }
    // Borrowed pointer, may be null.
    Sprite* getSprite() const { return sprite_; }
    void setMidpoint(const Vec2& m) { midpoint_ = m; }
    void setBarChangeRate(const Vec2& r) { rate_ = r; }

protected:
    // Starts without a sprite; copySpecialProperties() then fills it in.
    Widget* createCloneInstance() const override { return ProgressTimer::create(); }
    void copySpecialProperties(const Widget* model) override;
    // Owned through retain(); null when made by the plain create() or cloned from a timer without
    // a sprite.
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    bool reverse_ = false;
    float percent_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

}  // namespace engine
