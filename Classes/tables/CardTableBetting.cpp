// Betting: the button modes, the raise chips, follow, raise, all-in, look, fold and compare, and the
// answers to them.
#include <cmath>
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CardTable.h"
#include "CoreLayout.h"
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
// Passed to betAnswer by the three answer handlers below; it picks the voice, the chip count, the
// next button mode and the moment allInAmount is taken over.
enum BetKind { kFollow = 0, kRaise = 1, kAllIn = 2 };
}  // namespace

// The hook runs first, even for a mode buttonMode then refuses. The callers here pass 6 right
// after sending a move, 2 when the turn is another seat's, and 1, 3 or 4 when it is the player's
// own. What is set on a single button beforehand can be overwritten here, so exceptions to a mode
// are applied after this call.
void CardTable::updateBTN(int mode) {
    beforeButtonMode(mode);
    TableRules::ButtonInput in;
    in.hasLooked = st.hasLooked;
    in.currentBet = st.currentBet;
    in.baseBet = st.baseBet;
    in.allInCalled = st.allInCalled;
    in.turnNumber = st.turnNumber;
    TableRules::Buttons b;
    // A refused mode leaves the six buttons exactly as they were.
    if (!TableRules::buttonMode(mode, in, b))
        return;
    setOn(ui.allInButton, b.allIn);
    setOn(ui.followButton, b.follow);
    setOn(ui.raiseButton, b.raise);
    setOn(ui.lookButton, b.look);
    setOn(ui.compareButton, b.compare);
    setOn(ui.foldButton, b.fold);
}

// Needs baseBet and currentBet up to date. Jia calls it each time the panel opens, so the chips
// follow bets made while it was closed.
void CardTable::update_addBtn() {
    for (int i = 0; i < 5; ++i) {
        engine::Button* chip = ui.chipButtons[i];
        if (!chip)
            continue;
        // touchAdd works the amount out again from this tag, so picture, tag and amount agree only
        // while both use chipFactor on the same 1 to 5.
        const int tag = i + 1;
        chip->setTag(tag);
        const long long amount = static_cast<long long>(st.baseBet) * TableRules::chipFactor(tag);
        // The pictures follow the amount (the touch is bound with the first ones); the same amount again
        // keeps those loaded.
        if (!chipLoaded_[i] || chipAmounts_[i] != amount) {
            // Bound only before the first load. Binding again with each new amount would be
            // needless, since the listener reads the amount from the tag and baseBet at the touch.
            if (!chipLoaded_[i])
                chip->addTouchEventListener([this](engine::Ref* s, TouchType t) { touchAdd(s, t); });
            chipLoaded_[i] = true;
            chipAmounts_[i] = amount;
            char normal[64], gray[64];
            std::snprintf(normal, sizeof normal, "chips/chip_%lld.png", amount);
            std::snprintf(gray, sizeof gray, "chips/chip_%lld_gray.png", amount);
            chip->loadTextures(normal, normal, gray);
        }
        // Outside the picture check, because currentBet moves while the amount stays the same. The
        // comparison is strict: at a current bet of 500 the 500 chip is off and a 1000 chip is on.
        setOn(chip, amount > st.currentBet);
    }
}

// Only opens or closes the chip panel; nothing is sent until a chip is picked in touchAdd.
void CardTable::Jia() {
    if (!ui.chipPanel)
        return;
    if (ui.chipPanel->isVisible()) {
        ui.chipPanel->setVisible(false);
    } else {
        ui.chipPanel->setVisible(true);
        update_addBtn();
    }
}

