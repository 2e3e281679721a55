#include "cardLayer.h"

#include <cstdio>

#include "HttpCusClient.h"
#include "engine/engine.h"

namespace {
const char* const kLayout = "card.csb";
const char* const kWeekProduct = "card_week";
const char* const kMonthProduct = "card_month";
constexpr int kOpenFrom = 0;
constexpr int kOpenTo = 30;
constexpr int kDay = 86400;
constexpr int kHour = 3600;
constexpr int kMinute = 60;

struct PayPanel {
    const char* name;
    int payType;  // 0: hidden, no order
};
const PayPanel kPayPanels[] = {{"Panel_alipay", 1}, {"Panel_bank", 2}, {"Panel_weixin", 4}, {"Panel_sms", 0},
                               {"Panel_yd", 6},     {"Panel_lt", 7},   {"Panel_dx", 8}};
}  // namespace

bool cardLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    return true;
}

std::string cardLayer::countdownText(int seconds) {
    const int days = seconds / kDay;
    const int rest = seconds % kDay;
    char buf[96];
    std::snprintf(buf, sizeof buf, "%d%s %02d %s %02d %s %02d %s", days, "天", rest / kHour, "时",
                  rest % kHour / kMinute, "分", rest % kMinute, "秒");
    return buf;
}

const char* cardLayer::productOf(int tag) {
    return tag == kWeekTag ? kWeekProduct : tag == kMonthTag ? kMonthProduct : "";
}

void cardLayer::bindWidgets() {
    m_rules = widget("Panel_2");
    onRelease("Panel_2/Button_1", [this] {
        if (m_rules)
            m_rules->setVisible(false);
    });
    onRelease("Panel_1/Button_1", [this] { closeSelf(); });
    m_chooser = widget("Panel_3");
    if (m_chooser)
        m_chooser->setVisible(false);
    engine::Node* panel = widget("Panel_1");
    if (auto* week = bindTouch(panel, "Button_week", &cardLayer::TouchBuy))
        week->setTag(kWeekTag);
    if (auto* month = bindTouch(panel, "Button_month", &cardLayer::TouchBuy))
        month->setTag(kMonthTag);
    onRelease("Panel_1/Button_2", [this] {
        if (m_rules)
            m_rules->setVisible(true);
    });
    Text_week = widgetIn<engine::Node>(panel, "Text_week");
    Text_month = widgetIn<engine::Node>(panel, "Text_month");
    Text_w = widgetIn<engine::Node>(panel, "Text_w");
    Text_m = widgetIn<engine::Node>(panel, "Text_m");
    engine::Node* methods = widgetIn<engine::Node>(m_chooser, "ScrollView_4");
    for (const PayPanel& p : kPayPanels) {
        engine::Node* pay = widgetIn<engine::Node>(methods, p.name);
        if (!pay)
            continue;
        auto* button = widgetIn<engine::Button>(pay, "Button_pay");
        if (p.payType == 0) {
            pay->setVisible(false);
            if (button)
                button->setVisible(false);
            continue;
        }
        const int payType = p.payType;
        onReleaseOf(button, [this, payType] { TouchPay(payType); });
    }
    onReleaseOf(widgetIn<engine::Button>(m_chooser, "Button_close"), [this] {
        if (m_chooser)
            m_chooser->setVisible(false);
    });
}

void cardLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(kOpenFrom, kOpenTo, false);
    HttpCusClient::getInstance()->requireCardInfos();
}

void cardLayer::onExit() {
    unschedule(&cardLayer::checkAfterbuy);
    ScreenBase::onExit();
}

void cardLayer::upDateTimeLast(int week, int month) {
    weekSeconds = week;
    monthSeconds = month;
    unschedule(&cardLayer::updateTime);
    schedule(&cardLayer::updateTime, 1.0f);
}

void cardLayer::showCard(int seconds, engine::Node* running, engine::Node* idle) {
    if (seconds > 0) {
        if (idle)
            idle->setVisible(false);
        if (auto* text = dynamic_cast<engine::TextBase*>(running)) {
            text->setVisible(true);
            text->setString(countdownText(seconds));
        }
    } else {
        if (running)
            running->setVisible(false);
        if (idle)
            idle->setVisible(true);
    }
}

void cardLayer::updateTime(float) {
    // Kept from falling past the lowest int: below 0 nothing changes on the screen.
    if (weekSeconds > INT32_MIN)
        --weekSeconds;
    if (monthSeconds > INT32_MIN)
        --monthSeconds;
    showCard(weekSeconds, Text_week, Text_w);
    showCard(monthSeconds, Text_month, Text_m);
}

void cardLayer::checkAfterbuy(float) {
    HttpCusClient::getInstance()->requireCardInfos();
}

void cardLayer::TouchBuy(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (type != TouchType::ENDED || !button)
        return;
    schedule(&cardLayer::checkAfterbuy, kCheckSeconds);
    m_product = productOf(button->getTag());
    if (m_chooser)
        m_chooser->setVisible(true);
}

void cardLayer::TouchPay(int payType) {
    if (m_product.empty())
        return;
    const int accountId = engine::Settings::getInstance()->getIntegerForKey("accountId", 0);
    HttpCusClient::getInstance()->requireAndroidOrder(accountId, m_product, payType);
}
