// Doors and bets: the chips and their flights, the dice, the deal, the round result, the trend and the
// side bets on a door's hand type.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "WarLayer.h"
#include "WidgetKit.h"
#include "engine/engine.h"

using namespace WidgetKit;

namespace {

// Z-order of the card backs FaPai sends across the main panel.
constexpr int kDealZ = 100;
constexpr int kWinLabelZ = 9999;
// A bet of exactly this amount gets the large chip picture; other amounts are drawn as a plain
// coin.
constexpr int kBigChip = 30000000;
// Compared with "greater than": with 49 chips on a door the next one still stays, and once there
// are 50 a new one is removed when it lands.
constexpr int kChipCap = 49;

}  // namespace

// Collects the rows for all doors in one vector and binds them in one call. Seven rows per door
// plus the chip buttons and the banker's cards make 30, the number reserved.
void WarLayer::bindDoorWidgets() {
    std::vector<WidgetRow> rows;
    rows.reserve(4 * 7 + 2);
    for (int d = 1; d <= 4; ++d) {
        // Doors are numbered 1 to 4 in the layout, the messages and the handlers, but stored at 0
        // to 3, hence the d - 1 seen throughout.
        Door& door = m_doors[static_cast<size_t>(d - 1)];
        const std::string base = "Panel_1/door" + std::to_string(d);
        rows.push_back(fill(base, door.layout));
        rows.push_back(fill(base + "/mine", door.mine));
        rows.push_back(fill(base + "/all", door.all));
        rows.push_back(fill(base + "/card{1-3}", door.cards));
        rows.push_back(fill(base + "/door_1_48", door.chips));
        // d is captured by value, so each button keeps its own door number after the loop has
        // moved on.
        rows.push_back(
            std::move(fill(base + "/btn", door.bet).touchable().pressed().onTap([this, d] { Btn_odd(d); })));
        rows.push_back(std::move(fill(base + "/Button_ya", door.sideBet)
                                     .touchable()
                                     .pressed()
                                     .onTap([this, d] { TouchYaMen(d); })
                                     .shown(false)));
    }
    rows.push_back(std::move(fill("Panel_1/Panel_bottom/Panel_xian/btn_chip{1-6}", m_chipButtons)
                                 .touchable()
                                 .pressed()
                                 .onTouch(onEnded(m_chipButtons, [this](int t) { Btn_oddSelect(t); }))));
    rows.push_back(fill("Panel_1/Panel_top/Image_cardszone/card{1-3}", m_bankerCards));
    widgets(std::move(rows));
}

// Binds the dice panel and the trend panel. Both start hidden: ShaiZi shows the first and
// QuShiResp the second.
void WarLayer::bindDiceWidgets() {
    widgets(rowList(fill("Panel_1/Panel_8", m_dicePanel).shown(false),
                    fill("Panel_1/Panel_8/Button_13", m_throwButton).touchable().pressed().onTap([this] {
                        Btn_shai_yao();
                    }),
                    fill("Panel_1/Panel_8/Button_13/Text_14", m_throwCount),
                    fill("Panel_1/Panel_8/Text_xian2", m_waitText),
                    fill("Panel_1/Panel_8/img_xian", m_waitImage),
                    fill("Panel_1/Panel_8/dice_result", m_dice), fill("Panel_1/Panel_8/Sprite_3", m_cup),
                    fill("Panel_1/Panel_zoushi", m_trend).shown(false),
                    tap("Panel_1/Panel_zoushi/Button_close", [this] { closePanel(m_trend); }),
                    fill("Panel_1/Panel_zoushi/Sprite_st", m_trendChart)));
}

// Binds the side-bet panel, which is filled by YaInit. The six buttons pass hand types 1 to 6 to
// TouchYaOdd, and the five base buttons choose the stake it sends.
void WarLayer::bindSideBetWidgets() {
    widgets(rowList(fill("Panel_1/Panel_ya", m_sidePanel).shown(false),
                    tap("Panel_1/Panel_ya/Button_close", [this] { show(m_sidePanel, false); }),
                    fill("Panel_1/Panel_ya/Image_7/Text_max", m_sideMax),
                    fill("Panel_1/Panel_ya/Image_7/Image_result", m_sideDoorImage),
                    fill("Panel_1/Panel_ya/Image_7/tx_num_{1-6}", m_sideStakes),
                    fill("Panel_1/Panel_ya/Image_7/Image_mark_{1-6}/tx", m_sideOdds),
                    tap("Panel_1/Panel_ya/Image_7/Image_mark_1/Button_ya", [this] { TouchYaOdd(1); }),
                    tap("Panel_1/Panel_ya/Image_7/Image_mark_2/Button_ya", [this] { TouchYaOdd(2); }),
                    tap("Panel_1/Panel_ya/Image_7/Image_mark_3/Button_ya", [this] { TouchYaOdd(3); }),
                    tap("Panel_1/Panel_ya/Image_7/Image_mark_4/Button_ya", [this] { TouchYaOdd(4); }),
                    tap("Panel_1/Panel_ya/Image_7/Image_mark_5/Button_ya", [this] { TouchYaOdd(5); }),
                    tap("Panel_1/Panel_ya/Image_7/Image_mark_6/Button_ya", [this] { TouchYaOdd(6); }),
                    fill("Panel_1/Panel_ya/Image_7/Button_{1-5}", m_sideBaseButtons)
                        .touchable()
                        .pressed()
                        .onTouch(onEnded(m_sideBaseButtons, [this](int b) { TouchYaSelectDi(b); }))));
}