void CardTable::touchAdd(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    voice("audio/%s/jiazhu.mp3", st.mySeatId);
    auto* node = dynamic_cast<engine::Node*>(sender);
    const long long amount =
        static_cast<long long>(st.baseBet) * TableRules::chipFactor(node ? node->getTag() : 1);
    // Returns with the panel still open and the buttons unchanged, so a smaller chip can be
    // picked.
    if (st.myTableCoins < amount) {
        showNotEnoughCoins();
        return;
    }
    auto msg = addressed<logic_msg::TableAdd>();
    msg.set_coin(static_cast<int32_t>(amount));
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_JIAZHU, &msg);
    show(ui.chipPanel, false);
    // Mode 6 holds from the sending until the answer; betAnswer then chooses the mode for whoever
    // is next.
    updateBTN(6);
}

// One listener for the whole action bar, told apart by the sender's tag: 1 all-in, 2 follow, 3
// raise, 4 look, 5 compare, 6 fold. A sender that is no node gives 0 and does nothing beyond
// closing the chip panel.
void CardTable::touchBTN(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 0;
    // Handled before the panel is closed below: Jia toggles by the panel's visibility, so hiding
    // it first would make every press open it again.
    if (tag == 3) {
        Jia();
        return;
    }
    show(ui.chipPanel, false);
    switch (tag) {
        case 1:
            QuanYa();
            break;
        case 2:
            if (st.coversBet())
                Gen();
            else
                showNotEnoughCoins();
            break;
        case 4:
            Kan();
            break;
        case 5:
            if (!st.coversBet()) {
                showNotEnoughCoins();
                break;
            }
            st.choosingCompareTarget = true;
            // With two players left there is only one opponent, so the request goes out at once
            // without a choice: an all-in message with 0 coins in a buy-in room, otherwise a
            // compare with -1 in place of a seat.
            if (st.playersInHand == 2) {
                if (isSuoRoom()) {
                    auto msg = addressed<logic_msg::TableSuo>();
                    msg.set_coin(0);
                    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_SUOHA, &msg);
                } else {
                    auto msg = addressed<logic_msg::TableBi>();
                    msg.set_seat2_id(-1);
                    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_BIPAI, &msg);
                }
                compareSent();
            } else {
                // With more players each seat that can be compared gets a mark, and nothing is
                // sent yet; onTouchEnded waits for a touch on one of them.
                for (auto& entry : ui.seatPanels) {
                    if (!isPossibleOpponent(entry.first))
                        continue;
                    engine::Node* icon = seatChild(entry.second, SeatPart::Icon);
                    engine::Sprite* mark = spriteOr("Game/bi.png");
                    mark->setPosition(icon->getContentSize().width, icon->getContentSize().height);
                    // An older mark goes first, so pressing compare again does not stack a second
                    // one on the same icon.
                    removeTagged(icon, TAG_COMPARE_MARK);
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

// Used both to mark the seats and to accept the touch, so the two agree. Seat ids count from 1 and
// the array from 0: seat 3 reads seatOutOfHand[2]. A seat without a panel is turned away before
// that index is used.
bool CardTable::isPossibleOpponent(int seatId) const {
    engine::Node* seat = seatPanel(seatId);
    if (!seat || seatId == st.mySeatId || st.seatOutOfHand[seatId - 1])
        return false;
    engine::Node* icon = seatChild(seat, SeatPart::Icon);
    engine::Node* fold = seatChild(seat, SeatPart::Fold);
    engine::Node* card = seatChild(seat, SeatPart::Cards);
    // Part of the answer is read from the widgets: a shown fold mark, hidden cards or a lose mark
    // rules the seat out. Changing what a seat displays therefore also changes who can be
    // compared; the tagged lose mark is set in Table_Qi_resp.
    return visible(icon) && !visible(fold) && visible(card) && !card->getChildByTag(TAG_LOSE_MARK);
}

// The phrase follows the turn number: 0 gives genzhu, 1 and 3 give haigen, 2 and 4 give zaigen.
// betAnswer uses the same choice for other seats and stays silent for the own one, which has
// already spoken here.
void CardTable::Gen() {
    if (st.turnNumber == 0)
        voice("audio/%s/genzhu.mp3", st.mySeatId);
    else if (st.turnNumber % 2 == 1)
        voice("audio/%s/haigen.mp3", st.mySeatId);
    else
        voice("audio/%s/zaigen.mp3", st.mySeatId);
    if (st.myTableCoins < st.baseBet) {
        showNotEnoughCoins();
        return;
    }
    auto msg = addressed<logic_msg::TableGen>();
    msg.set_coin(st.baseBet);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_GENZHU, &msg);
    updateBTN(6);
}

void CardTable::QuanYa() {
    voice("audio/%s/allin.mp3", st.mySeatId);
    if (st.hasLooked && st.allInAmount > st.myTableCoins) {
        showNotEnoughCoins();
        return;
    }
    // Set only after the coin check, so a refused press leaves it alone, and before updateBTN,
    // which hands it to the button rules.
    st.allInCalled = 1;
    setOn(ui.lookButton, false);
    auto msg = addressed<logic_msg::TableSuo>();
    msg.set_coin(st.allInAmount);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_SUOHA, &msg);
    updateBTN(6);
}

