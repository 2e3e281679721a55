// Betting: the button modes, the raise chips, follow, raise, all-in, look, fold and compare, and the
// answers to them.
#include <cmath>
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CardTable.h"
#include "GameCmd.pb.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "playAudio.h"

using namespace WidgetKit;
using namespace TableTags;
using TouchType = engine::Widget::TouchEventType;

namespace {
enum BetKind { kFollow = 0, kRaise = 1, kAllIn = 2 };
const char* const kChipNames[5] = {"Button_100", "Button_200", "Button_500", "Button_800", "Button_1000"};
}  // namespace

void CardTable::updateBTN(int mode) {
    beforeButtonMode(mode);
    TableRules::ButtonInput in;
    in.hasLooked = hasLooked;
    in.currentBet = currentBet;
    in.baseBet = baseBet;
    in.allInCalled = allInCalled;
    in.turnNumber = turnNumber;
    TableRules::Buttons b;
    if (!TableRules::buttonMode(mode, in, b))
        return;
    setOn(allInButton, b.allIn);
    setOn(followButton, b.follow);
    setOn(raiseButton, b.raise);
    setOn(lookButton, b.look);
    setOn(compareButton, b.compare);
    setOn(foldButton, b.fold);
}

void CardTable::update_addBtn() {
    for (int i = 0; i < 5; ++i) {
        auto* chip = seek<engine::Button>(chipPanel, kChipNames[i]);
        if (!chip)
            continue;
        const int tag = i + 1;
        chip->setTag(tag);
        chip->addTouchEventListener([this](engine::Ref* s, TouchType t) { touchAdd(s, t); });
        const long long amount = static_cast<long long>(baseBet) * TableRules::chipFactor(tag);
        char normal[64], gray[64];
        std::snprintf(normal, sizeof normal, "chips/chip_%lld.png", amount);
        std::snprintf(gray, sizeof gray, "chips/chip_%lld_gray.png", amount);
        chip->loadTextures(normal, normal, gray);
        setOn(chip, amount > currentBet);
    }
}

void CardTable::Jia() {
    if (!chipPanel)
        return;
    if (chipPanel->isVisible()) {
        chipPanel->setVisible(false);
    } else {
        chipPanel->setVisible(true);
        update_addBtn();
    }
}

void CardTable::touchAdd(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    voice("audio/%s/jiazhu.mp3", mySeatId);
    auto* node = dynamic_cast<engine::Node*>(sender);
    const long long amount =
        static_cast<long long>(baseBet) * TableRules::chipFactor(node ? node->getTag() : 1);
    if (myTableCoins < amount) {
        showNotEnoughCoins();
        return;
    }
    logic_msg::TableAdd msg;
    msg.set_room_id(roomId);
    msg.set_table_id(tableId);
    msg.set_seat_id(mySeatId);
    msg.set_coin(static_cast<int32_t>(amount));
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_JIAZHU, &msg);
    show(chipPanel, false);
    updateBTN(6);
}

void CardTable::touchBTN(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    if (tag == 3) {
        Jia();
        return;
    }
    show(chipPanel, false);
    switch (tag) {
        case 1:
            QuanYa();
            break;
        case 2:
            if (check_money())
                Gen();
            else
                showNotEnoughCoins();
            break;
        case 4:
            Kan();
            break;
        case 5:
            if (!check_money()) {
                showNotEnoughCoins();
                break;
            }
            choosingCompareTarget = true;
            if (playersInHand == 2) {
                if (isSuoRoom()) {
                    logic_msg::TableSuo msg;
                    msg.set_room_id(roomId);
                    msg.set_table_id(tableId);
                    msg.set_seat_id(mySeatId);
                    msg.set_coin(0);
                    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_SUOHA, &msg);
                } else {
                    logic_msg::TableBi msg;
                    msg.set_room_id(roomId);
                    msg.set_table_id(tableId);
                    msg.set_seat_id(mySeatId);
                    msg.set_seat2_id(-1);
                    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_BIPAI, &msg);
                }
                compareSent();
            } else {
                for (auto& entry : seatPanels) {
                    if (!isPossibleOpponent(entry.first))
                        continue;
                    engine::Node* icon = seatChild(entry.second, "Image_icon");
                    engine::Sprite* mark = engine::Sprite::create("Game/bi.png");
                    if (!mark)
                        mark = engine::Sprite::create();
                    mark->setPosition(icon->getContentSize().width, icon->getContentSize().height);
                    icon->removeChildByTag(TAG_COMPARE_MARK);
                    icon->addChild(mark, 100, TAG_COMPARE_MARK);
                }
            }
            break;
        case 6:
            Qi();
            break;
        default:
            break;
    }
}

