#pragma once
// Money tree (lobby child 176), a VIP privilege: coins grown against the tree's capacity, the time to
// the next growth and the collect button. The state lives on the web service.
#include <string>

#include "DropCoin.h"
#include "ScreenBase.h"

namespace engine {
class Button;
class LoadingBar;
class TextBase;
}  // namespace engine

class TreeLayer : public ScreenBase {
    SCREEN_CREATE(TreeLayer)
    bool init() override;
    void onEnter() override;

    struct State {
        int coin = 0, nexttime = 0, speed = 0, maxcoin = 0, getcoin = 0;
    };
    void TreeGetBack(int coin, int nexttime, int speed, int maxcoin);
    void TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin);
    void updateTree(int coin, int nexttime, int speed, int maxcoin);
    void updateTime(float dt);
    void TouchGet();
    void TouchClose();

    // The bar: coin / maxcoin x 100, 0 when the capacity is not positive, kept to 0..100.
    static float barPercent(int coin, int maxcoin);
    // "01:02:04" for 3724 seconds.
    static std::string countdownText(int seconds);
    // The overlay's caption: "500金币", or "" when nothing was collected.
    static std::string collectedText(int getcoin);

    const State& state() const { return m_state; }
    // Answers received: state, harvest.
    int stateAnswers() const { return m_stateAnswers; }
    int harvestAnswers() const { return m_harvestAnswers; }
    int secondsLeft() const { return secondsToNext; }
    engine::Button* collectButton() const { return m_collect; }

protected:
    void bindWidgets() override;

private:
    int secondsToNext = 0;
    State m_state;
    int m_stateAnswers = 0;
    int m_harvestAnswers = 0;
    engine::Button* m_collect = nullptr;
    engine::Node* m_sprite = nullptr;
    engine::TextBase* m_countdown = nullptr;
    engine::Node* m_vipOnly = nullptr;
    engine::Node* m_info = nullptr;
    engine::TextBase* m_vip = nullptr;
    engine::TextBase* m_speed = nullptr;
    engine::TextBase* m_coins = nullptr;
    engine::LoadingBar* m_bar = nullptr;
    engine::RefPtr<DropCoin> m_coinOverlay;  // built on the first harvest, shown again for later ones
};
