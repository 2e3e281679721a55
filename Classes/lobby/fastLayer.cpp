/*
 * Sells six quick coin packages through two panels that take turns. The offer panel sells one
 * fixed package and has a button that swaps it for the list, whose six buttons pass their own
 * number. Both ways end in TouchBuyCoin, which turns the number into a product id and orders it
 * for the account kept in the settings. The handlers for single payment methods go through
 * androidOrder and its own product table instead.
 */
#include "fastLayer.h"

#include <cstdio>

#include "CoreLayout.h"
#include "HttpCusClient.h"
#include "RewardRules.h"
#include "WidgetKit.h"
#include "engine/engine.h"
#include "rechargeLayer.h"

namespace {
const char* const kLayout = "fast_recharge.csb";
constexpr int kOpenTo = 30;
constexpr int kPackages = 6;
constexpr int kOfferTag = 4;  // the offer panel sells quick package 4
constexpr int kPayAlipay = 1, kPayBank = 2, kPaySms = 5, kPayGame = 9;
const char* const kAndroidProducts[] = {"fast_android_6",  "fast_android_10",  "fast_android_30",
                                        "fast_android_50", "fast_android_100", "fast_android_300"};

int accountSetting() {
    return engine::Settings::getInstance()->getIntegerForKey(rechargeLayer::kAccountKey, 0);
}

// Tags count from 1, the table from 0: tag 3 orders "fast_android_30". A tag outside 1 to 6 still
// sends the request, with an empty product.
void androidOrder(int tag, int payType) {
    const char* product = tag >= 1 && tag <= kPackages ? kAndroidProducts[tag - 1] : "";
    HttpCusClient::getInstance()->requireAndroidOrder(accountSetting(), product, payType);
}
}  // namespace

bool fastLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    return true;
}

void fastLayer::bindWidgets() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    if (engine::Node* root = layoutRoot())
        CoreLayout::fitToVisible(root);
    // The list panel starts hidden with its package view already switched on, so Button_8 has just
    // the two panels to swap.
    std::vector<WidgetRow> rows{
        fill("Panel_1/Panel_2", m_list).shown(false),
        fill("Panel_1/Panel_4", m_offer),
        at("Panel_1/Panel_2/Button_1").onTap([this] { closeSelf(); }),
        fill("Panel_1/Panel_2/ScrollView_1", m_packages).shown(true),
        at("Panel_1/Panel_2/ScrollView_2").shown(false),
        at("Panel_1/Panel_4/Button_7").onTap([this] { closeSelf(); }),
        fill("Panel_1/Panel_4/Button_9", m_offerBuy).touchable().pressed().onTap([this] {
            TouchBuyCoin(kOfferTag);
        }),
        at("Panel_1/Panel_4/Button_8").onTap([this] {
            WidgetKit::show(m_offer, false);
            WidgetKit::show(m_list, true);
        }),
    };
    // The handler captures n by value, so the button's order does not depend on its tag.
    for (int n = 1; n <= kPackages; ++n)
        rows.push_back(
            fill("Panel_1/Panel_2/ScrollView_1/Button_" + std::to_string(n), m_packageButtons[n - 1])
                .touchable()
                .pressed()
                .onTap([this, n] { TouchBuyCoin(n); }));
    widgets(std::move(rows));
    if (m_offerBuy)
        m_offerBuy->setTag(kOfferTag);
    for (int n = 1; n <= kPackages; ++n)
        if (m_packageButtons[n - 1])
            m_packageButtons[n - 1]->setTag(n);
}

void fastLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(0, kOpenTo, false);
}

void fastLayer::TouchBuyCoin(int tag) {
    HttpCusClient::getInstance()->requireOrder(accountSetting(),
                                               RewardRules::productId(RewardRules::Packages::Quick, tag));
}
void fastLayer::TouchChooseClose() {
    if (engine::Node* chooser = widget("Panel_1/Panel_3"))
        chooser->setVisible(false);
}
void fastLayer::TouchAlipay(int tag) {
    androidOrder(tag, kPayAlipay);
}
void fastLayer::TouchBankpay(int tag) {
    androidOrder(tag, kPayBank);
}
void fastLayer::TouchGamepay(int tag) {
    androidOrder(tag, kPayGame);
}
void fastLayer::TouchSmspay(int tag) {
    // Package 1 keeps its number; another tag becomes 0, for which androidOrder passes an empty
    // product.
    androidOrder(tag == 1 ? 1 : 0, kPaySms);
}
