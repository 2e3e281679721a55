#include "TipLayout.h"

#include <string>

#include "ScreenBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

bool TipLayout::bind(engine::Node* layoutRoot, const engine::Widget::TouchCallback& yes,
                     const engine::Widget::TouchCallback& no) {
    if (root || !layoutRoot)
        return root != nullptr;
    root = layoutRoot;
    panel = ScreenBase::widgetIn(root, "Panel_1");
    for (int i = 0; i < 4; ++i)
        buttons[i] = ScreenBase::widgetIn<engine::Button>(panel, "Button_" + std::to_string(i + 1));
    textArea = ScreenBase::widgetIn<engine::ImageView>(panel, "Image_1");
    buttons[4] = dynamic_cast<engine::Button*>(root->getChildByName("Button_5"));
    for (int n : {4, 1, 2})
        if (button(n))
            button(n)->addTouchEventListener(yes);
    for (int n : {3, 5})
        if (button(n))
            button(n)->addTouchEventListener(no);
    return true;
}

void TipLayout::hide(std::initializer_list<int> numbers) const {
    for (int n : numbers)
        if (button(n))
            button(n)->setVisible(false);
}
