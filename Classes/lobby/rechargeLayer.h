#pragma once
// Recharge dialog (lobby child 557; the VIP dialog's own child): eight diamond and eight coin packages
// ordered from the web service, and the player's two balances, redrawn on the server's notices.
#include "ScreenBase.h"

namespace engine {
class Button;
class TextBase;
}  // namespace engine

class rechargeLayer : public ScreenBase {
    SCREEN_CREATE(rechargeLayer)
    bool init() override;
    void onEnter() override;

    void TouchClose();
    void TouchZuanshi();
    void TouchCoin();
    void TouchBuyZuanshi(int tag);
    void TouchBuyCoin(int tag);
    // Bound to no control.
    void TouchBuy(int tag);
    void TouchChooseClose();
    void TouchAlipay(int tag);
    void TouchBankpay(int tag);
    void TouchPhonepay(int tag);
    void TouchGamepay(int tag);
    void TouchSmspay(int tag);
    void updatePlayerInfo();

    void PointToMoneyResp(const char* body, int length, int result, void*);
    void MoneyChangeNotify(const char* body, int length, int result, void*);
    void PointNotify(const char* body, int length, int result, void*);

    engine::Node* diamondList() const { return m_diamonds; }
    engine::Node* coinList() const { return m_coins; }

    static constexpr const char* kAccountKey = "accountId";

protected:
    void bindWidgets() override;

private:
    void showList(bool diamonds);

    engine::Button* m_diamondTab = nullptr;
    engine::Button* m_coinTab = nullptr;
    engine::Node* m_diamonds = nullptr;
    engine::Node* m_coins = nullptr;
    engine::TextBase* m_coinText = nullptr;
    engine::TextBase* m_diamondText = nullptr;
    engine::Node* m_diamondExtra = nullptr;
    engine::Node* m_chooser = nullptr;
    engine::Button* m_diamondButtons[8] = {};
    engine::Button* m_coinButtons[8] = {};
};
