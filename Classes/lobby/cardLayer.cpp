/*
 * Runs two countdowns and sells the two products behind them. Entering the screen asks the web
 * service for the card state; upDateTimeLast takes the seconds left and starts a one-second tick
 * that redraws both cards. Buying takes two steps that share m_product: TouchBuy stores the
 * product of the pressed card and opens the chooser, then TouchPay orders it with the pay type of
 * the pressed method. The first step also starts a repeated request for the card state, which runs
 * until the screen exits.
 */
#include "cardLayer.h"

#include "WidgetKit.h"

#include <cstdio>

#include "HttpCusClient.h"
#include "WidgetKit.h"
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

// Ties a panel of the chooser's scroll view to the pay type its button passes to TouchPay.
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
    // Each unit is cut from what the larger one leaves: 93784 seconds are 1 day with 7384 over,
    // giving "1天 02 时 03 分 04 秒".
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
    auto buy = [this](engine::Ref* s, TouchType t) { TouchBuy(s, t); };
    std::vector<WidgetRow> rows{
        fill("Panel_2", m_rules),
        tap("Panel_2/Button_1", [this] { WidgetKit::show(m_rules, false); }),
        tap("Panel_1/Button_1", [this] { closeSelf(); }),
        fill("Panel_3", m_chooser).shown(false),
        fill("Panel_1/Button_week", m_week).touchable().pressed().onTouch(buy),
        fill("Panel_1/Button_month", m_month).touchable().pressed().onTouch(buy),
        tap("Panel_1/Button_2", [this] { WidgetKit::show(m_rules, true); }),
        fill("Panel_1/Text_week", Text_week),
        fill("Panel_1/Text_month", Text_month),
        fill("Panel_1/Text_w", Text_w),
        fill("Panel_1/Text_m", Text_m),
        tap("Panel_3/Button_close", [this] { WidgetKit::show(m_chooser, false); }),
    };
    for (const PayPanel& p : kPayPanels) {
        const std::string pay = std::string("Panel_3/ScrollView_4/") + p.name;
        const int payType = p.payType;
        // A method without an order type stays hidden.
        if (payType == 0) {
            rows.push_back(at(pay).shown(false));
            rows.push_back(at(pay + "/Button_pay").shown(false));
        } else {
            rows.push_back(tap(pay + "/Button_pay", [this, payType] { TouchPay(payType); }));
        }
    }
    widgets(std::move(rows));
    // The tags follow widgets(), which fills the pointers; TouchBuy reads them to tell the two
    // cards apart.
    if (m_week)
        m_week->setTag(kWeekTag);
    if (m_month)
        m_month->setTag(kMonthTag);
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
    // A new pair of times restarts the tick. Nothing is drawn here, and updateTime takes one off
    // before drawing, so 10 first appears as 9.
    unschedule(&cardLayer::updateTime);
    schedule(&cardLayer::updateTime, 1.0f);
}

// Exactly one of the pair is meant to show: the countdown above 0 seconds, the idle node from 0
// down.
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
    // The requests begin with the tap on a card, before an order exists, and go on after the
    // chooser closes; onExit ends them.
    schedule(&cardLayer::checkAfterbuy, kCheckSeconds);
    m_product = productOf(button->getTag());
    if (m_chooser)
        m_chooser->setVisible(true);
}

void cardLayer::TouchPay(int payType) {
    // Without a product from TouchBuy there is nothing to order.
    if (m_product.empty())
        return;
    const int accountId = engine::Settings::getInstance()->getIntegerForKey("accountId", 0);
    HttpCusClient::getInstance()->requireAndroidOrder(accountId, m_product, payType);
}
