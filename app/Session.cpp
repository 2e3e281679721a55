#include "Session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "CardTable.h"
#include "Client.h"
#include "CoreUi.h"
#include "LobbyTags.h"
#include "Peers.h"
#include "Screen.h"
#include "Shots.h"
#include "TipsTwo.h"
#include "loginLayer.h"
#include "roomLayer.h"

extern char** environ;

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The servers a client talks to: the embedded ones, or those the options name.
struct Servers {
    EmbeddedPeers peers;
    ClientConfig config;
};

bool prepare(const Options& o, Servers& s, Transcript& out, std::string& error) {
    s.config.seed = static_cast<uint32_t>(o.seed);
    s.config.quiet = o.quiet;
    out.setQuiet(o.quiet);
    s.config.verbose = o.verbose;
    s.config.shotsDir = o.shots;
    if (o.route.empty()) {
        PeerTiming timing;
        timing.seed = o.seed;
        timing.verbose = o.verbose;
        if (!s.peers.start(timing, error))
            return false;
        out.line("embedded servers: route " + s.peers.routeUrl() + ", web " + s.peers.webUrl() +
                 ", game server on loopback");
        loopbackHostPort(s.peers.routeUrl(), "https", s.config.routeHost);
        s.config.webHost = s.peers.webUrl();
        s.config.caFile = s.peers.caFile();
    } else {
        loopbackHostPort(o.route, "https", s.config.routeHost);
        s.config.webHost = o.web;
        s.config.caFile = o.ca;
        out.line("servers: route " + o.route + ", web " + o.web);
    }
    return true;
}

// The servers and the booted client of a session; false with the reason on standard error.
bool startSession(const Options& o, Servers& s, Client& client) {
    std::string error;
    if (prepare(o, s, client.transcript(), error) && client.boot(s.config, error))
        return true;
    std::fprintf(stderr, "pelorin: %s\n", error.c_str());
    return false;
}

// The scripted steps, each bounded by the session's deadline.
class Script {
public:
    Script(Client& c, const Options& o)
        : c_(c),
          o_(o),
          deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(sessionSeconds(o)))) {}

    int run() {
        if (!step(
                "the login screen", [&] { return c_.login() != nullptr; }, 20))
            return fail();
        // The login screen asks the route server for the web address first.
        engine::HttpClient::getInstance()->waitForWorkers();
        c_.pump(0.2);
        if (!login())
            return fail();
        if (!enterRoom())
            return fail();
        if (!playHands())
            return fail();
        // Let the settlement show before leaving.
        c_.pump(1.0);
        if (!leaveTable())
            return fail();
        if (!quit())
            return fail();
        say("session complete: " + std::to_string(played_) + " hand(s) played");
        return 0;
    }

    int handsPlayed() const { return played_; }

