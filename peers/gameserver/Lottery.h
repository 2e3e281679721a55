#pragma once
// The lottery every table shows: rounds on the server's clock (betting, the draw of one three-card
// hand, the payout, the next round), bets on six hand types with limits per type and per round, the
// pool shared by the bets on the drawn type, and the trend of past draws.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "Cards.h"
#include "Module.h"
#include "Timers.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

namespace gameserver {

class TableHost;

// A prize paid to a player at a draw.
struct LotteryPrize {
    int account = 0;
    std::string name;
    int vip = 0;
    int type = 0;  // the drawn type
    int64_t coins = 0;
};

struct LotteryOptions {
    int betSeconds = 300;      // from a new round to the draw
    int drawSeconds = 3;       // mark 2: the cards are shown
    int paySeconds = 3;        // mark 3: the prizes are paid; then mark 0 and a new round
    int noticeSeconds = 15;    // SSL_NOTICE to the watchers this often while betting
    int64_t betCoins = 20000;  // one bet
    int maxPerType = 98;       // bets of one player on one type in a round
    int maxPerRound = 449;     // bets of one player in a round, all types
    size_t trendKept = 20;     // draws in the trend
    // Told of every prize, on the server thread (the program hands them to the web service's boards).
    std::function<void(const LotteryPrize&)> onPrize;
};

// Hand types as the lottery numbers them; 7 (AAA) is only drawn, it pays the bets on 6.
enum LotteryType : int {
    kLotPair = 1,
    kLotStraight = 2,
    kLotFlush = 3,
    kLotHighCard = 4,
    kLotStraightFlush = 5,
    kLotTriple = 6,
    kLotAces = 7,
};

// Answer codes of SSL_ODD.
constexpr int kLotteryRefused = 1;  // bad type or count, or the draw is under way
constexpr int kLotteryNoMoney = 2;
constexpr int kLotteryTypeFull = 3;
constexpr int kLotteryRoundFull = 4;

// The lottery type of a hand.
int lotteryType(const Hand& hand);
// The bet type the drawn type pays.
int lotteryBetType(int drawnType);

class Lottery : public GameModule {
public:
    using GameModule::handle;
    Lottery(TableHost& host, const LotteryOptions& options);
    ~Lottery();
    Lottery(const Lottery&) = delete;
    Lottery& operator=(const Lottery&) = delete;

    // True when the command is the lottery's; answers go to the account's connection.
    bool handle(int accountId, const Frame& frame) override;
    // The connection went: no more notices; his bets of the round stay and are paid.
    void leave(int accountId);
    void loggedOut(int accountId) override { leave(accountId); }

    // Tests and the program: the state as the server has it.
    int mark() const { return mark_; }
    int secondsLeft() const;
    int64_t pool() const { return pool_; }
    int roundNumber() const { return round_; }
    // Forces the next draw to this hand (tests).
    void fixNextDraw(const Hand& hand);
    struct Draw {
        int round = 0;
        int type = 0;
        Hand cards{};
        int64_t pool = 0;  // what was shared
        int64_t paid = 0;
        std::map<int, int64_t> prizes;  // account -> coins
    };
    const Draw& lastDraw() const { return last_; }

private:
    struct Stakes {
        std::array<int, 6> bets{};
        int total() const;
    };
    void newRound();
    void notice();
    void draw();
    void pay();
    void toWatchers(int command, const google::protobuf::Message* body);
    void odd(int accountId, const std::string& body);
    void info(int accountId);

    TableHost& host_;
    LotteryOptions opt_;
    int mark_ = 0;
    int round_ = 0;
    int64_t drawAt_ = 0;  // microseconds of the clock
    int64_t pool_ = 0;
    std::map<int, Stakes> stakes_;
    std::set<int> watchers_;
    std::deque<int> trend_;
    Draw last_;
    bool fixed_ = false;
    Hand fixedHand_{};
    Timers::Id timer_ = 0;
    Timers::Id noticeTimer_ = 0;
};

}  // namespace gameserver
