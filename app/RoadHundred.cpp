#include "RoadHundred.h"

#include <map>

#include "CPlayer.h"
#include "Cards.h"
#include "Hundred.h"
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

gameserver::Hand handOf(const logic_msg::WarResultMen& men) {
    gameserver::Hand h{};
    for (int i = 0; i < 3 && i < men.card_list().list_size(); ++i)
        h[static_cast<size_t>(i)] =
            gameserver::Card{men.card_list().list(i).type(), men.card_list().list(i).num()};
    return h;
}

std::string handText(const logic_msg::WarResultMen& men) {
    std::string s;
    for (const logic_msg::CardInfo& c : men.card_list().list())
        s += (s.empty() ? "" : " ") + std::to_string(c.type()) + "/" + std::to_string(c.num());
    return s + " (type " + std::to_string(men.card_type()) + ")";
}

// Taps a widget found by its path from the screen's layout (steps through direct children first, so a
// same-named node of an effect on the table is not taken for it).
bool tapIn(Road& road, engine::Node* root, const std::string& path, const std::string& meaning) {
    engine::Node* n = ScreenBase::widgetIn(root, path);
    road.failing("tapping " + path + " (" + meaning + ")");
    if (!n || !isShown(n) || !tapNode(n))
        return false;
    road.passed();
    road.say("tap " + path + " (" + meaning + ")");
    return true;
}

