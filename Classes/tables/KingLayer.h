/*
 * Extends the shared table with swap state and the widgets for it, mostly by overriding the base
 * class's virtual hooks rather than running a table flow of its own. The state sits in one record
 * and the widget pointers in another. Both are private and leave the class as const references, so
 * outside code can read them while changes stay with the class itself.
 */
#pragma once
// The card-swap twin of the three-card table: a player who has looked may swap one card a betting turn.
#include <map>

#include "CardTable.h"

// The cards one seat has given up in this hand.
struct sSeatInfoKing {
    // The array beside it has three slots, so an index taken from this count must stay below 3.
    int givenUpCount = 0;
    logic_msg::CardInfo givenUpCards[3];
    // Goes through clear() so that a new entry holds the same explicit zeros as one emptied
    // between hands.
    sSeatInfoKing() { clear(); }
    void clear() {
        givenUpCount = 0;
        for (auto& c : givenUpCards) {
            c.set_type(0);
            c.set_num(0);
        }
    }
};

// What the card-swap table adds to the table's state: the swaps of this hand and turn.
struct SwapState {
    // With std::map, operator[] adds a cleared entry for a key that is absent; use find() where a
    // lookup must not add one.
    std::map<int, sSeatInfoKing> swapHistory;
    int swapCount = 0;
    bool swappedThisTurn = false;
    bool actedThisTurn = false;
    struct CardFace {
        int num = 0;
        int type = 0;
    };
    CardFace myCardFaces[3];
    int pendingSwapCard = 0;
};

// The pointers start null and this struct neither retains nor frees the widgets, so check them
// before use.
struct SwapWidgets {
    engine::Button* swapButton = nullptr;
    engine::Node* swapPanel = nullptr;
    engine::Button* swapCards[3] = {nullptr, nullptr, nullptr};
    engine::Node* poolText = nullptr;
    engine::Node* swapCostText = nullptr;
    engine::Button* rulesPageButton = nullptr;
};

class KingLayer : public CardTable {
public:
    ENGINE_CREATE(KingLayer)
    KingLayer();
    const char* getTypeName() const override { return "KingLayer"; }

    void updateChangeState(bool on);
    void updatePoint();
    void updateCards(int left);
    void updateChangesInfo(int seatId);
    void touchChangeCard(engine::Ref* sender, engine::Widget::TouchEventType type);
    void touchChangeCardAsk(engine::Ref* sender, engine::Widget::TouchEventType type);
    void Table_ChangeCard_resp(const char* body, int length, int result, void* target);
    void Table_ChangeCard_notify(const char* body, int length, int result, void* target);
    void Table_BiPai_resp(const char* body, int length, int result, void* target);

    const SwapState& swapState() const { return swapSt; }
    const SwapWidgets& swapView() const { return swapUi; }

protected:
    const char* layoutFile() const override { return "Game_qianwang.csb"; }
    void bindExtraWidgets() override;
    void registerExtraCommands() override;
    engine::Vec2 hornBarPosition() const override { return engine::Vec2(-20, 50); }
    void onDealStarting() override;
    void onDealParsed(const logic_msg::TableStartInfo& info) override;
    void beforeButtonMode(int mode) override;
    void onOwnLook(const logic_msg::TableLookInfo& info) override;
    // A bet raises this flag alone; swappedThisTurn and swapCount stay as they were.
    void onOwnBet() override { swapSt.actedThisTurn = true; }
    bool keepsMorePanelOpen() const override { return true; }
    void onResetForNextHand() override;
    void onResetSeatForNextHand(int seatId, engine::Node* seat) override;

private:
    SwapState swapSt;
    SwapWidgets swapUi;
};
