#pragma once
// Placeholder of the other player's profile popup, opened from the tables; its own subsystem
// completes it (pages, requests and its own gift answer).
#include "stubs/StubLayer.h"

class FullInfoLayer : public StubLayer {
public:
    ENGINE_CREATE(FullInfoLayer)
    const char* getTypeName() const override { return "FullInfoLayer"; }
    void SetId(int room, int table, int ownSeat, int targetSeat, int targetAccount) {
        roomId = room;
        tableId = table;
        mySeat = ownSeat;
        this->targetSeat = targetSeat;
        targetAccountId = targetAccount;
        record("SetId");
    }
    void showGiftLayer() {
        giftPage = true;
        record("showGiftLayer");
    }
    int roomId = 0, tableId = 0, mySeat = 0, targetSeat = 0;
    int targetAccountId = 0;
    int viewerAccountId = 0;
    bool isPrivateRoomOwner = false;
    bool giftPage = false;
};
