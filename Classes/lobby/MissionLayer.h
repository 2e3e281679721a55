#pragma once
// Missions dialog (lobby child 177).
#include "LobbyScreen.h"

class MissionLayer : public ScreenBase {
    LOBBY_SCREEN(MissionLayer)
    void setMark(int mark) { m_mark = mark; }
    int getMark() const { return m_mark; }

private:
    int m_mark = 0;
};