// ---- bets --------------------------------------------------------------------------------------

void WarLayer::Btn_oddSelect(int tag) {
    // The tag is the button's number from 1 to 6. The value derived from it is what Btn_odd will
    // bet until another chip is chosen.
    selectOne(m_chipButtons, tag);
    m_state.chip = war_rules::chipValue(tag);
}

void WarLayer::Btn_odd(int door) {
    // A quick local check; money equal to the chip is enough. Nothing is drawn yet: the chip flies
    // and the totals change only when a successful answer reaches updateMenMoney.
    if (WidgetKit::ownMoney() < m_state.chip) {
        CoreUi::showTip(kNoMoney, 0);
        return;
    }
    logic_msg::WarOdd odd;
    odd.set_men_id(door);
    odd.set_account_id(ownAccount());
    odd.set_money(m_state.chip);
    CClientFunctions::getInstance()->sendMsg(game_cmd::WAR_ODD, &odd);
}

// Any refusal shows a banner chosen from its code. Only a success carries the new door totals,
// which go to updateMenMoney.
void WarLayer::OddResp(const char* body, int length, int result, void*) {
    if (result != 0) {
        banner(war_rules::betBanner(result));
        // This refusal brings a body with the amount needed, shown in units of ten thousand:
        // 500000 reads "50万".
        if (result == -32) {
            base::Int32IDValue need;
            if (readBody(body, length, need))
                CoreUi::showTip(
                    "金币不足，非VIP玩家需要" + std::to_string(need.id() / 10000) + "万金币才能下注！", 0);
        }
        return;
    }
    logic_msg::WarOddInfo info;
    if (readBody(body, length, info))
        updateMenMoney(info);
}

// Applies one accepted bet: a chip flies to the door, the state takes in the new totals, then the
// texts are redrawn.
void WarLayer::updateMenMoney(const logic_msg::WarOddInfo& info) {
    const logic_msg::WarOdd& odd = info.odd();
    const int door = odd.men_id();
    // The door number comes from the message and is used as an index, so anything outside 1 to 4
    // drops the whole update.
    if (door < 1 || door > 4)
        return;
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    const bool mine = odd.account_id() == ownAccount();
    // The chips are counted before the new one is added. Chips still in flight count too, since
    // they are already children of the door's chip node.
    action_coin_table(door, d.chips && d.chips->getChildrenCount() > static_cast<size_t>(kChipCap),
                      mine ? 1 : 0, odd.seat(), odd.money(), odd.account_id());
    // Must come before roundBets is read below, so that the round total is taken after this bet
    // has been recorded.
    m_state.betsCame(info);
    // Entry k of the list belongs to door k + 1; entries past the fourth are ignored.
    const int doors = std::min(4, info.men_list().list_size());
    for (int k = 0; k < doors; ++k) {
        const logic_msg::WarMenInfo& m = info.men_list().list(k);
        const Door& each = m_doors[static_cast<size_t>(k)];
        setText(each.all, war_rules::doorMoney(m.money()));
        show(each.all, true);
        // The player's own stakes are rewritten only when the bet was theirs. After someone else's
        // bet, just the common totals change.
        if (mine) {
            setText(each.mine, war_rules::doorMoney(m.my_money()));
            show(each.mine, true);
        }
    }
    const int64_t total = m_state.roundBets;
    // Totals up to and including 10000 are shown as the fixed text "0万"; larger ones are formatted
    // by whole().
    setText(m_roundTotal, total <= 10000 ? "0万" : war_rules::whole(total));
}

// ---- chip flights ------------------------------------------------------------------------------

engine::Vec2 WarLayer::toDoor(int door, const engine::Vec2& point, engine::Node* space) const {
    // The caller must have checked that door is 1 to 4; it is used as an index straight away.
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    if (!space || !d.layout)
        return engine::Vec2(0, 0);
    // Goes from the source node to world space and into the door's layout, then moves the origin
    // to the layout's centre. In a 200 by 100 layout, local (150, 80) becomes (50, 30).
    engine::Vec2 p = d.layout->convertToNodeSpace(space->convertToWorldSpace(point));
    p.x -= d.layout->getContentSize().width / 2;
    p.y -= d.layout->getContentSize().height / 2;
    return p;
}

