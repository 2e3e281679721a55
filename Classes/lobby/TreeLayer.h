#pragma once
// Money tree (lobby child 176).
#include "LobbyScreen.h"

class TreeLayer : public ScreenBase {
    LOBBY_SCREEN(TreeLayer)
    struct State {
        int coin = 0, nexttime = 0, speed = 0, maxcoin = 0, getcoin = 0;
    };
    void TreeGetBack(int coin, int nexttime, int speed, int maxcoin);
    void TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin);
    const State& state() const { return m_state; }
    // Answers received: state, harvest.
    int stateAnswers() const { return m_stateAnswers; }
    int harvestAnswers() const { return m_harvestAnswers; }

private:
    State m_state;
    int m_stateAnswers = 0;
    int m_harvestAnswers = 0;
};
