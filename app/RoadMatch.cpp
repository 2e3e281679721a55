// --game match: the sign-up screen from the lobby, level 1, the match played to its end, and the ranking
// and the own prize printed and checked against the server's figures.
#include "RoadMatch.h"

#include <cstdio>
#include <map>

#include "Base.pb.h"
#include "BjGameLayer.h"
#include "BjLayer.h"
#include "CPlayer.h"
#include "EventID.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "LotteryRules.h"
#include "PurseWatch.h"
#include "Screen.h"
#include "Tags.h"
#include "engine/engine.h"
#include "roomLayer.h"

namespace app {

namespace {

// What the match's frames told the client, the server's own figures.
class MatchWatch : public PurseWatch {
public:
    // The purse side, moneyNotices and serverPurse, comes from the PurseWatch base. The handlers
    // here add the match's own messages, and play_match waits on their counters.
    MatchWatch() {
        registerCmdEvent(game_cmd::BAOJI_GETINFO_RESP, &MatchWatch::Info);
        registerCmdEvent(game_cmd::BAOJI_READY_RESP, &MatchWatch::Ready);
        registerCmdEvent(game_cmd::BAOJI_START_NOTIFY, &MatchWatch::Start);
        registerCmdEvent(game_cmd::BAOJI_END_NOTIFY, &MatchWatch::End);
    }

    void Info(const char*, int, int, void*) { ++infos; }
    // Counts refusals too, so the wait for the sign-up answer ends on any answer and the caller
    // then judges the result code.
    void Ready(const char*, int, int result, void*) {
        readyResult = result;
        ++readies;
    }
    // The counter rises only after a good result and a full parse, so starts > 0 means that start
    // can be read. End keeps the same rule for end.
    void Start(const char* body, int length, int result, void*) {
        if (result == 0 && start.ParseFromArray(body, length))
            ++starts;
    }
    void End(const char* body, int length, int result, void*) {
        if (result == 0 && end.ParseFromArray(body, length))
            ++ends;
    }

