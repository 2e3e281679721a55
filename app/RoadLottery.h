#pragma once
// The lottery road: from the lobby to a three-card table, the lottery opened on it, bets, the draw, and
// the drawn hand, the winners and the own payout printed and checked against the server's figures.
// SideRoad is what it shares with the prize-match road: the embedded servers, the login and the steps.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "Client.h"
#include "Options.h"
#include "Peers.h"

namespace engine {
class Node;
}

namespace app {

class SideRoad {
public:
    using Clock = std::chrono::steady_clock;
    SideRoad(const Options& o, const char* name, double seconds);
    virtual ~SideRoad();
    // Servers, client, login, the road's own part, quitting; the process exit status.
    int run(int lotterySeconds);

protected:
    virtual bool play() = 0;
    void say(const std::string& s) { c_.transcript().line(s); }
    bool step(const std::string& what, const std::function<bool()>& cond, double seconds);
    bool check(bool ok, const std::string& what);
    bool tapPath(engine::Node* from, const std::string& path, const std::string& meaning);
    bool tapWidget(engine::Node* n, const std::string& path, const std::string& meaning);
    long long purse() const;

    Client c_;
    const Options& o_;

private:
    bool login();
    bool quit();
    int fail();

    const char* name_;
    double seconds_;
    Clock::time_point deadline_;
    std::string failed_;
};

// The process exit status: 0 when the client's bets, drawn hand and payout match the server's.
int runLotteryRoad(const Options& options);

}  // namespace app
