#pragma once
// Notices and activities (lobby child 201).
#include "LobbyScreen.h"

class activityLayer : public ScreenBase {
    LOBBY_SCREEN(activityLayer)
};
