#include "RoadHundred.h"

#include <functional>
#include <map>

#include "CPlayer.h"
#include "Road.h"
#include "Screen.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "WarLayer.h"
#include "roomLayer.h"
#include "warChatLayer.h"

namespace app {

namespace {

int64_t ownMoney() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->money() : 0;
}

std::string handText(const logic_msg::WarResultMen& men) {
    std::string s;
    for (const logic_msg::CardInfo& c : men.card_list().list())
        s += (s.empty() ? "" : " ") + cardText(c.type(), c.num());
    return s + " (type " + std::to_string(men.card_type()) + ")";
}

WarLayer* table(Road& road) {
    roomLayer* lobby = road.client().lobby();
    return lobby ? dynamic_cast<WarLayer*>(lobby->getChildByTag(TAG_HUNDRED_TABLE)) : nullptr;
}

// A red packet flying over the widget's centre would take the tap.
bool coveredByBag(engine::Node* n) {
    WarLayer* t = nullptr;
    for (engine::Node* p = n ? n->getParent() : nullptr; p && !t; p = p->getParent())
        t = dynamic_cast<WarLayer*>(p);
    if (!t || !n)
        return false;
    const engine::Vec2 at =
        n->convertToWorldSpace(engine::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
    for (int id : t->flyingBags())
        if (engine::Node* bag = t->flyingBag(id); bag && bag->isVisible() && bag->hitTest(at))
            return true;
    return false;
}

// Taps a shown widget. Other players' red packets fly over the table: the tap waits until none
// covers the widget.
bool tapShown(Road& road, engine::Node* n, const std::string& label) {
    if (n && coveredByBag(n)) {
        road.say("waiting: a red packet flies over " + label);
        road.step(
            "waiting for " + label + " to be uncovered", [&] { return !coveredByBag(n); }, 15);
    }
    road.failing("tapping " + label);
    if (!n || !isShown(n) || !tapNode(n))
        return false;
    road.passed();
    road.say("tap " + label);
    return true;
}

// Taps a widget found by its path from the screen's layout (steps through direct children first, so a
// same-named node of an effect on the table is not taken for it).
bool tapIn(Road& road, engine::Node* root, const std::string& path, const std::string& meaning) {
    return tapShown(road, ScreenBase::widgetIn(root, path), path + " (" + meaning + ")");
}

// Taps, then waits for what the tap brings; a tap that something else took is tried again.
bool tapFor(Road& road, engine::Node* n, const std::string& label, const std::string& what,
            const std::function<bool()>& done, double seconds) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
        if (attempt > 1)
            road.say("retry " + std::to_string(attempt) + ": " + what + " did not come");
        if (!tapShown(road, n, label))
            return false;
        if (road.step(what, done, seconds))
            return true;
    }
    return false;
}

bool tapFor(Road& road, engine::Node* root, const std::string& path, const std::string& meaning,
            const std::string& what, const std::function<bool()>& done, double seconds) {
    return tapFor(road, ScreenBase::widgetIn(root, path), path + " (" + meaning + ")", what, done, seconds);
}

}  // namespace

