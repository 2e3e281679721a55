#include "xinLayer.h"

#include "HttpCusClient.h"
#include "engine/engine.h"

namespace {
const char* const kLayout = "card.csb";
const char* const kWeekOffer = "qpt.first_1";
const char* const kMonthOffer = "qpt.first_8";
constexpr int kOpenFrom = 0;
constexpr int kOpenTo = 30;
}  // namespace

bool xinLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    return true;
}

const char* xinLayer::productOf(int tag) {
    return tag == kWeekTag ? kWeekOffer : tag == kMonthTag ? kMonthOffer : "";
}

void xinLayer::bindWidgets() {
    for (const char* hidden : {"Panel_1", "Panel_2", "Panel_3"})
        if (engine::Node* n = widget(hidden))
            n->setVisible(false);
    engine::Node* offer = widget("Panel_4");
    if (!offer)
        return;
    offer->setVisible(true);
    if (engine::Node* n = widgetIn<engine::Node>(offer, "Button_2"))
        n->setVisible(false);
    onReleaseOf(widgetIn<engine::Button>(offer, "Button_1"), [this] { closeSelf(); });
    if (auto* week = bindTouch(offer, "Button_week", &xinLayer::TouchBuy))
        week->setTag(kWeekTag);
    if (auto* month = bindTouch(offer, "Button_month", &xinLayer::TouchBuy))
        month->setTag(kMonthTag);
}

void xinLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(kOpenFrom, kOpenTo, false);
}

void xinLayer::onExit() {
    unschedule(&xinLayer::checkAfterbuy);
    ScreenBase::onExit();
}

void xinLayer::checkAfterbuy(float) {
    HttpCusClient::getInstance()->requireCardInfos();
}

void xinLayer::TouchBuy(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (type != TouchType::ENDED || !button)
        return;
    schedule(&xinLayer::checkAfterbuy, kCheckSeconds);
    const char* product = productOf(button->getTag());
    const int accountId = engine::Settings::getInstance()->getIntegerForKey("accountId", 0);
    HttpCusClient::getInstance()->requireAndroidOrder(accountId, product, kWechatPay);
}