// Only asks. hasLooked is set when Table_Look_resp arrives, and the buttons keep their mode, since
// looking does not use up the turn.
void CardTable::Kan() {
    if (!st.hasLooked)
        voice("audio/%s/kanpai.mp3", st.mySeatId);
    auto msg = addressed<logic_msg::TableLook>();
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_LOOK, &msg);
}

void CardTable::Qi() {
    voice("audio/%s/fangqi.mp3", st.mySeatId);
    // Set on sending, without waiting for the answer. Table_Bi_resp gives the buttons back only in
    // state 12, so a compare refused after the fold cannot bring them up again.
    st.mySeatState = 10;
    auto msg = addressed<logic_msg::TableQi>();
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_QIPAI, &msg);
    updateBTN(6);
}

void CardTable::removeCompareMarks() {
    for (auto& entry : ui.seatPanels)
        if (engine::Node* icon = seatChild(entry.second, SeatPart::Icon))
            removeTagged(icon, TAG_COMPARE_MARK);
}

// Expects compareTargetSeatId to be set already, as onTouchEnded does. Clearing
// choosingCompareTarget makes later touches on an icon go to AddIconInfo again.
void CardTable::Bi() {
    removeCompareMarks();
    auto msg = addressed<logic_msg::TableBi>();
    msg.set_seat2_id(st.compareTargetSeatId);
    CClientFunctions::getInstance()->sendMsg(game_cmd::TABLE_BIPAI, &msg);
    st.choosingCompareTarget = false;
    updateBTN(6);
}

// For a compare sent without choosing a seat. The permission is copied so that Table_Bi_resp can
// put it back on a refusal; onTouchEnded makes the same copy itself.
void CardTable::compareSent() {
    st.compareAsked = st.compareAllowed;
    updateBTN(6);
}

// A touch on a seat's icon has two meanings: normally it opens AddIconInfo for that seat, but
// while a compare target is being chosen it names the opponent.
void CardTable::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch || !ui.mainPanel)
        return;
    const engine::Vec2 p = ui.mainPanel->convertToNodeSpace(touch->getLocation());
    for (auto& entry : ui.seatPanels) {
        const int s = entry.first;
        engine::Node* icon = seatChild(entry.second, SeatPart::Icon);
        if (!icon)
            continue;
        const engine::Vec2 local = icon->convertToNodeSpace(p);
        const engine::Rect rect(0, 0, std::trunc(icon->getContentSize().width),
                                std::trunc(icon->getContentSize().height));
        if (!rect.containsPoint(local))
            continue;
        if (st.compareAllowed == 0 || !st.choosingCompareTarget) {
            st.touchedSeatId = s;
            AddIconInfo(s);
            continue;
        }
        // A touch on a seat that cannot be compared is ignored and the choosing goes on.
        if (isPossibleOpponent(s)) {
            st.compareTargetSeatId = s;
            // The copy must come before the reset. With compareAllowed at 1, compareAsked becomes
            // 1 and compareAllowed 0; a refusal then restores the 1. In the other order the 0
            // would be copied and the compare button lost.
            st.compareAsked = st.compareAllowed;
            st.compareAllowed = 0;
            Bi();
            return;
        }
    }
}

