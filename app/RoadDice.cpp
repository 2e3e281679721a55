/*
 * Plays the dice game by script from the lobby and checks every round against the server. DiceRoad
 * taps the screen's widgets and runs frames until a condition holds, while DiceWatch collects the
 * server's answers, results and purse notices from the same frames. A round goes from the bets
 * through their answers, the result and the result panel to the new purse, and each stage relies
 * on the figures gathered before it. The first failure ends the road, and its description stays in
 * failed_ for playDice to hand out.
 */
#include "RoadDice.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Base.pb.h"
#include "CPlayer.h"
#include "Client.h"
#include "CoreUi.h"
#include "DiceLayer.h"
#include "DiceRules.h"
#include "EventID.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "Peers.h"
#include "PurseWatch.h"
#include "Screen.h"
#include "Tags.h"
#include "TipsTwo.h"
#include "engine/engine.h"
#include "loginLayer.h"
#include "roomLayer.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// What the dice frames told the client: its accepted stakes, the round's result and the server's purse.
class DiceWatch : public PurseWatch {
public:
    // The base class has already registered the money notice, so this one object hears all three
    // messages.
    DiceWatch() {
        registerCmdEvent(game_cmd::DICE_ODD_RESP, &DiceWatch::OddResp);
        registerCmdEvent(game_cmd::DICE_NOTICE_RESULT, &DiceWatch::ResultNotice);
    }

    // Each answer raises exactly one of the two counters, so their sum tells that an answer came,
    // whichever it was. An unreadable body counts as refused.
    void OddResp(const char* body, int length, int result, void*) {
        logic_msg::DiceOdd odd;
        if (result == 0 && odd.ParseFromArray(body, length))
            ++accepted;
        else
            ++refused;
    }
    void ResultNotice(const char* body, int length, int result, void*) {
        logic_msg::DiceResult r;
        if (result == 0 && r.ParseFromArray(body, length)) {
            // The whole message is kept, whatever round it belongs to; playRound compares the
            // round id itself.
            last = r;
            ++results;
        }
    }
    int accepted = 0, refused = 0, results = 0;
    logic_msg::DiceResult last;
};

std::string areaName(int area) {
    if (area >= 1 && area <= 6)
        return "single " + std::to_string(area);
    // The areas 7 to 20 stand for the totals 4 to 17, so area 13 is total 10.
    if (area >= 7 && area <= 20)
        return "total " + std::to_string(area - 3);
    if (area >= 21 && area <= 26)
        return "triple " + std::to_string(area - 20);
    if (area == 27)
        return "any triple";
    return area == 28 ? "small" : area == 29 ? "big" : "area " + std::to_string(area);
}

long long purse() {
    return ownPurse();
}

struct Bet {
    const char* chip;  // chip button
    // Must equal what the chip button stakes: the expected totals are added up from this number,
    // not read from the screen.
    int chipValue;
    std::string area;  // area button
    int areaId;
};

class DiceRoad {
public:
    // The time allowance starts at construction and covers entering and leaving too: 3 rounds give
    // 60 + 180 = 240 seconds.
    DiceRoad(Client& c, const Options& o, int rounds)
        : c_(c), o_(o), rounds_(rounds), deadline_(Clock::now() + std::chrono::seconds(60 + 60 * rounds)) {}

    // From the lobby: into the dice game, the rounds, and back to the lobby.
    bool play() {
        if (!enterDice())
            return false;
        for (int r = 1; r <= rounds_; ++r)
            if (!playRound(r))
                return false;
        if (!leave())
            return false;
        say("dice road complete: " + std::to_string(rounds_) + " round(s), purse " + std::to_string(purse()));
        return true;
    }
    const std::string& failed() const { return failed_; }

private:
    void say(const std::string& s) { c_.transcript().line(s); }
    double left() const { return std::chrono::duration<double>(deadline_ - Clock::now()).count(); }

