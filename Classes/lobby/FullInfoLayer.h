#pragma once
// Another player's profile popup (the tables' child 104): keeps the table context its own requests use.
#include "LobbyScreen.h"

class FullInfoLayer : public ScreenBase {
    LOBBY_SCREEN(FullInfoLayer)
    void SetId(int room, int table, int ownSeat, int targetSeatId, int targetAccount);
    // Switches to the gift page.
    void showGiftLayer() { giftPage = true; }

    int roomId = 0, tableId = 0, mySeat = 0, targetSeat = 0;
    int targetAccountId = 0;
    // Set by the opener.
    int viewerAccountId = 0;
    bool isPrivateRoomOwner = false;
    bool giftPage = false;
};
