#include "rechargeLayer.h"

#include <cstdio>

#include "CPlayer.h"
#include "CoreLayout.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "RewardRules.h"
#include "engine/engine.h"

namespace {
const char* const kLayout = "Recharge.csb";
constexpr int kOpenTo = 30;
constexpr int kPackages = 8;
constexpr int kPayAlipay = 1, kPayBank = 2, kPayPhone = 3, kPaySms = 5, kPayGame = 9;

int accountSetting() {
    return engine::Settings::getInstance()->getIntegerForKey(rechargeLayer::kAccountKey, 0);
}

void order(const std::string& product) {
    HttpCusClient::getInstance()->requireOrder(accountSetting(), product);
}

void androidOrder(int tag, int payType) {
    HttpCusClient::getInstance()->requireAndroidOrder(accountSetting(), RewardRules::androidProductId(tag),
                                                      payType);
}
}  // namespace

bool rechargeLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    commands<rechargeLayer>(Moment::Creation,
                            {
                                {game_cmd::POINT_TO_MONEY_RESP, &rechargeLayer::PointToMoneyResp},
                                {game_cmd::MONEY_CHANGE_NOTIFY, &rechargeLayer::MoneyChangeNotify},
                                {game_cmd::POINT_CHANGE_NOTIFY, &rechargeLayer::PointNotify},
                            });
    return true;
}

void rechargeLayer::bindWidgets() {
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    if (engine::Node* root = layoutRoot())
        CoreLayout::fitToVisible(root);
    m_coinText = widget<engine::TextBase>("Panel_1/Text_coin");
    m_diamondText = widget<engine::TextBase>("Panel_1/Text_diamond");
    onRelease("Panel_1/Button_3", [this] { TouchClose(); });
    for (const char* name : {"Panel_1/ScrollView_1", "Panel_1/ScrollView_2"})
        if (engine::Node* list = widget(name))
            list->setVisible(false);
    m_diamonds = widget("Panel_1/ScrollView_1");
    if (m_diamonds)
        m_diamonds->setVisible(true);
    m_coins = widget("Panel_1/ScrollView_3");
    if (m_coins)
        m_coins->setVisible(false);
    m_diamondTab = onRelease("Panel_1/Button_1", [this] { TouchZuanshi(); });
    m_coinTab = onRelease("Panel_1/Button_2", [this] { TouchCoin(); });
    if (m_diamondTab) {
        m_diamondTab->setBright(false);
        m_diamondTab->setEnabled(false);
        m_diamondTab->setTouchEnabled(false);
    }
    for (int n = 1; n <= kPackages; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Button_%d", n);
        if (auto* b = widgetIn<engine::Button>(m_diamonds, name)) {
            b->setTag(n);
            onReleaseOf(b, [this, n] { TouchBuyZuanshi(n); });
            if (n == kPackages && CPlayer::getInstance()->getIspaymethodChange()) {
                if (engine::Node* extra = widgetIn(m_diamonds, "Panel_8_6"))
                    extra->setVisible(true);
                b->setVisible(true);
            }
        }
    }
    for (int n = 1; n <= kPackages; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "Button_%d", n);
        if (auto* b = widgetIn<engine::Button>(m_coins, name)) {
            b->setTag(n);
            onReleaseOf(b, [this, n] { TouchBuyCoin(n); });
        }
    }
}

void rechargeLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(0, kOpenTo, false);
    updatePlayerInfo();
}

void rechargeLayer::updatePlayerInfo() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    if (!info)
        return;
    char text[32];
    if (m_coinText) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(info->money()));
        m_coinText->setString(text);
    }
    // The whole 64-bit diamond count.
    if (m_diamondText) {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(info->point()));
        m_diamondText->setString(text);
    }
}

void rechargeLayer::showList(bool diamonds) {
    engine::Node* own = diamonds ? m_diamonds : m_coins;
    engine::Node* other = diamonds ? m_coins : m_diamonds;
    if (!own || own->isVisible())
        return;
    own->setVisible(true);
    if (other)
        other->setVisible(false);
    engine::Button* ownTab = diamonds ? m_diamondTab : m_coinTab;
    engine::Button* otherTab = diamonds ? m_coinTab : m_diamondTab;
    if (ownTab) {
        ownTab->setBright(false);
        ownTab->setEnabled(false);
        ownTab->setTouchEnabled(false);
    }
    if (otherTab) {
        otherTab->setBright(true);
        otherTab->setEnabled(true);
        otherTab->setTouchEnabled(true);
    }
}

void rechargeLayer::TouchClose() {
    closeSelf();
}
void rechargeLayer::TouchZuanshi() {
    showList(true);
}
void rechargeLayer::TouchCoin() {
    showList(false);
}
void rechargeLayer::TouchBuyZuanshi(int tag) {
    order(RewardRules::productId(RewardRules::Packages::Diamonds, tag));
}
void rechargeLayer::TouchBuyCoin(int tag) {
    order(RewardRules::productId(RewardRules::Packages::Coins, tag));
}
void rechargeLayer::TouchBuy(int tag) {
    order(RewardRules::productId(RewardRules::Packages::Coins, tag));
}
void rechargeLayer::TouchChooseClose() {
    if (engine::Node* chooser = widget("Panel_1/Panel_3"))
        chooser->setVisible(false);
}
void rechargeLayer::TouchAlipay(int tag) {
    androidOrder(tag, kPayAlipay);
}
void rechargeLayer::TouchBankpay(int tag) {
    androidOrder(tag, kPayBank);
}
void rechargeLayer::TouchPhonepay(int tag) {
    androidOrder(tag, kPayPhone);
}
void rechargeLayer::TouchGamepay(int tag) {
    androidOrder(tag, kPayGame);
}
void rechargeLayer::TouchSmspay(int tag) {
    HttpCusClient::getInstance()->requireAndroidOrder(
        accountSetting(), tag == 1 ? RewardRules::androidProductId(1) : "", kPaySms);
}

void rechargeLayer::PointToMoneyResp(const char*, int, int result, void*) {
    CoreUi::showTip(result == 0 ? "购买成功！" : "购买失败，请检查钻石是否充足！", 0, 0);
}
void rechargeLayer::MoneyChangeNotify(const char*, int, int result, void*) {
    if (result == 0)
        updatePlayerInfo();
}
void rechargeLayer::PointNotify(const char*, int, int result, void*) {
    if (result == 0)
        updatePlayerInfo();
}
