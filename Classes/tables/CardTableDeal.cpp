// Ready, the ready countdown, the deal and the turn ring.
#include <algorithm>
#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CardTable.h"
#include "GameCmd.pb.h"
#include "TMSystem.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/TextureCache.h"
#include "playAudio.h"

using namespace WidgetKit;
using namespace TableTags;
using TouchType = engine::Widget::TouchEventType;

// Takes a table from ready to a running hand. A ready request goes to the server, and the
// notification that comes back marks the seat and, for the own seat, sets mySeatState to 11.
// Table_Start_notify then clears the last hand, reads the new one, deals three cards to the seats
// not marked out of it and, if it finds that 11, moves the state to 12 and opens the action bar.
// The clearing has to come before the deal, as the new cards go onto the same seat nodes under the
// same tags. Deal actions and turn rings are kept between uses and handed out again only while
// nothing is running them.
void CardTable::touchReady(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
    // With isSuoRoom() the tap opens the buy-in panel and this handler sends no ready request.
    if (isSuoRoom()) {
        showBuyInPanel();
        return;
    }
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    // Without player info the money counts as 0, so a positive base bet then leads to the notice
    // and not to a request.
    const long long money = info ? info->money() : 0;
    // A balance equal to the base bet is enough: with baseBet 500, 500 coins send the request and
    // 499 show the notice.
    if (money >= st.baseBet) {
        auto msg = addressed<logic_msg::TableReady>();
        CClientFunctions::getInstance()->sendMsg(game_cmd::PLAYER_ENTER_READY, &msg);
    } else {
        showNotEnoughCoins();
    }
}

// Clears a finished hand, checks the coins held at the table against the base bet, and sends the
// request only when send is 1. Any other value does the clearing and the check alone. touchReady
// compares the player's money instead of myTableCoins.
void CardTable::SendReady(int send) {
    // Comes before the coin check, so a player who is short of coins still sees the finished hand
    // cleared.
    if (st.handEnded)
        InitAfterEnd();
    if (st.myTableCoins < static_cast<long long>(st.baseBet)) {
        showNotEnoughCoins();
        return;
    }
    if (send != 1)
        return;
    auto msg = addressed<logic_msg::TableReady>();
    CClientFunctions::getInstance()->sendMsg(game_cmd::PLAYER_ENTER_READY, &msg);
}

void CardTable::Table_Ready_notify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32ID msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    const int s = msg.id();
    // Only the mark and the voice depend on the seat having a panel. The own-seat steps below
    // stand outside this check and run without one.
    if (engine::Node* seat = seatPanel(s)) {
        show(seatChild(seat, SeatPart::Ready), true);
        voice("audio/%s/fapai.mp3", s);
    }
    if (s == st.mySeatId) {
        setOn(ui.readyButton, false);
        // Table_Start_notify tests for exactly this value: a seat that is not at 11 when the deal
        // arrives gets no action bar.
        st.mySeatState = 11;
        onReadyNotifiedSelf();
    }
}

// Shows the ready mark and nothing more. State 11 and the switched-off button come from
// Table_Ready_notify, so this reply alone does not prepare the own seat for the deal.
void CardTable::Table_Ready_resp(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32ID msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    if (engine::Node* seat = seatPanel(msg.id()))
        show(seatChild(seat, SeatPart::Ready), true);
}

// Stores the start value and leaves the drawing to the ticks. StartTimeCountTo subtracts before it
// draws, so a start of 10 shows 9 first.
void CardTable::TableReady_Time(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    base::Int32ID msg;
    if (!ScreenBase::readBody(body, length, msg))
        return;
    st.readyCountdown = std::max(0, msg.id());  // counted down: a negative start would wrap
    schedule(&CardTable::StartTimeCountTo, 1.0f);
}

// One tick of the ready clock. A start of 3 shows 2, 1 and 0, and the fourth call reaches -1,
// hides the clock and unschedules itself.
void CardTable::StartTimeCountTo(float) {
    --st.readyCountdown;
    // Tested below zero and not at zero, so that the 0 stays in view for one tick.
    if (st.readyCountdown < 0) {
        show(ui.readyClock, false);
        show(ui.readyClockText, false);
        unschedule(&CardTable::StartTimeCountTo);
        return;
    }
    setText(ui.readyClockText, std::to_string(st.readyCountdown));
    show(ui.readyClock, true);
    show(ui.readyClockText, true);
}

