#pragma once
// The five-seat three-card table.
#include "CardTable.h"
#include "engine/ui/EditBox.h"

class gameLayer : public CardTable, public engine::EditBoxDelegate {
public:
    ENGINE_CREATE(gameLayer)
    gameLayer();
    ~gameLayer() override;
    const char* getTypeName() const override { return "gameLayer"; }

    void touchReadySuo(engine::Ref* sender, engine::Widget::TouchEventType type);

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}

    // 1: players enter a buy-in amount before ready.
    int suoRoom = 0;
    engine::Node* stakeInputPanel = nullptr;
    engine::EditBox* stakeEditBox = nullptr;

protected:
    const char* layoutFile() const override { return "Game.csb"; }
    bool isSuoRoom() const override { return suoRoom == 1; }
    void bindExtraWidgets() override;
    void registerExtraCommands() override;
    engine::Vec2 hornBarPosition() const override { return engine::Vec2(-20, 10); }
    void onReadyNotifiedSelf() override;
    void showBuyInPanel() override;
};