bool CardTable::isPossibleOpponent(int seatId) const {
    engine::Node* seat = seatPanel(seatId);
    if (!seat || seatId == mySeatId || seatOutOfHand[seatId - 1])
        return false;
    engine::Node* icon = seatChild(seat, "Image_icon");
    engine::Node* fold = seatChild(seat, "Image_qi");
    engine::Node* card = seatChild(seat, "Image_card");
    return visible(icon) && !visible(fold) && visible(card) && !card->getChildByTag(TAG_LOSE_MARK);
}

void CardTable::Gen() {
    if (turnNumber == 0)
        voice("audio/%s/genzhu.mp3", mySeatId);
    else if (turnNumber % 2 == 1)
        voice("audio/%s/haigen.mp3", mySeatId);
    else
        voice("audio/%s/zaigen.mp3", mySeatId);
    if (myTableCoins < baseBet) {
        showNotEnoughCoins();
        return;
    }
    logic_msg::TableGen msg;
    msg.set_room_id(roomId);
    msg.set_table_id(tableId);
    msg.set_seat_id(mySeatId);
    msg.set_coin(baseBet);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_GENZHU, &msg);
    updateBTN(6);
}

void CardTable::QuanYa() {
    voice("audio/%s/allin.mp3", mySeatId);
    if (hasLooked && allInAmount > myTableCoins) {
        showNotEnoughCoins();
        return;
    }
    allInCalled = 1;
    setOn(lookButton, false);
    logic_msg::TableSuo msg;
    msg.set_room_id(roomId);
    msg.set_table_id(tableId);
    msg.set_seat_id(mySeatId);
    msg.set_coin(allInAmount);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_SUOHA, &msg);
    updateBTN(6);
}

void CardTable::Kan() {
    if (!hasLooked)
        voice("audio/%s/kanpai.mp3", mySeatId);
    logic_msg::TableLook msg;
    msg.set_room_id(roomId);
    msg.set_table_id(tableId);
    msg.set_seat_id(mySeatId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_LOOK, &msg);
}

void CardTable::Qi() {
    voice("audio/%s/fangqi.mp3", mySeatId);
    mySeatState = 10;
    logic_msg::TableQi msg;
    msg.set_room_id(roomId);
    msg.set_table_id(tableId);
    msg.set_seat_id(mySeatId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_QIPAI, &msg);
    updateBTN(6);
}

void CardTable::removeCompareMarks() {
    for (auto& entry : seatPanels)
        if (engine::Node* icon = seatChild(entry.second, "Image_icon"))
            icon->removeChildByTag(TAG_COMPARE_MARK);
}

void CardTable::Bi() {
    removeCompareMarks();
    logic_msg::TableBi msg;
    msg.set_room_id(roomId);
    msg.set_table_id(tableId);
    msg.set_seat_id(mySeatId);
    msg.set_seat2_id(compareTargetSeatId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_BIPAI, &msg);
    choosingCompareTarget = false;
    updateBTN(6);
}

void CardTable::compareSent() {
    compareAsked = compareAllowed;
    updateBTN(6);
}

