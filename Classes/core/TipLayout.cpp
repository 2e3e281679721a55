/*
 * Ties the widgets of the tip layout to the fields of TipLayout and holds the creation steps that
 * boxes derived from TipBox share. init loads the layout, and bindBox then connects the buttons to
 * the derived box's handlers.
 */
#include "TipLayout.h"

#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

std::vector<ScreenBase::WidgetRow> TipLayout::rows(const engine::Widget::TouchCallback& yes,
                                                   const engine::Widget::TouchCallback& no) {
    return {ScreenBase::fill("Panel_1", panel),
            ScreenBase::fill("Panel_1/Image_1", textArea),
            ScreenBase::fill("Panel_1/Button_1", buttons[0]).onTouch(yes),
            ScreenBase::fill("Panel_1/Button_2", buttons[1]).onTouch(yes),
            ScreenBase::fill("Panel_1/Button_3", buttons[2]).onTouch(no),
            ScreenBase::fill("Panel_1/Button_4", buttons[3]).onTouch(yes),
            ScreenBase::fill("Button_5", buttons[4]).onTouch(no)};
}

void TipLayout::hide(std::initializer_list<int> numbers) const {
    for (int n : numbers)
        if (button(n))
            button(n)->setVisible(false);
}

bool TipBox::init() {
    if (!ScreenBase::init())
        return false;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    useLayout(TipLayout::kFile, Moment::Creation);
    return true;
}

bool TipBox::bindBox(std::initializer_list<int> hidden) {
    if (!layoutRoot())
        return false;
    // The lambdas call virtual methods, so each touch reaches the derived box's own handler.
    auto yes = [this](engine::Ref* s, engine::Widget::TouchEventType t) { touchTipYesEvent(s, t); };
    auto no = [this](engine::Ref* s, engine::Widget::TouchEventType t) { touchTipNoEvent(s, t); };
    widgets(layout.rows(yes, no));
    // build() tests root, so it turns true only after the rows have been handed over.
    layout.root = layoutRoot();
    layout.hide(hidden);
    return true;
}