// Gives the banker's money text as a point measured from the door's centre, shifted by a random
// amount between low and high on each axis. door must be 1 to 4, and (0, 0) is returned if a
// widget is missing.
engine::Vec2 WarLayer::bankerPoint(int door, int low, int high) const {
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    if (!m_bankerMoney || !m_top || !m_panel || !m_bottom || !d.layout)
        return engine::Vec2(0, 0);
    engine::Vec2 p = m_bankerMoney->getPosition();
    p.x += static_cast<float>(engine::randomInt(low, high));
    p.y += static_cast<float>(engine::randomInt(low, high));
    // Through the main panel, then read as a point of the player panel, as the chips have always gone.
    p = m_panel->convertToNodeSpace(m_top->convertToWorldSpace(p));
    p = d.layout->convertToNodeSpace(m_bottom->convertToWorldSpace(p));
    p.x -= d.layout->getContentSize().width / 2;
    p.y -= d.layout->getContentSize().height / 2;
    return p;
}

// Flies one chip from the bettor to a door. The start is chosen in steps, later ones winning: coin
// icon or chat button, then the avatar of an ordinary seat, then the head of a special seat.
// Positions outside the player panel also replace the node whose coordinates they are given in.
void WarLayer::action_coin_table(int door, bool removeOnArrival, int mine, int seat, int64_t coin,
                                 int accountId) {
    if (door < 1 || door > 4)
        return;
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    if (!d.chips)
        return;
    // Scatter plain coins around the landing point: 0 and 79 for rx lead to x -30 and 49, and for
    // ry to y -40 and 39. Large chips always land at (-20, 0).
    int rx = engine::randomInt(0, 79);
    int ry = engine::randomInt(0, 79);
    const bool big = coin == kBigChip;
    engine::Sprite* chip =
        engine::Sprite::create(big ? "hundred_2/chip_3000w.png" : "bairen/gold_indesk.png");
    if (!chip)
        return;
    if (big) {
        chip->setRotation(static_cast<float>(engine::randomInt(-15, 44)));
        ry += 10;
    }
    chip->setScale(0.75f);
    effect(kChipSound);
    // Both the coin icon and the chat button are read as points of the player panel.
    engine::Node* space = m_bottom;
    engine::Node* from = mine ? m_coinIcon : m_chatButton;
    engine::Vec2 point = from ? from->getPosition() : engine::Vec2(0, 0);
    const int own = ownAccount();
    if (seat >= 1 && seat <= 6) {
        const Seat& s = m_seats[static_cast<size_t>(seat - 1)];
        // An empty seat, or the player's own, leaves the default start in place, so own bets still
        // leave from the coin icon.
        const int sitting = m_state.seatIds[static_cast<size_t>(seat - 1)];
        if (sitting > 0 && sitting != own && s.avatar) {
            space = s.avatar->getParent();
            point = s.avatar->getPosition();
        }
    }
    for (size_t k = 0; k < m_state.specialIds.size(); ++k) {
        // Nothing is shown at a special seat until its avatar is placed (id 0).
        const int special = m_state.specialIds[k];
        if (special <= 0 || accountId != special || accountId == own)
            continue;
        if (engine::Node* head = m_specialHeads[k]) {
            space = head->getParent();
            point = head->getPosition();
        }
        // Each special seat has its own stretch of the layout's timeline: frames 30 to 40 for the
        // first, 40 to 50 for the second. The flash takes over the speed of the cup timeline when
        // that exists.
        const int first = k == 0 ? 30 : 40;
        if (engine::Timeline* tl = runTimeline(layoutRoot(), kLayoutFile, first, first + 10, false, 1.f / 3,
                                               k == 0 ? kSeat11Flash : kSeat12Flash))
            if (m_cupTimeline)
                tl->setTimeSpeed(m_cupTimeline->getTimeSpeed());
    }
    // Computed only now, because point and space belong together and may have been replaced by
    // either seat check.
    const engine::Vec2 start = toDoor(door, point, space);
    chip->setAnchorPoint(engine::Vec2(0, 0));
    chip->setPosition(start);
    d.chips->addChild(chip, big ? 110 : 102);
    d.chips->setLocalZOrder(101);
    const engine::Vec2 target =
        big ? engine::Vec2(-20, 0) : engine::Vec2(static_cast<float>(rx - 30), static_cast<float>(ry - 40));
    // On a full door the chip takes 0.4 s and vanishes on arrival; otherwise it lands in 0.2 s and
    // stays until the round is settled or cleared.
    if (removeOnArrival)
        chip->runAction(engine::Sequence::create(engine::MoveTo::create(0.4f, target),
                                                 engine::RemoveSelf::create(), nullptr));
    else
        chip->runAction(engine::MoveTo::create(0.2f, target));
}

