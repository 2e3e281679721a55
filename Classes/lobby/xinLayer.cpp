/*
 * Sells two card offers: a button's tag picks the product, an order is requested for the stored
 * account, and card information is then asked for repeatedly until the screen is left.
 */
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
    auto buy = [this](engine::Ref* s, TouchType t) { TouchBuy(s, t); };
    // Only Panel_4 of the shared layout is used here, so the other three are hidden.
    widgets({at("Panel_{1-3}").shown(false), at("Panel_4").shown(true), at("Panel_4/Button_2").shown(false),
             tap("Panel_4/Button_1", [this] { closeSelf(); }),
             fill("Panel_4/Button_week", m_week).touchable().pressed().onTouch(buy),
             fill("Panel_4/Button_month", m_month).touchable().pressed().onTouch(buy)});
    if (m_week)
        m_week->setTag(kWeekTag);
    if (m_month)
        m_month->setTag(kMonthTag);
}

void xinLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(kOpenFrom, kOpenTo, false);
}

void xinLayer::onExit() {
    // Ends the polling that TouchBuy started; nothing else in this class stops it.
    unschedule(&xinLayer::checkAfterbuy);
    ScreenBase::onExit();
}

void xinLayer::checkAfterbuy(float) {
    HttpCusClient::getInstance()->requireCardInfos();
}

void xinLayer::TouchBuy(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A touch reports several phases; acting on ENDED alone gives one order per press.
    if (type != TouchType::ENDED || !button)
        return;
    // From here checkAfterbuy runs every 3 seconds, whether or not the order has been paid.
    schedule(&xinLayer::checkAfterbuy, kCheckSeconds);
    const char* product = productOf(button->getTag());
    const int accountId = engine::Settings::getInstance()->getIntegerForKey("accountId", 0);
    HttpCusClient::getInstance()->requireAndroidOrder(accountId, product, kWechatPay);
}