void CardTable::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch || !mainPanel)
        return;
    const engine::Vec2 p = mainPanel->convertToNodeSpace(touch->getLocation());
    for (auto& entry : seatPanels) {
        const int s = entry.first;
        engine::Node* icon = seatChild(entry.second, "Image_icon");
        if (!icon)
            continue;
        const engine::Vec2 local = icon->convertToNodeSpace(p);
        const engine::Rect rect(0, 0, std::trunc(icon->getContentSize().width),
                                std::trunc(icon->getContentSize().height));
        if (!rect.containsPoint(local))
            continue;
        if (compareAllowed == 0 || !choosingCompareTarget) {
            touchedSeatId = s;
            AddIconInfo(s);
            continue;
        }
        if (isPossibleOpponent(s)) {
            compareTargetSeatId = s;
            compareAsked = compareAllowed;
            compareAllowed = 0;
            Bi();
            return;
        }
    }
}

void CardTable::moveTurnRing() {
    for (auto& entry : seatPanels) {
        engine::Node* time = seatChild(entry.second, "Image_time");
        if (entry.first == turnSeatId) {
            show(time, true);
            const bool own = turnSeatId == mySeatId;
            TimeAction(own ? "Game/jindu_green_2.png" : "Game/daojishi_green.png", time, 20, own ? 1 : 0);
        } else {
            show(time, false);
            if (time)
                time->removeChildByTag(TAG_SEAT_RING);
        }
    }
}

void CardTable::applyAllInState(int quanMark, bool allInAnswer) {
    if (turnSeatId != mySeatId || quanMark <= 0)
        return;
    setOn(allInButton, true);
    if (allInAnswer) {
        setOn(followButton, false);
        setOn(raiseButton, false);
        if (quanMark == 4)
            setOn(lookButton, false);
    } else if (quanMark != 1) {
        setOn(followButton, false);
        setOn(raiseButton, false);
    }
}

void CardTable::betAnswer(const char* body, int length, int result, int kind) {
    if (result == -10) {
        showNotEnoughCoins();
        return;
    }
    if (result != 0)
        return;
    logic_msg::TableHandleInfo info;
    if (!ScreenBase::readBody(body, length, info))
        return;
    const int s = info.seat_id();
    turnSeatId = info.next_id();
    currentBet = info.cur_di();
    turnNumber = info.turn();
    potTotal = info.coin_table();
    playersInHand = info.player_in_num();
    if (kind == kAllIn)
        allInAmount = info.quan_coin();

    const bool own = s == mySeatId;
    if (own)
        onOwnBet();
    if (kind == kFollow) {
        if (!own) {
            if (turnNumber == 0)
                voice("audio/%s/genzhu.mp3", s);
            else if (turnNumber % 2 == 1)
                voice("audio/%s/haigen.mp3", s);
            else
                voice("audio/%s/zaigen.mp3", s);
        }
        playAudio::getInstance()->playEffect("audio/Yajinbi.mp3", 0);
    } else if (kind == kRaise) {
        if (!own)
            voice("audio/%s/jiazhu.mp3", s);
        playAudio::getInstance()->playEffect("audio/Yajinbi.mp3", 0);
    } else if (!own) {
        voice("audio/%s/allin.mp3", s);
    }

    if (engine::Node* seat = seatPanel(s)) {
        setText(seatChild(seat, "Label_coin"), amountText(info.coin_out()));
        setText(seatChild(seat, "Label_money"), std::to_string(info.coin()));
        if (kind != kAllIn && own)
            myTableCoins = info.coin();
        // The server's amounts are not trusted for the number of sprites: capped like the all-in.
        const int n = kind == kAllIn
                          ? TableRules::chipCount(allInAmount, currentBet)
                          : TableRules::chipCount(static_cast<int32_t>(info.ya_coin()), currentBet);
        throwChips(seat, n);
    }
    if (kind == kAllIn && info.bi_mark() == 2)
        return;
    moveTurnRing();
    updateTitle();

    const bool ownTurn = turnSeatId == mySeatId;
    if (kind == kFollow) {
        if (ownTurn) {
            compareAllowed = info.bi_mark();
            updateBTN(1);
        } else {
            updateBTN(2);
        }
        if (info.bi_mark() == 2) {
            if (ownTurn)
                updateBTN(4);
        } else {
            setOn(compareButton, ownTurn && info.bi_mark() == 1);
        }
    } else if (kind == kRaise) {
        updateBTN(ownTurn ? (info.bi_mark() == 2 ? 4 : 1) : 2);
    } else {
        updateBTN(ownTurn ? 3 : 2);
    }
    if (kind != kAllIn)
        allInAmount = info.quan_coin();
    applyAllInState(info.quan_mark(), kind == kAllIn);
}

