// Compare and hand result: TABLE_RESULT_NOTIFY, the compare animation and the result panel.
#include <cstdio>
#include <utility>

#include "CPlayer.h"
#include "CardTable.h"
#include "CoreLayout.h"
#include "TMSystem.h"
#include "WidgetKit.h"
#include "engine/core/Actions.h"
#include "engine/core/Random.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/Timeline.h"
#include "playAudio.h"

using namespace WidgetKit;
using namespace TableTags;
using TouchType = engine::Widget::TouchEventType;

namespace {

// Position of a node in another node's space, through world coordinates.
engine::Vec2 positionIn(engine::Node* node, engine::Node* space) {
    // A position is counted in the parent's space, so the parent and not the node converts it to
    // world coordinates. A null argument or a node without a parent gives (0, 0).
    if (!node || !space || !node->getParent())
        return {};
    return space->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

}  // namespace

// Books the compare into the pot and marks the loser out, then branches on mark: 0 means the hand
// goes on, with the turn ring moved and the compare shown; 1 ends the hand with chips and result
// panel; another value shows the compare alone.
void CardTable::Table_Result_notify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    // Buttons and compare marks are cleared before the body is read, so this happens even when it
    // cannot be parsed.
    updateBTN(6);
    removeCompareMarks();
    logic_msg::TableResultInfo info;
    if (!ScreenBase::readBody(body, length, info))
        return;
    TableRules::addAmount(st.potTotal, info.outcoin());
    updateTitle();
    st.markOutOfHand(info.lose_id());
    if (info.lose_id() == st.mySeatId)
        show(ui.actionBar, false);
    const bool ownNext = info.next_id() == st.mySeatId;
    if (ownNext) {
        st.compareAllowed = info.bi_mark();
        updateBTN(1);
    } else {
        updateBTN(2);
    }
    if (info.mark() == 0) {
        // On the own turn, bi_mark 2 puts the buttons into state 4 and leaves the compare button
        // to that call; otherwise the button is on just when bi_mark is 1 and the own seat is
        // next.
        if (info.bi_mark() == 2) {
            if (ownNext)
                updateBTN(4);
        } else {
            setOn(ui.compareButton, info.bi_mark() == 1 && ownNext);
        }
        // The ring is placed from st.turnSeatId, so the next seat is lent to that field for the
        // call and the old value put back; the turn itself does not advance here.
        const int saved = st.turnSeatId;
        st.turnSeatId = info.next_id();
        moveTurnRing();
        st.turnSeatId = saved;
        playCompareAnimation(info, false, info.win_id());
        return;
    }
    if (info.mark() != 1) {
        playCompareAnimation(info, false, info.win_id());
        return;
    }

    // The hand is over: the pot goes to the winner, then the result panel opens; no action is left.
    updateBTN(6);
    show(ui.actionBar, false);
    // An earlier panel goes now and not when the new one opens, as its automatic ready could
    // otherwise fire while the chips are flying.
    removeResultPanel();
    engine::Node* winner = seatPanel(info.win_id());
    if (!winner || !ui.chipImage)
        return;
    const engine::Vec2 target = positionIn(seatChild(winner, SeatPart::Icon), ui.chipImage);
    for (engine::Node* chip : ui.chipImage->getChildren()) {
        const engine::Vec2 end =
            target + engine::Vec2(engine::randomRaw31() % 80, engine::randomRaw31() % 80);
        chip->runAction(engine::EaseExponentialIn(engine::MoveTo::create(0.8f, end)));
    }
    engine::Node* pot = ui.chipImage;
    // The answer is not read again here: the panel's step takes it over instead of two copies.
    engine::Action* steps = engine::Sequence::create(
        engine::Delay::create(1.2f), engine::CallFunction::create([pot] { pot->removeAllChildren(); }),
        engine::Delay::create(0.2f),
        engine::CallFunction::create([this, result = std::move(info)] { openResultPanel(result); }), nullptr);
    steps->setTag(kHandEndStep);  // a deal before the panel opens cancels it
    // The chips land at 0.8 s, are cleared at 1.2 s and the panel opens at 1.4 s. Clearing takes
    // the pot's children and not the pot, so the sequence running on it goes on.
    ui.chipImage->runAction(steps);
}

