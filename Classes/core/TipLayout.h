#pragma once
// The layout both message boxes show: "tip.csb" with its panel, text area and five buttons.
#include <initializer_list>
#include <vector>

#include "ScreenBase.h"

#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class Node;
}  // namespace engine

struct TipLayout {
    // The box's text sits on the panel under this tag.
    static constexpr int kTextTag = 303;

    engine::Node* root = nullptr;
    engine::Node* panel = nullptr;
    engine::Button* buttons[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    engine::ImageView* textArea = nullptr;

    static constexpr const char* kFile = "tip.csb";

    // The box's binding rows: the panel, its text area, buttons 4, 1 and 2 that confirm, 3 and 5 that
    // cancel. The box sets root once they are resolved.
    std::vector<ScreenBase::WidgetRow> rows(const engine::Widget::TouchCallback& yes,
                                            const engine::Widget::TouchCallback& no);
    engine::Button* button(int n) const { return n >= 1 && n <= 5 ? buttons[n - 1] : nullptr; }
    void hide(std::initializer_list<int> numbers) const;
};

// What both boxes share: the layout, taken at creation (the text may be set before the box enters), and
// its rows bound to the box's confirm and cancel.
class TipBox : public ScreenBase {
public:
    bool init() override;
    virtual void touchTipYesEvent(engine::Ref* sender, engine::Widget::TouchEventType type) = 0;
    virtual void touchTipNoEvent(engine::Ref* sender, engine::Widget::TouchEventType type) = 0;

protected:
    // Binds the rows and hides the buttons the box does not show at first; false without the layout.
    bool bindBox(std::initializer_list<int> hidden);
    bool build() const { return layout.root != nullptr; }

    TipLayout layout;
};
