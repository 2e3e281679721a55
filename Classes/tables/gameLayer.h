/*
 * Declares a table that adds a buy-in panel to CardTable and serves as delegate to its own edit
 * box. The mark given to setSuoRoom is read back through the isSuoRoom override, while further
 * overrides open and close the panel.
 */
#pragma once
// The five-seat three-card table.
#include "CardTable.h"
#include "engine/ui/EditBox.h"

// The buy-in a suo room asks for before ready.
struct BuyInWidgets {
    engine::Node* stakeInputPanel = nullptr;
    engine::Node* stakeHolder = nullptr;
    // Created in code by bindExtraWidgets, not taken from the layout; null when its holder is not
    // found.
    engine::EditBox* stakeEditBox = nullptr;
};

class gameLayer : public CardTable, public engine::EditBoxDelegate {
public:
    ENGINE_CREATE(gameLayer)
    gameLayer();
    ~gameLayer() override;
    const char* getTypeName() const override { return "gameLayer"; }

    void touchReadySuo(engine::Ref* sender, engine::Widget::TouchEventType type);

    // The callbacks are empty because typing is not tracked: touchReadySuo reads the text when the
    // button is pressed.
    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}

    // 1: players enter a buy-in amount before ready; before entering.
    void setSuoRoom(int mark) { suoRoom = mark; }
    // Exactly 1 counts as a suo room; the default 0 and other marks do not.
    bool isSuoRoom() const override { return suoRoom == 1; }
    const BuyInWidgets& buyInView() const { return buyInUi; }

protected:
    const char* layoutFile() const override { return "Game.csb"; }
    void bindExtraWidgets() override;
    void registerExtraCommands() override;
    engine::Vec2 hornBarPosition() const override { return engine::Vec2(-20, 10); }
    void onReadyNotifiedSelf() override;
    void showBuyInPanel() override;

private:
    int suoRoom = 0;
    BuyInWidgets buyInUi;
};