private:
    void say(const std::string& s) { c_.transcript().line(s); }

    double left() const { return std::chrono::duration<double>(deadline_ - Clock::now()).count(); }

    bool step(const std::string& what, const std::function<bool()>& cond, double seconds) {
        failed_ = what;
        const double bound = std::min(seconds, std::max(0.0, left()));
        if (!c_.pumpUntil(cond, bound))
            return false;
        failed_.clear();
        return true;
    }

    bool tapPath(engine::Node* from, const std::string& path, const std::string& meaning) {
        engine::Node* n = findVisible(from, path);
        failed_ = "tapping " + path + " (" + meaning + ")";
        if (!n || !tapNode(n))
            return false;
        failed_.clear();
        say("tap " + path + " (" + meaning + ")");
        return true;
    }

    int fail() {
        if (failed_.empty())
            failed_ = "the session";
        std::string shown = c_.messageText();
        if (shown.empty())
            shown = c_.lastMessage();
        std::fprintf(stderr, "pelorin: failed at %s%s\n", failed_.c_str(),
                     shown.empty() ? "" : (", the client showed: " + shown).c_str());
        std::fprintf(stderr, "pelorin: the screen at the failure:\n%s", dumpVisible(c_.scene()).c_str());
        say("FAILED at " + failed_ + (shown.empty() ? "" : " — " + shown));
        return 1;
    }

    bool login() {
        loginLayer* screen = c_.login();
        if (!o_.account.empty()) {
            engine::EditBox* name = screen->editBox(101);
            engine::EditBox* pwd = screen->editBox(102);
            failed_ = "the account fields";
            if (!name || !pwd)
                return false;
            typeInto(name, o_.account);
            typeInto(pwd, o_.password);
            say("typed the account " + o_.account + " and its password");
            if (!tapPath(screen, "Panel_2/Button_8", "log in"))
                return false;
        } else if (!tapPath(screen, "Panel_2/Button_6", "guest login")) {
            return false;
        }
        // The lobby, or a message box that stays 5 s with nothing pending: some notices come while the
        // login goes on and the lobby still follows.
        auto firstMessage = Clock::time_point::max();
        if (!step(
                "logging in",
                [&] {
                    if (c_.lobby())
                        return true;
                    if (c_.messageText().empty() || CoreUi::isBusy())
                        return false;
                    if (firstMessage == Clock::time_point::max())
                        firstMessage = Clock::now();
                    return Clock::now() - firstMessage > std::chrono::seconds(5);
                },
                40))
            return false;
        failed_ = "logging in";
        if (!c_.lobby())
            return false;
        failed_.clear();
        return step(
            "the login screen closing", [&] { return c_.login() == nullptr; }, 10);
    }

    bool enterRoom() {
        c_.pump(0.5);
        roomLayer* lobby = c_.lobby();
        if (!lobby)
            return false;
        // An unclaimed day opens the sign-in panel over everything: closed first, as a player would.
        if (engine::Node* sign = lobby->getChildByTag(TAG_SIGN_IN); sign && isShown(sign)) {
            if (!tapPath(sign, "Panel_1/Button_2", "close the sign-in panel") ||
                !step(
                    "the sign-in panel closing", [&] { return lobby->getChildByTag(TAG_SIGN_IN) == nullptr; },
                    5))
                return false;
        }
        // The notices open over the lobby on every entry: closed first, as a player would.
        if (engine::Node* notices = lobby->getChildByTag(TAG_ACTIVITIES); notices && isShown(notices)) {
            if (!tapPath(notices, "Button_1", "close the notices") ||
                !step(
                    "the notices closing", [&] { return lobby->getChildByTag(TAG_ACTIVITIES) == nullptr; },
                    5))
                return false;
        }
        if (!tapPath(lobby, "Button_game", "rooms"))
            return false;
        c_.pump(0.2);
        const std::string before = c_.messageText();
        if (!tapPath(lobby, "Panel_4/Panel_3/Button_" + std::to_string(o_.room),
                     "room " + std::to_string(o_.room)))
            return false;
        // Seated, or refused with a message.
        auto seated = [&] {
            CardTable* t = c_.table();
            return t && t->mySeatId != 0 && t->readyButton;
        };
        if (!step(
                "sitting at the table",
                [&] {
                    const std::string now = c_.messageText();
                    return seated() || (!now.empty() && now != before);
                },
                20))
            return false;
        failed_ = "sitting at the table";
        if (!seated())
            return false;
        failed_.clear();
        return true;
    }

    // Plays the hands: ready when the table offers it, the policy on each own turn, the result panel
    // closed (or continued from, which readies) as a person would. One loop for every state, since the
    // table may ready by itself from the result panel's countdown.
    bool playHands() {
        using std::chrono::milliseconds;
        const int endedBefore = c_.tableWatch()->handsEnded();
        auto on = [](engine::Button* b) { return b && isShown(b) && b->isEnabled(); };
        auto lastReady = Clock::now() - std::chrono::seconds(5);
        auto lastAct = lastReady;
        int looksAt = -1;     // the hand whose cards were looked at
        int readiedFor = -1;  // the hand the ready was sent for
        int announced = 0;
        const double bound = 90.0 * o_.hands;
        return step(
            "playing " + std::to_string(o_.hands) + " hand(s)",
            [&] {
                const int ended = c_.tableWatch()->handsEnded() - endedBefore;
                played_ = ended;
                if (ended >= o_.hands)
                    return true;
                CardTable* t = c_.table();
                if (!t || t->mySeatId == 0)
                    return false;
                const int hand = ended + 1;
                const auto now = Clock::now();
                if (announced < hand) {
                    announced = hand;
                    say("hand " + std::to_string(hand) + " of " + std::to_string(o_.hands));
                }
                if (engine::Node* panel = t->getChildByTag(TableTags::TAG_RESULT_PANEL);
                    panel && isShown(panel)) {
                    if (now - lastAct < milliseconds(1500))
                        return false;
                    lastAct = now;
                    // Continuing readies for the next hand; the last hand's panel is only closed.
                    if (ended > 0 && hand <= o_.hands)
                        readiedFor = hand;
                    tapPath(panel, "Button_2", "result panel: continue");
                    return false;
                }
                if (on(t->readyButton) && readiedFor != hand) {
                    if (now - lastReady < milliseconds(500))
                        return false;
                    lastReady = now;
                    readiedFor = hand;
                    say("tap btn_ready (ready)");
                    tapNode(t->readyButton);
                    return false;
                }
                // The action buttons tell whose turn it is: the table switches them off as soon as a bet is
                // sent.
                if (now - lastAct < milliseconds(400))
                    return false;
                if (t->choosingCompareTarget) {
                    // Compare with the first seat the table marks as a possible opponent.
                    for (auto& [seatId, panel] : t->seatPanels) {
                        engine::Node* icon = panel ? panel->getChildByName("Image_icon") : nullptr;
                        if (icon && icon->getChildByTag(TableTags::TAG_COMPARE_MARK)) {
                            say("tap seat " + std::to_string(seatId) + " (compare with it)");
                            tapNode(icon);
                            lastAct = now;
                            return false;
                        }
                    }
                }
                if (t->handEnded || (!on(t->followButton) && !on(t->compareButton) && !on(t->allInButton)))
                    return false;
                lastAct = now;
                if (looksAt != hand && on(t->lookButton)) {
                    looksAt = hand;
                    say("tap btn_look (look at my cards)");
                    tapNode(t->lookButton);
                } else if (on(t->compareButton)) {
                    say("tap btn_bi (compare)");
                    tapNode(t->compareButton);
                } else if (on(t->followButton) && t->check_money()) {
                    say("tap btn_gen (follow)");
                    tapNode(t->followButton);
                } else if (on(t->foldButton)) {
                    // An all-in to answer, or too few coins: this policy gives the hand up.
                    say("tap btn_qi (fold)");
                    tapNode(t->foldButton);
                }
                return false;
            },
            bound);
    }

    // The back key, then the confirm box the screen opens under `tag`, confirmed.
    bool backAndConfirm(engine::Node* screen, int tag, const std::string& what) {
        say("key back");
        pressKeyNamed("back");
        TipsTwo* confirm = nullptr;
        if (!step(
                what + ": the confirm box",
                [&] {
                    confirm = screen ? dynamic_cast<TipsTwo*>(screen->getChildByTag(tag)) : nullptr;
                    return confirm != nullptr;
                },
                5))
            return false;
        c_.pump(0.2);
        say("tap Button_1 (yes)");
        failed_ = what + ": confirming";
        if (!tapNode(confirm->button(1)))
            return false;
        failed_.clear();
        return true;
    }

    bool leaveTable() {
        // The table menu's button lies under the horn bar's button, so the session leaves by the back key.
        CardTable* t = c_.table();
        failed_ = "leaving the table";
        if (!t || !backAndConfirm(t, TableTags::TAG_TABLE_LEAVE_CONFIRM, "leaving the table"))
            return false;
        return step(
            "back in the lobby", [&] { return c_.table() == nullptr && c_.lobby() != nullptr; }, 15);
    }

    bool quit() {
        c_.pump(0.5);
        if (!backAndConfirm(c_.lobby(), TAG_EXIT_CONFIRM, "quitting"))
            return false;
        return step(
            "the client ending", [&] { return c_.ended(); }, 5);
    }

    Client& c_;
    const Options& o_;
    Clock::time_point deadline_;
    std::string failed_;
    int played_ = 0;
};

}  // namespace

