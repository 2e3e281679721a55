/*
 * Adds a typed buy-in to the shared table. bindExtraWidgets hides the input panel and builds an
 * edit box inside it, showBuyInPanel reveals the panel, and onReadyNotifiedSelf hides it again. A
 * press on the panel's button runs touchReadySuo, which parses the text, compares the amount with
 * the player's money and sends it with the ready message.
 */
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

// The edit box was given this table as its delegate; clearing that keeps a late callback from
// reaching a destroyed object.
gameLayer::~gameLayer() {
    if (buyInUi.stakeEditBox)
        buyInUi.stakeEditBox->setDelegate(nullptr);
}

void gameLayer::bindExtraWidgets() {
    widgets(rowList(fill("Panel_3/Panel_zhunbei/Image_input", buyInUi.stakeInputPanel).shown(false),
                    at("Panel_3/Panel_zhunbei/Image_input/Button_20")
                        .pressed()
                        .onTouch([this](engine::Ref* s, TouchType t) { touchReadySuo(s, t); }),
                    fill("Panel_3/Panel_zhunbei/Image_input/Text_4", buyInUi.stakeHolder)));
    // Without a holder the edit box stays null, and touchReadySuo then reads its text as empty,
    // which gives an amount of 0.
    engine::Node* holder = buyInUi.stakeHolder;
    if (!holder)
        return;
    // Tag 101 marks the box made below, so binding again replaces it instead of stacking a second
    // one.
    holder->removeChildByTag(101);
    buyInUi.stakeEditBox = engine::EditBox::create(holder->getContentSize(), "mail/input_youjian.png");
    if (!buyInUi.stakeEditBox)
        return;
    buyInUi.stakeEditBox->setAnchorPoint(engine::Vec2(0, 0));
    buyInUi.stakeEditBox->setFont("Paint Boy", 20);
    buyInUi.stakeEditBox->setTag(101);
    buyInUi.stakeEditBox->setFontColor(engine::Color3(186, 152, 112));
    buyInUi.stakeEditBox->setPlaceHolder("请输入金额");
    buyInUi.stakeEditBox->setPlaceholderFont("Paint Boy", 20);
    buyInUi.stakeEditBox->setPlaceholderFontColor(engine::Color3(66, 66, 66));
    // Twelve characters can still spell a figure too large to send; buyInAmount does the range
    // check.
    buyInUi.stakeEditBox->setMaxLength(12);
    buyInUi.stakeEditBox->setReturnType(engine::EditBox::ReturnType::DONE);
    buyInUi.stakeEditBox->setDelegate(this);
    holder->addChild(buyInUi.stakeEditBox);
}

void gameLayer::registerExtraCommands() {
    // Without it a refused compare would leave every button off until the turn timer folds the player.
    moreCommands<gameLayer>({{game_cmd::TABLE_BIPAI_RESP, &gameLayer::Table_Bi_resp}});
}

void gameLayer::showBuyInPanel() {
    show(buyInUi.stakeInputPanel, true);
}

void gameLayer::onReadyNotifiedSelf() {
    show(buyInUi.stakeInputPanel, false);
}

void gameLayer::touchReadySuo(engine::Ref*, TouchType type) {
    // One tap raises several touch events; acting on the release alone sends a single ready.
    if (type != TouchType::ENDED)
        return;
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
    int32_t amount = 0;
    // An amount that does not fit the 32-bit field is refused, never wrapped into another figure.
    if (!TableRules::buyInAmount(buyInUi.stakeEditBox ? buyInUi.stakeEditBox->getText() : std::string(),
                                 amount)) {
        showNotEnoughCoins();
        return;
    }
    // A missing player record counts as no money, so a positive amount is refused while 0 still
    // passes. Typing "50" asks for 500000 and needs at least that much.
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    const long long money = info ? info->money() : 0;
    if (money < amount) {
        showNotEnoughCoins();
        return;
    }
    // The panel stays open after sending; it is hidden once onReadyNotifiedSelf runs.
    auto msg = addressed<logic_msg::TableReady>();
    msg.set_suo(amount);
    CClientFunctions::getInstance()->sendMsg(game_cmd::PLAYER_ENTER_READY, &msg);
}