// Plays the duel on the dealer panel, which hides itself again after 3.2 s. Cards, avatars, bomb
// and panel run in separate sequences matched by their durations alone, so changing one delay
// means checking the others. strikeWinnerId picks who throws the bomb, while the win and lose
// icons follow info.win_id().
void CardTable::playCompareAnimation(const logic_msg::TableResultInfo& info, bool replay,
                                     int strikeWinnerId) {
    if (!ui.dealerNode)
        return;
    for (int side = 0; side < 2; ++side) {
        show(ui.compareTexts[side], false);
        show(ui.compareMarks[side], false);
        for (engine::Node* card : ui.compareCards[side]) show(card, false);
    }
    show(ui.dealerAvatars[1], false);
    ui.dealerNode->setVisible(true);
    engine::Node* const* avatars = ui.dealerAvatars;
    if (avatars[0])
        avatars[0]->setPosition(ui.avatarHome[0] - engine::Vec2(200, 0));
    if (avatars[1])
        avatars[1]->setPosition(ui.avatarHome[1] + engine::Vec2(200, 0));
    // Read in the dealer node's space because the card holders and the bomb are added to that
    // node.
    const engine::Vec2 markers[2] = {positionIn(ui.compareMarks[0], ui.dealerNode),
                                     positionIn(ui.compareMarks[1], ui.dealerNode)};
    engine::Vec2 winnerMarker, loserMarker;
    bool winnerLeft = false;

    for (int i = 0; i < info.list_size(); ++i) {
        const logic_msg::PlayerResultInfo& row = info.list(i);
        if (i == 0)
            voice("audio/%s/bipai.mp3", row.seat_id());
        // Row 0 plays on the left and a later row on the right. If the striker is row 1,
        // winnerLeft is false, winnerMarker is markers[1] and the bomb flies from right to left.
        if (row.seat_id() == strikeWinnerId) {
            winnerLeft = i == 0;
            winnerMarker = markers[winnerLeft ? 0 : 1];
            loserMarker = markers[winnerLeft ? 1 : 0];
        }
        engine::Sprite* holder = spriteOr("Game/4x4.png");
        if (engine::Texture* t =
                engine::TextureCache::getInstance()->getTextureForKey(std::to_string(row.account_id())))
            if (auto* avatar = dynamic_cast<engine::Sprite*>(avatars[i == 0 ? 0 : 1]))
                avatar->setTexture(t);
        engine::Node* seat = seatPanel(row.seat_id());
        if (!seat)
            continue;
        // Chips are thrown once, from the first row's seat; a replay repeats the picture without
        // adding chips or rewriting stakes.
        if (i == 0 && !replay)
            throwChips(seat, TableRules::chipCount(static_cast<int32_t>(info.outcoin()), st.currentBet));
        if (!replay)
            setText(seatChild(seat, SeatPart::Stake), amountText(row.coin()));
        engine::Node* cardArea = seatChild(seat, SeatPart::Cards);
        show(cardArea, false);
        const engine::Vec2 home = positionIn(cardArea, ui.dealerNode);
        holder->setPosition(home);
        ui.dealerNode->addChild(holder, 100);

        // The own seat flies its face cards once the player has looked; otherwise the dealt cards
        // are copied, so the duel shows the same pictures as the seat.
        const bool ownFaces = row.seat_id() == st.mySeatId && st.hasLooked;
        engine::Node* rightCard = nullptr;
        for (int k = 0; k < 3; ++k) {
            engine::Sprite* card = spriteOr("card/card_n.png");
            const float w = card->getContentSize().width;
            // The cards overlap, a third of a width apart: for a width of 90 they sit at -30, 0
            // and 30.
            card->setPosition((k - 1) * w / 3, holder->getContentSize().height / 2);
            holder->addChild(card, 100, TAG_FACE_CARD + k);
            auto* source = dynamic_cast<engine::Sprite*>(
                seat->getChildByTag((ownFaces ? TAG_FACE_CARD : TAG_DEALT_CARD) + k));
            if (source) {
                source->setVisible(false);
                if (!source->getPictureName().empty())
                    card->setTexture(source->getPictureName());
                // The copies travel 0.25 + 1 + 1 + 0.5 + 0.2 = 2.95 s, so the real cards return at
                // 3 s, just after the copies are gone.
                source->runAction(engine::Sequence::create(
                    engine::Delay::create(2), engine::Delay::create(1), engine::Show::create(),
                    engine::CallFunction::create([cardArea] { show(cardArea, true); }), nullptr));
            } else if (k == 0 && cardArea) {
                // With no card node to bring the area back, the area shows itself after the same 3
                // s; k == 0 keeps this to one run.
                cardArea->runAction(
                    engine::Sequence::create(engine::Delay::create(3), engine::Show::create(), nullptr));
            }
            if (k == 2)
                rightCard = card;
        }
        engine::Sprite* mark = spriteOr(row.seat_id() == info.win_id() ? "bipai/jiesuan_iconwin.png"
                                                                       : "bipai/jiesuan_iconloose.png");
        mark->setPosition(0, rightCard->getContentSize().height / 2);
        mark->setVisible(false);
        rightCard->addChild(mark, 999, 999);
        holder->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.25f, markers[i == 0 ? 0 : 1]), engine::Delay::create(1),
            engine::CallFunction::create([mark] { mark->setVisible(true); }), engine::Delay::create(1),
            engine::MoveTo::create(0.5f, home), engine::Delay::create(0.2f), engine::RemoveSelf::create(),
            nullptr));
    }

    engine::Node* winnerAvatar = avatars[winnerLeft ? 0 : 1];
    engine::Node* loserAvatar = avatars[winnerLeft ? 1 : 0];
    const engine::Vec2 winnerHome = ui.avatarHome[winnerLeft ? 0 : 1];
    const engine::Vec2 loserHome = ui.avatarHome[winnerLeft ? 1 : 0];
    const int winId = info.win_id(), loseId = info.lose_id();
    engine::Node* panel = ui.dealerNode;
    auto launchBomb = [panel, winnerMarker, loserMarker, winnerLeft] {
        engine::Sprite* bomb = frameSpriteOr("bomb-3.png");
        bomb->setPosition(winnerMarker);
        panel->addChild(bomb, 100);
        const float x0 = winnerMarker.x, y0 = winnerMarker.y, dx = loserMarker.x - x0;
        engine::BezierConfig curve;
        curve.control1.x = x0 + 0.25f * dx;
        // The height adds half of the absolute x, not of the distance. With the winner at (100,
        // 200) and the loser at x 300 the control points are about (150, 355) and (200, 380),
        // which lifts the path into an arc.
        curve.control1.y = y0 + 80 + 0.5000008f * curve.control1.x;
        curve.control2.x = x0 + 0.5f * dx;
        curve.control2.y = y0 + 80 + 0.5000008f * curve.control2.x;
        curve.end = loserMarker;
        std::vector<std::string> frames;
        for (int f = 3; f <= 8; ++f) frames.push_back("bomb-" + std::to_string(f) + ".png");
        engine::FiniteAction* fly = engine::EaseInOut(engine::BezierTo::create(0.5f, curve), 0.2f);
        engine::FiniteAction* boom = engine::CallFunction::create(
            [] { playAudio::getInstance()->playEffect("audio/gift-bomb.mp3", 0); });
        engine::FiniteAction* burst =
            engine::FrameAnimate::create(engine::FrameAnimation::create(frames, 0.1f));
        // Both branches last 1.2 s; the 0.1 s pause comes before a throw from the left and after
        // the burst of a throw from the right.
        if (winnerLeft)
            bomb->runAction(engine::Sequence::create(engine::Delay::create(0.1f), fly, boom, burst,
                                                     engine::RemoveSelf::create(), nullptr));
        else
            bomb->runAction(engine::Sequence::create(fly, boom, burst, engine::Delay::create(0.1f),
                                                     engine::RemoveSelf::create(), nullptr));
    };
    const int myId = st.mySeatId;
    if (winnerAvatar) {
        // Leaning out and back by the same angle leaves the avatar upright; the bomb leaves when
        // this ends, at 1.05 s.
        const float tilt = winnerLeft ? 45.f : -45.f;
        winnerAvatar->runAction(engine::Sequence::create(
            engine::Show::create(), engine::MoveTo::create(0.25f, winnerHome), engine::Delay::create(0.3f),
            engine::RotateBy::create(0.25f, tilt), engine::RotateBy::create(0.25f, -tilt),
            engine::CallFunction::create(launchBomb), engine::Delay::create(1),
            engine::CallFunction::create([myId, winId, loseId] {
                if (myId == winId)
                    playAudio::getInstance()->playEffect("audio/biwin.mp3", 0);
                else if (myId == loseId)
                    playAudio::getInstance()->playEffect("audio/bilose.mp3", 0);
            }),
            nullptr));
    }
    if (loserAvatar) {
        const float away = winnerLeft ? 280.f : -280.f;  // the loser flies out on its own side
        // Three full turns, so the avatar ends upright.
        const float spin = winnerLeft ? 1080.f : -1080.f;
        // The bomb strikes at about 1.6 s; the spin starts at 1.8 s and the flight out at 2 s, so
        // the loser appears to be knocked away by it.
        loserAvatar->runAction(engine::Spawn::create(
            engine::Sequence::create(engine::Show::create(), engine::MoveTo::create(0.5f, loserHome),
                                     engine::Delay::create(1.5f),
                                     engine::MoveTo::create(0.8f, loserHome + engine::Vec2(away, 0)),
                                     engine::Hide::create(), nullptr),
            engine::Sequence::create(engine::Delay::create(1.8f), engine::RotateBy::create(0.8f, spin),
                                     nullptr),
            nullptr));
    }
    engine::Timeline* timeline = ui.dealerTimeline;
    engine::Node* homes[2] = {avatars[0], avatars[1]};
    const engine::Vec2 h0 = ui.avatarHome[0], h1 = ui.avatarHome[1];
    // The timeline loops from 0.2 to 0.7 s and then holds. The panel hides at 3.2 s, after the
    // card holders (2.95 s) and the loser's flight (2.8 s) have ended, and the avatars go home.
    ui.dealerNode->runAction(engine::Sequence::create(
        engine::Delay::create(0.2f), engine::CallFunction::create([timeline] {
            if (timeline)
                timeline->gotoFrameAndPlay(0, true);
        }),
        engine::Delay::create(0.5f), engine::CallFunction::create([timeline] {
            if (timeline)
                timeline->pause();
        }),
        engine::Delay::create(2.5f), engine::CallFunction::create([panel, homes, h0, h1] {
            panel->setVisible(false);
            if (homes[0])
                homes[0]->setPosition(h0);
            if (homes[1])
                homes[1]->setPosition(h1);
        }),
        nullptr));
}

