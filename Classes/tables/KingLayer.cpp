/*
 * Adds card swapping to the common card table: a player who has looked at the hand can exchange
 * cards from the second turn on. Taps on the swap panel send a request, the answer replaces the
 * card in the own hand, and a separate notice updates the pile count and the fan of given-up cards
 * beside a seat. The state shared by these steps is swapSt, which holds the own card faces, the
 * pending request, two per-turn flags, the swap count and each seat's history. The on... hooks and
 * beforeButtonMode fill and reset that state, and most of them end by switching the swap button
 * through updateChangeState.
 */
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
// Marks the card picture inside a swap slot, so Table_ChangeCard_resp can find it and change its
// face while the panel is open.
constexpr int kSlotSpriteTag = 1701;

void openRulesPage() {
    roomLayer* lobby = CoreUi::lobby();
    if (!lobby)
        return;
    webviewLayer* page = webviewLayer::create();
    if (!page)
        return;
    page->openUrl(CoreConfig::webHost() + "/role/qianwang", 1);
    page->setPosition(0, 0);
    lobby->addChild(page, 40, 81);
}
}  // namespace

// Creates the history records for seats 1 to 5 up front. Table_ChangeCard_notify only looks
// records up and never adds one, so a seat without a record here would have its swaps ignored.
KingLayer::KingLayer() : CardTable(true) {
    for (int seat = 1; seat <= 5; ++seat) swapSt.swapHistory[seat] = sSeatInfoKing();
}

void KingLayer::registerExtraCommands() {
    moreCommands<KingLayer>({{game_cmd::TABLE_CHAGNGE_CARD_NOTIFY, &KingLayer::Table_ChangeCard_notify},
                             {game_cmd::TABLE_CHAGNGE_CARD_RESP, &KingLayer::Table_ChangeCard_resp},
                             {game_cmd::TABLE_BIPAI_RESP, &KingLayer::Table_BiPai_resp}});
}

void KingLayer::bindExtraWidgets() {
    widgets(rowList(
        fill("Panel_3/Button_guize", swapUi.rulesPageButton).pressed().onTap(openRulesPage),
        fill("Panel_3/Button_huan", swapUi.swapButton).pressed().onTouch([this](engine::Ref* s, TouchType t) {
            touchChangeCard(s, t);
        }),
        fill("Panel_3/Panel_huan", swapUi.swapPanel).shown(false),
        fill("Panel_3/Panel_huan/card{1-3}", swapUi.swapCards).onTouch([this](engine::Ref* s, TouchType t) {
            touchChangeCardAsk(s, t);
        }),
        fill("Panel_3/Text_37", swapUi.poolText).shown(false),
        fill("Panel_3/Text_38", swapUi.swapCostText).shown(false)));
    // Slots get tags 1 to 3, one more than their index. touchChangeCardAsk sends this tag as the
    // card id, and 0 is left free to mean that no request is pending.
    for (int i = 0; i < 3; ++i)
        if (swapUi.swapCards[i])
            swapUi.swapCards[i]->setTag(i + 1);
}

// Leaves the button untouched until the own cards have been looked at. Even when asked to switch
// on, it stays off during turn 1, the same condition touchChangeCard checks.
void KingLayer::updateChangeState(bool on) {
    if (!st.hasLooked || !swapUi.swapButton)
        return;
    const bool enabled = on && st.turnNumber > 1;
    swapUi.swapButton->setTouchEnabled(enabled);
    swapUi.swapButton->setBright(enabled);
}

void KingLayer::updatePoint() {
    char text[128];
    // The first swap of a hand is announced as free and every later one as costing one diamond;
    // the count rises only after an answer has been read.
    if (swapSt.swapCount == 0)
        std::snprintf(text, sizeof text, "%s", "本次换牌免费");
    else
        std::snprintf(text, sizeof text, "换牌需要消耗%d钻石", 1);
    setText(swapUi.swapCostText, text);
    show(swapUi.swapCostText, true);
}

void KingLayer::updateCards(int left) {
    char text[64];
    std::snprintf(text, sizeof text, "牌库剩余(%d)", left);
    setText(swapUi.poolText, text);
    show(swapUi.poolText, true);
}

