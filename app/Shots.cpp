#include "Shots.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "CardTable.h"
#include "Client.h"
#include "engine/render/Renderer.h"

namespace app {

namespace {

// A new screen is complete when it is seen. A message box plays in; the hand's end (cards and money shown)
// is taken before the scripted session leaves the table, a second after the last hand; the result panel
// at once, since a person may close it on its first frame.
constexpr double kScreenSettle = 0;
constexpr double kMessageSettle = 0.2;
constexpr double kSettlementSettle = 0.5;
constexpr double kResultSettle = 0;

}  // namespace

bool writeShot(const std::string& path, std::string& error) {
    const std::string ext = ".png";
    if (path.size() <= ext.size() || path.compare(path.size() - ext.size(), ext.size(), ext) != 0) {
        error = "a shot is a .png file";
        return false;
    }
    if (!engine::render::saveScreenshot(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void Shots::setDirectory(const std::string& dir) {
    dir_ = dir;
    if (!dir_.empty() && ::mkdir(dir_.c_str(), 0755) != 0 && errno != EEXIST)
        std::fprintf(stderr, "pelorin: cannot make %s\n", dir_.c_str());
}

void Shots::due(const std::string& label, double afterSeconds) {
    pending_ = label;
    at_ = Clock::now() +
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(afterSeconds));
}

void Shots::take(Client& client) {
    char name[64];
    std::snprintf(name, sizeof name, "%03d-%s.png", count_ + 1, pending_.c_str());
    std::string path = dir_ + (dir_.back() == '/' ? "" : "/") + name;
    std::string error;
    if (writeShot(path, error)) {
        ++count_;
        client.transcript().line("shot: " + path);
    } else {
        client.transcript().line("shot failed: " + error);
    }
    pending_.clear();
}

void Shots::look(Client& client) {
    if (!enabled())
        return;
    std::string screen;
    CardTable* table = client.table();
    if (table)
        screen = "table";
    else if (client.lobby())
        screen = "lobby";
    else if (client.login())
        screen = "login";
    const std::string message = client.messageText();
    const bool result = table && table->getChildByTag(TableTags::TAG_RESULT_PANEL);
    const int hands = client.tableWatch() ? client.tableWatch()->handsEnded() : 0;

    // A new reason takes the shot that waits first, so none is lost.
    auto event = [&](const std::string& label, double after) {
        if (!pending_.empty())
            take(client);
        due(label, after);
    };
    if (!screen.empty() && screen != screen_)
        event(screen, kScreenSettle);
    // The message box, or a confirm box (the client's last message changes with either).
    if ((!message.empty() && message != message_) || client.lastMessage() != lastMessage_)
        event("message", kMessageSettle);
    if (table && hands > hands_)
        event("settlement", kSettlementSettle);
    if (result && !result_)
        event("result", kResultSettle);
    if (!screen.empty())
        screen_ = screen;
    message_ = message;
    lastMessage_ = client.lastMessage();
    hands_ = hands;
    result_ = result;
    if (!pending_.empty() && Clock::now() >= at_)
        take(client);
}

}  // namespace app
