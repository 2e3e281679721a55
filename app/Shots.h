#pragma once
// Screenshots of a run (--shots DIR): a numbered PNG when the screen changes, when a message or confirm
// box opens, at every settlement of the table (the hand's end) and when its result panel opens, drawn by
// the engine's software renderer.
#include <chrono>
#include <string>

namespace app {

class Client;

class Shots {
public:
    // "" leaves the shots off. The directory is made when missing.
    void setDirectory(const std::string& dir);
    bool enabled() const { return !dir_.empty(); }
    // Looks at the screen (each frame); writes the shots that are due.
    void look(Client& client);
    // Number of shots written so far.
    int written() const { return count_; }

private:
    using Clock = std::chrono::steady_clock;
    void due(const std::string& label, double afterSeconds);
    void take(Client& client);

    std::string dir_;
    int count_ = 0;
    std::string screen_, message_, lastMessage_;
    int hands_ = 0;
    bool result_ = false;
    std::string pending_;
    Clock::time_point at_;
};

// The running scene written as a PNG; false (with the reason) when it cannot be written.
bool writeShot(const std::string& path, std::string& error);

}  // namespace app
