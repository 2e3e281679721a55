// Hand end and settlement: TABLE_END_NOTIFY, the pot to the winner, the settlement, the resets and the
// result panel's countdown and buttons.
#include <cstdio>

#include "CardTable.h"
#include "CoreLayout.h"
#include "HttpCusClient.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/Timeline.h"
#include "playAudio.h"

using namespace WidgetKit;
using namespace TableTags;
using TouchType = engine::Widget::TouchEventType;

namespace {
// A timed step of a hand's end, tagged so that the next deal can cancel it.
engine::Action* endStep(engine::Action* action) {
    // finishLastHand stops this tag on the table, on chipImage and on mainPanel. A step run on
    // another node would not be reached and could fire during the next deal.
    action->setTag(CardTable::kHandEndStep);
    return action;
}
// What the settlement shows for a while, named so that the next deal can take it away.
void markShown(engine::Node* node) {
    // removeShown is called for seatArea and the seat panels, so a marked node has to be a direct
    // child of one of these to be found.
    node->setName(CardTable::kHandEndShown);
}
// Looks the name up again after each removal because several children can share it: a winner's
// seat can hold an amount label and a badge at once.
void removeShown(engine::Node* parent) {
    if (!parent)
        return;
    while (engine::Node* n = parent->getChildByName(CardTable::kHandEndShown)) parent->removeChild(n);
}
}  // namespace

// Called at the start of a deal, and returns at once when nothing of the last hand is left. The
// pending steps are stopped first; then what they would have cleared later is cleared here.
void CardTable::finishLastHand() {
    if (!st.handEnded && !st.settlementShowing)
        return;
    // The next deal is here: the last hand's pending chip, settlement and reset steps must not land in it.
    stopAllActionsByTag(kHandEndStep);
    if (ui.chipImage) {
        ui.chipImage->stopAllActionsByTag(kHandEndStep);
        // settlementShowing alone is not enough for this: Table_End_notify sets it before the
        // message is read and its table checked. The chips go only when a hand has really ended.
        if (st.handEnded)
            ui.chipImage->removeAllChildren();
    }
    if (ui.mainPanel)
        ui.mainPanel->stopAllActionsByTag(kHandEndStep);
    removeShown(ui.seatArea);
    for (auto& entry : ui.seatPanels) removeShown(entry.second);
    if (st.handEnded)
        InitAfterEnd();
    st.settlementShowing = false;
}