// Sends the chips of a lost door to the banker. The target is drawn once, so they all meet at one
// point. Each leaves through RemoveSelf at the end of its own sequence, so the child list does not
// change while it is walked.
void WarLayer::action_coin_zhuang(int door) {
    if (door < 1 || door > 4)
        return;
    engine::Node* chips = m_doors[static_cast<size_t>(door - 1)].chips;
    if (!chips)
        return;
    const engine::Vec2 target = bankerPoint(door, -15, 14);
    int i = 0;
    for (engine::Node* c : chips->getChildren()) {
        ++i;
        // A random part, a fixed 0.1 s and a stagger that starts over every 30 chips. The first
        // chip waits at least 0.16 s, and none waits longer than 2.64 s however many there are.
        const float wait =
            static_cast<float>(engine::randomInt(0, 4)) / 5 + 0.1f + static_cast<float>(i % 30) * 0.06f;
        const float move = static_cast<float>(engine::randomInt(0, 4)) / 5 + 0.5f;
        c->runAction(engine::Sequence::create(
            engine::Delay::create(wait), engine::CallFunction::create([] { effect(kChipSound); }),
            engine::EaseSineOut(engine::MoveTo::create(move, target)), engine::Delay::create(1.2f),
            engine::RemoveSelf::create(), nullptr));
    }
}

// Pays a won door by flying in as many new coins as it already holds. They stay on the door;
// action_coin_win, which calls this, carries them away later.
void WarLayer::action_zhuangTomen(int door) {
    if (door < 1 || door > 4)
        return;
    engine::Node* chips = m_doors[static_cast<size_t>(door - 1)].chips;
    if (!chips)
        return;
    const engine::Vec2 spawn = bankerPoint(door, 0, 9);
    const engine::Vec2 at = chips->getPosition();
    const engine::Size size = chips->getContentSize();
    // Taken before the loop, because addChild raises the count; testing the live count would never
    // end.
    const size_t n = chips->getChildrenCount();
    for (size_t i = 0; i < n; ++i) {
        engine::Sprite* c = engine::Sprite::create("bairen/gold_indesk.png");
        if (!c)
            continue;
        // Waits invisibly at the banker's place until its delay is over, so the pile does not show
        // before the coins set off.
        c->setVisible(false);
        c->setPosition(spawn);
        chips->addChild(c);
        const float tx = at.x + static_cast<float>(engine::randomInt(0, 89)) - size.width;
        const float ty = at.y + static_cast<float>(engine::randomInt(0, 89)) + 5 - size.height;
        // Between 0.5 s and 2.35 s, again staggered in groups of 30. With the 0.3 s flight, the
        // last coin has landed after at most 2.65 s.
        const float wait =
            static_cast<float>(engine::randomInt(0, 4)) / 10 + 0.5f + static_cast<float>(i % 30) * 0.05f;
        c->runAction(engine::Sequence::create(
            engine::Delay::create(wait), engine::Show::create(),
            engine::CallFunction::create([] { effect(kChipSound); }),
            engine::EaseSineOut(engine::MoveTo::create(0.3f, engine::Vec2(tx, ty))), nullptr));
    }
}

// Settles a won door in two stages: the banker's coins arrive, then everything on the door flies
// off towards the player's side.
void WarLayer::action_coin_win(int door, int ownWinPositive) {
    if (door < 1 || door > 4)
        return;
    const Door& d = m_doors[static_cast<size_t>(door - 1)];
    if (!d.chips || !d.layout || !m_coinIcon || !m_bottom || !m_panel)
        return;
    // Must run before the loop below, so that the coins it adds are among the children sent away.
    action_zhuangTomen(door);
    // Each conversion takes the previous result as its input, as the coins have always flown.
    engine::Vec2 t = m_panel->convertToNodeSpace(m_bottom->convertToWorldSpace(m_coinIcon->getPosition()));
    t = d.chips->convertToNodeSpace(d.layout->convertToNodeSpace(t));
    t.x -= d.chips->getContentSize().width / 2;
    t.y -= d.chips->getContentSize().height / 2;
    int i = 0;
    for (engine::Node* c : d.chips->getChildren()) {
        ++i;
        engine::Vec2 to = t;
        // When the player has won, the first seven coins go exactly to the computed point. The
        // others, or all of them if the player won nothing, end about 20 to the left with a small
        // scatter.
        if (!(ownWinPositive > 0 && i <= 7)) {
            to.x = t.x - 20 + static_cast<float>(engine::randomInt(0, 4));
            to.y = t.y + static_cast<float>(engine::randomInt(0, 4));
        }
        // Starts at 3.1 s at the earliest, after the banker's coins have landed (2.65 s at the
        // latest), so the two moves of one coin do not overlap.
        const float wait =
            static_cast<float>(engine::randomInt(0, 4)) / 5 + 3.1f + static_cast<float>(i % 30) * 0.06f;
        c->runAction(engine::Sequence::create(
            engine::Delay::create(wait), engine::CallFunction::create([] { effect(kChipSound); }),
            engine::EaseSineOut(engine::MoveTo::create(0.8f, to)), engine::Delay::create(0.2f),
            engine::RemoveSelf::create(), nullptr));
    }
}

