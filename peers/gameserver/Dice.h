#pragma once
// The dice table: rounds on the server's clock (betting, the throw of three dice, the result, the next
// round), stakes on 29 areas settled with fixed odds, the trend of past throws, and bots that bet so the
// table is alive. One table for everybody; it runs while a person is at it.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Module.h"
#include "Players.h"
#include "Timers.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

namespace logic_msg {
class DiceResult;
class DiceTableNotice;
}  // namespace logic_msg

namespace gameserver {

class TableHost;

namespace cmd {
constexpr int DICE_ENTER = 111541;
constexpr int DICE_ENTER_RESP = 111542;
constexpr int DICE_ODD = 111543;
constexpr int DICE_ODD_RESP = 111544;
constexpr int DICE_NOTICE = 111545;
constexpr int DICE_PHASE = 111546;
constexpr int DICE_CLEAN = 111547;
constexpr int DICE_CLEAN_RESP = 111548;
constexpr int DICE_NOTICE_RESULT = 111549;
constexpr int DICE_QUSHI = 111551;
constexpr int DICE_QUSHI_RESP = 111552;
constexpr int DICE_NOTICE_POINT = 111553;
}  // namespace cmd

struct DiceOptions {
    int betSeconds = 15;     // betting phase (ntimeZong)
    int closedSeconds = 22;  // from the throw to the next round: the client's reveal takes 12 s, the panel 10
    double resultSeconds = 2;  // from the throw to the result notice and the payouts
    int32_t limit = 1000000;   // the most one player stakes in a round, all areas together
    int bots = 3;
    int64_t botMoney = 2000000;
    size_t trendKept = 20;
    std::map<int, int> odds;  // an area's odds in place of the usual ones (a server of other odds)
};

// Answer codes of the dice commands besides the general error numbers.
constexpr int kDiceClosed = -1;     // betting is closed, or the round id is not the current one
constexpr int kDiceOverLimit = -2;  // the round's stakes would pass the limit
constexpr int kDiceBadArea = -3;

constexpr int kDiceAreas = 29;

// Odds of an area (1 to 29); 0 outside. Singles 1, totals by how rare they are, a given triple 150, any
// triple 24, small and big 1.
int diceOdds(int area);
// How many times the area wins on the throw: a single number once for each die showing it; small and big
// lose on a triple; 0 for a losing area.
int diceWins(int area, int d1, int d2, int d3);

class Dice : public GameModule {
public:
    using GameModule::handle;
    Dice(TableHost& host, const DiceOptions& options);
    ~Dice();
    Dice(const Dice&) = delete;
    Dice& operator=(const Dice&) = delete;

    // True when the command is the dice table's; answers go to the account's connection.
    bool handle(int accountId, const Frame& frame) override;
    // The person's connection went: he leaves the table, his stakes of the round stay.
    void leave(int accountId);
    void loggedOut(int accountId) override { leave(accountId); }

    int roundId() const { return did_; }
    int state() const { return state_; }
    bool running() const { return running_; }
    const std::set<int>& people() const { return people_; }
    const std::vector<int>& bots() const { return bots_; }
    int64_t ownTotal(int accountId) const;
    // Stakes of the round not yet settled with the house (the house is the bank).
    int64_t held() const { return held_; }
    // Tests: the dice of the next throw (faces 1 to 6).
    void setNextThrow(int d1, int d2, int d3);

private:
    using Stakes = std::array<int64_t, kDiceAreas>;

    void enter(int accountId, int value);
    void odd(int accountId, const std::string& body);
    void clean(int accountId, const std::string& body);
    void trend(int accountId);

    void startRound();
    void closeBets();
    void sendResults();
    void botBet(int botId);

    int ntime() const;
    void fillNotice(logic_msg::DiceTableNotice& n) const;
    void fillResult(logic_msg::DiceResult& r, int accountId) const;
    void broadcast(int command, const google::protobuf::Message& body, int exceptAccount = 0);
    void pay(int accountId, int64_t delta);

    TableHost& host_;
    int oddsOf(int area) const;
    DiceOptions opt_;
    bool running_ = false;
    int did_ = 0;
    int state_ = 0;
    int64_t roundStartMicros_ = 0;
    std::set<int> people_;
    std::vector<int> bots_;
    std::map<int, Stakes> stakes_;
    int64_t held_ = 0;
    int bets_ = 0;
    std::array<int, 3> points_{};
    std::array<int, 3> fixedThrow_{};
    // Settled at the throw: payout per account and area (win x odds x stake).
    std::map<int, Stakes> payouts_;
    std::deque<std::array<int, 4>> trend_;  // did, three faces
    std::vector<Timers::Id> timers_;
};

}  // namespace gameserver