// Stores the result, closes the betting and sends the chips to the winner. The settlement follows
// from a timed step on chipImage, so without that node, or without a panel for the winning seat,
// settleHand is not reached from here.
void CardTable::Table_End_notify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    // Table_Private_Kick_notify reads this flag and, while it is set, waits 5 s instead of 0.8 s
    // before the table goes.
    st.settlementShowing = true;
    setOn(ui.changeTableButton, false);
    st.handResult.Clear();
    if (!ScreenBase::readBody(body, length, st.handResult))
        return;
    // A table id of 0 is accepted at any table; another id must be this table's own.
    if (st.handResult.table_id() != 0 && st.handResult.table_id() != st.tableId)
        return;
    for (auto& entry : ui.seatPanels)
        if (engine::Node* time = seatChild(entry.second, SeatPart::Timer))
            removeTagged(time, TAG_SEAT_RING);
    // The delayed steps and the result buttons check this flag before they reset the table. The
    // next Table_Start_notify clears it.
    st.handEnded = true;
    st.compareAllowed = 0;
    st.choosingCompareTarget = false;
    // Nothing is left to bet on: a fold or look now would be for a finished hand.
    updateBTN(6);
    show(ui.actionBar, false);
    // InitEnd sets the pot to 0 and the bet back to the base, which costs the settlement nothing,
    // as it takes its amounts from handResult.
    if (st.handResult.end_mark() > 0)
        InitEnd();
    if (st.handResult.mark() == 1)
        playCompareAnimation(st.handResult.bi_info(), true, st.handResult.win_id());
    removeResultPanel();
    // Leaves time for the compare animation started above. With mark 1 the chips leave after 3.5 s
    // and the pot is emptied at 5.7 s, otherwise at 0 and 2.2 s.
    const float wait = st.handResult.mark() == 1 ? 3.5f : 0.0f;

    if (engine::Node* winner = seatPanel(st.handResult.win_id()); winner && ui.chipImage) {
        engine::Node* icon = seatChild(winner, SeatPart::Icon);
        // The icon's place is relative to the seat, while the chips move in chipImage's
        // coordinates, so it is converted by way of the world.
        const engine::Vec2 t =
            icon ? ui.chipImage->convertToNodeSpace(winner->convertToWorldSpace(icon->getPosition()))
                 : engine::Vec2();
        for (engine::Node* chip : ui.chipImage->getChildren()) {
            // Each chip ends 0 to 79 units right of and above the icon's place, so they do not all
            // land on one point.
            const engine::Vec2 e1 = t + engine::Vec2(engine::randomRaw31() % 80, engine::randomRaw31() % 80);
            const engine::Vec2 e2 = t + engine::Vec2(engine::randomRaw31() % 80, engine::randomRaw31() % 80);
            engine::BezierConfig curve;
            // Remainders 51 to 99 take the curve on the left, 0 to 50 the one that swings right.
            if (engine::randomRaw31() % 100 > 50) {
                curve.control1 = engine::Vec2(100, 450);
                curve.control2 = engine::Vec2(100, 160);
                curve.end = e2;
            } else {
                curve.control1 = engine::Vec2(300, 450);
                curve.control2 = engine::Vec2(600, 160);
                curve.end = e1;
            }
            // These flights carry no hand-end tag; finishLastHand ends them by removing the chips
            // themselves.
            chip->runAction(engine::Sequence::create(
                engine::Delay::create(wait),
                engine::EaseExponentialOut(engine::BezierTo::create(2.0f, curve)), nullptr));
        }
        playAudio::getInstance()->playEffect("audio/shou.mp3", 0);
        // The state becomes 10 at once, so the delayed step gets the earlier value by copy to see
        // whether it was 20 when the hand ended.
        const int previous = st.mySeatState;
        st.mySeatState = 10;
        engine::Node* pot = ui.chipImage;
        // Fires 0.2 s after the chips arrive, as their flight takes 2 s after the same wait.
        ui.chipImage->runAction(endStep(engine::Sequence::create(
            engine::Delay::create(wait + 2.2f), engine::CallFunction::create([this, pot, previous] {
                pot->removeAllChildren();
                // A player who was at 20 gets the table reset straight away, without the
                // settlement.
                if (previous == 20) {
                    if (st.handEnded)
                        InitAfterEnd();
                    return;
                }
                settleHand();
            }),
            nullptr)));
    }
    if (st.roomId == 110)
        show(ui.changeTableButton, false);
}

// index must be 0 to 4, a row of kSpots. Each row is a fraction of the table's size: on a 960 x
// 640 table index 1 lies at (240, 480).
void CardTable::playFirework(int index) {
    static const float kSpots[5][2] = {
        {0.5f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}};
    engine::Node* fire = engine::LayoutLoader::createNode("fire.csb");
    if (!fire)
        return;
    fire->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    fire->setPosition(getContentSize().width * kSpots[index][0], getContentSize().height * kSpots[index][1]);
    addChild(fire, 9999);
    // The node is removed by the callback handed to play. When play returns false, the line below
    // removes it instead, so it does not stay on the table.
    if (!CoreLayout::play(fire, "fire.csb", 0, 20, false, 1.f,
                          [fire] { fire->runAction(engine::RemoveSelf::create()); }))
        fire->runAction(engine::RemoveSelf::create());
}

