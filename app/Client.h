#pragma once
// The client as the platform starts it (engine stand-in, stand-in host, application delegate), pumped on
// the real clock, with a watcher that writes the transcript: screens as they open and close, message
// boxes, and the table's events from the frames the table receives.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "EventID.h"
#include "Shots.h"
#include "engine/engine.h"

class CardTable;
class loginLayer;
namespace logic_msg {
class TableResultInfo;
}
class roomLayer;

namespace app {

struct ClientConfig {
    std::string routeHost;  // 127.0.0.1:P
    std::string webHost;    // http://127.0.0.1:P
    std::string caFile;
    uint32_t seed = 1;
    bool quiet = false;
    bool verbose = false;  // the engine log also on stderr
    std::string shotsDir;  // screenshots (Shots.h); empty: none
};

// One line of the transcript on standard output: "[  12.3s] text".
class Transcript {
public:
    void setQuiet(bool quiet) { quiet_ = quiet; }
    void line(const std::string& text);
    double seconds() const;

private:
    bool quiet_ = false;
};

// The frames of the table, as lines: the deal, every action with its seat and amount, looks, folds,
// compares, the winner and the money changes.
class TableWatch : public engine::Ref, public EventID {
public:
    explicit TableWatch(Transcript& out);
    ~TableWatch() override;

    int handsEnded() const { return handsEnded_; }
    int ownAccount() const;
    // The coins the last end notice gives the own seat after the hand; -1 when the own seat was not in it.
    long long ownCoinsAtEnd() const { return ownCoinsAtEnd_; }

    void EnterRoomResp(const char* body, int length, int result, void* target);
    void EnterNotify(const char* body, int length, int result, void* target);
    void QuitResp(const char* body, int length, int result, void* target);
    void ReadyNotify(const char* body, int length, int result, void* target);
    void StartNotify(const char* body, int length, int result, void* target);
    void FollowResp(const char* body, int length, int result, void* target);
    void RaiseResp(const char* body, int length, int result, void* target);
    void AllInResp(const char* body, int length, int result, void* target);
    void LookResp(const char* body, int length, int result, void* target);
    void LookNotify(const char* body, int length, int result, void* target);
    void FoldResp(const char* body, int length, int result, void* target);
    void ResultNotify(const char* body, int length, int result, void* target);
    void EndNotify(const char* body, int length, int result, void* target);
    void MoneyNotify(const char* body, int length, int result, void* target);
    void SwapResp(const char* body, int length, int result, void* target);
    int swaps() const { return swaps_; }

private:
    std::string seat(int seatId) const;
    void compareLine(const logic_msg::TableResultInfo& info);
    void bet(const char* what, const char* body, int length, int result);
    Transcript& out_;
    std::map<int, std::string> names_;
    std::map<int, long long> stakes_;
    int handsEnded_ = 0;
    long long ownCoinsAtEnd_ = -1;
    // The last compare printed in this hand (winner, loser), so one told twice prints once.
    std::pair<int, int> lastCompare_{0, 0};
    int swaps_ = 0;
};

class Client {
public:
    Client();
    ~Client();
    // Settings, writable directory, host, launch. False with a reason.
    bool boot(const ClientConfig& config, std::string& error);
    void shutdown();

    // Real-clock frames until cond holds (true) or the seconds pass (false); the watcher runs each frame.
    bool pumpUntil(const std::function<bool()>& cond, double seconds);
    void pump(double seconds) {
        pumpUntil([] { return false; }, seconds);
    }
    bool ended() const;

    engine::Scene* scene() const;
    loginLayer* login() const;
    roomLayer* lobby() const;
    CardTable* table() const;
    // The text of the message box when it shows, else "".
    std::string messageText() const;
    // The last message box or confirm box text seen.
    const std::string& lastMessage() const { return lastMessage_; }
    // Engine log lines of the end of the run (for a failure report; secrets are never logged).
    std::deque<std::string> logTail() const;

    Transcript& transcript() { return out_; }
    TableWatch* tableWatch() { return watch_; }
    bool shotWaiting() const { return shots_.waiting(); }
    // The watcher's look at the screen; also run by pumpUntil.
    void watch();

private:
    Transcript out_;
    TableWatch* watch_ = nullptr;
    std::string writable_;
    std::string screen_;
    std::string shownMessage_;
    std::string shownConfirm_;
    std::string lastMessage_;
    std::set<std::string> popups_;
    // What the last look saw: the scene's revision and the table with its room.
    bool looked_ = false;
    unsigned long long lookedRevision_ = 0;
    const CardTable* lookedTable_ = nullptr;
    int lookedRoom_ = 0;
    Shots shots_;
    bool booted_ = false;
};

}  // namespace app