// Adds count chips to chipImage, each set to appear at the seat's money label and slide to a
// random spot in 0.3 s. They stay there as children until the hand's end removes them all
// together, so anything else put on chipImage would go with them.
void CardTable::throwChips(engine::Node* seat, int count) {
    if (!seat || !ui.chipImage || !ui.seatArea || count <= 0)
        return;
    engine::Node* money = seatChild(seat, SeatPart::Money);
    // Without a money label the chips start from the seat's own origin.
    const engine::Vec2 moneyPos = money ? money->getPosition() : engine::Vec2();
    // The start goes seat -> world -> seat area, then is read as world coordinates into the pot area.
    // The pot's world-to-node transform, taken once for the start and every chip's target.
    const engine::Affine toPot = ui.chipImage->getWorldToNodeTransform();
    const engine::Vec2 start =
        toPot.apply(ui.seatArea->convertToNodeSpace(seat->convertToWorldSpace(moneyPos)));
    char name[64];
    // The bet itself picks the picture: a currentBet of 200 asks for chips/chip_200.png.
    std::snprintf(name, sizeof name, "chips/chip_%d.png", st.currentBet);
    const std::string file = name;
    bool missing = false;
    for (int i = 0; i < count; ++i) {
        // A bet without a chip picture is looked up (and logged) once, not once per chip.
        engine::Sprite* chip = missing ? engine::Sprite::create() : spriteOr(file);
        missing = chip->getTexture() == nullptr;
        const int dx = swapTable ? TMSystem::GetRandom(100, 0) : TMSystem::GetRandom(240, 0);
        const int dy = swapTable ? TMSystem::GetRandom(100, 50) : TMSystem::GetRandom(60, 50);
        const engine::Vec2 target = toPot.apply(ui.chipImage->getPosition() + engine::Vec2(dx, dy));
        if (!swapTable)
            chip->setScale(0.6f);
        chip->setPosition(start);
        // Hidden until the Show step of its sequence runs, so the chip is not drawn before its
        // flight begins.
        chip->setVisible(false);
        ui.chipImage->addChild(chip, 1000);
        chip->runAction(
            engine::Sequence::create(engine::Show::create(), engine::MoveTo::create(0.3f, target), nullptr));
    }
}

// Returns the action that brings one dealt card to its place, kept from an earlier deal if it
// still fits. The card shows at once, waits card * 0.6 s and travels for 0.6 s, so cards 0, 1 and
// 2 arrive at 0.6, 1.2 and 1.8 s. Position and card area are fixed inside the action, which is why
// both must match before it is used again.
engine::Action* CardTable::dealStep(engine::Node* seat, int card, const engine::Vec2& to,
                                    engine::Node* cardArea) {
    const int panel = panelIndex(seat);
    // A seat without a panel index, or a card outside 0..2, has no slot: its action is built each
    // time and not kept.
    DealStep* kept = panel >= 0 && card >= 0 && card < 3 ? &dealSteps_[panel][card] : nullptr;
    // Played again only when it is not running: a card of an earlier deal still moving keeps its own.
    if (kept && kept->action && !kept->action->getTarget() && kept->to == to && kept->cardArea == cardArea)
        return kept->action.get();
    // Only the third card ends by showing the card area. For the other two, last is null, and that
    // null ends the sequence's argument list early.
    engine::FiniteAction* last = card == 2 ? static_cast<engine::FiniteAction*>(engine::CallFunction::create(
                                                 [cardArea] { show(cardArea, true); }))
                                           : nullptr;
    engine::Action* step =
        engine::Sequence::create(engine::Show::create(), engine::Delay::create(card * 0.6f),
                                 engine::MoveTo::create(0.6f, to), last, nullptr);
    if (kept) {
        kept->action.reset(step);
        // Kept beside the action as its key, since a later call compares these two and not the
        // action's contents.
        kept->to = to;
        kept->cardArea = cardArea;
    }
    return step;
}

