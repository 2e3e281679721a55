#include "TipsTwo.h"

#include "CoreLayout.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

void TipsTwo::onEnter() {
    engine::Layer::onEnter();
    build();
}

bool TipsTwo::build() {
    if (rootNode) return true;
    rootNode = CoreLayout::load("tip.csb");
    if (!rootNode) return false;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    CoreLayout::fitToVisible(rootNode);
    addChild(rootNode);
    mainPanel = CoreLayout::child<engine::Node>(rootNode, "Panel_1");
    for (int i = 0; i < 4; ++i)
        buttons[i] = CoreLayout::child<engine::Button>(mainPanel, "Button_" + std::to_string(i + 1));
    textArea = CoreLayout::child<engine::ImageView>(mainPanel, "Image_1");
    buttons[4] = dynamic_cast<engine::Button*>(rootNode->getChildByName("Button_5"));
    auto yes = [this](engine::Ref* s, engine::Widget::TouchEventType t) { touchTipYesEvent(s, t); };
    auto no = [this](engine::Ref* s, engine::Widget::TouchEventType t) { touchTipNoEvent(s, t); };
    for (int n : {4, 1, 2})
        if (button(n)) button(n)->addTouchEventListener(yes);
    for (int n : {3, 5})
        if (button(n)) button(n)->addTouchEventListener(no);
    for (int n : {4, 2, 5})
        if (button(n)) button(n)->setVisible(false);
    if (mainPanel && textArea) {
        richText = engine::RichText::create();
        if (richText) {
            richText->ignoreContentAdaptWithSize(false);
            richText->setContentSize(textArea->getContentSize());
            richText->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            richText->setPosition(textArea->getPosition());
            mainPanel->addChild(richText, 3, 303);
            richText->setLocalZOrder(10);
        }
    }
    return true;
}

void TipsTwo::setTiptext(const char* text, int newKind, int) {
    kind = newKind;
    if (!build() || !richText || !textArea) return;
    const std::string message = text ? text : "";
    engine::Text* measure = engine::Text::create(message, "", 25);
    const float w = measure ? measure->getAutoRenderSize().width : 0.f;
    if (textElement) richText->removeElement(textElement);
    textElement = engine::RichElementText::create(4, engine::Color3(255, 255, 255), 255, message, "Marker Felt", 25);
    if (textElement) richText->pushBackElement(textElement);
    richText->setPosition(textArea->getPositionX() - w / 2, textArea->getPositionY());
}

void TipsTwo::touchTipYesEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    if (target && onYes) {
        (target->*onYes)();
        return;
    }
    engine::log("TipsTwo   touchTipYesEvent");
    removeFromParent();
}

void TipsTwo::touchTipNoEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED) return;
    if (target && onNo) {
        (target->*onNo)();
        return;
    }
    engine::log("TipsTwo   touchTipNoEvent");
    removeFromParent();
}
