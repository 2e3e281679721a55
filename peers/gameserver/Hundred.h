#pragma once
// The hundred-player table: one table for everybody, rounds on the server's clock (rest, dice, deal
// and bets, settlement), four doors settled against the banker's three cards, the banker queue and
// stepping down, following the banker, six seats, side bets on a door's hand type, red packets, the
// prize pool, chat and the trend. Bots bet and sit so that one person can play a full round. Money
// is settled here; clients only follow the notices.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Cards.h"
#include "Module.h"
#include "Table.h"
#include "Timers.h"

namespace logic_msg {
class WarSeatInfo;
}

namespace gameserver {

struct HundredRules {
    double restSeconds = 5;
    double diceSeconds = 4;  // the banker throws within it, else the server throws for him
    // The throw comes at least this long before the deal: the screen shows the dice for 1.2 s and
    // then waits for the deal, all inside the dice phase.
    double diceShowSeconds = 2;
    double betSeconds = 20;
    // The screen's longest settlement: with three doors lost the won door is paid 9 s after the result
    // and its last chips reach the player by 15.44 s and leave it at 15.64 s; the rest adds a margin
    // for the frame's way before the next round clears the table.
    double settleSeconds = 17;
    int32_t bankerCoin = 5000000;       // money needed to queue for the bank
    int32_t bankerLeaveCoin = 2000000;  // shown beside it
    int32_t seatCoin = 100000;          // money needed to take a seat
    int64_t nonVipCoin = 200000;        // a player without VIP level needs this much to bet
    int64_t doorLimit = 200000000;      // all players' bets on one door
    int64_t followCoin = 1000000;       // the stake of a follower
    int64_t sideBetMax = 10000000;      // own side bets on one door
    int bankerRounds = 5;               // a queued banker holds the bank this many rounds at most
    int stepDownTurn = 4;               // rounds as banker before stepping down is allowed
    int queueMax = 10;
    int bots = 8;
    int64_t botMoney = 50000000;
    int64_t houseMoney = 2000000000;  // the house banker's money
    int bagShares = 5;
    int bagSeconds = 8;
    int64_t prizeStart = 10000000;  // the house's seed of the prize pool
    // What a won side bet of hand type 1..6 pays, stake included, in tenths of the stake. Each returns
    // less than its stake over all three-card hands (high card 74.4% x1.3, pair 16.9% x5.5, straight
    // 3.26% x28, flush 4.96% x18, straight flush 0.217% x400, three of a kind 0.235% x380).
    std::array<int, 6> sideOddsTenths{13, 55, 280, 180, 4000, 3800};
    bool open = true;  // false: entering is refused with -10
};

// Answer codes of the table's requests.
namespace war {
constexpr int kBetNotNow = -2;
constexpr int kBetBad = -3;
constexpr int kBetNoMoney = -10;
constexpr int kBetDoorFull = -20;
constexpr int kBetBanker = -30;
constexpr int kBetNonVip = -32;
constexpr int kEnterClosed = -10;
constexpr int kQueueNoMoney = -1;
constexpr int kQueueAlready = -2;
constexpr int kQueueFull = -3;
constexpr int kGenBanker = -2;
constexpr int kGenTwice = -3;
constexpr int kGenHasBet = -4;
constexpr int kGenNoMoney = -5;
constexpr int kGenFull = -6;
constexpr int kGenClosed = -7;
constexpr int kSeatNoMoney = -2;
constexpr int kSeatTaken = -3;
constexpr int kSideOverLimit = -10;
constexpr int kSideBad = -1;
constexpr int kRefused = -1;

enum Phase { Rest = 1, Dice = 2, Bet = 4, Settle = 6 };

// Side-bet hand types 1..6 and the hand types they stand for.
int sideTypeOf(HandType type);
// What a won side bet of type 1..6 pays under these rules, stake included; 0 for other types.
int64_t sidePayout(const HundredRules& rules, int sideType, int64_t stake);
// The odds text the side-bet table shows for type 1..6 ("1.3", "28").
std::string sideOddsText(const HundredRules& rules, int sideType);
// The red-packet amounts the client offers.
bool bagAmountAllowed(int64_t amount);
}  // namespace war

// Posts each settled round's figures to the web service's internal route on 127.0.0.1, signed with the
// key the program that starts both peers gave them, from its own thread (the table never waits).
class WarReporter {
public:
    WarReporter() = default;
    ~WarReporter();
    WarReporter(const WarReporter&) = delete;
    WarReporter& operator=(const WarReporter&) = delete;