    // readyResult holds -999 until the first answer; play_match reads it only once readies is
    // above 0.
    int infos = 0, readies = 0, readyResult = -999, starts = 0, ends = 0;
    logic_msg::BJstartInfo start;
    logic_msg::BJendInfo end;
};

}  // namespace

// Runs as a chain of named waits, each with a limit in seconds. The first failure returns false at
// once, so later lines can rely on signup, table and the watch's messages being set.
bool play_match(Road& road) {
    Client& c = road.client();
    auto check = [&road](bool ok, const std::string& what) { return road.check(ok, what); };
    auto purse = ownPurse;
    // Asks the client for its lobby on each call, so a poll made while there is no lobby yields
    // null and not a stale pointer.
    auto lobbyChild = [&c](int tag) -> engine::Node* {
        roomLayer* lobby = c.lobby();
        return lobby ? lobby->getChildByTag(tag) : nullptr;
    };
    // Must be registered before the tap that opens the screen, because the next step waits for the
    // info answer that it counts.
    WatchPtr<MatchWatch> watch_ = makeWatch<MatchWatch>();
    if (!road.tapPath(c.lobby(), "Button_baoji", "the prize match"))
        return false;
    BjLayer* signup = nullptr;
    if (!road.step(
            "the sign-up screen",
            [&] {
                // The pointer is set inside the condition, so signup is non-null once the step
                // succeeds. The info answer is awaited as well, before the level texts are read.
                return (signup = dynamic_cast<BjLayer*>(lobbyChild(TAG_MATCH_SIGNUP))) && watch_->infos > 0;
            },
            10))
        return false;
    for (int l = 1; l <= 5; ++l)
        road.say("level " + std::to_string(l) + ": " +
                 textOf(signup->widget("Panel_1/Panel_xuan/Button_" + std::to_string(l) + "/Text_num")));
    // Taken before the sign-up: both the fee and the expected final purse are worked out from this
    // figure.
    const long long before = purse();
    if (!road.tapPath(signup, "Panel_1/Panel_xuan/Button_1", "level 1"))
        return false;
    road.say("fee " + textOf(signup->widget("Panel_1/Panel_apply/Text_coin")) + ", " +
             textOf(signup->widget("Panel_1/Panel_apply/Text_coin_bj")));
    // Remembered before the tap, so that a money notice from earlier cannot pass for the fee's.
    const int noticesBefore = watch_->moneyNotices;
    if (!road.tapPath(signup, "Panel_1/Panel_apply/Button_1", "sign up"))
        return false;
    if (!road.step(
            "the sign-up answer", [&] { return watch_->readies > 0; }, 10) ||
        !check(watch_->readyResult == 0, "the server refused the sign-up"))
        return false;
    BjGameLayer* table = nullptr;
    if (!road.step(
            "the match table",
            [&] { return (table = dynamic_cast<BjGameLayer*>(lobbyChild(TAG_MATCH_TABLE))) != nullptr; }, 5))
        return false;
    // The fee is what the server takes: its money notice, which the client's purse follows.
    if (!road.step(
            "the fee taken",
            [&] { return watch_->moneyNotices > noticesBefore && watch_->serverPurse == purse(); }, 5))
        return false;
    // The fee is measured, not assumed: 50000 before and 49000 in the server's notice give 1000.
    // The rule table's fee is printed beside it and not compared.
    const long long fee = before - watch_->serverPurse;
    road.say("signed up: fee taken " + std::to_string(fee) + " (the screen showed " +
             std::to_string(MatchRules::levelOf(1).fee) + "), purse " + std::to_string(purse()) +
             " (the server's: " + std::to_string(watch_->serverPurse) + "); " +
             textOf(table->widget("Panel_3/Text_1")));
    if (!road.step(
            "the match forming", [&] { return watch_->starts > 0; }, 30))
        return false;
    road.say("match formed: prize " + std::to_string(watch_->start.lv1()) + " at ratio " +
             std::to_string(watch_->start.ratio()) + ", banker seat " +
             std::to_string(watch_->start.banker()));
    if (!road.step(
            "the seats", [&] { return table->widget("Panel_3/Panel_seat")->isVisible(); }, 10))
        return false;
    // The server's start message is the reference: each listed seat must exist on the table and
    // carry the same name. The money label is printed without a check.
    for (const auto& e : watch_->start.list_info()) {
        engine::Node* seat = table->seatNode(e.seat_id());
        if (!check(seat && textOf(seat->getChildByName("Label_name")) == e.name(),
                   "seat " + std::to_string(e.seat_id()) + " on the screen"))
            return false;
        road.say("  seat " + std::to_string(e.seat_id()) + ": " + e.name() + ", " +
                 textOf(seat->getChildByName("Label_money")) +
                 (e.account_id() == CPlayer::getInstance()->Get_PlayerInfo()->account_id() ? " (own)" : ""));
    }
    // Two waits, since the end message and the visible ranking panel are separate events; the rows
    // below need both.
    if (!road.step(
            "the match's end", [&] { return watch_->ends > 0; }, 30) ||
        !road.step(
            "the ranking", [&] { return table->widget("Panel_3/Panel_result")->isVisible(); }, 10))
        return false;
    const int me = CPlayer::getInstance()->Get_PlayerInfo()->account_id();
    const std::string rows = "Panel_3/Panel_result/Image_2/Panel_rank/Image_";
    // Keyed by rank, so the rows come out in rank order whatever order the server listed them in.
    // The values point into watch_->end and hold only while that message is neither parsed again
    // nor destroyed.
    std::map<int, const logic_msg::BJseatInfo*> byRank;
    for (const auto& e : watch_->end.list().list()) byRank[e.rank()] = &e;
    long long ownWin = 0;
    int ownRank = 0;
    road.say("ranking (winners: seats " + std::to_string(watch_->end.win1()) + " and " +
             std::to_string(watch_->end.win2()) + "):");
    for (const auto& [rank, e] : byRank) {
        const std::string row = rows + std::to_string(rank);
        if (!check(textOf(table->widget(row + "/Text_name")) == e->name(),
                   "rank " + std::to_string(rank) + " on the screen"))
            return false;
        // Prize texts are compared for ranks 1 and 2 only; from rank 3 on the name alone is
        // checked.
        if (rank <= 2 && !check(textOf(table->widget(row + "/Text_coin")) == std::to_string(e->win()),
                                "the prize of rank " + std::to_string(rank) + " on the screen"))
            return false;
        road.say("  " + std::to_string(rank) + ". " + e->name() +
                 (rank <= 2 ? " wins " + std::to_string(e->win()) : "") +
                 (e->account_id() == me ? " (own)" : ""));
        // If the own account is not in the list, ownRank stays 0 and the badge check below fails.
        if (e->account_id() == me) {
            ownWin = e->win();
            ownRank = rank;
        }
    }
    if (!check(ownRank > 0 && pictureOf(table->widget("Panel_3/Panel_result/Image_2/Image_lv")) ==
                                  "baoji/t_" + std::to_string(ownRank) + ".png",
               "the own rank badge"))
        return false;
    // With 50000 before, a fee of 1000 and a win of 3000 this is 52000. The client's purse and the
    // server's last notice must both reach it.
    const long long expected = before - fee + ownWin;
    if (!road.step(
            "the purse after the match",
            [&] { return purse() == expected && watch_->serverPurse == expected; }, 10))
        return false;
    road.say("own rank " + std::to_string(ownRank) + ", prize " + std::to_string(ownWin) + "; purse " +
             std::to_string(purse()) + " (the server's: " + std::to_string(watch_->serverPurse) + ")");
    if (!road.tapPath(table, "Panel_3/Panel_result/Button_quit", "leave the match"))
        return false;
    // Looks the table up through the lobby again, because the table pointer may no longer be valid
    // once the screen has closed.
    return road.step(
        "back in the lobby", [&] { return lobbyChild(TAG_MATCH_TABLE) == nullptr; }, 5);
}

}  // namespace app