// Takes the seat from st.turnSeatId, so that must be set before the call. Every other seat loses
// its ring as well as its timer display, which leaves at most one countdown on the table.
void CardTable::moveTurnRing() {
    for (auto& entry : ui.seatPanels) {
        engine::Node* time = seatChild(entry.second, SeatPart::Timer);
        if (entry.first == st.turnSeatId) {
            show(time, true);
            const bool own = st.turnSeatId == st.mySeatId;
            TimeAction(own ? "Game/jindu_green_2.png" : "Game/daojishi_green.png", time, 20, own ? 1 : 0);
        } else {
            show(time, false);
            if (time)
                removeTagged(time, TAG_SEAT_RING);
        }
    }
}

// Corrects the buttons for an all-in on the own turn, so it has to follow updateBTN. After a
// follow or raise, mark 1 adds all-in and leaves follow and raise alone, while mark 2 turns those
// two off. After an all-in answer they go off at any positive mark, and at 4 look does too.
void CardTable::applyAllInState(int quanMark, bool allInAnswer) {
    if (st.turnSeatId != st.mySeatId || quanMark <= 0)
        return;
    setOn(ui.allInButton, true);
    if (allInAnswer) {
        setOn(ui.followButton, false);
        setOn(ui.raiseButton, false);
        if (quanMark == 4)
            setOn(ui.lookButton, false);
    } else if (quanMark != 1) {
        setOn(ui.followButton, false);
        setOn(ui.raiseButton, false);
    }
}

// Handles the bets of all seats, not just the player's own. A failed result or an unreadable body
// leaves the table's state untouched; only -10 tells the player something.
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
    // The state is taken over first because the chip count, the ring, the title and the button
    // modes below all read it from st.
    st.turnSeatId = info.next_id();
    st.currentBet = info.cur_di();
    st.turnNumber = info.turn();
    st.potTotal = info.coin_table();
    st.playersInHand = info.player_in_num();
    // An all-in needs its amount now, since chipCount uses it below and the early return may skip
    // the rest. The other kinds take theirs near the end.
    if (kind == kAllIn)
        st.allInAmount = info.quan_coin();

    const bool own = s == st.mySeatId;
    if (own)
        onOwnBet();
    if (kind == kFollow) {
        if (!own) {
            if (st.turnNumber == 0)
                voice("audio/%s/genzhu.mp3", s);
            else if (st.turnNumber % 2 == 1)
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
        setText(seatChild(seat, SeatPart::Stake), amountText(info.coin_out()));
        setText(seatChild(seat, SeatPart::Money), std::to_string(info.coin()));
        if (kind != kAllIn && own)
            st.myTableCoins = info.coin();
        // The server's amounts are not trusted for the number of sprites: capped like the all-in.
        const int n = kind == kAllIn
                          ? TableRules::chipCount(st.allInAmount, st.currentBet)
                          : TableRules::chipCount(static_cast<int32_t>(info.ya_coin()), st.currentBet);
        throwChips(seat, n);
    }
    // The state, seat amounts and chips are already updated by now, but the ring, the title and
    // the buttons stay as they were.
    if (kind == kAllIn && info.bi_mark() == 2)
        return;
    moveTurnRing();
    updateTitle();

    // Not the same as own: that tells who has just bet, this tells who is next.
    const bool ownTurn = st.turnSeatId == st.mySeatId;
    if (kind == kFollow) {
        if (ownTurn) {
            st.compareAllowed = info.bi_mark();
            updateBTN(1);
        } else {
            updateBTN(2);
        }
        // The compare button is set after the mode because the mode sets it too. On the own turn,
        // bi_mark 2 ends in mode 4, 1 in mode 1 with compare on, and 0 in mode 1 with compare off.
        if (info.bi_mark() == 2) {
            if (ownTurn)
                updateBTN(4);
        } else {
            setOn(ui.compareButton, ownTurn && info.bi_mark() == 1);
        }
    } else if (kind == kRaise) {
        updateBTN(ownTurn ? (info.bi_mark() == 2 ? 4 : 1) : 2);
    } else {
        updateBTN(ownTurn ? 3 : 2);
    }
    if (kind != kAllIn)
        st.allInAmount = info.quan_coin();
    // Last, so that its exceptions are not overwritten by the mode chosen above.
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
        if (st.turnSeatId == st.mySeatId && st.mySeatState == 12 && !st.handEnded) {
            // Brings back what was saved on sending, then rebuilds the buttons from it: 2 gives
            // mode 4, 1 gives mode 1 with compare on, 0 gives mode 1 with compare off.
            st.compareAllowed = st.compareAsked;
            updateBTN(st.compareAllowed == 2 ? 4 : 1);
            if (st.compareAllowed != 2)
                setOn(ui.compareButton, st.compareAllowed == 1);
        }
        return;
    }
    // An accepted compare only stops the own countdown here; the buttons are left as they are.
    if (engine::Node* seat = seatPanel(st.mySeatId)) {
        engine::Node* time = seatChild(seat, SeatPart::Timer);
        show(time, false);
        if (time)
            removeTagged(time, TAG_SEAT_RING);
    }
}