int runScripted(const Options& o) {
    const auto start = Clock::now();
    Servers servers;
    Client client;
    if (!startSession(o, servers, client))
        return 1;
    Script script(client, o);
    const int status = script.run();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0) {
        std::fprintf(stderr, "pelorin: last client log lines:\n");
        for (const auto& l : client.logTail()) std::fprintf(stderr, "  %s\n", l.c_str());
    }
    client.shutdown();
    servers.peers.stop();
    // The load check's parent reads this line of every client.
    std::printf("result: %s hands=%d seconds=%.2f\n", status == 0 ? "ok" : "failed", script.handsPlayed(),
                seconds);
    std::fflush(stdout);
    return status;
}

int runInteractive(const Options& o) {
    Servers servers;
    Client client;
    if (!startSession(o, servers, client))
        return 1;
    auto reply = [](const std::string& s) {
        std::printf("%s\n", s.c_str());
        std::fflush(stdout);
    };
    client.pump(0.5);
    reply(
        "commands: dump | tap PATH | type PATH TEXT | key back|return|backspace | wait SECONDS | shot "
        "FILE.png | "
        "quit");
    std::string line;
    while (!client.ended() && std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd, arg;
        in >> cmd;
        if (cmd.empty() || cmd[0] == '#')
            continue;
        in >> arg;
        engine::Node* scene = client.scene();
        if (cmd == "quit" || cmd == "exit") {
            break;
        } else if (cmd == "dump") {
            reply("--- screen ---\n" + dumpVisible(scene) + "--- end ---");
        } else if (cmd == "tap") {
            engine::Node* n = findVisible(scene, arg);
            reply(n && tapNode(n) ? "tapped " + arg : "error: no visible widget " + arg);
        } else if (cmd == "type") {
            std::string text;
            std::getline(in >> std::ws, text);
            engine::Node* n = findVisible(scene, arg);
            // The typed text is not echoed: it may be a password.
            reply(typeInto(n, text) ? "typed into " + arg : "error: no visible edit box " + arg);
        } else if (cmd == "key") {
            reply(pressKeyNamed(arg) ? "key " + arg : "error: unknown key " + arg);
        } else if (cmd == "shot") {
            std::string error;
            reply(writeShot(arg, error) ? "wrote " + arg : "error: " + error);
        } else if (cmd == "wait") {
            char* end = nullptr;
            double s = std::strtod(arg.c_str(), &end);
            if (arg.empty() || *end != '\0' || !(s >= 0) || s > 600) {
                reply("error: wait takes 0 to 600 seconds");
                continue;
            }
            client.pump(s);
            reply("waited " + arg + " s");
        } else {
            reply("error: unknown command " + cmd);
        }
        // What the command set off.
        client.pump(0.2);
    }
    if (client.ended())
        reply("the client ended");
    client.shutdown();
    servers.peers.stop();
    return 0;
}

