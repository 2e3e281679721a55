/*
 * Shows the player's coin and diamond balances above two package lists and turns a tapped package
 * into an order at the web client. The tapped number becomes a product id, sent together with the
 * account value stored in the settings. An order changes no balance here: the texts are read from
 * the player model when the screen is entered and whenever a money or point notification reports
 * success. The tabs switch between the two lists, only one of which is shown at a time.
 */
#include "rechargeLayer.h"

#include <cstdio>

#include "CPlayer.h"
#include "CoreLayout.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "RewardRules.h"
#include "WidgetKit.h"
#include "engine/engine.h"

namespace {
const char* const kLayout = "Recharge.csb";
constexpr int kOpenTo = 30;
constexpr int kPackages = 8;
// These numbers go into the Android order as they are, so they cannot be renumbered freely; the
// gaps between them are deliberate values to keep.
constexpr int kPayAlipay = 1, kPayBank = 2, kPayPhone = 3, kPaySms = 5, kPayGame = 9;

// Read again for each order, so a changed setting counts at once; 0 when none is stored.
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
    // The starting visibility has to agree with the tabs' starting state, because showList()
    // decides by the list's visibility whether there is anything to switch.
    std::vector<WidgetRow> rows{
        fill("Panel_1/Text_coin", m_coinText),
        fill("Panel_1/Text_diamond", m_diamondText),
        tap("Panel_1/Button_3", [this] { TouchClose(); }),
        fill("Panel_1/ScrollView_1", m_diamonds).shown(true),
        at("Panel_1/ScrollView_2").shown(false),
        fill("Panel_1/ScrollView_3", m_coins).shown(false),
        fill("Panel_1/ScrollView_1/Panel_8_6", m_diamondExtra),
        fill("Panel_1/Panel_3", m_chooser),
        // The diamond list shows first: its tab starts pressed.
        fill("Panel_1/Button_1", m_diamondTab).pressed().onTap([this] { TouchZuanshi(); }).enabled(false),
        fill("Panel_1/Button_2", m_coinTab).touchable().pressed().onTap([this] { TouchCoin(); }),
    };
    // Button names count from 1 and array slots from 0: Button_3 fills slot 2, and its handler,
    // which captured n by value, orders package 3.
    for (int n = 1; n <= kPackages; ++n) {
        const std::string name = "/Button_" + std::to_string(n);
        rows.push_back(fill("Panel_1/ScrollView_1" + name, m_diamondButtons[n - 1])
                           .touchable()
                           .pressed()
                           .onTap([this, n] { TouchBuyZuanshi(n); }));
        rows.push_back(
            fill("Panel_1/ScrollView_3" + name, m_coinButtons[n - 1]).touchable().pressed().onTap([this, n] {
                TouchBuyCoin(n);
            }));
    }
    widgets(std::move(rows));
    // A separate pass, since the button pointers are filled only once widgets() has run. The tap
    // handlers use their captured number, not this tag.
    for (int n = 1; n <= kPackages; ++n) {
        if (m_diamondButtons[n - 1])
            m_diamondButtons[n - 1]->setTag(n);
        if (m_coinButtons[n - 1])
            m_coinButtons[n - 1]->setTag(n);
    }
    // Only ever shows the last diamond package and its extra panel; when the payment setting is
    // off, both keep the visibility the layout gave them.
    if (m_diamondButtons[kPackages - 1] && CPlayer::getInstance()->getIspaymethodChange()) {
        WidgetKit::show(m_diamondExtra, true);
        m_diamondButtons[kPackages - 1]->setVisible(true);
    }
}

void rechargeLayer::onEnter() {
    ScreenBase::onEnter();
    playLayout(0, kOpenTo, false);
    // Fills the texts at once, as the notifications arrive only when a balance changes.
    updatePlayerInfo();
}

void rechargeLayer::updatePlayerInfo() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    // Without player data the texts keep what they show.
    if (!info)
        return;
    // Large enough for any 64-bit value: the longest has 20 characters with its sign, plus the
    // terminator.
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
    // A missing list refuses the switch before anything is hidden, so the current list stays on
    // screen.
    if (!own || own->isVisible())
        return;
    own->setVisible(true);
    if (other)
        other->setVisible(false);
    engine::Button* ownTab = diamonds ? m_diamondTab : m_coinTab;
    engine::Button* otherTab = diamonds ? m_coinTab : m_diamondTab;
    if (ownTab) {
        // The chosen tab takes no more taps until the other one is chosen, which enables it again
        // below.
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
// Orders from the coin packages, just as TouchBuyCoin() does.
void rechargeLayer::TouchBuy(int tag) {
    order(RewardRules::productId(RewardRules::Packages::Coins, tag));
}
void rechargeLayer::TouchChooseClose() {
    WidgetKit::show(m_chooser, false);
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
// Does not go through androidOrder(), which maps any tag to a product id; here only tag 1 gets
// one.
void rechargeLayer::TouchSmspay(int tag) {
    HttpCusClient::getInstance()->requireAndroidOrder(
        accountSetting(), tag == 1 ? RewardRules::androidProductId(1) : "", kPaySms);
}

// Only tells the outcome; the balances follow through the notifications. Any result other than 0
// shows the same failure text, whatever its cause.
void rechargeLayer::PointToMoneyResp(const char*, int, int result, void*) {
    CoreUi::showTip(result == 0 ? "购买成功！" : "购买失败，请检查钻石是否充足！", 0, 0);
}
// The message body is not read: the new figures come from the player model, which must hold them
// by the time this runs.
void rechargeLayer::MoneyChangeNotify(const char*, int, int result, void*) {
    if (result == 0)
        updatePlayerInfo();
}
void rechargeLayer::PointNotify(const char*, int, int result, void*) {
    if (result == 0)
        updatePlayerInfo();
}
