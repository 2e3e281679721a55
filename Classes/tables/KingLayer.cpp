#include "KingLayer.h"

#include <cstdio>

#include "CClientFunctions.h"
#include "CoreConfig.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "WidgetKit.h"
#include "playAudio.h"
#include "roomLayer.h"
#include "webviewLayer.h"

using namespace WidgetKit;
using namespace TableTags;
using TouchType = engine::Widget::TouchEventType;

namespace {
constexpr int kSlotSpriteTag = 1701;

}  // namespace

KingLayer::KingLayer() : CardTable(true) {
    for (int seat = 1; seat <= 5; ++seat) swapHistory[seat] = sSeatInfoKing();
}

bool KingLayer::init() {
    if (!CardTable::init())
        return false;
    swapCount = 0;
    swappedThisTurn = false;
    actedThisTurn = false;
    return true;
}

void KingLayer::registerExtraCommands() {
    moreCommands<KingLayer>({{game_cmd::TABLE_CHAGNGE_CARD_NOTIFY, &KingLayer::Table_ChangeCard_notify},
                             {game_cmd::TABLE_CHAGNGE_CARD_RESP, &KingLayer::Table_ChangeCard_resp},
                             {game_cmd::TABLE_BIPAI_RESP, &KingLayer::Table_BiPai_resp}});
}

void KingLayer::bindExtraWidgets() {
    rulesPageButton = child<engine::Button>(mainPanel, "Button_guize");
    pressedZoom(rulesPageButton, true);
    if (rulesPageButton) {
        rulesPageButton->addTouchEventListener([](engine::Ref*, TouchType t) {
            if (t != TouchType::ENDED)
                return;
            roomLayer* lobby = CoreUi::lobby();
            if (!lobby)
                return;
            webviewLayer* page = webviewLayer::create();
            if (!page)
                return;
            page->openUrl(CoreConfig::webHost() + "/role/qianwang", 1);
            page->setPosition(0, 0);
            lobby->addChild(page, 40, 81);
        });
    }
    swapButton = child<engine::Button>(mainPanel, "Button_huan");
    pressedZoom(swapButton, true);
    if (swapButton)
        swapButton->addTouchEventListener([this](engine::Ref* s, TouchType t) { touchChangeCard(s, t); });
    swapPanel = child(mainPanel, "Panel_huan");
    show(swapPanel, false);
    for (int i = 0; i < 3; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "card%d", i + 1);
        swapCards[i] = child<engine::Button>(swapPanel, name);
        if (!swapCards[i])
            continue;
        swapCards[i]->setTag(i + 1);
        swapCards[i]->addTouchEventListener(
            [this](engine::Ref* s, TouchType t) { touchChangeCardAsk(s, t); });
    }
    poolText = child(mainPanel, "Text_37");
    show(poolText, false);
    swapCostText = child(mainPanel, "Text_38");
    show(swapCostText, false);
}

void KingLayer::updateChangeState(bool on) {
    if (!hasLooked || !swapButton)
        return;
    const bool enabled = on && turnNumber > 1;
    swapButton->setTouchEnabled(enabled);
    swapButton->setBright(enabled);
}

void KingLayer::updatePoint() {
    char text[128];
    if (swapCount == 0)
        std::snprintf(text, sizeof text, "%s", "本次换牌免费");
    else
        std::snprintf(text, sizeof text, "换牌需要消耗%d钻石", 1);
    setText(swapCostText, text);
    show(swapCostText, true);
}

void KingLayer::updateCards(int left) {
    char text[64];
    std::snprintf(text, sizeof text, "牌库剩余(%d)", left);
    setText(poolText, text);
    show(poolText, true);
}

void KingLayer::touchChangeCard(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    if (!hasLooked || turnNumber <= 1)
        return;
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
    for (engine::Button* slot : swapCards)
        if (slot)
            slot->removeAllChildren();
    if (visible(swapPanel)) {
        show(swapPanel, false);
    } else {
        show(swapPanel, true);
        for (int i = 0; i < 3; ++i) {
            if (!swapCards[i])
                continue;
            engine::Sprite* card =
                engine::Sprite::create(cardPicture(myCardFaces[i].type, myCardFaces[i].num));
            if (!card)
                continue;
            card->setAnchorPoint(engine::Vec2(0, 0));
            swapCards[i]->addChild(card, 1, kSlotSpriteTag);
        }
    }
    updatePoint();
}

void KingLayer::touchChangeCardAsk(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    if (tag < 1 || tag > 3)
        return;
    if (pendingSwapCard != 0)
        return;
    if (actedThisTurn) {
        CoreUi::showTip("换牌失败，下注后不可以换牌", 0);
        return;
    }
    if (swappedThisTurn) {
        CoreUi::showTip("换牌失败，本轮已经换牌", 0);
        return;
    }
    pendingSwapCard = tag;
    logic_msg::TableChangeCard msg;
    msg.set_room_id(roomId);
    msg.set_table_id(tableId);
    msg.set_seat_id(mySeatId);
    msg.set_card_id(tag);
    msg.set_card_num(myCardFaces[tag - 1].num);
    msg.set_card_type(myCardFaces[tag - 1].type);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_CHAGNGE_CARD, &msg);
}

