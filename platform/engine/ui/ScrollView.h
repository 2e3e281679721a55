#pragma once
// A scrolling container. Its rows are its own children (so child lookups by name and tag work on
// the view itself); the inner container is a size and a vertical offset applied to the rows' positions.
#include <functional>

#include "engine/ui/Panel.h"

namespace engine {

class ScrollView : public Panel {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // Numbered as the client code compares them: 5 = bounce at the top, 6 = bounce at the bottom.
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        BOUNCE_TOP = 5,
        BOUNCE_BOTTOM = 6,
        BOUNCE_LEFT = 7,
        BOUNCE_RIGHT = 8,
        CONTAINER_MOVED = 9,
        AUTOSCROLL_ENDED = 10,
    };
    using ScrollCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE(ScrollView)
    const char* getTypeName() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // Never smaller than the view itself.
    void setInnerContainerSize(const Size& s);
    Size getInnerContainerSize() const;
    void setBounceEnabled(bool b) { bounce_ = b; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool e) { inertia_ = e; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setScrollBarEnabled(bool e) { scrollBar_ = e; }

    // Vertical offset of the content: 0 shows the top, (inner height - view height) the bottom.
    float getScrollOffset() const { return offset_; }
    void jumpToTop() { setScrollOffset(0); }
    void jumpToBottom() { setScrollOffset(maxOffset()); }
    // 0 = top, 100 = bottom.
    void jumpToPercentVertical(float percent);
    void scrollToTop(float /*time*/, bool /*attenuated*/) { jumpToTop(); }
    void scrollToBottom(float /*time*/, bool /*attenuated*/) { jumpToBottom(); }
    void scrollToPercentVertical(float percent, float /*time*/, bool /*attenuated*/) {
        jumpToPercentVertical(percent);
    }

    void addEventListener(ScrollCallback cb) { scrollCallback_ = std::move(cb); }
    // Delivers a scroll event as if the user had scrolled (tests).
    void dispatchScrollEvent(EventType type);

    void setContentSize(const Size& s) override;

protected:
    ScrollView();
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget* model) override;
    float maxOffset() const;
    void setScrollOffset(float offset);

    Direction direction_ = Direction::VERTICAL;
    Size inner_;
    bool bounce_ = false;
    bool inertia_ = true;
    bool scrollBar_ = true;
    float offset_ = 0;
    ScrollCallback scrollCallback_;
};

}  // namespace engine