// ---- round: doors cleared, dice, deal, result --------------------------------------------------

void WarLayer::InitMen() {
    // Returns the table to its state before betting: texts, cards, chips, result icons, round
    // state and follower pictures.
    for (const Door& d : m_doors) {
        setText(d.all, "没有下注");
        setText(d.mine, "没有下注");
        for (engine::Node* c : d.cards) {
            show(c, false);
            // Card faces are children of the card widgets and the badges hang below them, so
            // clearing the children removes the last round's cards completely.
            if (c)
                c->removeAllChildren();
        }
        if (d.chips)
            d.chips->removeAllChildren();
        // The win or lose icon hangs on the door's layout beside other widgets, so it is taken out
        // by tag rather than by clearing everything.
        if (d.layout)
            d.layout->removeChildByTag(kResultIconTag);
    }
    for (engine::Node* c : m_bankerCards) {
        show(c, false);
        if (c)
            c->removeAllChildren();
    }
    m_state.newRound();
    for (engine::Node* f : m_followImages) {
        show(f, false);
        if (f)
            f->removeAllChildren();
    }
}

// Opens the dice panel with the cup covering the dice. The banker gets the throw button, everyone
// else the waiting text and picture.
void WarLayer::ShaiZi() {
    show(m_dicePanel, true);
    m_state.shake = 3;
    show(m_dice, false);
    show(m_cup, true);
    const bool banker = m_state.bankerId == ownAccount();
    show(m_throwButton, banker);
    show(m_waitImage, !banker);
    show(m_waitText, !banker);
}

void WarLayer::Btn_shai_yao() {
    effect(kClickSound);
    // Hidden before the request goes out, so the banker cannot throw a second time from this
    // panel.
    show(m_throwButton, false);
    // The remainder is 0 to 4, and 0 is turned into 1, so 1 to 4 is sent: 13 gives 3, while 10
    // gives 0 and then 1. The point displayed is the one PointNotify brings back.
    int point = engine::randomInt(0, INT32_MAX - 1) % 5;
    if (point == 0)
        point = 1;
    sendIdValue(game_cmd::WAR_SHAI, ownAccount(), point);
}

// Shows the throw: cup animation and sound first, then the dice uncovered after 1.2 s.
void WarLayer::PointNotify(const char* body, int length, int result, void*) {
    base::Int32IDValue v;
    if (result != 0 || !readBody(body, length, v))
        return;
    show(m_throwButton, false);
    show(m_waitImage, false);
    show(m_waitText, false);
    // Has to run before the picture is chosen, which is named after the dicePoint in the state,
    // not after the raw value.
    m_state.diceThrown(v.value());
    effect("audio/shaizi.mp3");
    if (m_cupTimeline) {
        // The timeline is attached to the layout only while it has no target. Later throws resume
        // the one paused when the cup was lifted.
        if (!m_cupTimeline->getTarget() && layoutRoot())
            layoutRoot()->runAction(m_cupTimeline);
        m_cupTimeline->resume();
    }
    setPicture(m_dice, "bairen/dice/dice_" + std::to_string(m_state.dicePoint) + ".png");
    if (m_cup) {
        // Cancels a lift still pending from an earlier throw, which would otherwise uncover the
        // new dice too soon.
        m_cup->stopAllActions();
        m_cup->runAction(engine::Sequence::create(engine::Delay::create(1.2f),
                                                  engine::CallFunction::create([this] {
                                                      show(m_cup, false);
                                                      show(m_dice, true);
                                                      if (m_cupTimeline)
                                                          m_cupTimeline->pause();
                                                      m_state.cupLifted();
                                                  }),
                                                  nullptr));
    }
}