    // Port 0 or an empty key: nothing is sent.
    void setTarget(uint16_t port, const std::string& key);
    void post(std::string body);
    // Bodies posted so far (sent or failed).
    size_t handled() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    uint16_t port_ = 0;
    std::string key_;
    size_t handled_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

class Hundred : public GameModule {
public:
    using GameModule::handle;
    Hundred(TableHost& host, const HundredRules& rules);
    ~Hundred();
    Hundred(const Hundred&) = delete;
    Hundred& operator=(const Hundred&) = delete;

    // The table's commands (WAR_*).
    bool handle(int accountId, const Frame& frame) override;
    // The person left the server (logout): as leaving the table.
    void loggedOut(int accountId) override;

    int phase() const { return phase_; }
    int bankerId() const { return bankerId_; }
    int houseBanker() const { return houseId_; }
    const std::vector<int>& bots() const { return bots_; }
    int64_t pool() const { return prize_; }
    // Coins between accounts: door bets not yet settled and red packets not yet grabbed or returned.
    int64_t heldMoney() const;
    // All the table holds: the pool and the coins between accounts.
    int64_t held() const { return prize_ + heldMoney(); }
    bool present(int accountId) const { return people_.count(accountId) != 0; }
    WarReporter& reporter() { return reporter_; }

private:
    struct Bag {
        int id = 0;
        int from = 0;
        int64_t left = 0;
        int shares = 0;
        std::set<int> grabbed;
        int64_t endsMicros = 0;
    };

    void start();
    void enterPhase(int phase, double seconds);
    void sendState(int accountId);
    void broadcast(int command, int result, const google::protobuf::Message* body);
    void answer(int accountId, int command, int result, const google::protobuf::Message* body = nullptr);
    int secondsLeft() const;

    static bool handles(int command);
    void onFrame(int accountId, int command, const std::string& body);
    void onEnter(int accountId, const std::string& body);
    void leave(int accountId);
    void onBet(int accountId, int door, int64_t money);
    void onBankerUp(int accountId);
    void onBankerDown(int accountId);
    void onFollow(int accountId);
    void onSeatUp(int accountId, int seat);
    void onSideBet(int accountId, const std::string& body);
    void onBag(int accountId, const std::string& body);
    void onBagGet(int accountId, int bagId);
    void onChat(int accountId, const std::string& body);
    void throwDice(int point);

    void deal();
    void settle();
    // Each account's figures of the round: its door bets' net, its net as banker, red packets sent.
    void report(const std::map<int, std::array<int64_t, 3>>& figures);
    void endRound();
    void botsBet();
    void botsSit();
    void setBanker(int accountId);
    int nextBanker();
    void chargePenalty(int accountId);
    void releaseSeat(int seat);
    void fillSeat(int accountId, logic_msg::WarSeatInfo* out) const;
    void sendSideTable(int accountId);
    void expireBag(int bagId);
    void addMoney(int accountId, int64_t delta);
    int64_t moneyOf(int accountId) const;
    int64_t roundTotal() const;
    int64_t doorTotal(int door) const;

    TableHost& host_;
    HundredRules rules_;
    bool started_ = false;
    int phase_ = 0;
    int64_t phaseEndMicros_ = 0;
    Timers::Id phaseTimer_ = 0;
    Timers::Id diceTimer_ = 0;
    std::vector<Timers::Id> botTimers_;
    std::set<int> people_;  // persons at the table
    std::vector<int> bots_;
    int houseId_ = 0;
    int bankerId_ = 0;
    int bankerTurn_ = 1;
    bool bankerLeaving_ = false;
    std::deque<int> queue_;
    std::array<int, 6> seats_{};
    std::vector<int> followers_;
    bool followOpen_ = false;
    int point_ = 0;
    Deck deck_;
    std::array<Hand, 5> hands_{};  // 0 the banker, 1..4 the doors
    // account -> bets on doors 1..4 of this round
    std::map<int, std::array<int64_t, 4>> bets_;
    bool settled_ = false;  // this round's door bets are paid out
    // account -> side-bet stakes [door 0..3][type 0..5] of this round
    std::map<int, std::array<std::array<int64_t, 6>, 4>> sideBets_;
    std::deque<std::array<int, 4>> trend_;
    int64_t prize_ = 0;
    int64_t lastPrizeMoney_ = 0;
    std::string lastPrizeName_;
    Hand lastPrizeHand_{};
    std::map<int, Bag> bags_;
    int nextBag_ = 1;
    std::map<int, int64_t> bagsSent_;  // red packets sent since the last settlement
    WarReporter reporter_;             // last: its thread ends before the table goes
};

}  // namespace gameserver