// Shows the result row by row. A seat with a gain or a loss gets a rising amount and, if the
// message lists them, its open cards; a gain adds the large hand, the badge and the sound.
// Afterwards a timed step resets the table.
void CardTable::settleHand() {
    for (int r = 0; r < st.handResult.list_size(); ++r) {
        const logic_msg::PlayerResultInfo& row = st.handResult.list(r);
        engine::Node* seat = seatPanel(row.seat_id());
        // A row with 0 coins is passed over whole, so that seat's cards stay as they are.
        if (!seat || row.coin() == 0)
            continue;
        engine::Node* cardArea = seatChild(seat, SeatPart::Cards);
        show(cardArea, false);
        const engine::Vec2 p = cardArea ? cardArea->getPosition() : engine::Vec2();

        char text[64];
        // The number brings its own minus, so only a gain needs a sign added: -300 stays -300 and
        // 300 becomes +300.
        std::snprintf(text, sizeof text, row.coin() < 0 ? "%lld" : "+%lld",
                      static_cast<long long>(row.coin()));
        engine::Label* label = engine::Label::createWithBMFont(
            row.coin() < 0 ? "fonts/loosefont.fnt" : "fonts/winfont.fnt", text, engine::TextHAlignment::LEFT);
        // Without the bitmap font the same text is shown in a system font, so the amount is not
        // lost.
        if (!label)
            label = engine::Label::createWithSystemFont(text, "", 24);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(p.x, p.y - 50);
        markShown(label);
        seat->addChild(label, 900);
        label->runAction(engine::Sequence::create(engine::MoveBy::create(1, engine::Vec2(0, 100)),
                                                  engine::Delay::create(1.5f), engine::RemoveSelf::create(),
                                                  nullptr));

        // The dealt cards are only hidden here; InitAfterEnd takes them away with kAllCards.
        for (int k = 0; k < 3; ++k) show(seat->getChildByTag(TAG_DEALT_CARD + k), false);
        removeSeatCards(seat, kFaceCards);
        // This also skips the winner's part below: a winning row without listed cards shows its
        // amount and nothing else.
        if (row.mylist_size() == 0)
            continue;

        // Collects a second copy of the hand for the large display. It is filled for a losing row
        // too, but only a winning one puts it on the table.
        engine::Sprite* holder = spriteOr("Game/4x4.png");
        const float hh = holder->getContentSize().height;
        for (int i = 0; i < 3 && i < row.mylist_size(); ++i) {
            const std::string file = cardPicture(row.mylist(i).type(), row.mylist(i).num());
            engine::Sprite* card = spriteOr(file);
            const float w = card->getContentSize().width;
            // The open cards of other seats lie a third of a width apart. With p.x 100 and w 60
            // they stand at 80, 100, 120, and the own ones at 40, 100, 160.
            const float x = row.seat_id() == st.mySeatId ? p.x + (i - 1) * w : p.x + (i - 1) * w / 3;
            card->setPosition(x, p.y);
            seat->addChild(card, 1, TAG_FACE_CARD + i);
            engine::Sprite* copy = spriteOr(file);
            copy->setPosition((i - 1) * w, hh / 2);
            holder->addChild(copy, 10);
            // One halo serves the whole hand, so it is added with the middle card only. Its order
            // of 1 keeps it behind the copies at 10.
            if (i == 1) {
                engine::Sprite* halo = spriteOr("quan.png");
                halo->setPosition(w / 2, hh / 2);
                halo->setScale(2);
                holder->addChild(halo, 1);
                halo->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.5f, 360)));
            }
        }
        if (row.coin() <= 0)
            continue;
        if (ui.seatArea && seat->getParent()) {
            // The seat's position counts in its parent's coordinates, so the conversion starts
            // from the parent and not from the seat.
            holder->setPosition(
                ui.seatArea->convertToNodeSpace(seat->getParent()->convertToWorldSpace(seat->getPosition())));
            markShown(holder);
            ui.seatArea->addChild(holder, 999);
            holder->runAction(engine::Sequence::create(engine::MoveTo::create(1, engine::Vec2(480, 400)),
                                                       engine::Delay::create(2), engine::RemoveSelf::create(),
                                                       nullptr));
        }
        const bool own = row.seat_id() == st.mySeatId;
        auto* frames = engine::SpriteFrameCache::getInstance();
        if (own)
            frames->addSpriteFramesWithFile("Game/mywin.plist", "Game/mywin.png");
        else
            frames->addSpriteFramesWithFile("Game/otherwin.plist", "Game/otherwin.png");
        const char* pattern = own ? "Game/my_win%d.png" : "Game/other_win%d.png";
        std::vector<std::string> names;
        for (int f = 1; f <= 2; ++f) {
            char name[64];
            std::snprintf(name, sizeof name, pattern, f);
            names.push_back(name);
        }
        // The sprite and the animation find their frames by name, so the plist has to be in the
        // frame cache before this.
        engine::Sprite* badge = frameSpriteOr(names[0]);
        badge->setAnchorPoint(engine::Vec2(0, 0));
        badge->setPosition(own ? -6.f : -10.f, 0);
        markShown(badge);
        seat->addChild(badge, 999);
        // This loop has no end of its own. The second action below removes the badge after 2 s,
        // and the loop goes with it.
        badge->runAction(engine::RepeatForever::create(
            engine::FrameAnimate::create(engine::FrameAnimation::create(names, 0.2f))));
        badge->runAction(
            engine::Sequence::create(engine::Delay::create(2), engine::RemoveSelf::create(), nullptr));
        if (own) {
            playAudio::getInstance()->playEffect("audio/win.mp3", 0);
            if (ui.mainPanel) {
                std::vector<engine::FiniteAction*> steps;
                // One firework every half second, at 0.5 to 2.5 s, for spots 0 to 4. n is captured
                // by value, so each callback keeps its own index.
                for (int n = 0; n < 5; ++n) {
                    steps.push_back(engine::Delay::create(0.5f));
                    steps.push_back(engine::CallFunction::create([this, n] { playFirework(n); }));
                }
                ui.mainPanel->runAction(endStep(engine::Sequence::createWithList(steps)));
            }
        } else {
            // Reached only when another seat has won, since losing rows leave the loop body
            // earlier.
            playAudio::getInstance()->playEffect("audio/lose.mp3", 0);
        }
    }
    // By the time this fires, the amounts (2.5 s) and the large hand (3 s) have run their course.
    // handEnded is asked again at that moment because the table may have moved on meanwhile.
    runAction(endStep(engine::Sequence::create(engine::Delay::create(3), engine::CallFunction::create([this] {
                                                   if (!st.handEnded)
                                                       return;
                                                   InitAfterEnd();
                                                   st.settlementShowing = false;
                                               }),
                                               nullptr)));
    if (st.myTableCoins < st.baseBet)
        showNotEnoughCoins();
}