// Clears the table, reads the message, fills and deals the seats, then sets the controls. The
// clearing does not wait for the message: if the body cannot be read, the old hand is already gone
// and no cards are dealt.
void CardTable::Table_Start_notify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    // Has to run first, because it decides by the last hand's handEnded, which is set to false
    // further down.
    finishLastHand();
    onDealStarting();
    if (getChildByTag(TAG_RESULT_PANEL))
        removeResultPanel();
    if (isSuoRoom())
        st.playersInHand = 2;
    for (auto& entry : ui.seatPanels) {
        engine::Node* seat = entry.second;
        if (engine::Node* gift = seat->getChildByTag(TAG_GIFT_SPRITE)) {
            gift->stopAllActions();
            seat->removeChild(gift);
        }
        // The new cards get the same tags, so an old card left here could be the one a later
        // lookup by tag finds.
        removeSeatCards(seat, kAllCards);
        show(seatChild(seat, SeatPart::Fold), false);
        show(seatChild(seat, SeatPart::Look), false);
    }
    if (st.readyCountdown > 0)
        unschedule(&CardTable::StartTimeCountTo);
    st.handEnded = false;
    st.hasLooked = false;
    for (bool& out : st.seatOutOfHand) out = false;

    logic_msg::TableStartInfo info;
    if (!ScreenBase::readBody(body, length, info))
        return;
    st.bankerSeatId = info.banker_id();
    st.turnSeatId = info.next_id();
    st.currentBet = info.cur_di();
    st.potTotal = info.total();
    st.turnNumber = 0;
    // Called when banker, turn, bet and pot are stored but before any seat is filled.
    onDealParsed(info);
    show(ui.centerCards, true);

    // Counts the seats that get cards; the time the deck stays in view is worked out from it.
    int dealt = 0;
    // Where the deck sits in the world, the same for every seat's cards.
    const engine::Vec2 deck = ui.centerCards && ui.seatArea
                                  ? ui.seatArea->convertToWorldSpace(ui.centerCards->getPosition())
                                  : engine::Vec2();
    for (auto& entry : ui.seatPanels) {
        const int s = entry.first;
        engine::Node* seat = entry.second;
        // Stays null when the message has no entry for this seat. Its labels then keep their text,
        // and it is still dealt cards.
        const logic_msg::SeatInfo* row = nullptr;
        for (int i = 0; i < info.list_info_size(); ++i) {
            if (info.list_info(i).seat_id() == s) {
                row = &info.list_info(i);
                break;
            }
        }
        if (row) {
            setText(seatChild(seat, SeatPart::Stake), amountText(row->coin_out()));
            setText(seatChild(seat, SeatPart::Money), std::to_string(row->coin()));
            if (s == st.mySeatId)
                st.myTableCoins = row->coin();
            // The test takes the low 32 bits as a signed number, so a marker of -1 is caught even
            // when it arrives as 4294967295.
            if (static_cast<int32_t>(row->coin_out()) < 0) {
                // Sitting this hand out: no stake to show, not even the server's marker value; the own
                // seat keeps its stake label in view.
                st.markOutOfHand(s);
                setText(seatChild(seat, SeatPart::Stake), "0");
                if (s != st.mySeatId) {
                    show(seatChild(seat, SeatPart::Stake), false);
                    show(seatChild(seat, SeatPart::StakeBack), false);
                }
                // Leaves out the rest for this seat: no cards, no chip, and no share in the dealt
                // count.
                continue;
            }
        }
        ++dealt;
        show(seatChild(seat, SeatPart::Stake), true);
        show(seatChild(seat, SeatPart::StakeBack), true);
        show(seatChild(seat, SeatPart::Ready), false);
        engine::Node* cardArea = seatChild(seat, SeatPart::Cards);
        const engine::Vec2 c = cardArea ? cardArea->getPosition() : engine::Vec2();
        // Stays hidden while the cards fly; the last step of the third card's action shows it
        // again.
        show(cardArea, false);
        // The cards are children of the seat, so the shared deck position has to be turned into
        // each seat's own coordinates.
        const engine::Vec2 from =
            ui.centerCards && ui.seatArea ? seat->convertToNodeSpace(deck) : engine::Vec2();
        for (int i = 0; i < 3; ++i) {
            engine::Sprite* card = spriteOr("card/card_n.png");
            // The size is set before the width is read below, because the spacing of the cards is
            // derived from it.
            if (cardArea)
                card->setContentSize(cardArea->getContentSize());
            if (s != st.mySeatId)
                card->setScale(0.8f);
            card->setPosition(from);
            card->setVisible(false);
            // settleHand finds these cards again by this tag plus 0, 1 or 2.
            seat->addChild(card, 1, TAG_DEALT_CARD + i);
            const float w = card->getContentSize().width;
            // Own cards lie a full width apart, those of the others a fifth of it. With c.x 100
            // and w 50 that gives 50, 100, 150 for the own seat and 90, 100, 110 for another.
            const float x = s == st.mySeatId ? c.x + (i - 1) * w : c.x + (i - 1) * w / 5;
            card->runAction(dealStep(seat, i, engine::Vec2(x, c.y), cardArea));
        }
        throwChips(seat, 1);
    }
    if (ui.centerCards) {
        // With swapTable the deck stays 0.6 s for each seat dealt to, 2.4 s for four seats.
        // Otherwise the wait is 0.
        const float wait = swapTable ? dealt * 0.6f : 0.0f;
        ui.centerCards->runAction(
            engine::Sequence::create(engine::Delay::create(wait), engine::Hide::create(), nullptr));
    }
    for (auto& entry : ui.seatPanels)
        show(seatChild(entry.second, SeatPart::Banker), entry.first == st.bankerSeatId);
    if (engine::Node* seat = seatPanel(st.turnSeatId)) {
        engine::Node* time = seatChild(seat, SeatPart::Timer);
        show(time, true);
        const bool own = st.turnSeatId == st.mySeatId;
        // The last argument picks the kept ring and its place on the holder, so it has to change
        // together with the picture.
        TimeAction(own ? "Game/jindu_green_2.png" : "Game/daojishi_green.png", time, 20, own ? 1 : 0);
    }

    // Has to come before the test against 12 further down, which brings the ready panel back for a
    // player who is not in this hand.
    if (st.mySeatState == 11) {
        show(ui.actionBar, true);
        st.mySeatState = 12;
        if (isSuoRoom()) {
            setOn(ui.allInButton, false);
            setOn(ui.followButton, false);
            setOn(ui.raiseButton, false);
            setOn(ui.lookButton, false);
            setOn(ui.compareButton, true);
            setOn(ui.foldButton, true);
        } else if (st.turnSeatId == st.mySeatId) {
            // Runs before the all-in, follow and raise lines, so that those have the last word on
            // their buttons.
            updateBTN(1);
            st.allInAmount = info.quan_coin();
            if (info.quan_mark() > 0)
                setOn(ui.allInButton, true);
            // A quan_mark of 1 switches only the all-in button on, a higher one also turns follow
            // and raise off, and 0 or less changes none of the three.
            if (info.quan_mark() > 0 && info.quan_mark() != 1) {
                setOn(ui.followButton, false);
                setOn(ui.raiseButton, false);
            }
        } else {
            updateBTN(2);
        }
    } else {
        show(ui.actionBar, false);
        show(ui.readyPanel, false);
    }
    show(ui.readyPanel, false);
    updateTitle();
    // Undoes the hiding just above for a player outside the hand: ready stays off while it runs,
    // but changing the table is offered.
    if (st.mySeatState != 12) {
        show(ui.readyPanel, true);
        if (ui.readyPanel)
            ui.readyPanel->setPosition(ui.readyPanelPosX, ui.readyPanelPosY);
        setOn(ui.readyButton, false);
        setOn(ui.changeTableButton, true);
    }
    if (st.roomId == 110)
        show(ui.changeTableButton, false);
}

