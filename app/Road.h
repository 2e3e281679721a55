#pragma once
// The scripted session's steps that every game shares (login, the table's hands, leaving, quitting),
// and the roads of --game: each game plays its own part between the lobby and the quit.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Client.h"
#include "Options.h"

class CardTable;

namespace app {

class Road {
public:
    using Clock = std::chrono::steady_clock;
    Road(Client& c, const Options& o);

    // The whole session: login screen, login, the game's road, back to the lobby, quit. 0 on success.
    int run();
    int handsPlayed() const { return played_; }
    // A road that plays its own rounds counts each one.
    void countHand() { ++played_; }

    Client& client() { return c_; }
    const Options& options() const { return o_; }
    void say(const std::string& s);
    // Pumps until cond holds, at most `seconds` and never past the session's deadline; on failure the
    // step's name is what the failure report names.
    bool step(const std::string& what, const std::function<bool()>& cond, double seconds);
    bool tapPath(engine::Node* from, const std::string& path, const std::string& meaning);
    // The back key, then the confirm box the screen opens under `tag`, confirmed.
    bool backAndConfirm(engine::Node* screen, int tag, const std::string& what);
    void failing(const std::string& what) { failed_ = what; }
    // ok as it stands; when false the road is failing at `what`.
    bool check(bool ok, const std::string& what) {
        if (!ok)
            failing(what);
        return ok;
    }
    void passed() { failed_.clear(); }

    // The table of the lobby opened by tapping `path` of the lobby: seated, or refused with a message.
    bool sitDown(const std::string& path, const std::string& meaning);
    // A room of the rooms list: `room` when one is asked for (1 to 4), else the one the player's coins
    // allow, found as a player finds it: from room 1 up while the screen says the coins are too many.
    bool sitInRoom(int room);
    // Plays --hands hands: ready, the result panel, and on each own turn `ownTurn` first (true when it
    // acted), then look, compare, follow or fold.
    bool playHands(const std::function<bool(CardTable*)>& ownTurn = {});
    bool leaveTable();

private:
    int fail();
    bool login();
    bool closeNotices();
    bool quit();
    // The message box closed by its button; true when none shows.
    bool closeMessage();
    bool sitDownOnce(const std::string& path, const std::string& meaning, std::string& refusal);

    Client& c_;
    const Options& o_;
    Clock::time_point deadline_;
    std::string failed_;
    int played_ = 0;
};

using RoadPlay = bool (*)(Road&);
struct RoadEntry {
    const char* name;
    const char* what;
    RoadPlay play;
};
const std::vector<RoadEntry>& roads();
const RoadEntry* findRoad(const std::string& name);

}  // namespace app