// Deals three rounds of five card backs, starting at the banker's first card. The real card
// widgets are only made visible here; ResultNotify puts the faces on them.
void WarLayer::FaPai() {
    if (!m_panel || !m_bankerCards[0] || !m_bankerCards[0]->getParent())
        return;
    const engine::Vec2 start = m_panel->convertToNodeSpace(
        m_bankerCards[0]->getParent()->convertToWorldSpace(m_bankerCards[0]->getPosition()));
    // The dice decide who is served first. The entries are places: 0 is the banker, 1 to 4 are the
    // doors.
    const std::vector<int> order = war_rules::dealOrder(m_state.dicePoint);
    for (int f = 0; f < 3; ++f)
        for (int e = 0; e < 5; ++e) {
            const int p = order[static_cast<size_t>(e)];
            engine::Sprite* back = engine::Sprite::create("card/card_n.png");
            if (!back)
                continue;
            back->setPosition(start);
            m_panel->addChild(back, kDealZ);
            const float delay = static_cast<float>(war_rules::dealDelay(f, e));
            // The backs already lie at the banker's place, so this one does not fly: after its
            // delay the card is shown and the back removed.
            if (p == 0) {
                engine::Node* card = m_bankerCards[f];
                back->runAction(engine::Sequence::create(
                    engine::Delay::create(delay), engine::CallFunction::create([card] { show(card, true); }),
                    engine::RemoveSelf::create(), nullptr));
                continue;
            }
            engine::Node* card = m_doors[static_cast<size_t>(p - 1)].cards[f];
            // Stays at the starting point if the card widget is missing, so the back still runs
            // its sequence and cleans itself up.
            engine::Vec2 to = start;
            if (card && card->getParent())
                to = m_panel->convertToNodeSpace(card->getParent()->convertToWorldSpace(card->getPosition()));
            back->runAction(
                engine::Sequence::create(engine::Delay::create(delay), engine::MoveTo::create(0.25f, to),
                                         engine::CallFunction::create([card] { show(card, true); }),
                                         engine::RemoveSelf::create(), nullptr));
        }
}

// Draws the whole outcome in one pass, with most of it hidden behind delays. Faces open door by
// door, coins fly at times taken from payoutTimes, and the player's win rises last.
void WarLayer::ResultNotify(const char* body, int length, int result, void*) {
    if (result != 0)
        return;
    // Done before the body is read, so side betting is closed even when the result itself is
    // unreadable.
    setSideButtonsShown(false);
    logic_msg::WarRusultInfo info;
    if (!readBody(body, length, info))
        return;
    updatePrizePool(info.prize());
    m_state.lastWin = info.my_coin();
    m_state.lastResult = info;
    ++m_state.results;
    // The banker's cards: only those present, at most three.
    const logic_msg::WarResultMen& banker = info.banker();
    const int bankerCards = std::min(3, banker.card_list().list_size());
    for (int i = 0; i < bankerCards; ++i) {
        engine::Node* image = m_bankerCards[i];
        if (!image)
            continue;
        show(image, true);
        // Old faces go first, otherwise cards would pile up when a result is drawn over an earlier
        // one.
        image->removeAllChildren();
        const logic_msg::CardInfo& c = banker.card_list().list(i);
        if (engine::Sprite* face = engine::Sprite::create(cardPicture(c.type(), c.num()))) {
            const engine::Size& is = image->getContentSize();
            const engine::Size& fs = face->getContentSize();
            // Stretches the face to fill the card widget: a 120 by 160 face on a 60 by 80 widget
            // is scaled by 0.5. The test avoids dividing by zero.
            if (fs.width > 0 && fs.height > 0)
                face->setScale(is.width / fs.width, is.height / fs.height);
            face->setPosition(is.width / 2, is.height / 2);
            image->addChild(face);
        }
    }
    // Added after the loop, because the loop clears the children of the third card and would
    // remove the badge with them.
    if (m_bankerCards[2])
        if (engine::Sprite* badge = engine::Sprite::create(
                "bairen/br_" + std::to_string(war_rules::handBadge(banker.card_type())) + ".png")) {
            badge->setAnchorPoint(engine::Vec2(1, 0.5f));
            m_bankerCards[2]->addChild(badge, 2000, kBankerBadgeTag);
        }
    // Doors missing from the message stay false, so payoutTimes always gets four defined values.
    bool won[4] = {false, false, false, false};
    const int doors = std::min(4, info.men_list().list_size());
    for (int k = 0; k < doors; ++k) {
        const logic_msg::WarResultMen& men = info.men_list().list(k);
        const Door& d = m_doors[static_cast<size_t>(k)];
        won[k] = men.win() == 1;
        if (d.layout) {
            d.layout->removeChildByTag(kResultIconTag);
            if (engine::Sprite* icon = engine::Sprite::create(won[k] ? "bipai/jiesuan_iconwin.png"
                                                                     : "bipai/jiesuan_iconloose.png")) {
                icon->setPosition(centerOf(d.layout));
                icon->setVisible(false);
                d.layout->addChild(icon, kBannerZ, kResultIconTag);
                // Appears 0.3 s after the same door's faces: 0.3 s for door 1, 3.3 s for door 4.
                icon->runAction(engine::Sequence::create(engine::Delay::create(k + 0.3f),
                                                         engine::Show::create(), nullptr));
            }
        }
        const int cards = std::min(3, men.card_list().list_size());
        for (int i = 0; i < cards; ++i) {
            engine::Node* sprite = d.cards[i];
            if (!sprite)
                continue;
            show(sprite, true);
            sprite->removeAllChildren();
            const logic_msg::CardInfo& c = men.card_list().list(i);
            engine::Sprite* face = engine::Sprite::create(cardPicture(c.type(), c.num()));
            if (!face)
                continue;
            face->setPosition(centerOf(sprite));
            // The card widget is visible at once, but its face stays hidden for k seconds, so the
            // doors are turned over one second apart.
            face->setVisible(false);
            sprite->addChild(face, kBannerZ, kCardFaceTag);
            face->runAction(engine::Sequence::create(engine::Delay::create(static_cast<float>(k)),
                                                     engine::Show::create(), nullptr));
        }
        if (engine::Node* third = d.cards[2])
            if (engine::Node* face = third->getChildByTag(kCardFaceTag))
                if (engine::Sprite* badge = engine::Sprite::create(
                        "bairen/br_" + std::to_string(war_rules::handBadge(men.card_type())) + ".png")) {
                    badge->setAnchorPoint(engine::Vec2(1, 0.5f));
                    badge->setPosition(third->getContentSize().width / 2, 0);
                    // Hung on the face rather than on the card widget, so it stays hidden until
                    // the face is shown and needs no delay of its own.
                    face->addChild(badge, 2000, kDoorBadgeTag);
                }
    }
    // Coin flights at the settlement's times.
    const war_rules::Payout times = war_rules::payoutTimes(won);
    const int ownWin = m_state.lastWin.zong() > 0 ? 1 : 0;
    for (int k = 0; k < doors; ++k) {
        const double at = won[k] ? times.won : times.lost[k];
        // A negative time means no flight for this door.
        if (at < 0)
            continue;
        const int door = k + 1;
        const bool paid = won[k];
        // Runs on the layer with copies of door and outcome, so nothing in the delayed call
        // depends on the message or the loop variables.
        runAction(engine::Sequence::create(engine::Delay::create(static_cast<float>(at)),
                                           engine::CallFunction::create([this, door, paid, ownWin] {
                                               if (paid)
                                                   action_coin_win(door, ownWin);
                                               else
                                                   action_coin_zhuang(door);
                                           }),
                                           nullptr));
    }
    // Only a win above zero gets a label. It appears after 6 s, holds for 1.5 s, rises from y 80
    // to 300 in 2 s and is gone after 9.5 s.
    if (m_state.lastWin.zong() > 0)
        if (engine::Label* label = engine::Label::createWithBMFont(
                "fonts/winfont.fnt", "+" + std::to_string(m_state.lastWin.zong()))) {
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            label->setVisible(false);
            label->setPosition(480, 80);
            addChild(label, kWinLabelZ);
            label->runAction(engine::Sequence::create(
                engine::Delay::create(6.f), engine::Show::create(), engine::Delay::create(1.5f),
                engine::MoveTo::create(2.f, engine::Vec2(480, 300)), engine::RemoveSelf::create(), nullptr));
        }
}