// Puts a ring on holder that empties from 100 to 0 in the given seconds and then removes itself.
// own chooses between the two slots of turnRings_; a null holder changes nothing.
void CardTable::TimeAction(const char* picture, engine::Node* holder, int seconds, int own) {
    if (!holder)
        return;
    // Done before the kept ring is looked at: if that ring was on this holder, it now has no
    // parent and can be used again.
    removeTagged(holder, TAG_SEAT_RING);
    // One ring per picture is kept and shown again while it is on no seat (a turn's ring leaves its
    // seat when the turn moves on or its time runs out).
    KeptRing& kept = turnRings_[own == 1 ? 1 : 0];
    engine::ProgressTimer* ring = kept.ring.get();
    engine::Sprite* face = ring ? ring->getSprite() : nullptr;
    // A new ring is made when the kept one still hangs on a seat, has no sprite, or shows another
    // texture than the one cached for this picture.
    if (!ring || ring->getParent() || !face ||
        face->getTexture() != engine::TextureCache::getInstance()->getTextureForKey(picture)) {
        ring = engine::ProgressTimer::create(spriteOr(picture));
        if (!ring)
            return;
        // A kept ring that is still on a seat holds its slot; the new one then serves this turn
        // only.
        if (!kept.ring || !kept.ring->getParent())
            kept.ring.reset(ring);
    }
    ring->setType(engine::ProgressTimer::Type::RADIAL);
    // Set on each use, since a reused ring still has the percentage at which its last run stopped.
    ring->setPercentage(100);
    ring->setReverseDirection(true);
    const float w = holder->getContentSize().width, h = holder->getContentSize().height;
    // The own ring sits 73 right of the centre and 30 below it: on a 100 x 100 holder at (123,
    // 20), where another seat's is at (50, 50).
    ring->setPosition(own == 1 ? engine::Vec2(w / 2 + 73, h / 2 - 30) : engine::Vec2(w / 2, h / 2));
    ring->setScaleX(holder->getScaleX());
    ring->setScaleY(holder->getScaleY());
    ring->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    holder->addChild(ring, 99999, TAG_SEAT_RING);
    // The countdown itself is kept too, and played again while no ring runs it.
    if (!kept.countdown || kept.countdown->getTarget() || kept.seconds != seconds) {
        kept.countdown.reset(
            engine::Sequence::create(engine::ProgressFromTo::create(static_cast<float>(seconds), 100, 0),
                                     engine::RemoveSelf::create(), nullptr));
        // The duration is fixed inside the action, so a turn of another length needs a new one;
        // this value tells them apart.
        kept.seconds = seconds;
    }
    ring->runAction(kept.countdown.get());
}

