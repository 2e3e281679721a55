#pragma once
// The sign-up prize match: players sign up at one of five levels for a fee; when five are signed up
// (bots fill a level a person waits at) the match is dealt as three-card hands, ranked, and the two
// best share the prize: the five fees times a drawn ratio. The fees go to the match's bank, which pays
// the prizes, so a ratio is drawn only among those the bank can pay.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Cards.h"
#include "Module.h"
#include "Timers.h"

namespace gameserver {

class TableHost;

struct MatchOptions {
    double fillSeconds = 3;  // a person waits this long before bots fill his level
    double playSeconds = 8;  // from the start notice to the end notice
    int64_t botMoney = 5000000;
};

constexpr int kMatchLevels = 5;
constexpr int kMatchSeats = 5;
// Answer codes of BAOJI_READY.
constexpr int kMatchNoMoney = -10;
constexpr int kMatchRefused = -1;  // bad level or account, or already signed up

// Fee of a level 1 to 5; 0 outside.
int64_t matchFee(int level);
// The prize of a match: the five fees times the ratio; the first takes 70 %, the second the rest.
int64_t matchPrize(int level, int ratio);
int64_t matchFirstShare(int64_t prize);

class Match : public GameModule {
public:
    using GameModule::handle;
    Match(TableHost& host, const MatchOptions& options);
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    bool handle(int accountId, const Frame& frame) override;
    // The connection went: a waiting sign-up is withdrawn (fee back); a match being played ends as dealt.
    void leave(int accountId);
    void loggedOut(int accountId) override { leave(accountId); }

    struct Result {
        int level = 0;
        int ratio = 0;
        int64_t prize = 0;
        int banker = 0;
        // By seat 1 to 5.
        std::array<int, kMatchSeats> accounts{};
        std::array<Hand, kMatchSeats> hands{};
        std::array<int, kMatchSeats> ranks{};
        std::array<int64_t, kMatchSeats> wins{};
        int win1 = 0, win2 = 0;  // seats
    };
    // The last ended match of that account (tests and the program).
    const Result* lastResult(int accountId) const;
    int waiting(int level) const;
    // Coins the match holds: the fees of those waiting, the prizes of the matches being played and the bank.
    int64_t held() const;
    int64_t bank() const { return bank_; }

private:
    struct Game {
        Result r;
        Timers::Id timer = 0;
    };
    void ready(int accountId, const std::string& body);
    void quit(int accountId, const std::string& body);
    void info(int accountId);
    void fill(int level);
    void startMatch(int level);
    void endMatch(Game* g);
    void withdraw(int accountId);

    TableHost& host_;
    MatchOptions opt_;
    std::array<std::vector<int>, kMatchLevels> queues_;
    std::array<Timers::Id, kMatchLevels> fillTimers_{};
    std::vector<std::unique_ptr<Game>> games_;
    std::map<int, Game*> playing_;  // account -> its match
    std::map<int, Result> last_;
    std::vector<int> idleBots_;
    // The fees of the matches played, less the prizes paid: a prize is never more than it holds.
    int64_t bank_ = 0;
};

}  // namespace gameserver