// ---- trend -------------------------------------------------------------------------------------

void WarLayer::TouchQS() {
    // Closes the menu at once; the trend panel opens only when QuShiResp gets a readable list.
    show(m_more, false);
    sendIdValue(game_cmd::WAR_QUSHI, ownAccount(), 0);
}

void WarLayer::QuShiResp(const char* body, int length, int result, void*) {
    logic_msg::WarWinOrLoselist list;
    if (result != 0 || !readBody(body, length, list))
        return;
    setLaBa(false);
    show(m_trend, true);
    updateQuShi(list);
}

void WarLayer::updateQuShi(const logic_msg::WarWinOrLoselist& list) {
    if (!m_trendChart)
        return;
    m_trendChart->removeAllChildren();
    int c = 0;
    // Walks backwards, so the last entry lands in the leftmost column. With three entries, index 2
    // is drawn at x 0, index 1 at 60 and index 0 at 120.
    for (int i = list.list_size() - 1; i >= 0; --i, ++c) {
        const logic_msg::WarWinOrLose& w = list.list(i);
        // Reversed so that row 0, at y 0, is door 4 and row 3, at y 210, is door 1. In this list a
        // win is coded as 2, whereas ResultNotify tests for 1.
        const int values[4] = {w.men_4(), w.men_3(), w.men_2(), w.men_1()};
        for (int row = 0; row < 4; ++row)
            if (engine::Sprite* s = engine::Sprite::create(
                    values[row] == 2 ? "bipai/jiesuan_iconwin.png" : "bipai/jiesuan_iconloose.png")) {
                s->setPosition(static_cast<float>(60 * c), static_cast<float>(70 * row));
                m_trendChart->addChild(s);
            }
    }
}

// ---- side bets ---------------------------------------------------------------------------------

void WarLayer::setBtnShow(bool on) {
    for (const Door& d : m_doors) setOn(d.sideBet, on);
}