void CardTable::Table_Gen_resp(const char* body, int length, int result, void*) {
    betAnswer(body, length, result, kFollow);
}
void CardTable::Table_Jia_resp(const char* body, int length, int result, void*) {
    betAnswer(body, length, result, kRaise);
}
void CardTable::Table_SuoHa_resp(const char* body, int length, int result, void*) {
    betAnswer(body, length, result, kAllIn);
}

void CardTable::Table_Bi_resp(const char*, int, int result, void*) {
    if (result != 0) {
        if (result == -10)
            showNotEnoughCoins();
        // Refused: the turn is still the player's, so are his buttons.
        if (turnSeatId == mySeatId && mySeatState == 12 && !handEnded) {
            compareAllowed = compareAsked;
            updateBTN(compareAllowed == 2 ? 4 : 1);
            if (compareAllowed != 2)
                setOn(compareButton, compareAllowed == 1);
        }
        return;
    }
    if (engine::Node* seat = seatPanel(mySeatId)) {
        engine::Node* time = seatChild(seat, "Image_time");
        show(time, false);
        if (time)
            time->removeChildByTag(TAG_SEAT_RING);
    }
}

void CardTable::Table_Look_resp(const char* body, int length, int result, void*) {
    if (result != 0 || hasLooked)
        return;
    hasLooked = true;
    setOn(lookButton, false);
    logic_msg::TableLookInfo info;
    if (!ScreenBase::readBody(body, length, info))
        return;
    myCards = info.list();
    engine::Node* seat = seatPanel(info.seat_id());
    if (seat) {
        engine::Node* cardArea = seatChild(seat, "Image_card");
        const engine::Vec2 c = cardArea ? cardArea->getPosition() : engine::Vec2();
        for (int i = 0; i < info.list().list_size() && i < 3; ++i) {
            engine::Sprite* card =
                engine::Sprite::create(cardPicture(info.list().list(i).type(), info.list().list(i).num()));
            if (!card)
                card = engine::Sprite::create();
            card->setPosition(c.x + (i - 1) * card->getContentSize().width, c.y);
            seat->removeChildByTag(TAG_FACE_CARD + i);
            seat->addChild(card, 1, TAG_FACE_CARD + i);
        }
        removeChildTags(seat, TAG_DEALT_CARD, TAG_DEALT_CARD + 2);
        const char* effect = nullptr;
        switch (info.card_type()) {
            case 4:
                effect = "paixing-shunzi.csb";
                break;
            case 5:
                effect = "paixing-jinhua.csb";
                break;
            case 6:
                effect = "paixing-shunjin.csb";
                break;
            case 7:
                effect = "paixing-baozi.csb";
                break;
        }
        if (effect) {
            if (engine::Node* node = engine::LayoutLoader::createNode(effect)) {
                if (info.card_type() == 7) {
                    node->setAnchorPoint(engine::Vec2(0, 0));
                    engine::Node* middle = seat->getChildByTag(TAG_FACE_CARD + 1);
                    if (middle)
                        node->setPosition(middle->getPosition() -
                                          engine::Vec2(middle->getContentSize().width / 2,
                                                       middle->getContentSize().height / 2));
                    seat->addChild(node, 101);
                } else {
                    seat->addChild(node);
                }
                if (engine::Timeline* tl = engine::LayoutLoader::createTimeline(effect)) {
                    tl->setTimeSpeed(tl->getTimeSpeed() / 2.0f);
                    node->runAction(tl);
                    tl->gotoFrameAndPlay(0, 60, false);
                    tl->setLastFrameCallFunc([node] { node->runAction(engine::RemoveSelf::create()); });
                }
            }
        }
    }
    onOwnLook(info);
}

