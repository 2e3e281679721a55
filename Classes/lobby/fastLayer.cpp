#include "fastLayer.h"

#include <cstdio>

#include "CoreLayout.h"
#include "HttpCusClient.h"
#include "RewardRules.h"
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
    m_list = widget("Panel_1/Panel_2");
    m_offer = widget("Panel_1/Panel_4");
    if (auto* close = widgetIn<engine::Button>(m_list, "Button_1"))
        close->addClickEventListener([this](engine::Ref*) { closeSelf(); });
    m_packages = widgetIn(m_list, "ScrollView_1");
    for (const char* name : {"ScrollView_1", "ScrollView_2"})
        if (engine::Node* n = widgetIn(m_list, name))
            n->setVisible(false);
    if (m_list)
        m_list->setVisible(false);
    if (m_packages)
        m_packages->setVisible(true);
    if (auto* close = widgetIn<engine::Button>(m_offer, "Button_7"))
        close->addClickEventListener([this](engine::Ref*) { closeSelf(); });
    if (auto* buy = widgetIn<engine::Button>(m_offer, "Button_9")) {
        buy->setTag(kOfferTag);
        onReleaseOf(buy, [this] { TouchBuyCoin(kOfferTag); });
    }
    if (auto* more = widgetIn<engine::Button>(m_offer, "Button_8"))
        more->addClickEventListener([this](engine::Ref*) {
            if (m_offer)
                m_offer->setVisible(false);
            if (m_list)
                m_list->setVisible(true);
        });
    for (int n = 1; n <= kPackages; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Button_%d", n);
        if (auto* b = widgetIn<engine::Button>(m_packages, name)) {
            b->setTag(n);
            onReleaseOf(b, [this, n] { TouchBuyCoin(n); });
        }
    }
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
    androidOrder(tag == 1 ? 1 : 0, kPaySms);
}