void WarLayer::setSideButtonsShown(bool shown) {
    for (const Door& d : m_doors) show(d.sideBet, shown);
}

void WarLayer::YaInfoResp(const char* body, int length, int result, void*) {
    logic_msg::YaTableInfo t;
    if (result != 0 || !readBody(body, length, t))
        return;
    // Only stored here. YaInit reads the table and the limit the next time it fills the panel.
    m_state.sideTable = t;
    m_state.sideLimit = t.ya_max();
}

void WarLayer::TouchYaMen(int door) {
    YaInit(door, true);
}

void WarLayer::selectSideBase() {
    // Works the other way round from what the name suggests: the chosen base button is turned off
    // and the other four on. Base numbers start at 1, hence i + 1.
    for (size_t i = 0; i < 5; ++i) setOn(m_sideBaseButtons[i], static_cast<int>(i + 1) != m_state.sideBase);
}

// Fills the side-bet panel for one door from the stored state, then shows or hides it. The door is
// remembered because TouchYaOdd sends it with the bet.
void WarLayer::YaInit(int door, bool shown) {
    m_state.sideDoor = door;
    setText(m_sideMax, war_rules::whole(m_state.sideLimit));
    setPicture(m_sideDoorImage, war_rules::sideDoorPicture(door));
    selectSideBase();
    // Only doors 1..4 and hand types 1..6 have an entry.
    const logic_msg::YaTableInfo& table = m_state.sideTable;
    // The table may be missing or shorter than four rows. In that case the stakes and odds keep
    // their previous texts.
    if (door >= 1 && door <= 4 && door - 1 < table.list().rows_size()) {
        const logic_msg::YaMen& men = table.list().rows(door - 1);
        const int types = std::min(6, men.list().rows_size());
        for (int j = 0; j < types; ++j) {
            const logic_msg::YaInfo& row = men.list().rows(j);
            // Shown in units of ten thousand with the rest cut off: 250000 reads 25, and 9999
            // reads 0.
            setText(m_sideStakes[j], std::to_string(row.mycoin() / 10000));
            setText(m_sideOdds[j], "x" + row.ret());
        }
    }
    show(m_sidePanel, shown);
}

void WarLayer::TouchYaSelectDi(int tag) {
    m_state.sideBase = tag;
    selectSideBase();
}

// Sends one side bet made of the remembered door, the stake for the chosen base and the tapped
// hand type. Money is not checked here; a refusal comes back through YaResp.
void WarLayer::TouchYaOdd(int type) {
    logic_msg::YaOdd odd;
    odd.set_aid(ownAccount());
    odd.set_coin(static_cast<int32_t>(war_rules::sideStake(m_state.sideBase)));
    odd.set_men_id(m_state.sideDoor);
    odd.set_id(type);
    CClientFunctions::getInstance()->sendMsg(game_cmd::WAR_YA, &odd);
}

// On success the panel is filled again for the door named in the answer and stays open. Code -10
// means the limit was exceeded; other codes share one message.
void WarLayer::YaResp(const char* body, int length, int result, void*) {
    if (result == 0) {
        logic_msg::YaOdd odd;
        if (readBody(body, length, odd))
            YaInit(odd.men_id(), true);
        return;
    }
    CoreUi::showTip(result == -10 ? "压注超过上限！" : "压注失败！", 0);
}

void WarLayer::YaResultResp(const char* body, int length, int result, void*) {
    logic_msg::YaMenList list;
    if (result == 0 && readBody(body, length, list)) {
        m_state.sideResult = list;
        ++m_state.sideResults;
        const int doors = std::min(4, list.rows_size());
        for (int k = 0; k < doors; ++k) {
            const logic_msg::YaMen& men = list.rows(k);
            const Door& d = m_doors[static_cast<size_t>(k)];
            // Only doors on which the player won a side bet get the effect.
            if (men.win() <= 0 || !d.layout)
                continue;
            engine::Node* fx = engine::LayoutLoader::createNode(CoinEffect::kFile);
            if (!fx || !m_panel)
                continue;
            fx->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            setText(widgetIn(fx, CoinEffect::kWin), "+" + std::to_string(men.win()));
            fx->setPosition(d.layout->getPositionX(), d.layout->getPositionY() - 80);
            m_panel->addChild(fx);
            // Plays frames 0 to 60 once. The effect then removes itself through an action, so
            // nothing else has to keep track of it.
            runTimeline(fx, CoinEffect::kFile, 0, 60, false, 1.f / 2.5f, 0,
                        [fx] { fx->runAction(engine::RemoveSelf::create()); });
        }
    }
    // Reached after errors and unreadable bodies too: the stakes are cleared, the panel is
    // refilled for the last door and then hidden.
    m_state.clearSideStakes();
    YaInit(m_state.sideDoor, false);
}
