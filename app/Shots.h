#pragma once
// Screenshots of a run (--shots DIR), drawn by the engine's software renderer. A picture is written
// whenever a screen or dialog opens or closes and at each phase of a game (the card table's settlement,
// the hundred-player table's dice, bets and settlement, the dice game's bets, roll and result, the
// lottery's draw, the match's end, the horse race's start and finish, the slot's spins and bonus round),
// always once the frame that made the change has run, so a picture never shows a scene half replaced.
//
// Names: a full screen's opening and a game's phase take the next number ("003-table.png",
// "004-settlement.png", "007-hundred-bets.png"); dialogs and closings take that number and one of their
// own ("003.02-result-open.png", "005.01-table-close.png"). Each file is named in the transcript.
//
// What is watched: the direct children of the root scene, the root layer and every open screen (the
// screens are the screen-base layers), so the look costs a few child lists a frame, never a walk of the
// whole scene.
#include <chrono>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace app {

class Client;

class Shots {
public:
    // "" leaves the shots off. The directory is made when missing.
    void setDirectory(const std::string& dir);
    bool enabled() const { return !dir_.empty(); }
    // Looks at the screen (each frame); writes the shots that are due.
    void look(Client& client);
    // Writes the shots still waiting (the run ends).
    void flush(Client& client);
    // Number of shots written so far.
    int written() const { return count_; }
    // Whether a shot waits for its settle time (a road's next tap would change its picture).
    bool waiting() const { return !pending_.empty(); }

    // One open screen or dialog as the look sees it.
    struct Open {
        std::string key;      // tag path and type: stable while it stays open
        std::string name;     // file-name word: "lobby", "table", "message"
        std::string content;  // what a box says: a new text is a new opening
        std::string phase;    // the game's phase ("" when none)
        bool full = false;    // a full screen (its opening takes a number of its own)
    };
    // The open screens and dialogs under the running scene, parents before children.
    static std::vector<Open> openScreens(engine::Node* scene, int handsEnded);

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        std::string file;
        unsigned long long frame = 0;  // taken once a frame after this one has run
        Clock::time_point at;
    };
    void event(const std::string& what, bool numbered, double settleSeconds);
    void take(Client& client, const Pending& p);
    void takeDue(Client& client, bool all);

    std::string dir_;
    int count_ = 0;
    int main_ = 0, sub_ = 0;
    std::vector<Open> open_;
    std::vector<Pending> pending_;
    unsigned long long lookedAt_ = 0;  // the frame count at the last look
    bool framesRan_ = false;           // a frame ran between the last two looks
};

// The running scene written as a PNG; false (with the reason) when it cannot be written.
bool writeShot(const std::string& path, std::string& error);

}  // namespace app
