#pragma once
// Horse-race rounds of the stand-in game server: a betting phase with bots, a race whose finishing order
// and props the server draws, a result phase that pays the stakes on the winner; the trend of winners.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "Module.h"
#include "Table.h"

namespace logic_msg {
class HorseResult;
class HorseOdd;
}  // namespace logic_msg

namespace gameserver {

struct HorseRules {
    double betSeconds = 20;
    double raceSeconds = 25;
    double resultSeconds = 10;
    int bots = 3;
    int64_t roundLimit = 1000000;  // a person's stakes in one round
    int payout = 4;                // the winner pays this many times its stake
    int64_t botMoney = 10000000;
};

class HorseRace : public GameModule {
public:
    using GameModule::handle;
    static constexpr int kHorses = 5;
    static constexpr int kOverLimit = -10;
    static constexpr int kNoMoney = -1;
    static constexpr int kNotBetting = -2;
    static constexpr size_t kTrendKept = 20;

    explicit HorseRace(TableHost& host, HorseRules rules = {});
    ~HorseRace();

    // True when the command is one of the race's (handled, answered or refused).
    bool handle(int account, const Frame& frame) override;
    // The account's connection went away: it no longer hears the room.
    void leave(int account);
    void loggedOut(int account) override { leave(account); }

    int state() const { return state_; }
    int round() const { return round_; }
    int winner() const { return winner_; }
    bool inRoom(int account) const { return room_.count(account) != 0; }
    // Stakes of the round not yet settled with the house (the house pays the winners).
    int64_t held() const { return held_; }

private:
    struct Stakes {
        std::array<int64_t, kHorses> horse{};
        int64_t total() const;
    };
    void enter(int account, int value);
    void bet(int account, const std::string& body);
    void clean(int account, const std::string& body);
    void trend(int account);
    void startRoom();
    void beginBetting();
    void beginRace();
    void beginResults();
    void botBet(int bot);
    void fillOdds(logic_msg::HorseOdd& odd) const;
    void fillResult(int account, logic_msg::HorseResult& result) const;
    void notifyOthers(int account);
    void phase();
    int elapsed() const;

    TableHost& host_;
    HorseRules rules_;
    bool started_ = false;
    int64_t held_ = 0;
    int state_ = 0;
    int round_ = 0;
    int64_t phaseStart_ = 0;
    std::set<int> room_;
    std::vector<int> bots_;
    std::map<int, Stakes> stakes_;
    std::array<int64_t, kHorses> table_{};
    std::array<int, kHorses> rank_{};  // rank of horse i + 1
    std::array<std::array<int, 3>, kHorses> props_{};
    std::map<int, int64_t> wins_;  // this round's payouts by account
    int winner_ = 0;
    int second_ = 0;
    std::deque<int> history_;
    std::vector<uint64_t> timers_;
};

}  // namespace gameserver
