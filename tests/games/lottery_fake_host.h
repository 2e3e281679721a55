/*
 * Stands in for the server around a table: sends and money changes are appended to lists in
 * memory, and time moves only through advance, which then runs the timers. A test drives the game
 * code through the host interface, advances the clock, and searches the recorded frames by account
 * and command.
 */
#pragma once
// A table host on a manual clock that records every frame the lottery and the match send.
#include <string>
#include <utility>
#include <vector>

#include "Clock.h"
#include "Players.h"
#include "Table.h"
#include "Timers.h"

namespace lotterytest {

struct Sent {
    int account;
    int command;
    int result;
    std::string body;
};

class FakeHost : public gameserver::TableHost {
public:
    // The fixed seed 7 makes the random sequence start the same in each host.
    FakeHost() : timers_(clock_), rng_(7) {}
    void send(int accountId, int command, int result, const google::protobuf::Message* body) override {
        Sent s{accountId, command, result, {}};
        // A null body is recorded as an empty string. Partial serialization accepts a message with
        // unset required fields, so an incomplete one is still recorded.
        if (body)
            body->SerializePartialToString(&s.body);
        sent.push_back(s);
    }
    gameserver::Player* player(int accountId) override { return players.find(accountId); }
    void moneyChanged(int accountId, int64_t delta) override { changes.push_back({accountId, delta}); }
    void pointChanged(int, int64_t) override {}
    gameserver::Player* newBot(int64_t money) override {
        house() -= money;  // as the server: the house pays a bot's purse
        return players.createBot(money);
    }
    gameserver::Timers& timers() override { return timers_; }
    gameserver::Rng& rng() override { return rng_; }
    void log(const std::string&) override {}

    // The clock takes the whole step before timers run, so a callback reading it sees the end of
    // the step.
    void advance(double seconds) {
        clock_.advance(seconds);
        timers_.runDue();
    }
    // Searches newest first. False means no matching frame or a body that does not parse; result
    // is written before the parse, so it is set in the second case and untouched in the first.
    template <class M>
    bool last(int account, int command, M& out, int* result = nullptr) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->account == account && it->command == command) {
                if (result)
                    *result = it->result;
                return out.ParseFromString(it->body);
            }
        return false;
    }
    int lastResult(int account, int command) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->account == account && it->command == command)
                return it->result;
        // Marks that no such frame was sent.
        return -999;
    }
    int count(int account, int command) const {
        int n = 0;
        for (const Sent& s : sent) n += s.account == account && s.command == command;
        return n;
    }

    // Must stay declared before timers_, which is constructed from it.
    gameserver::ManualClock clock_;
    gameserver::Timers timers_;
    gameserver::Rng rng_;
    gameserver::PlayerStore players;
    std::vector<Sent> sent;
    std::vector<std::pair<int, int64_t>> changes;
};

}  // namespace lotterytest