void CardTable::Table_Look_resp(const char* body, int length, int result, void*) {
    // A repeated answer is dropped, so the cards are not laid out and the effect is not played
    // twice in a hand.
    if (result != 0 || st.hasLooked)
        return;
    st.hasLooked = true;
    setOn(ui.lookButton, false);
    logic_msg::TableLookInfo info;
    if (!ScreenBase::readBody(body, length, info))
        return;
    st.myCards = info.list();
    engine::Node* seat = seatPanel(info.seat_id());
    if (seat) {
        engine::Node* cardArea = seatChild(seat, SeatPart::Cards);
        const engine::Vec2 c = cardArea ? cardArea->getPosition() : engine::Vec2();
        // At most three cards, centred on the card area: with its x at 200 and cards 80 wide they
        // land at 120, 200 and 280. The tags run on from TAG_FACE_CARD, and Table_Qi_resp relies
        // on the middle one being at +1.
        for (int i = 0; i < info.list().list_size() && i < 3; ++i) {
            engine::Sprite* card =
                spriteOr(cardPicture(info.list().list(i).type(), info.list().list(i).num()));
            card->setPosition(c.x + (i - 1) * card->getContentSize().width, c.y);
            seat->removeChildByTag(TAG_FACE_CARD + i);
            seat->addChild(card, 1, TAG_FACE_CARD + i);
        }
        removeSeatCards(seat, kDealtCards);
        // Null means this hand type has no effect, and the cards are simply shown.
        const char* effect = TableParts::handEffect(info.card_type());
        if (effect) {
            if (engine::Node* node = engine::LayoutLoader::createNode(effect)) {
                // This effect is anchored at its corner, so it is moved back by half the middle
                // card: a centred 80 by 110 card at (200, 100) gives (160, 45). Order 101 puts it
                // above the face cards, which sit at 1.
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
                // The callback takes the node off the seat, so effects do not pile up from hand to
                // hand.
                CoreLayout::play(node, effect, 0, 60, false, 0.5f,
                                 [node] { node->runAction(engine::RemoveSelf::create()); });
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
    // Taken before the own seat is sorted out, because the all-in amount applies to the player's
    // own look as well; the rest of an own look is done in Table_Look_resp.
    st.allInAmount = msg.value();
    if (msg.id() == st.mySeatId)
        return;
    voice("audio/%s/kanpai.mp3", msg.id());
    if (engine::Node* seat = seatPanel(msg.id()))
        show(seatChild(seat, SeatPart::Look), true);
}

// Marks the seat as out, then shows it in one of two ways: with a next player the hand goes on and
// the fold mark appears, without one the seat gets the lose mark instead.
void CardTable::Table_Qi_resp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    removeCompareMarks();
    logic_msg::TableQiResp info;
    if (!ScreenBase::readBody(body, length, info))
        return;
    const int f = info.id();
    st.markOutOfHand(f);
    st.playersInHand = info.player_in_num();
    st.allInAmount = info.quan_coin();
    // The own voice was already played by Qi when the fold was sent; a mark of 10 keeps other
    // seats silent too.
    if (f != st.mySeatId && info.mark() != 10)
        voice("audio/%s/fangqi.mp3", f);
    if (engine::Node* seat = seatPanel(f)) {
        engine::Node* cardArea = seatChild(seat, SeatPart::Cards);
        if (cardArea) {
            engine::Sprite* cover = spriteOr("card/card_s.png");
            cover->setPosition(centerOf(cardArea));
            cardArea->addChild(cover, 10);
        }
        engine::Node* fold = seatChild(seat, SeatPart::Fold);
        if (info.next_id() > 0) {
            if (fold) {
                fold->setLocalZOrder(999);
                fold->setVisible(true);
            }
        } else {
            show(fold, false);
            if (f == st.mySeatId) {
                // The own lose mark sits on the middle card itself, which is a face card after a
                // look and a dealt back before it.
                engine::Node* middle =
                    seat->getChildByTag(st.hasLooked ? TAG_FACE_CARD + 1 : TAG_DEALT_CARD + 1);
                if (middle) {
                    engine::Sprite* lose = spriteOr("bipai/jiesuan_iconloose.png");
                    lose->setPosition(centerOf(middle));
                    middle->addChild(lose, 999);
                }
            } else if (cardArea) {
                engine::Sprite* lose = spriteOr("bipai/jiesuan_iconloose.png");
                lose->setPosition(centerOf(cardArea));
                // Carries the tag that isPossibleOpponent looks for on the card area.
                cardArea->addChild(lose, 999, TAG_LOSE_MARK);
            }
        }
        show(seatChild(seat, SeatPart::Look), false);
        // The own fold swaps the action bar for the ready panel at its laid-out place, without the
        // clock. Ready stays off, but changing the table is possible.
        if (f == st.mySeatId) {
            show(ui.actionBar, false);
            show(ui.readyPanel, true);
            if (ui.readyPanel)
                ui.readyPanel->setPosition(ui.readyPanelPosX, ui.readyPanelPosY);
            show(ui.readyClock, false);
            show(ui.readyClockText, false);
            setOn(ui.readyButton, false);
            setOn(ui.changeTableButton, true);
        } else {
            removeSeatCards(seat, kDealtCards);
        }
    }
    if (info.next_id() > 0 && info.qi_mark() == 0) {
        const int next = info.next_id();
        if (next == st.mySeatId) {
            updateBTN(info.bi_mark() == 2 ? 4 : 1);
            // The same rule as the follow and raise branch of applyAllInState, written out because
            // that method checks st.turnSeatId, which does not yet name the next seat.
            if (info.quan_mark() > 0) {
                setOn(ui.allInButton, true);
                if (info.quan_mark() != 1) {
                    setOn(ui.followButton, false);
                    setOn(ui.raiseButton, false);
                }
            }
        } else {
            updateBTN(2);
        }
        // moveTurnRing knows the seat only through st, so the next one is lent to it and the old
        // value put back. After this block st.turnSeatId still holds the earlier seat.
        const int saved = st.turnSeatId;
        st.turnSeatId = next;
        moveTurnRing();
        st.turnSeatId = saved;
    }
    // Outside the seat block, so in this room the button is hidden after every fold answer that
    // could be read, whoever folded.
    if (st.roomId == 110)
        show(ui.changeTableButton, false);
}
