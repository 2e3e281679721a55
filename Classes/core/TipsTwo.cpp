/*
 * Shows a message in a rich text centred on the layout's text area and routes two buttons to the
 * opener. bindWidgets makes the rich text, and setTiptext swaps the one element in it. A button
 * acts when the touch ends on it: it calls the opener's function, or closes the box when none was
 * set.
 */
#include "TipsTwo.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

void TipsTwo::bindWidgets() {
    if (!bindBox({4, 2, 5}))
        return;
    if (layout.panel && layout.textArea) {
        richText = engine::RichText::create();
        if (richText) {
            richText->ignoreContentAdaptWithSize(false);
            richText->setContentSize(layout.textArea->getContentSize());
            richText->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            richText->setPosition(layout.textArea->getPosition());
            layout.panel->addChild(richText, 3, TipLayout::kTextTag);
            richText->setLocalZOrder(10);
        }
    }
}

void TipsTwo::setTiptext(const char* text, int newKind, int) {
    kind = newKind;
    if (!build() || !richText || !layout.textArea)
        return;
    const std::string message = text ? text : "";
    engine::Text* measure = engine::Text::create(message, "", 25);
    const float w = measure ? measure->getAutoRenderSize().width : 0.f;
    // The old element goes first, or the new message would be appended to it.
    if (textElement)
        richText->removeElement(textElement);
    textElement =
        engine::RichElementText::create(4, engine::Color3(255, 255, 255), 255, message, "Marker Felt", 25);
    if (textElement)
        richText->pushBackElement(textElement);
    // The anchor is at the left edge, so half the measured width is taken off: an area at x 300
    // and a text 120 wide give 240.
    richText->setPosition(layout.textArea->getPositionX() - w / 2, layout.textArea->getPositionY());
}

void TipsTwo::touchTipYesEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED)
        return;
    // The opener's function may remove this box, as loginLayer's exitOk does, so the handler
    // returns without touching a member again.
    if (target && onYes) {
        (target->*onYes)();
        return;
    }
    engine::log("TipsTwo   touchTipYesEvent");
    closeSelf();
}

void TipsTwo::touchTipNoEvent(engine::Ref*, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED)
        return;
    if (target && onNo) {
        (target->*onNo)();
        return;
    }
    engine::log("TipsTwo   touchTipNoEvent");
    closeSelf();
}
