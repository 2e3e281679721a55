#pragma once
// Weekly and monthly cards (lobby child 180): how long each card still runs, counting down every
// second, and a chooser of payment methods for buying one.
#include <string>

#include "ScreenBase.h"

class cardLayer : public ScreenBase {
    SCREEN_CREATE(cardLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void upDateTimeLast(int week, int month);
    void updateTime(float dt);
    void checkAfterbuy(float dt);
    void TouchBuy(engine::Ref* sender, TouchType type);
    // Orders the chosen product with the pay type of the chooser's panel.
    void TouchPay(int payType);

    // "1天 01 时 01 分 00 秒" for 90061 seconds.
    static std::string countdownText(int seconds);
    // The product of a card button's tag; "" for another tag.
    static const char* productOf(int tag);

    static constexpr int kWeekTag = 1;
    static constexpr int kMonthTag = 2;
    static constexpr float kCheckSeconds = 3;

    int weekLeft() const { return weekSeconds; }
    int monthLeft() const { return monthSeconds; }
    const std::string& product() const { return m_product; }

protected:
    void bindWidgets() override;

private:
    void showCard(int seconds, engine::Node* running, engine::Node* idle);

    int weekSeconds = 0;
    int monthSeconds = 0;
    std::string m_product;
    engine::Node* m_chooser = nullptr;
    engine::Node* m_rules = nullptr;
    engine::Node* Text_week = nullptr;
    engine::Node* Text_month = nullptr;
    engine::Node* Text_w = nullptr;
    engine::Node* Text_m = nullptr;
    engine::Button* m_week = nullptr;
    engine::Button* m_month = nullptr;
};