// Opens or closes the swap panel. The slots are emptied on every tap and filled only when opening,
// so the panel starts from the current faces and no old pictures pile up.
void KingLayer::touchChangeCard(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    if (!st.hasLooked || st.turnNumber <= 1)
        return;
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
    for (engine::Button* slot : swapUi.swapCards)
        if (slot)
            slot->removeAllChildren();
    if (visible(swapUi.swapPanel)) {
        show(swapUi.swapPanel, false);
    } else {
        show(swapUi.swapPanel, true);
        for (int i = 0; i < 3; ++i) {
            if (!swapUi.swapCards[i])
                continue;
            engine::Sprite* card =
                engine::Sprite::create(cardPicture(swapSt.myCardFaces[i].type, swapSt.myCardFaces[i].num));
            if (!card)
                continue;
            card->setAnchorPoint(engine::Vec2(0, 0));
            swapUi.swapCards[i]->addChild(card, 1, kSlotSpriteTag);
        }
    }
    updatePoint();
}

// Asks to swap the tapped card. A tap is refused silently while an answer is outstanding, and with
// a tip when the player has already acted or already swapped this turn. Slot 2 sends card id 2
// together with the face stored at index 1.
void KingLayer::touchChangeCardAsk(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    if (tag < 1 || tag > 3)
        return;
    if (swapSt.pendingSwapCard != 0)
        return;
    if (swapSt.actedThisTurn) {
        CoreUi::showTip("换牌失败，下注后不可以换牌", 0);
        return;
    }
    if (swapSt.swappedThisTurn) {
        CoreUi::showTip("换牌失败，本轮已经换牌", 0);
        return;
    }
    swapSt.pendingSwapCard = tag;
    auto msg = addressed<logic_msg::TableChangeCard>();
    msg.set_card_id(tag);
    msg.set_card_num(swapSt.myCardFaces[tag - 1].num);
    msg.set_card_type(swapSt.myCardFaces[tag - 1].type);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_CHAGNGE_CARD, &msg);
}

// A refusal only frees the pending slot, so the player may try again in the same turn. A success
// uses up this turn's swap even if the body cannot be read, but then neither the card nor the swap
// count changes.
void KingLayer::Table_ChangeCard_resp(const char* body, int length, int result, void*) {
    if (result != 0) {
        CoreUi::showTip(result == -2 ? "换牌钻石不足" : "换牌失败", 0);
        swapSt.pendingSwapCard = 0;
        return;
    }
    swapSt.swappedThisTurn = true;
    // The request is answered whatever the body holds: a later swap tap must act again.
    swapSt.pendingSwapCard = 0;
    logic_msg::TableChangeCardResp msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    const int c = msg.card_id_last();
    // The card index comes from the frame: only cards 1 to 3 name a card of the own hand.
    if (c >= 1 && c <= 3) {
        // The hand's card sprites are found by tag, 9600 for card 1 up to 9602 for card 3. Card
        // and open slot get the same new picture, and the stored face is updated so that the next
        // request names the new card.
        engine::Node* seat = seatPanel(msg.seat_id());
        auto* face = seat ? dynamic_cast<engine::Sprite*>(seat->getChildByTag(9599 + c)) : nullptr;
        if (face) {
            const std::string file = cardPicture(msg.card_type(), msg.card_num());
            face->setTexture(file);
            swapSt.myCardFaces[c - 1].num = msg.card_num();
            swapSt.myCardFaces[c - 1].type = msg.card_type();
            if (swapUi.swapCards[c - 1])
                if (auto* slot =
                        dynamic_cast<engine::Sprite*>(swapUi.swapCards[c - 1]->getChildByTag(kSlotSpriteTag)))
                    slot->setTexture(file);
        }
    }
    ++swapSt.swapCount;
    updatePoint();
}

// Records a swap at a seat. The history takes the card given up, from the "last" fields, whereas
// Table_ChangeCard_resp uses the new card from the plain ones.
void KingLayer::Table_ChangeCard_notify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    logic_msg::TableChangeCardResp msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    updateCards(msg.cards());
    auto it = swapSt.swapHistory.find(msg.seat_id());
    if (it == swapSt.swapHistory.end())
        return;
    sSeatInfoKing& record = it->second;
    const int before = record.givenUpCount++;
    // Keeps the three most recent cards, oldest first. The first three swaps fill the free places,
    // which have number 0. If A, B and C are stored, the fourth swap finds a count of 3, shifts,
    // and leaves B, C and D.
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

