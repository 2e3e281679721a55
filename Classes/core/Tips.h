#pragma once
// The message box: one text and one of ten modes that choose its buttons and what confirming does.
#include "ScreenBase.h"
#include "TipLayout.h"
#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Timeline.h"

namespace engine {
class Button;
class ImageView;
class RichElementText;
class Panel;
}  // namespace engine

class Tips : public TipBox {
    SCREEN_CREATE(Tips)
    ~Tips() override;

    void setTiptext(const char* text, int mode, int value);
    void touchTipYesEvent(engine::Ref* sender, engine::Widget::TouchEventType type) override;
    void touchTipNoEvent(engine::Ref* sender, engine::Widget::TouchEventType type) override;

    int getMode() const { return mode; }
    engine::Button* button(int n) const { return layout.button(n); }  // "Button_1" .. "Button_5"
    engine::RichText* getRichText() const { return richText; }
    engine::Node* getCelebration() const { return getChildByTag(kCelebrationTag); }

    static constexpr int kTextTag = TipLayout::kTextTag;
    static constexpr int kCelebrationTag = 304;

protected:
    void bindWidgets() override;
    void firework(int n);
    // A win celebration as first built: its node, timeline and steps, replayed by later tips.
    struct Celebration {
        engine::RefPtr<engine::Node> node;
        engine::RefPtr<engine::Timeline> timeline;
        engine::RefPtr<engine::Action> steps;
        float speed = 1.f;  // the timeline's speed as loaded
    };
    Celebration* keptCelebration(int celebrationMode, const char* file);

    engine::RichText* richText = nullptr;
    engine::RichElementText* textElement = nullptr;
    int mode = 0;
    Celebration celebrations[2];  // modes 3 and 4
    engine::RefPtr<engine::RichText> keptText;
};