    // Frames in quarter-second runs: the screen's own timing (cup, reveal, panel) then keeps up with the
    // server's clock, which a frame run per check would let fall behind.
    bool step(const std::string& what, const std::function<bool()>& cond, double seconds) {
        // Set before the wait, so that a false return leaves the step's name behind for the
        // report.
        failed_ = what;
        // The step's own limit or what is left of the road's time, whichever is shorter: a
        // 45-second step with 12 seconds left gets 12. Once the deadline has passed the bound is
        // zero, yet the condition is still tested once.
        const auto end =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(std::min(seconds, std::max(0.0, left()))));
        auto* director = engine::Director::getInstance();
        while (true) {
            c_.watch();
            if (cond()) {
                failed_.clear();
                return true;
            }
            // Tested after the condition, so a condition that came true during the last run of
            // frames still counts.
            if (director->hasEnded() || Clock::now() > end)
                return false;
            director->runFor(0.25f);
        }
    }
    // Unlike step, a passing check leaves failed_ as it was.
    bool check(bool ok, const std::string& what) {
        if (!ok)
            failed_ = what;
        return ok;
    }
    bool tapPath(engine::Node* from, const std::string& path, const std::string& meaning) {
        return tapWidget(findVisible(from, path), path, meaning);
    }
    // Takes the node directly, for widgets the dice layer looks up itself; a null node fails like
    // a tap that did not work.
    bool tapWidget(engine::Node* n, const std::string& path, const std::string& meaning) {
        failed_ = "tapping " + path + " (" + meaning + ")";
        if (!n || !tapNode(n))
            return false;
        failed_.clear();
        say("tap " + path + " (" + meaning + ")");
        return true;
    }
    // Looked up afresh on each call, so a null result also tells leave that the dice screen has
    // closed.
    DiceLayer* dice() const {
        roomLayer* lobby = c_.lobby();
        return lobby ? lobby->getChildByTagAs<DiceLayer>(TAG_DICE) : nullptr;
    }

    bool enterDice() {
        c_.pump(0.5);
        roomLayer* lobby = c_.lobby();
        // The sign-in panel of an unclaimed day, then the notices: closed first, as a player would.
        if (engine::Node* sign = lobby ? lobby->getChildByTag(TAG_SIGN_IN) : nullptr; sign && isShown(sign)) {
            if (!tapPath(sign, "Panel_1/Button_2", "close the sign-in panel") ||
                !step(
                    "the sign-in panel closing", [&] { return lobby->getChildByTag(TAG_SIGN_IN) == nullptr; },
                    5))
                return false;
        }
        if (engine::Node* notices = lobby ? lobby->getChildByTag(TAG_ACTIVITIES) : nullptr;
            notices && isShown(notices)) {
            if (!tapPath(notices, "Button_1", "close the notices") ||
                !step(
                    "the notices closing", [&] { return lobby->getChildByTag(TAG_ACTIVITIES) == nullptr; },
                    5))
                return false;
        }
        if (!tapPath(lobby, "Button_dice", "the dice game"))
            return false;
        // The layer can be there before it has a round, so the wait also asks for a round id above
        // zero.
        if (!step(
                "the dice table", [&] { return dice() && dice()->roundId() > 0; }, 15))
            return false;
        say("at the dice table: round " + std::to_string(dice()->roundId()) + ", limit " +
            std::to_string(dice()->limit()) + ", purse " + std::to_string(purse()));
        return true;
    }

    // Betting open on a round not played yet, with time to place the bets.
    bool bettingOn(int previous) const {
        DiceLayer* d = dice();
        // With a phase length of 20, an elapsed time of 16 still passes, while 17 leaves too
        // little and the road waits for another round. The id test keeps one server round from
        // being played twice; lastRound_ starts at 0, which lets the first one through.
        return d && d->state() == 0 && d->roundId() != previous && d->phaseLength() - d->elapsed() >= 4;
    }

    bool playRound(int r) {
        if (!step(
                "round " + std::to_string(r) + ": betting", [&] { return bettingOn(lastRound_); }, 45))
            return false;
        DiceLayer* d = dice();
        lastRound_ = d->roundId();
        // Read before any bet is placed, since the expected purse at the end is worked out from
        // it.
        const long long before = purse();
        say("round " + std::to_string(r) + " (server round " + std::to_string(lastRound_) + "), purse " +
            std::to_string(before));
        // Odd rounds bet on small and even ones on big. The single number runs from 1 to 6 and
        // starts over, so round 7 bets on 1 again, and total 10 is bet on every time. The stakes
        // add up to 2000.
        const std::vector<Bet> bets = {
            {"Button_3", 1000, r % 2 ? "Button_xiao" : "Button_da", r % 2 ? 28 : 29},
            {"Button_2", 500, "Button_1_" + std::to_string((r - 1) % 6 + 1), (r - 1) % 6 + 1},
            {"Button_2", 500, "Button_2_10", 13},
        };
        std::map<int, long long> staked;
        long long total = 0;
        long long wanted = 0;
        for (const Bet& b : bets) wanted += b.chipValue;
        // Only bets the purse covers, as a player places them.
        if (!check(before >= wanted, "the round's bets: the purse of " + std::to_string(before) +
                                         " does not cover " + std::to_string(wanted)))
            return false;
        for (const Bet& b : bets) {
            // Counts refusals as well, so that a refused bet ends the wait at once instead of
            // running into its timeout.
            const int acceptedBefore = watch_->accepted + watch_->refused;
            const std::string chip = "Panel_1/" + std::string(b.chip), area = "Panel_1/Panel_2/" + b.area;
            // The chip comes first, because the tap on the area stakes the chip chosen at that
            // moment.
            if (!tapWidget(d->widget(chip), chip, "chip " + std::to_string(b.chipValue)) ||
                !tapWidget(d->widget(area), area, areaName(b.areaId)))
                return false;
            if (!step(
                    "the answer to the bet on " + areaName(b.areaId),
                    [&] { return watch_->accepted + watch_->refused > acceptedBefore; }, 5))
                return false;
            // The refusal counter is never reset, and one refusal ends the road. Waiting for each
            // answer before the next bet ties the refusal to the area named here.
            if (!check(watch_->refused == 0, "the server refused the bet on " + areaName(b.areaId)))
                return false;
            staked[b.areaId] += b.chipValue;
            total += b.chipValue;
        }
        // The layer's two totals must both agree with the stakes the server has just accepted.
        if (!check(d->ownTotal() == total && d->GetOddCoin() == total, "the own total after the bets"))
            return false;
        const int resultsBefore = watch_->results;
        // A higher count alone could come from another round's notice, so the round id has to
        // match too.
        if (!step(
                "round " + std::to_string(r) + ": the result",
                [&] { return watch_->results > resultsBefore && watch_->last.did() == lastRound_; }, 40))
            return false;
        // A copy, because the next result notice overwrites the watch's message while the frames
        // below run.
        const logic_msg::DiceResult res = watch_->last;
        const int d1 = res.result_1(), d2 = res.result_2(), d3 = res.result_3();
        const int sum = d1 + d2 + d3;
        say("roll " + std::to_string(d1) + " " + std::to_string(d2) + " " + std::to_string(d3) + ": total " +
            std::to_string(sum) + " " + DiceRules::sizeText(sum));
        // What returns to the purse includes the stake, while the win does not: a stake of 500
        // that pays 500 adds 1000 to back and 500 to won.
        long long back = 0, won = 0;
        std::vector<std::string> rows;
        for (const logic_msg::DiceInfo& row : res.list_my().list()) {
            const int64_t pay = row.win() > 0 ? DiceRules::payout(row.win(), row.odds(), row.zhu()) : 0;
            say("  " + areaName(row.id()) + ": stake " + std::to_string(row.zhu()) + ", odds " +
                std::to_string(row.odds()) + ", " +
                (row.win() > 0 ? "won " + std::to_string(pay) + " (x" + std::to_string(row.win()) + ")"
                               : "lost"));
            // An area that was not bet on reads as 0 here, so a server row with a stake on it
            // fails.
            if (!check(staked[row.id()] == row.zhu(), "the server's stake on " + areaName(row.id())))
                return false;
            if (row.win() > 0) {
                back += row.zhu() + pay;
                won += pay;
                // The four cells of a winning row in the order the panel holds them. Losing rows
                // add none, so a round without a win expects an empty list.
                for (const std::string& cell :
                     {DiceRules::areaLabel(row.id(), d1, d2, d3), std::to_string(row.odds()),
                      std::to_string(row.zhu()), DiceRules::payoutText(pay)})
                    rows.push_back(cell);
            }
        }
        // The loop checks the rows that came; the count catches a bet the server left out.
        if (!check(res.list_my().list_size() == static_cast<int>(staked.size()), "the server's own rows"))
            return false;
        if (!check(won == res.my_win(), "the own win against the server's rows"))
            return false;
        // The client's panel shows the same rows and win.
        if (!step(
                "round " + std::to_string(r) + ": the result panel",
                [&] {
                    engine::Node* panel = d->widget("Panel_1/Panel_10");
                    return panel && panel->isVisible();
                },
                20))
            return false;
        std::vector<std::string> shown;
        // The cells' texts are taken in child order and must match in number, order and wording.
        if (engine::Node* own = d->widget("Panel_1/Panel_10/Panel_13"))
            for (engine::Node* cell : own->getChildren()) shown.push_back(textOf(cell));
        if (!check(shown == rows, "the own rows on the result panel"))
            return false;
        if (!check(textOf(d->widget("Panel_1/Panel_10/Panel_11/Text_26")) == std::to_string(res.my_win()),
                   "the own win on the result panel"))
            return false;
        // From a purse of 10000 with 2000 staked, a single winning stake of 1000 that pays 1000
        // gives 10000 - 2000 + 2000 = 10000.
        const long long expected = before - total + back;
        // The client's purse and the server's announced one may settle at different moments, so
        // both must reach the figure. On a timeout the three numbers are added to the step's name.
        if (!step(
                "round " + std::to_string(r) + ": the new purse",
                [&] { return purse() == expected && watch_->serverPurse == expected; }, 10)) {
            failed_ += " (client " + std::to_string(purse()) + ", server " +
                       std::to_string(watch_->serverPurse) + ", expected " + std::to_string(expected) + ")";
            return false;
        }
        say("  won " + std::to_string(won) + " on stakes of " + std::to_string(total) + "; new purse " +
            std::to_string(expected) + " (the server's: " + std::to_string(watch_->serverPurse) + ")");
        return true;
    }

    bool leave() {
        DiceLayer* d = dice();
        say("key back");
        pressKeyNamed("back");
        TipsTwo* box = nullptr;
        if (!step(
                "the leave box",
                [&] { return (box = dynamic_cast<TipsTwo*>(d->getChildByTag(TAG_DICE_LEAVE_CONFIRM))); }, 5))
            return false;
        c_.pump(0.2);
        say("tap Button_1 (yes)");
        if (!check(tapNode(box->button(1)), "confirming the leave box"))
            return false;
        return step(
            "back in the lobby", [&] { return dice() == nullptr && c_.lobby() != nullptr; }, 10);
    }

    Client& c_;
    const Options& o_;
    int rounds_;
    Clock::time_point deadline_;
    std::string failed_;
    int lastRound_ = 0;
    // Registered as soon as the road is built, before the dice screen opens, and released together
    // with the road.
    WatchPtr<DiceWatch> watch_ = makeWatch<DiceWatch>();
};

}  // namespace

bool playDice(Client& client, const Options& o, std::string& failed) {
    DiceRoad road(client, o, o.rounds);
    if (road.play())
        return true;
    // The caller gets a reason even if no step left one; on success its string is not touched.
    failed = road.failed().empty() ? "the dice game" : road.failed();
    return false;
}

}  // namespace app
