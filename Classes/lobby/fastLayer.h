#pragma once
// Quick-recharge popup (the tables' child 558): one offered coin package, and on request a list of six.
#include "ScreenBase.h"

class fastLayer : public ScreenBase {
    SCREEN_CREATE(fastLayer)
    bool init() override;
    void onEnter() override;

    void TouchBuyCoin(int tag);
    // Bound to no control.
    void TouchChooseClose();
    void TouchAlipay(int tag);
    void TouchBankpay(int tag);
    void TouchGamepay(int tag);
    void TouchSmspay(int tag);

    engine::Node* listPanel() const { return m_list; }
    engine::Node* offerPanel() const { return m_offer; }

protected:
    void bindWidgets() override;

private:
    engine::Node* m_list = nullptr;
    engine::Node* m_offer = nullptr;
    engine::Node* m_packages = nullptr;
    engine::Button* m_offerBuy = nullptr;
    engine::Button* m_packageButtons[6] = {};
};