bool play_hundred(Road& road) {
    roomLayer* lobby = road.client().lobby();
    road.failing("the lobby");
    if (!lobby || !road.tapPath(lobby, "Button_war", "hundred-player table"))
        return false;
    if (!road.step(
            "entering the hundred-player table", [&] { return table(road) && table(road)->phase() > 0; }, 20))
        return false;
    WarLayer* t = table(road);
    road.say("hundred-player table: phase " + std::to_string(t->phase()) + ", banker " +
             t->tableInfo().banker().name());
    // Each phase as the server's notices bring it, and the status text each phase shows.
    int seenPhase = t->phase();
    std::string seenStatus;
    auto phases = [&] {
        if (t->phase() != seenPhase) {
            seenPhase = t->phase();
            static const std::map<int, const char*> kNames = {{1, "rest"},
                                                              {2, "dice"},
                                                              {22, "waiting for the deal"},
                                                              {4, "deal and bets"},
                                                              {6, "settlement"}};
            auto name = kNames.find(seenPhase);
            road.say("phase " + std::to_string(seenPhase) + " (" +
                     (name != kNames.end() ? name->second : "?") + "), " +
                     std::to_string(t->phaseCountdown()) + " s");
        }
        const std::string status = t->phaseLabel();
        const std::string kind = status.substr(0, status.find("："));
        if (!status.empty() && kind != seenStatus) {
            seenStatus = kind;
            road.say("status: " + status);
        }
    };
    const int rounds = std::max(1, road.options().rounds);
    int64_t betWins = 0;  // the door bets' net of every round, as the table reported it
    for (int r = 1; r <= rounds; ++r) {
        // A round entered in its last seconds is left to run out: a bet then comes too late.
        if (!road.step(
                "phase 4 (bets) of round " + std::to_string(r),
                [&] {
                    phases();
                    return t->phase() == 4 && t->phaseCountdown() >= 5;
                },
                90))
            return false;
        road.say("round " + std::to_string(r) + " of " + std::to_string(rounds) + ": banker " +
                 t->tableInfo().banker().name() + ", dice point " + std::to_string(t->dicePoint()));
        const int64_t before = ownMoney();
        const int results = t->resultsSeen();
        const int sideResults = t->sideResultsSeen();
        // A door bet with the first chip, then a side bet on door 1's hand type 1.
        if (!tapFor(
                road, t->door(1).bet, "door1/btn (bet " + std::to_string(t->chipValue()) + " on door 1)",
                "the answer to the door bet",
                [&] {
                    phases();
                    return t->door(1).mine && t->door(1).mine->getString() != "没有下注";
                },
                5))
            return false;
        road.say("bet accepted: door 1 mine " + t->door(1).mine->getString() + ", all " +
                 t->door(1).all->getString());
        const int64_t stake = war_rules::sideStake(t->sideBase());
        if (!tapIn(road, t->layoutRoot(), "Panel_1/door1/Button_ya", "side bets of door 1") ||
            !tapFor(
                road, t->layoutRoot(), "Panel_1/Panel_ya/Image_7/Image_mark_1/Button_ya",
                "side bet " + std::to_string(stake) + " on hand type 1", "the answer to the side bet",
                [&] {
                    phases();
                    return t->sideTable().list().rows_size() > 0 &&
                           t->sideTable().list().rows(0).list().rows_size() > 0 &&
                           t->sideTable().list().rows(0).list().rows(0).mycoin() == stake;
                },
                5))
            return false;
        road.say("side bet accepted (odds x" + t->sideTable().list().rows(0).list().rows(0).ret() + ")");
        if (!road.step(
                "the settlement of round " + std::to_string(r),
                [&] {
                    phases();
                    return t->resultsSeen() > results && t->sideResultsSeen() > sideResults;
                },
                60))
            return false;
        const logic_msg::WarRusultInfo& res = t->lastResult();
        road.say("banker: " + handText(res.banker()));
        for (int d = 0; d < res.men_list().list_size(); ++d)
            road.say("door " + std::to_string(d + 1) + ": " + handText(res.men_list().list(d)) +
                     (res.men_list().list(d).win() == 1 ? " wins" : " loses"));
        road.failing("the settlement's figures");
        if (res.men_list().list_size() != 4)
            return false;
        // The server's verdict on door 1 and the own win it names must agree; how much a door pays
        // is the server's to say, so it is printed, not judged.
        const bool won = res.men_list().list(0).win() == 1;
        const int64_t bet = t->chipValue();
        const int64_t zong = t->lastOwnWin().zong();
        if (won ? zong <= 0 : zong >= 0)
            return false;
        road.say("door 1 " + std::string(won ? "won " : "lost ") + std::to_string(zong) + " on a bet of " +
                 std::to_string(bet));
        const logic_msg::YaMenList& side = t->lastSideResult();
        const int64_t sideWin = side.rows_size() > 0 ? side.rows(0).win() : 0;
        const int64_t expected = before - stake + zong + sideWin;
        betWins += zong;
        if (!road.step(
                "the money of the settlement", [&] { return ownMoney() == expected; }, 10))
            return false;
        road.say("settled: own win " + std::to_string(zong) + ", side bet win " + std::to_string(sideWin) +
                 ", money " + std::to_string(before) + " -> " + std::to_string(ownMoney()) +
                 " (as the server says)");
        road.passed();
        road.countHand();
        // The side-bet panel closes with the result; nothing else stays open over the table.
    }
    // A red packet sent, then a flying one grabbed: the other players at the table may be quicker.
    const int64_t amount = war_rules::bagAmount(t->bagChoice());
    const int64_t beforeBag = ownMoney();
    if (!tapIn(road, t->layoutRoot(), "Panel_1/Panel_btn/Button_24", "red packets") ||
        !tapIn(road, t->layoutRoot(), "Panel_1/Panel_bonus/Image_2/Button_5",
               "send a red packet of " + std::to_string(amount)))
        return false;
    if (!road.step(
            "the red packet flying", [&] { return t->bagId() > 0 && !t->flyingBags().empty(); }, 10))
        return false;
    const int bag = t->flyingBags().back();
    const int grabs = t->grabAnswers();
    road.say("tap the flying red packet " + std::to_string(bag));
    if (!tapNode(t->flyingBag(bag)))
        return false;
    if (!road.step(
            "the answer to grabbing the red packet", [&] { return t->grabAnswers() > grabs; }, 10))
        return false;
    if (t->lastGrabResult() == 0) {
        const int64_t coins = t->lastGrabCoins();
        // What nobody grabbed of the own packet may come back meanwhile.
        const int64_t least = beforeBag - amount + coins;
        if (!road.step(
                "the money of the grab", [&] { return ownMoney() >= least && ownMoney() <= least + amount; },
                10))
            return false;
        road.say("red packet grabbed: " + std::to_string(coins) + " coins, money " +
                 std::to_string(beforeBag) + " -> " + std::to_string(ownMoney()));
    } else {
        road.say("red packet sold out (" + std::to_string(t->lastGrabResult()) +
                 "): the other players were quicker");
    }
    // The "more" panel asks for the rankings: today's bets board holds this player's rounds. The board
    // hears of a round a little after the table, so a board behind the rounds here is asked again.
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    const int own = me ? me->account_id() : 0;
    bool onBoard = false;
    WarLayer::RankInfo mine;
    for (int attempt = 1; attempt <= 4; ++attempt) {
        if (attempt > 1) {
            road.say("today's bets board shows " + mine.value + ", the rounds here make " +
                     std::to_string(betWins) + ": asking again");
            road.client().pump(1.5);
            if (!tapIn(road, t->layoutRoot(), "Panel_1/Panel_btn/Panel_more/Button_more", "close more"))
                return false;
        }
        const int seen = t->ranksSeen();
        if (!tapFor(
                road, t->layoutRoot(), "Panel_1/Panel_btn/Button_2", "more", "the rankings",
                [&] { return t->ranksSeen() > seen; }, 10))
            return false;
        onBoard = false;
        for (const WarLayer::RankInfo& row : t->rankList(1))
            if (row.gid == own) {
                onBoard = true;
                mine = row;
            }
        if (!onBoard || mine.value == std::to_string(betWins))
            break;
    }
    if (onBoard)
        road.say("today's bets board: place " + std::to_string(mine.rank) + ", " + mine.value +
                 (mine.value == std::to_string(betWins)
                      ? ""
                      : " (not yet the " + std::to_string(betWins) + " of the rounds here)"));
    else
        road.say("today's bets board: own place " + t->ownRank(1) + " (not among the rows)");
    // Chat: the panel's first quick phrase; below VIP 1 the panel refuses, as the table does.
    warChatLayer* chat = nullptr;
    if (!tapFor(
            road, t->layoutRoot(), "Panel_1/Panel_btn/Panel_more/Button_chat", "chat", "the chat panel",
            [&] {
                chat = dynamic_cast<warChatLayer*>(t->getChildByTag(WarLayer::kChatTag));
                return chat && chat->isBuilt();
            },
            5))
        return false;
    engine::Node* phrases = ScreenBase::widgetIn(chat->layoutRoot(), "Panel_2/Panel_4_5");
    if (!tapFor(
            road, chat->layoutRoot(), "Panel_2/Button_2_8", "quick phrases", "the quick phrases",
            [&] { return phrases && isShown(phrases); }, 5) ||
        !tapIn(road, chat->layoutRoot(), "Panel_2/Panel_4_5/ScrollView_3_4/Button_fast_1", "phrase 1"))
        return false;
    const std::string line = (me ? me->name() : std::string()) + ":" + war_rules::quickPhrase(1);
    if (me && me->power() > 0) {
        // Other players' lines may follow it at once: any of the kept lines will do.
        if (!road.step(
                "the chat line back from the table",
                [&] {
                    for (const std::string& l : t->chatLog())
                        if (l == line)
                            return true;
                    return false;
                },
                10))
            return false;
        road.say("chat: " + line);
    } else {
        if (!road.step(
                "the chat refusal below VIP 1",
                [&] { return road.client().messageText() == "VIP等级不够,VIP1才能聊天！"; }, 5))
            return false;
        road.say("chat refused: VIP level 0");
    }
    road.passed();
    // Leaving: the panel closes, then the menu's leave button and its confirm box.
    if (chat && t->getChildByTag(WarLayer::kChatTag) &&
        !tapIn(road, chat->layoutRoot(), "Panel_2/Button_5_10", "close the chat panel"))
        return false;
    road.client().pump(0.3);
    if (!tapIn(road, t->layoutRoot(), "Panel_1/Panel_btn/Button_11", "menu") ||
        !tapIn(road, t->layoutRoot(), "Panel_1/Panel_btn/Panel_menu/Button_19", "leave the table"))
        return false;
    TipsTwo* box = nullptr;
    if (!road.step(
            "the leave box",
            [&] {
                box = dynamic_cast<TipsTwo*>(t->getChildByTag(WarLayer::kLeaveBoxTag));
                return box != nullptr;
            },
            5))
        return false;
    road.client().pump(0.2);
    road.say("tap Button_1 (yes)");
    if (!tapNode(box->button(1)))
        return false;
    return road.step(
        "back in the lobby", [&] { return table(road) == nullptr; }, 10);
}

}  // namespace app
