#include "gameLayer.h"

#include "CClientFunctions.h"
#include "CPlayer.h"
#include "GameCmd.pb.h"
#include "WidgetKit.h"
#include "playAudio.h"

using namespace WidgetKit;
using namespace TableTags;
using TouchType = engine::Widget::TouchEventType;

gameLayer::gameLayer() : CardTable(false) {}

gameLayer::~gameLayer() {
    if (stakeEditBox)
        stakeEditBox->setDelegate(nullptr);
}

void gameLayer::bindExtraWidgets() {
    stakeInputPanel = child(readyPanel, "Image_input");
    show(stakeInputPanel, false);
    if (auto* go = child<engine::Button>(stakeInputPanel, "Button_20")) {
        pressedZoom(go, true);
        go->addTouchEventListener([this](engine::Ref* s, TouchType t) { touchReadySuo(s, t); });
    }
    engine::Node* holder = child(stakeInputPanel, "Text_4");
    if (!holder)
        return;
    holder->removeChildByTag(101);
    stakeEditBox = engine::EditBox::create(holder->getContentSize(), "mail/input_youjian.png");
    if (!stakeEditBox)
        return;
    stakeEditBox->setAnchorPoint(engine::Vec2(0, 0));
    stakeEditBox->setFont("Paint Boy", 20);
    stakeEditBox->setTag(101);
    stakeEditBox->setFontColor(engine::Color3(186, 152, 112));
    stakeEditBox->setPlaceHolder("请输入金额");
    stakeEditBox->setPlaceholderFont("Paint Boy", 20);
    stakeEditBox->setPlaceholderFontColor(engine::Color3(66, 66, 66));
    stakeEditBox->setMaxLength(12);
    stakeEditBox->setReturnType(engine::EditBox::ReturnType::DONE);
    stakeEditBox->setDelegate(this);
    holder->addChild(stakeEditBox);
}

void gameLayer::registerExtraCommands() {
    // Without it a refused compare would leave every button off until the turn timer folds the player.
    moreCommands<gameLayer>({{game_cmd::TABLE_BIPAI_RESP, &gameLayer::Table_Bi_resp}});
}

void gameLayer::showBuyInPanel() {
    show(stakeInputPanel, true);
}

void gameLayer::onReadyNotifiedSelf() {
    show(stakeInputPanel, false);
}

void gameLayer::touchReadySuo(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
    int32_t amount = 0;
    // An amount that does not fit the 32-bit field is refused, never wrapped into another figure.
    if (!TableRules::buyInAmount(stakeEditBox ? stakeEditBox->getText() : std::string(), amount)) {
        showNotEnoughCoins();
        return;
    }
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const long long money = info ? info->money() : 0;
    if (money < amount) {
        showNotEnoughCoins();
        return;
    }
    logic_msg::TableReady msg;
    msg.set_room_id(roomId);
    msg.set_table_id(tableId);
    msg.set_seat_id(mySeatId);
    msg.set_suo(amount);
    CClientFunctions::getInstance()->sendMsg(game_cmd::PLAYER_ENTER_READY, &msg);
}