// Redraws the bet, pot and turn labels from the current state, so callers change the values first.
// One buffer serves all four, each text being handed over before the next overwrites it. With
// swapTable only the numbers are written: turn 3 of 5 reads 3/5, without the words in front.
void CardTable::updateTitle() {
    char buffer[256];
    if (swapTable)
        std::snprintf(buffer, sizeof buffer, "%d", st.currentBet);
    else
        std::snprintf(buffer, sizeof buffer, "%s%d", "底注：", st.currentBet);
    setText(ui.baseBetLabel, buffer);
    std::snprintf(buffer, sizeof buffer, "%lld", st.potTotal);
    setText(ui.currentBetLabel, buffer);
    if (swapTable)
        std::snprintf(buffer, sizeof buffer, "%d/%d", st.turnNumber, st.compareTurns);
    else
        std::snprintf(buffer, sizeof buffer, "%s%d/%d", "可比轮数：", st.turnNumber, st.compareTurns);
    setText(ui.compareTurnsLabel, buffer);
    if (swapTable)
        std::snprintf(buffer, sizeof buffer, "%d/%d", st.turnNumber, st.maxTurns);
    else
        std::snprintf(buffer, sizeof buffer, "%s%d/%d", "最大轮数：", st.turnNumber, st.maxTurns);
    setText(ui.maxTurnsLabel, buffer);
}

// Returning true claims the touch, so the engine goes on to report its moves and its end to this
// listener.
bool CardTable::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}
