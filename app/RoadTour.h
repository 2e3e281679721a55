#pragma once
// `pelorin --tour`: logs in, then visits the lobby's dialogs one stop at a time, each doing its main
// action and printing the server's answer. A stop is a function; later dialogs add theirs to the list.
#include <functional>
#include <string>
#include <vector>

#include "Options.h"

namespace gameserver {
class GameServer;
}
namespace engine {
class Node;
}
namespace base {
class PlayerInfo;
class PlayerFlag;
}  // namespace base

namespace app {

class Client;
class AnswerLog;
class ToldWatch;

// What a stop works with: the client, the embedded game server (null against outside servers; only
// extra checks read it), the transcript and bounded waits.
class Tour {
public:
    Tour(Client& client, gameserver::GameServer* server, double seconds);
    ~Tour();

    Client& client() { return c_; }
    gameserver::GameServer* server() const { return server_; }
    void say(const std::string& line);
    // Pumps until cond holds; false (the stop fails with `what`) when the time passes.
    bool step(const std::string& what, const std::function<bool()>& cond, double seconds = 10);
    bool tap(engine::Node* from, const std::string& path, const std::string& meaning);
    bool type(engine::Node* box, const std::string& text, const std::string& meaning);
    // Answers received since the last mark are looked at; earlier ones are forgotten.
    void mark();
    // Waits for the answer `command`, prints it with its result code; false when none came.
    bool answer(int command, const std::string& name, int* result = nullptr, double seconds = 10);
    bool answered(int command) const;
    // A figure the client shows against what the server told; a mismatch fails the stop.
    bool same(const std::string& what, const std::string& shown, const std::string& server);
    // The own record as the server's frames told it, apart from the client's model.
    const base::PlayerInfo& toldInfo() const;
    const base::PlayerFlag& toldFlag() const;
    int ownAccount() const;
    // From the lobby to a three-card table of the room the player's coins allow: from room 1 up while
    // the screen says the coins are too many.
    bool sitInRoom();
    void failAt(const std::string& what) { failed_ = what; }
    const std::string& failed() const { return failed_; }
    double left() const;

private:
    Client& c_;
    gameserver::GameServer* server_;
    AnswerLog* log_;
    ToldWatch* told_;
    double deadline_;
    std::string failed_;
};

struct TourStop {
    std::string name;
    std::function<bool(Tour&)> run;
};

// The stops in their order: the profile stops, then what later dialogs add.
std::vector<TourStop> tourStops();
// The profile's stops: own profile, rename, safe box, a gift from a table seat's popup.
std::vector<TourStop> profileStops();

int runTour(const Options& options);

}  // namespace app