// Also stops the panel's own six-second step, so that step sends no ready for a panel removed
// here. Both pointers are cleared because the nodes they name go with the panel.
void CardTable::removeResultPanel() {
    unschedule(&CardTable::ReadyAuto);
    if (engine::Node* panel = getChildByTag(TAG_RESULT_PANEL)) {
        panel->stopAllActions();
        removeChild(panel);
    }
    ui.resultPanel = nullptr;
    ui.autoReadyText = nullptr;
}

// Starting from removeResultPanel keeps a single panel and a single countdown. If the layout
// cannot be built, the method leaves before scheduling anything.
void CardTable::openResultPanel(const logic_msg::TableResultInfo& info) {
    removeResultPanel();
    ui.resultPanel = engine::LayoutLoader::createNode(TableParts::kResultLayout);
    if (!ui.resultPanel)
        return;
    addChild(ui.resultPanel, 100099, TAG_RESULT_PANEL);
    CoreLayout::play(ui.resultPanel, TableParts::kResultLayout, 0, 60, false, 0.5f);
    ui.resultPanel->runAction(engine::Sequence::create(engine::Delay::create(6),
                                                       engine::CallFunction::create([this] {
                                                           unschedule(&CardTable::ReadyAuto);
                                                           SendReady(0);
                                                           ui.resultPanel = nullptr;
                                                           ui.autoReadyText = nullptr;
                                                       }),
                                                       engine::RemoveSelf::create(), nullptr));
    ui.autoReadyText = seek(ui.resultPanel, TableParts::kResultAutoReady);
    // The same six seconds as the panel's own delay; change both together.
    st.autoReadySeconds = 6;
    schedule(&CardTable::ReadyAuto, 1.0f);
    if (auto* ok = seek<engine::Button>(ui.resultPanel, TableParts::kResultOk)) {
        pressedZoom(ok, true);
        ok->addTouchEventListener([this](engine::Ref* s, TouchType t) { touchResultOk(s, t); });
    }
    if (auto* back = seek<engine::Button>(ui.resultPanel, TableParts::kResultBack)) {
        pressedZoom(back, true);
        back->addTouchEventListener([this](engine::Ref* s, TouchType t) { touchResultBack(s, t); });
    }
    // The layout's title stands for the winner; a loser and an onlooker both get the other
    // picture.
    if (st.mySeatId != info.win_id())
        setPicture(seek(ui.resultPanel, TableParts::kResultTitle), "jiesuan/jiesuan_titleloose.png");
    const std::vector<std::string> rowNames = ScreenBase::expandPath(TableParts::kResultRows);
    const std::vector<std::string> cardNames = ScreenBase::expandPath(TableParts::kResultRowCards);
    engine::Node* rows[5] = {};
    // The rows are hidden first, so those without a result stay out of sight. A name list shorter
    // than five leaves null entries, which the fill loop skips.
    for (size_t i = 0; i < 5 && i < rowNames.size(); ++i) {
        rows[i] = seek(ui.resultPanel, rowNames[i].c_str());
        show(rows[i], false);
    }
    for (int i = 0; i < info.list_size() && i < 5; ++i) {
        const logic_msg::PlayerResultInfo& r = info.list(i);
        engine::Node* row = rows[i];
        if (!row)
            continue;
        row->setVisible(true);
        if (r.coin() > 0)
            setPicture(child(row, TableParts::kResultRowMark), "jiesuan/jiesuan_iconwin.png");
        // A hand sent with fewer than three cards leaves the other pictures as the layout has
        // them.
        for (int k = 0; k < 3 && k < r.mylist_size() && k < static_cast<int>(cardNames.size()); ++k)
            setPicture(child(row, cardNames[k].c_str()), cardPicture(r.mylist(k).type(), r.mylist(k).num()));
        // Each seat shows its own money after the hand, not the own player's.
        if (engine::Node* seat = seatPanel(r.seat_id()))
            setText(seatChild(seat, SeatPart::Money), std::to_string(r.coin_now()));
    }
}
