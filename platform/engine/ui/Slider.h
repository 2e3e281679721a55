/*
 * Declares a widget that holds an integer position from 0 up to a settable maximum, together with
 * the texture names for its bar, progress and ball.
 */
#pragma once
// Slider widget.
#include <functional>
#include "engine/ui/Widget.h"

namespace engine {

// Slider: integer percent 0..100; the event fires only for a user drag.
class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE(Slider)
    const char* getTypeName() const override { return "Slider"; }
    // Clamped to 0..max_, so a larger maximum must be set first: 150 set while max_ is 100 is
    // stored as 100.
    void setPercent(int p);
    int getPercent() const { return percent_; }
    // Zero or a negative maximum falls back to 100, which keeps the upper limit of the clamp above
    // zero.
    void setMaxPercent(int m) { max_ = m > 0 ? m : 100; }
    int getMaxPercent() const { return max_; }
    void addEventListener(Callback cb) { callback_ = std::move(cb); }
    void loadBarTexture(const std::string& n) { setPictureName(n); }
    void loadProgressBarTexture(const std::string& n) { progress_ = n; }
    // One picture is kept for the ball; the second and third names are accepted and ignored.
    void loadSlidBallTextures(const std::string& n, const std::string& = "", const std::string& = "") {
        ball_ = n;
    }
    const std::string& getProgressBarTextureName() const { return progress_; }
    const std::string& getBallTextureName() const { return ball_; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    Slider();
    Widget* createCloneInstance() const override { return Slider::create(); }
    void copySpecialProperties(const Widget* model) override;
    void dragTo(const Vec2& world);

    int percent_ = 0;
    int max_ = 100;
    std::string progress_, ball_;
    Callback callback_;
};

}  // namespace engine