// Redraws a seat's given-up cards from scratch, so repeated calls do not add duplicates.
void KingLayer::updateChangesInfo(int seatId) {
    engine::Node* seat = seatPanel(seatId);
    if (!seat)
        return;
    engine::Node* holder = seatChild(seat, SeatPart::Swapped);
    if (!holder)
        return;
    holder->setVisible(true);
    holder->removeAllChildren();
    auto it = swapSt.swapHistory.find(seatId);
    if (it == swapSt.swapHistory.end())
        return;
    const bool left = TableRules::fansLeft(seatId, st.mySeatId);
    for (int i = 0; i < 3; ++i) {
        const logic_msg::CardInfo& card = it->second.givenUpCards[i];
        if (card.num() <= 0)
            continue;
        engine::Sprite* sprite = engine::Sprite::create(cardPicture(card.type(), card.num()));
        if (!sprite)
            continue;
        sprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        const engine::Size size = sprite->getContentSize();
        // Each axis is scaled by itself to reach exactly 42 by 58, so an 84 by 116 picture gets
        // 0.5 on both. A picture without size is left unscaled.
        if (size.width > 0 && size.height > 0)
            sprite->setScale(42.0f / size.width, 58.0f / size.height);
        // Cards fan out 15 units apart. The third one sits at -30 with order 8 on a left fan,
        // below the older cards, or at 30 with order 12 on a right fan, above them.
        sprite->setPosition(left ? -15.f * i : 15.f * i, holder->getContentSize().height / 2);
        holder->addChild(sprite, left ? 10 - i : 10 + i);
    }
}

// A successful result only notes that the player has acted, which blocks swapping until
// beforeButtonMode clears the flag. Failures go on to the common handler.
void KingLayer::Table_BiPai_resp(const char* body, int length, int result, void* target) {
    if (result == 0)
        swapSt.actedThisTurn = true;
    else
        Table_Bi_resp(body, length, result, target);
}

void KingLayer::onDealStarting() {
    for (auto& face : swapSt.myCardFaces) face = SwapState::CardFace();
    updateChangeState(false);
}

void KingLayer::onDealParsed(const logic_msg::TableStartInfo& info) {
    updateCards(info.cards());
}

// Clears both per-turn flags so that one swap is possible again, but only in modes 1, 3 and 4 and
// after turn 1.
void KingLayer::beforeButtonMode(int mode) {
    if ((mode == 1 || mode == 3 || mode == 4) && st.turnNumber > 1) {
        swapSt.swappedThisTurn = false;
        swapSt.actedThisTurn = false;
        updateChangeState(true);
    }
}

// Stores the faces that swap requests and the swap panel need. The list may hold fewer than three
// cards; the remaining faces then keep their old values.
void KingLayer::onOwnLook(const logic_msg::TableLookInfo& info) {
    for (int i = 0; i < 3 && i < info.list().list_size(); ++i) {
        swapSt.myCardFaces[i].num = info.list().list(i).num();
        swapSt.myCardFaces[i].type = info.list().list(i).type();
    }
    updateChangeState(true);
}

void KingLayer::onResetForNextHand() {
    show(swapUi.poolText, false);
    setText(swapUi.swapCostText, "");  // the next hand's first swap is free again
    show(swapUi.swapCostText, false);
    show(swapUi.swapPanel, false);
    for (engine::Button* slot : swapUi.swapCards)
        if (slot)
            slot->removeAllChildren();
    // The records are emptied, not erased, so the five seat keys from the constructor stay
    // available for the next hand's notices.
    for (auto& entry : swapSt.swapHistory) entry.second.clear();
    swapSt.swapCount = 0;
    for (auto& face : swapSt.myCardFaces) face = SwapState::CardFace();
    updateChangeState(false);
}

void KingLayer::onResetSeatForNextHand(int seatId, engine::Node* seat) {
    engine::Node* holder = seatChild(seat, SeatPart::Swapped);
    if (!holder)
        return;
    // Offsets 1 and 4 name the neighbours on both sides in a ring of five: for own seat 1 they are
    // seats 2 and 5. The LL suffix does the sum in 64 bits.
    if (seatId == TableRules::ringSeat(st.mySeatId + 1LL) ||
        seatId == TableRules::ringSeat(st.mySeatId + 4LL))
        holder->setLocalZOrder(10);
    holder->removeAllChildren();
    holder->setVisible(false);
}
