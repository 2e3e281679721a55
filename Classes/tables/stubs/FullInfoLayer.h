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
        ownSeatId = ownSeat;
        targetSeatId = targetSeat;
        targetAccountId = targetAccount;
        record("SetId");
    }
    void setAccounts(int own, int target, bool mayKick) {
        ownAccountId = own;
        targetAccountId = target;
        canKick = mayKick;
    }
    void showGiftLayer() {
        giftPage = true;
        record("showGiftLayer");
    }
    int roomId = 0, tableId = 0, ownSeatId = 0, targetSeatId = 0, targetAccountId = 0, ownAccountId = 0;
    bool canKick = false;
    bool giftPage = false;
};
