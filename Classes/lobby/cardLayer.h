#pragma once
// Weekly and monthly cards (lobby child 180).
#include "LobbyScreen.h"

class cardLayer : public ScreenBase {
    LOBBY_SCREEN(cardLayer)
    void upDateTimeLast(int week, int month);
    int weekLeft() const { return m_week; }
    int monthLeft() const { return m_month; }

private:
    int m_week = 0;
    int m_month = 0;
};
