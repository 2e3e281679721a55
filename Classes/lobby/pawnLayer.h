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

    // One row of the shop: how many the player owns, how many he chose to sell, the item entry they are.
    struct Row {
        int owned = 0;
        int chosen = 0;
        int entryId = 0;
    };
    // Row 1 rings, row 2 castles; the row last sold from.
    struct State {
        Row ring;
        Row castle;
        int lastSoldRow = 0;
        Row& row(int n) { return n == 1 ? ring : castle; }
    };
    const State& state() const { return m_st; }
    int ringOwned() const { return m_st.ring.owned; }
    int castleOwned() const { return m_st.castle.owned; }
    int ringChosen() const { return m_st.ring.chosen; }
    int castleChosen() const { return m_st.castle.chosen; }
    int ringEntryId() const { return m_st.ring.entryId; }
    int castleEntryId() const { return m_st.castle.entryId; }
    int lastSoldRow() const { return m_st.lastSoldRow; }

    static constexpr int kRing = 2;
    static constexpr int kCastle = 6;

protected:
    void bindWidgets() override;

private:
    State m_st;
    engine::Text* m_counts[4] = {};  // rings owned, chosen; castles owned, chosen
};