void KingLayer::Table_ChangeCard_resp(const char* body, int length, int result, void*) {
    if (result != 0) {
        CoreUi::showTip(result == -2 ? "换牌钻石不足" : "换牌失败", 0);
        pendingSwapCard = 0;
        return;
    }
    swappedThisTurn = true;
    // The request is answered whatever the body holds: a later swap tap must act again.
    pendingSwapCard = 0;
    logic_msg::TableChangeCardResp msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    const int c = msg.card_id_last();
    // The card index comes from the frame: only cards 1 to 3 name a card of the own hand.
    if (c >= 1 && c <= 3) {
        engine::Node* seat = seatPanel(msg.seat_id());
        auto* face = seat ? dynamic_cast<engine::Sprite*>(seat->getChildByTag(9599 + c)) : nullptr;
        if (face) {
            const std::string file = cardPicture(msg.card_type(), msg.card_num());
            face->setTexture(file);
            myCardFaces[c - 1].num = msg.card_num();
            myCardFaces[c - 1].type = msg.card_type();
            if (swapCards[c - 1])
                if (auto* slot =
                        dynamic_cast<engine::Sprite*>(swapCards[c - 1]->getChildByTag(kSlotSpriteTag)))
                    slot->setTexture(file);
        }
    }
    ++swapCount;
    updatePoint();
}

void KingLayer::Table_ChangeCard_notify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::TableChangeCardResp msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    updateCards(msg.cards());
    auto it = swapHistory.find(msg.seat_id());
    if (it == swapHistory.end())
        return;
    sSeatInfoKing& record = it->second;
    const int before = record.givenUpCount++;
    if (before > 2) {
        record.givenUpCards[0] = record.givenUpCards[1];
        record.givenUpCards[1] = record.givenUpCards[2];
        record.givenUpCards[2].set_type(msg.card_type_last());
        record.givenUpCards[2].set_num(msg.card_num_last());
    } else {
        for (auto& card : record.givenUpCards) {
            if (card.num() == 0) {
                card.set_type(msg.card_type_last());
                card.set_num(msg.card_num_last());
                break;
            }
        }
    }
    updateChangesInfo(msg.seat_id());
}

void KingLayer::updateChangesInfo(int seatId) {
    engine::Node* seat = seatPanel(seatId);
    if (!seat)
        return;
    engine::Node* holder = seatChild(seat, "Image_huan");
    if (!holder)
        return;
    holder->setVisible(true);
    holder->removeAllChildren();
    auto it = swapHistory.find(seatId);
    if (it == swapHistory.end())
        return;
    const bool left = TableRules::fansLeft(seatId, mySeatId);
    for (int i = 0; i < 3; ++i) {
        const logic_msg::CardInfo& card = it->second.givenUpCards[i];
        if (card.num() <= 0)
            continue;
        engine::Sprite* sprite = engine::Sprite::create(cardPicture(card.type(), card.num()));
        if (!sprite)
            continue;
        sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        const engine::Size size = sprite->getContentSize();
        if (size.width > 0 && size.height > 0)
            sprite->setScale(42.0f / size.width, 58.0f / size.height);
        sprite->setPosition(left ? -15.f * i : 15.f * i, holder->getContentSize().height / 2);
        holder->addChild(sprite, left ? 10 - i : 10 + i);
    }
}

void KingLayer::Table_BiPai_resp(const char* body, int length, int result, void* target) {
    if (result == 0)
        actedThisTurn = true;
    else
        Table_Bi_resp(body, length, result, target);
}

void KingLayer::onDealStarting() {
    for (auto& face : myCardFaces) face = CardFace();
    updateChangeState(false);
}

void KingLayer::onDealParsed(const logic_msg::TableStartInfo& info) {
    updateCards(info.cards());
}

void KingLayer::beforeButtonMode(int mode) {
    if ((mode == 1 || mode == 3 || mode == 4) && turnNumber > 1) {
        swappedThisTurn = false;
        actedThisTurn = false;
        updateChangeState(true);
    }
}

void KingLayer::onOwnLook(const logic_msg::TableLookInfo& info) {
    for (int i = 0; i < 3 && i < info.list().list_size(); ++i) {
        myCardFaces[i].num = info.list().list(i).num();
        myCardFaces[i].type = info.list().list(i).type();
    }
    updateChangeState(true);
}

void KingLayer::onResetForNextHand() {
    show(poolText, false);
    setText(swapCostText, "");  // the next hand's first swap is free again
    show(swapCostText, false);
    show(swapPanel, false);
    for (engine::Button* slot : swapCards)
        if (slot)
            slot->removeAllChildren();
    for (auto& entry : swapHistory) entry.second.clear();
    swapCount = 0;
    for (auto& face : myCardFaces) face = CardFace();
    updateChangeState(false);
}

void KingLayer::onResetSeatForNextHand(int seatId, engine::Node* seat) {
    engine::Node* holder = seatChild(seat, "Image_huan");
    if (!holder)
        return;
    if (seatId == TableRules::ringSeat(mySeatId + 1LL) || seatId == TableRules::ringSeat(mySeatId + 4LL))
        holder->setLocalZOrder(10);
    holder->removeAllChildren();
    holder->setVisible(false);
}
