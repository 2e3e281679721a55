#pragma once
// The two-button confirm box; each button calls a member function of the opener.
#include "TipLayout.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class RichText;
class RichElementText;
}  // namespace engine

typedef void (engine::Ref::*TipsTwoCallback)();

class TipsTwo : public engine::Layer {
public:
    ENGINE_CREATE(TipsTwo)
    const char* getTypeName() const override { return "TipsTwo"; }
    void onEnter() override;

    void setTiptext(const char* text, int kind, int);
    template <class T>
    void SetCallBack(T* object, void (T::*yes)(), void (T::*no)()) {
        target = object;
        onYes = static_cast<TipsTwoCallback>(yes);
        onNo = static_cast<TipsTwoCallback>(no);
    }
    void touchTipYesEvent(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchTipNoEvent(engine::Ref* sender, engine::Widget::TouchEventType type);

    engine::Button* button(int n) const { return layout.button(n); }
    engine::RichText* getRichText() const { return richText; }

private:
    bool build();

    TipLayout layout;
    engine::RichText* richText = nullptr;
    engine::RichElementText* textElement = nullptr;
    int kind = 0;
    engine::Ref* target = nullptr;
    TipsTwoCallback onYes = nullptr;
    TipsTwoCallback onNo = nullptr;
};
