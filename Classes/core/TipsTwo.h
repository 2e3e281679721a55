/*
 * Stores the opener and its two member functions as plain pointers, which the touch handlers call
 * later.
 */
#pragma once
// The two-button confirm box; each button calls a member function of the opener.
#include "ScreenBase.h"
#include "TipLayout.h"

namespace engine {
class Button;
class ImageView;
class RichText;
class RichElementText;
}  // namespace engine

typedef void (engine::Ref::*TipsTwoCallback)();

class TipsTwo : public TipBox {
    SCREEN_CREATE(TipsTwo)

    void setTiptext(const char* text, int kind, int);
    // T must derive from engine::Ref, or the casts to TipsTwoCallback do not compile. The box
    // keeps object without a reference, so the opener has to outlive it or remove it first. A null
    // function makes that button close the box instead.
    template <class T>
    void SetCallBack(T* object, void (T::*yes)(), void (T::*no)()) {
        target = object;
        onYes = static_cast<TipsTwoCallback>(yes);
        onNo = static_cast<TipsTwoCallback>(no);
    }
    void touchTipYesEvent(engine::Ref* sender, engine::Widget::TouchEventType type) override;
    void touchTipNoEvent(engine::Ref* sender, engine::Widget::TouchEventType type) override;

    engine::Button* button(int n) const { return layout.button(n); }
    engine::RichText* getRichText() const { return richText; }

private:
    void bindWidgets() override;

    engine::RichText* richText = nullptr;
    engine::RichElementText* textElement = nullptr;
    int kind = 0;
    engine::Ref* target = nullptr;
    TipsTwoCallback onYes = nullptr;
    TipsTwoCallback onNo = nullptr;
};
