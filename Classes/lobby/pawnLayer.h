#pragma once
// The pawnshop: sells owned diamond rings and castles back to the server for coins.
#include "ScreenBase.h"
#include "engine/ui/Text.h"

class pawnLayer : public ScreenBase {
    SCREEN_CREATE(pawnLayer)

    bool init() override;
    void onEnter() override;

    void GetItemListResp(const char* body, int length, int result, void*);
    void ExchangeResp(const char* body, int length, int result, void*);
    void updateInfo();
    void TouchSub(int row);
    void TouchAdd(int row);
    void TouchSell(int row);

    int ringOwned = 0, castleOwned = 0;
    int ringChosen = 0, castleChosen = 0;
    int ringEntryId = 0, castleEntryId = 0;
    int lastSoldRow = 0;

    static constexpr int kRing = 2;
    static constexpr int kCastle = 6;

protected:
    void bindWidgets() override;

private:
    engine::Text* m_counts[4] = {};  // rings owned, chosen; castles owned, chosen
};
