#pragma once
// First-purchase offer (lobby child 180): the weekly and the monthly offer of the card layout, each
// bought with one press through WeChat Pay.
#include "ScreenBase.h"

class xinLayer : public ScreenBase {
    SCREEN_CREATE(xinLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void TouchBuy(engine::Ref* sender, TouchType type);
    void checkAfterbuy(float dt);

    // The offer of a button's tag; "" for another tag.
    static const char* productOf(int tag);
    static constexpr int kWeekTag = 1;
    static constexpr int kMonthTag = 2;
    static constexpr int kWechatPay = 9;
    static constexpr float kCheckSeconds = 3;

protected:
    void bindWidgets() override;

private:
    engine::Button* m_week = nullptr;
    engine::Button* m_month = nullptr;
};