void CardTable::Table_Look_notify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32IDValue msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    allInAmount = msg.value();
    if (msg.id() == mySeatId)
        return;
    voice("audio/%s/kanpai.mp3", msg.id());
    if (engine::Node* seat = seatPanel(msg.id()))
        show(seatChild(seat, "Image_look"), true);
}

void CardTable::Table_Qi_resp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    removeCompareMarks();
    logic_msg::TableQiResp info;
    if (!ScreenBase::readBody(body, length, info))
        return;
    const int f = info.id();
    markOutOfHand(f);
    playersInHand = info.player_in_num();
    allInAmount = info.quan_coin();
    if (f != mySeatId && info.mark() != 10)
        voice("audio/%s/fangqi.mp3", f);
    if (engine::Node* seat = seatPanel(f)) {
        engine::Node* cardArea = seatChild(seat, "Image_card");
        if (cardArea) {
            engine::Sprite* cover = engine::Sprite::create("card/card_s.png");
            if (!cover)
                cover = engine::Sprite::create();
            cover->setPosition(centerOf(cardArea));
            cardArea->addChild(cover, 10);
        }
        engine::Node* fold = seatChild(seat, "Image_qi");
        if (info.next_id() > 0) {
            if (fold) {
                fold->setLocalZOrder(999);
                fold->setVisible(true);
            }
        } else {
            show(fold, false);
            if (f == mySeatId) {
                engine::Node* middle =
                    seat->getChildByTag(hasLooked ? TAG_FACE_CARD + 1 : TAG_DEALT_CARD + 1);
                if (middle) {
                    engine::Sprite* lose = engine::Sprite::create("bipai/jiesuan_iconloose.png");
                    if (!lose)
                        lose = engine::Sprite::create();
                    lose->setPosition(centerOf(middle));
                    middle->addChild(lose, 999);
                }
            } else if (cardArea) {
                engine::Sprite* lose = engine::Sprite::create("bipai/jiesuan_iconloose.png");
                if (!lose)
                    lose = engine::Sprite::create();
                lose->setPosition(centerOf(cardArea));
                cardArea->addChild(lose, 999, TAG_LOSE_MARK);
            }
        }
        show(seatChild(seat, "Image_look"), false);
        if (f == mySeatId) {
            show(actionBar, false);
            show(readyPanel, true);
            if (readyPanel)
                readyPanel->setPosition(readyPanelPosX, readyPanelPosY);
            show(readyClock, false);
            show(readyClockText, false);
            setOn(readyButton, false);
            setOn(changeTableButton, true);
        } else {
            removeChildTags(seat, TAG_DEALT_CARD, TAG_DEALT_CARD + 2);
        }
    }
    if (info.next_id() > 0 && info.qi_mark() == 0) {
        const int next = info.next_id();
        if (next == mySeatId) {
            updateBTN(info.bi_mark() == 2 ? 4 : 1);
            if (info.quan_mark() > 0) {
                setOn(allInButton, true);
                if (info.quan_mark() != 1) {
                    setOn(followButton, false);
                    setOn(raiseButton, false);
                }
            }
        } else {
            updateBTN(2);
        }
        const int saved = turnSeatId;
        turnSeatId = next;
        moveTurnRing();
        turnSeatId = saved;
    }
    if (roomId == 110)
        show(changeTableButton, false);
}