// Sets the hand's counters back: the bet to the base bet, the pot and the turn number to 0.
// updateTitle comes last because it draws these values.
void CardTable::InitEnd() {
    st.allInCalled = 0;
    st.turnNumber = 0;
    st.currentBet = st.baseBet;
    st.potTotal = 0;
    show(ui.chipPanel, false);
    setOn(ui.readyButton, true);
    updateTitle();
}

// Brings the table back to waiting for ready. It can run more than once for the same hand, for
// instance from touchResultOk and again from the SendReady it calls, so each step has to bear
// repeating.
void CardTable::InitAfterEnd() {
    setOn(ui.changeTableButton, true);
    onResetForNextHand();
    for (auto& entry : ui.seatPanels) {
        const int s = entry.first;
        engine::Node* seat = entry.second;
        removeSeatCards(seat, kAllCards);
        onResetSeatForNextHand(s, seat);
        // The own seat keeps its stake label in view; like the others, it is set to 0 at the end
        // of the loop.
        if (s != st.mySeatId) {
            show(seatChild(seat, SeatPart::Stake), false);
            show(seatChild(seat, SeatPart::StakeBack), false);
        }
        show(seatChild(seat, SeatPart::Banker), false);
        engine::Node* time = seatChild(seat, SeatPart::Timer);
        show(time, false);
        if (time)
            removeTagged(time, TAG_SEAT_RING);
        show(seatChild(seat, SeatPart::Look), false);
        show(seatChild(seat, SeatPart::Fold), false);
        if (engine::Node* card = seatChild(seat, SeatPart::Cards)) {
            card->setVisible(false);
            card->removeAllChildren();
        }
        // Seats 1 to 5 use indexes 0 to 4. A seat number outside that range, or an account of 0,
        // asks for no picture.
        const int account = s >= 1 && s <= 5 ? st.seatAccountIds[s - 1] : 0;
        if (account > 0) {
            // Avatars are cached under the account number as text. A hit is put on the seat at
            // once, and only a miss starts a download.
            if (engine::Texture* t =
                    engine::TextureCache::getInstance()->getTextureForKey(std::to_string(account)))
                updateIcon(account, t);
            else
                HttpCusClient::getInstance()->imgOtherHttpRequest(account);
        }
        setText(seatChild(seat, SeatPart::Stake), "0");
    }
    show(ui.actionBar, false);
    show(ui.readyPanel, true);
    if (ui.readyPanel)
        ui.readyPanel->setPosition(ui.readyPanelPosX, ui.readyPanelPosY);
    if (st.roomId == 110)
        show(ui.changeTableButton, false);
}

// One tick of the number beside the automatic ready. From 3 it writes 2, 1 and 0 and stops on the
// fourth call. It only changes the text and sends no request.
void CardTable::ReadyAuto(float) {
    if (--st.autoReadySeconds < 0) {
        unschedule(&CardTable::ReadyAuto);
        return;
    }
    setText(ui.autoReadyText, std::to_string(st.autoReadySeconds));
}

// Closes the result and asks for the next hand in one tap. The request still depends on the coin
// check in SendReady.
void CardTable::touchResultOk(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    removeResultPanel();
    if (st.handEnded)
        InitAfterEnd();
    SendReady(1);
}

// Closes the result and resets the table like touchResultOk, but sends no ready request.
void CardTable::touchResultBack(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED)
        return;
    removeResultPanel();
    if (st.handEnded)
        InitAfterEnd();
}