WarLayer* table(Road& road) {
    roomLayer* lobby = road.client().lobby();
    return lobby ? dynamic_cast<WarLayer*>(lobby->getChildByTag(TAG_HUNDRED_TABLE)) : nullptr;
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
    // Each phase as the server's notices bring it.
    int seenPhase = t->phase();
    auto phases = [&] {
        if (t->phase() == seenPhase)
            return;
        seenPhase = t->phase();
        static const std::map<int, const char*> kNames = {
            {1, "rest"}, {2, "dice"}, {22, "waiting for the deal"}, {4, "deal and bets"}, {6, "settlement"}};
        auto name = kNames.find(seenPhase);
        road.say("phase " + std::to_string(seenPhase) + " (" + (name != kNames.end() ? name->second : "?") +
                 "), " + std::to_string(t->phaseCountdown()) + " s");
    };
    const int rounds = std::max(1, road.options().rounds);
    int64_t betWins = 0;  // the door bets' net of every round, as the table reported it
    for (int r = 1; r <= rounds; ++r) {
        if (!road.step(
                "phase 4 (bets) of round " + std::to_string(r),
                [&] {
                    phases();
                    return t->phase() == 4;
                },
                60))
            return false;
        road.say("round " + std::to_string(r) + " of " + std::to_string(rounds) + ": banker " +
                 t->tableInfo().banker().name() + ", dice point " + std::to_string(t->dicePoint()));
        const int64_t before = ownMoney();
        const int results = t->resultsSeen();
        // A door bet with the first chip, then a side bet on door 1's hand type 1.
        if (!tapNode(t->door(1).bet))
            return false;
        road.say("tap door1/btn (bet " + std::to_string(t->chipValue()) + " on door 1)");
        if (!road.step(
                "the answer to the door bet",
                [&] { return t->door(1).mine && t->door(1).mine->getString() != "没有下注"; }, 10))
            return false;
        road.say("bet accepted: door 1 mine " + t->door(1).mine->getString() + ", all " +
                 t->door(1).all->getString());
        const int64_t stake = war_rules::sideStake(t->sideBase());
        if (!tapIn(road, t->layoutRoot(), "Panel_1/door1/Button_ya", "side bets of door 1") ||
            !tapIn(road, t->layoutRoot(), "Panel_1/Panel_ya/Image_7/Image_mark_1/Button_ya",
                   "side bet " + std::to_string(stake) + " on hand type 1"))
            return false;
        if (!road.step(
                "the answer to the side bet",
                [&] {
                    return t->sideTable().list().rows_size() > 0 &&
                           t->sideTable().list().rows(0).list().rows_size() > 0 &&
                           t->sideTable().list().rows(0).list().rows(0).mycoin() == stake;
                },
                10))
            return false;
        road.say("side bet accepted");
        if (!road.step(
                "the settlement of round " + std::to_string(r),
                [&] {
                    phases();
                    return t->resultsSeen() > results;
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
        // Check the server's verdict with the table's hand ranks, then the money.
        const logic_msg::WarResultMen& door1 = res.men_list().list(0);
        const bool won = gameserver::compareHands(handOf(door1), handOf(res.banker())) > 0;
        if (won != (door1.win() == 1))
            return false;
        const int64_t bet = t->chipValue();
        const int sideType = gameserver::war::sideTypeOf(gameserver::rankHand(handOf(door1)).type);
        const int64_t sideWin = sideType == 1 ? stake * gameserver::war::sideOdds(1) : 0;
        const int64_t expected = before - bet + (won ? 2 * bet : 0) - stake + sideWin;
        if (t->lastOwnWin().zong() != (won ? bet : -bet))
            return false;
        betWins += t->lastOwnWin().zong();
        if (!road.step(
                "the money of the settlement", [&] { return ownMoney() == expected; }, 10))
            return false;
        road.say("settled: own win " + std::to_string(t->lastOwnWin().zong()) + ", side bet win " +
                 std::to_string(sideWin) + ", money " + std::to_string(before) + " -> " +
                 std::to_string(ownMoney()) + " (as the server says)");
        road.passed();
        road.countHand();
        // The side-bet panel closes with the result; nothing else stays open over the table.
    }
    // A red packet sent and grabbed.
    const int64_t beforeBag = ownMoney();
    if (!tapIn(road, t->layoutRoot(), "Panel_1/Panel_btn/Button_24", "red packets") ||
        !tapIn(road, t->layoutRoot(), "Panel_1/Panel_bonus/Image_2/Button_5",
               "send a red packet of " + std::to_string(war_rules::bagAmount(t->bagChoice()))))
        return false;
    if (!road.step(
            "the red packet flying", [&] { return t->bagId() > 0 && t->getChildByTag(t->bagId()); }, 10))
        return false;
    const int bag = t->bagId();
    road.say("tap the flying red packet " + std::to_string(bag));
    if (!tapNode(t->getChildByTag(bag)))
        return false;
    if (!road.step(
            "grabbing the red packet",
            [&] { return ownMoney() != beforeBag - war_rules::bagAmount(t->bagChoice()); }, 10))
        return false;
    road.say("red packet grabbed: money " + std::to_string(beforeBag) + " -> " + std::to_string(ownMoney()));
    // The "more" panel asks for the rankings: today's bets board holds this player's rounds.
    if (!tapIn(road, t->layoutRoot(), "Panel_1/Panel_btn/Button_2", "more"))
        return false;
    const int own =
        CPlayer::getInstance()->Get_PlayerInfo() ? CPlayer::getInstance()->Get_PlayerInfo()->account_id() : 0;
    const WarLayer::RankInfo* mine = nullptr;
    if (!road.step(
            "the rankings",
            [&] {
                for (const WarLayer::RankInfo& row : t->rankList(1))
                    if (row.gid == own)
                        mine = &row;
                return mine != nullptr || t->ownRank(1) != "999";
            },
            10))
        return false;
    if (mine) {
        road.say("today's bets board: place " + std::to_string(mine->rank) + ", " + mine->total);
        road.failing("today's bets board");
        if (mine->total != std::to_string(betWins))
            return false;
    } else {
        road.say("today's bets board: own place " + t->ownRank(1) + " (not among the rows)");
    }
    // Chat: the panel's first quick phrase; below VIP 1 the panel refuses, as the table does.
    if (!tapIn(road, t->layoutRoot(), "Panel_1/Panel_btn/Panel_more/Button_chat", "chat"))
        return false;
    warChatLayer* chat = nullptr;
    if (!road.step(
            "the chat panel",
            [&] {
                chat = dynamic_cast<warChatLayer*>(t->getChildByTag(WarLayer::kChatTag));
                return chat && chat->isBuilt();
            },
            5))
        return false;
    if (!tapIn(road, chat->layoutRoot(), "Panel_2/Button_2_8", "quick phrases") ||
        !tapIn(road, chat->layoutRoot(), "Panel_2/Panel_4_5/ScrollView_3_4/Button_fast_1", "phrase 1"))
        return false;
    const base::PlayerInfo* me = CPlayer::getInstance()->Get_PlayerInfo();
    const std::string phrase = war_rules::quickPhrase(1);
    if (me && me->power() > 0) {
        if (!road.step(
                "the chat line back from the table",
                [&] {
                    return !t->chatLog().empty() && t->chatLog().back().find(phrase) != std::string::npos;
                },
                10))
            return false;
        road.say("chat: " + t->chatLog().back());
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
