#include "TipLayout.h"

#include <string>

#include "CoreLayout.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

bool TipLayout::load(engine::Layer* box, const engine::Widget::TouchCallback& yes,
                     const engine::Widget::TouchCallback& no) {
    if (root)
        return true;
    root = CoreLayout::load("tip.csb");
    if (!root)
        return false;
    box->setContentSize(engine::Director::getInstance()->getVisibleSize());
    CoreLayout::fitToVisible(root);
    box->addChild(root);
    panel = CoreLayout::child<engine::Node>(root, "Panel_1");
    for (int i = 0; i < 4; ++i)
        buttons[i] = CoreLayout::child<engine::Button>(panel, "Button_" + std::to_string(i + 1));
    textArea = CoreLayout::child<engine::ImageView>(panel, "Image_1");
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