int runLoad(const Options& o, const char* self) {
    Transcript out;
    Servers servers;
    std::string error;
    std::string route = o.route, web = o.web, ca = o.ca;
    if (route.empty()) {
        PeerTiming timing;
        timing.seed = o.seed;
        if (!servers.peers.start(timing, error)) {
            std::fprintf(stderr, "pelorin: %s\n", error.c_str());
            return 1;
        }
        route = servers.peers.routeUrl();
        web = servers.peers.webUrl();
        ca = servers.peers.caFile();
    }
    const std::string dir = makeTempDir("pelorin-load");
    if (dir.empty()) {
        std::fprintf(stderr, "pelorin: no temporary directory\n");
        return 1;
    }
    out.line("load check: " + std::to_string(o.clients) + " clients x " + std::to_string(o.hands) +
             " hands against one game server");
    struct Child {
        pid_t pid = 0;
        std::string outFile;
        int status = -1;
        bool done = false;
    };
    std::vector<Child> children(static_cast<size_t>(o.clients));
    const auto start = Clock::now();
    for (int i = 0; i < o.clients; ++i) {
        Child& ch = children[static_cast<size_t>(i)];
        ch.outFile = dir + "/client-" + std::to_string(i + 1) + ".txt";
        std::vector<std::string> args = {self,
                                         "--route",
                                         route,
                                         "--web",
                                         web,
                                         "--hands",
                                         std::to_string(o.hands),
                                         "--room",
                                         std::to_string(o.room),
                                         "--seed",
                                         std::to_string(o.seed + i),
                                         "--timeout",
                                         std::to_string(static_cast<long long>(o.timeout)),
                                         "--quiet"};
        if (!ca.empty())
            args.insert(args.end(), {"--ca", ca});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, ch.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&ch.pid, self, &files, nullptr, argv.data(), environ) != 0)
            ch.pid = 0;
        posix_spawn_file_actions_destroy(&files);
        if (ch.pid == 0)
            ch.done = true;
    }
    // Every client is bounded by its own timeout; the parent adds a margin, then ends the stragglers.
    const double bound = sessionSeconds(o) + 30.0;
    bool waiting = true;
    while (waiting) {
        waiting = false;
        for (auto& ch : children) {
            if (ch.done)
                continue;
            int st = 0;
            pid_t r = ::waitpid(ch.pid, &st, WNOHANG);
            if (r == ch.pid) {
                ch.done = true;
                ch.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
            } else {
                waiting = true;
            }
        }
        if (waiting && std::chrono::duration<double>(Clock::now() - start).count() > bound) {
            for (auto& ch : children)
                if (!ch.done)
                    ::kill(ch.pid, SIGKILL);
        }
        if (waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    int hands = 0, failed = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        std::ifstream in(children[i].outFile);
        std::string l, resultLine, lastOther;
        while (std::getline(in, l)) {
            if (l.rfind("result: ", 0) == 0)
                resultLine = l;
            else if (l.rfind("pelorin: ", 0) == 0 && lastOther.empty())
                lastOther = l.substr(9);
        }
        int h = 0;
        const size_t at = resultLine.find("hands=");
        if (at != std::string::npos)
            h = std::atoi(resultLine.c_str() + at + 6);
        hands += h;
        if (children[i].status != 0) {
            ++failed;
            out.line("client " + std::to_string(i + 1) + " FAILED (status " +
                     std::to_string(children[i].status) + ")" + (lastOther.empty() ? "" : ": " + lastOther));
        }
    }
    char summary[200];
    std::snprintf(summary, sizeof summary,
                  "load check: %d hands in %.1f s = %.2f hands/s; %d of %d clients failed", hands, seconds,
                  seconds > 0 ? hands / seconds : 0.0, failed, o.clients);
    out.line(summary);
    removeTree(dir);
    servers.peers.stop();
    return failed == 0 ? 0 : 1;
}

}  // namespace app
