/*
 * Three tabs switch between three panels, and the widgets of each are kept in fixed arrays, so a
 * row or slot is reached by index rather than by name. A handler that takes a tag serves several
 * buttons at once.
 */
#pragma once
// Shop (lobby child 557, the tables' child 103): props for diamonds, the pawn of three gift props for
// coins, and eleven cars bought on the game server and put to use at once.
#include <array>

#include "RewardRules.h"
#include "ScreenBase.h"

namespace engine {
class Button;
class Sprite;
class TextBase;
}  // namespace engine

class shopLayer : public ScreenBase {
    SCREEN_CREATE(shopLayer)
    bool init() override;
    void onEnter() override;

    void TouchClose();
    void TouchProps();
    void TouchPawn();
    void TouchCar();
    void TouchBuy(int tag);
    void TouchBuyCar(int tag);
    void TouchSub(int tag);
    void TouchAdd(int tag);
    void TouchSell(int tag);
    void GetItemList();
    void updateInfo();
    void updateCarLayer();

    void PointToMoneyResp(const char* body, int length, int result, void*);
    void GetItemListResp(const char* body, int length, int result, void*);
    void ExchangeResp(const char* body, int length, int result, void*);
    void BuyCarResp(const char* body, int length, int result, void*);

    // Slots count from 1: pawnSlot(1) reads m_slots[0] and pawnSlot(3) reads m_slots[2]. Nothing
    // checks the range, and 0 would wrap to a huge index, so callers must keep to 1 to 3.
    const RewardRules::PawnSlot& pawnSlot(int slot) const { return m_slots[size_t(slot - 1)]; }
    int chosenCar() const { return m_chosenCar; }
    // Counts from 0, unlike pawnSlot, so 0 to 2 are valid.
    engine::Node* tabPanel(int i) const { return m_panels[size_t(i)]; }

    static constexpr const char* kPawnOffKey = "isdiandangoff";
    static constexpr int kCars = 11;

protected:
    void bindWidgets() override;

private:
    struct CarRow {
        engine::Button* buy = nullptr;
        engine::Sprite* background = nullptr;
        engine::Node* coin = nullptr;
        engine::Node* price = nullptr;
    };
    void showTab(int index);
    void bindPawnButtons();
    void bindCarRows();
    RewardRules::PawnSlot* slotOf(int tag);

    std::array<engine::Button*, 3> m_tabs{};
    std::array<engine::Node*, 3> m_panels{};
    std::array<CarRow, kCars> m_cars{};
    // The leading number is not the slot number: the third slot starts with 6, not 3.
    std::array<RewardRules::PawnSlot, 3> m_slots{{{1, 0, 0}, {2, 0, 0}, {6, 0, 0}}};
    int m_chosenCar = 0;
    engine::Button* m_propButtons[3] = {};
    engine::Button* m_pawnSub[3] = {};
    engine::Button* m_pawnAdd[3] = {};
    engine::Button* m_pawnSell[3] = {};
    engine::TextBase* m_pawnOwned[3] = {};
    engine::TextBase* m_pawnChosen[3] = {};
};
