/*
 * Runs the client in three modes that share one start-up path: prepare fills a ClientConfig from
 * embedded or named servers, and startSession then boots the client with it. A scripted run hands
 * the client to a Road and prints a result line; an interactive run turns lines of standard input
 * into taps, typing and waits. The load check boots no client in its own process: it spawns this
 * program once per client, waits for the processes, and adds up the result lines from their output
 * files. In the first two modes the client shuts down before the servers stop.
 */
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
#include "Interrupt.h"
#include "Peers.h"
#include "Road.h"
#include "Screen.h"
#include "Shots.h"
#include "TipsTwo.h"
#include "loginLayer.h"
#include "roomLayer.h"

extern char** environ;

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The hundred-player table's road sends a red packet and queues for the bank: coins for both.
constexpr int64_t kHundredCoins = 50000000;

// Coins the embedded game server gives a new player: enough for the room the session asks for
// (the lobby lets a guest of 50,000 into room 1 only).
// Betting time of the lottery rounds of the lottery road.
constexpr int kLotteryRoadSeconds = 20;

// Any room outside 2 to 4, 0 included, falls to the 50,000 of the default case; room 3, for
// example, starts with 1,000,000.
int64_t startCoinsFor(int room) {
    switch (room) {
        case 2:
            return 200000;
        case 3:
            return 1000000;
        case 4:
            return 5000000;
        default:
            return 50000;
    }
}

// The servers a client talks to: the embedded ones, or those the options name.
struct Servers {
    // Stays idle when the options name a route; stop() is still called on it at the end of a run.
    EmbeddedPeers peers;
    ClientConfig config;
};

// Returns false only when the embedded servers do not start, with the reason in error; the branch
// for named servers has no failing path.
bool prepare(const Options& o, Servers& s, Transcript& out, std::string& error) {
    s.config.seed = static_cast<uint32_t>(o.seed);
    s.config.quiet = o.quiet;
    // Set before the first transcript line below, so that line already follows the quiet option.
    out.setQuiet(o.quiet);
    s.config.verbose = o.verbose;
    s.config.shotsDir = o.shots;
    if (o.route.empty()) {
        PeerTiming timing;
        timing.seed = o.seed;
        timing.verbose = o.verbose;
        // The hundred-player game ignores the room here: its 50,000,000 coins replace whatever
        // startCoinsFor would give.
        timing.startMoney = o.game == "hundred" ? kHundredCoins : startCoinsFor(o.room);
        if (o.game == "lottery")
            timing.lotterySeconds = kLotteryRoadSeconds;  // a draw the road waits for
        if (!s.peers.start(timing, error))
            return false;
        out.line("embedded servers: route " + s.peers.routeUrl() + ", web " + s.peers.webUrl() +
                 ", game server on loopback");
        // The route goes into the config as the host part taken from its URL, while the web server
        // keeps its whole URL.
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
    // The short circuit keeps boot from running on a half-filled config, and error holds the
    // reason of whichever step failed.
    if (prepare(o, s, client.transcript(), error) && client.boot(s.config, error))
        return true;
    std::fprintf(stderr, "pelorin: %s\n", error.c_str());
    return false;
}

}  // namespace

// The clock starts before the servers and the boot, so the reported seconds include start-up but
// not shutdown. A failed start returns 1 without a result line, which the load check counts as a
// failed client with 0 hands.
int runScripted(const Options& o) {
    const auto start = Clock::now();
    Servers servers;
    Client client;
    if (!startSession(o, servers, client))
        return 1;
    Road script(client, o);
    int status = script.run();
    // An interrupt overrides the road's own status, even when the road had finished with 0.
    if (interrupted())
        status = interruptedStatus();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (status != 0) {
        std::fprintf(stderr, "pelorin: last client log lines:\n");
        // The log tail is read while the client is still up, before the shutdown below.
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
    // Flushed after each reply, so a program driving this one through a pipe gets the answer
    // before it sends its next command.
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
    // The loop ends on a closed client, an interrupt, or the end of input. No pump runs while
    // getline waits for a line.
    while (!client.ended() && !interrupted() && std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string cmd, arg;
        in >> cmd;
        if (cmd.empty() || cmd[0] == '#')
            continue;
        in >> arg;
        // Fetched again for each command, since the one before may have replaced the scene.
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
            // Takes the rest of the line after leading blanks, so the text may hold spaces: "type
            // A/B  one two" types "one two".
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
            // The end pointer rejects trailing characters, as in "5x". Writing the test as !(s >=
            // 0) also turns away NaN, for which every ordered comparison is false, and infinity
            // fails the upper limit.
            if (arg.empty() || *end != '\0' || !(s >= 0) || s > 600) {
                reply("error: wait takes 0 to 600 seconds");
                // Skips the pump at the foot of the loop, as nothing was set off.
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
    return interrupted() ? interruptedStatus() : 0;
}

// self is the path of this program; posix_spawn does not search PATH for it. With no route given,
// one set of embedded servers is started here and its addresses are passed to the clients, so they
// share it.
int runLoad(const Options& o, const char* self) {
    Transcript out;
    Servers servers;
    std::string error;
    std::string route = o.route, web = o.web, ca = o.ca;
    if (route.empty()) {
        PeerTiming timing;
        timing.seed = o.seed;
        timing.startMoney = o.game == "hundred" ? kHundredCoins : startCoinsFor(o.room);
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
             " hands of " + o.game + " against one game server");
    struct Child {
        pid_t pid = 0;
        std::string outFile;
        int status = -1;
        bool done = false;
    };
    // Sized once before the loop, so the references into it stay valid while processes are
    // started.
    std::vector<Child> children(static_cast<size_t>(o.clients));
    const auto start = Clock::now();
    for (int i = 0; i < o.clients; ++i) {
        Child& ch = children[static_cast<size_t>(i)];
        ch.outFile = dir + "/client-" + std::to_string(i + 1) + ".txt";
        // Each client gets its own seed: with seed 7 and three clients they are 7, 8 and 9. The
        // timeout is cut to whole seconds, so 90.5 becomes 90.
        std::vector<std::string> args = {self,
                                         "--route",
                                         route,
                                         "--web",
                                         web,
                                         "--hands",
                                         std::to_string(o.hands),
                                         "--rounds",
                                         std::to_string(o.rounds),
                                         "--game",
                                         o.game,
                                         "--seed",
                                         std::to_string(o.seed + i),
                                         "--timeout",
                                         std::to_string(static_cast<long long>(o.timeout)),
                                         "--quiet"};
        if (!ca.empty())
            args.insert(args.end(), {"--ca", ca});
        if (o.room > 0)
            args.insert(args.end(), {"--room", std::to_string(o.room)});
        // Built only after the last insert into args, because growing that vector moves its
        // strings and would leave these pointers dangling. The null entry ends the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Standard output goes to the client's file and standard error is then duplicated from it.
        // Sharing one open file, the two streams append after each other instead of overwriting.
        posix_spawn_file_actions_addopen(&files, 1, ch.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        // A client that did not start gets pid 0 and is marked done with status -1, so it counts
        // as failed. It must stay out of waitpid and kill, where pid 0 means the whole process
        // group.
        if (posix_spawn(&ch.pid, self, &files, nullptr, argv.data(), environ) != 0)
            ch.pid = 0;
        posix_spawn_file_actions_destroy(&files);
        if (ch.pid == 0)
            ch.done = true;
    }
    // Every client is bounded by its own timeout; the parent adds a margin, then ends the stragglers.
    const double bound = sessionSeconds(o) + 30.0;
    bool waiting = true;
    bool forwarded = false;
    while (waiting) {
        waiting = false;
        for (auto& ch : children) {
            if (ch.done)
                continue;
            int st = 0;
            // WNOHANG returns 0 for a client still running, so one slow client does not hold up
            // collecting the others.
            pid_t r = ::waitpid(ch.pid, &st, WNOHANG);
            if (r == ch.pid) {
                ch.done = true;
                // A death by signal becomes 128 plus its number, as shells report it: SIGKILL,
                // number 9, gives 137.
                ch.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + (WIFSIGNALED(st) ? WTERMSIG(st) : 0);
            } else {
                waiting = true;
            }
        }
        if (waiting && std::chrono::duration<double>(Clock::now() - start).count() > bound) {
            // Only clients not yet collected are signalled, as the system may reuse the pid of a
            // collected one. The loop goes on until a later pass has collected those killed here.
            for (auto& ch : children)
                if (!ch.done)
                    ::kill(ch.pid, SIGKILL);
        }
        // Interrupted: the clients end their sessions cleanly too, then the parent cleans up.
        if (waiting && interrupted() && !forwarded) {
            forwarded = true;
            for (auto& ch : children)
                if (!ch.done)
                    ::kill(ch.pid, SIGTERM);
        }
        if (waiting)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    int hands = 0, failed = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        std::ifstream in(children[i].outFile);
        std::string l, resultLine, lastOther;
        // Keeps the last result line but the first "pelorin: " line, since a failing client prints
        // its reason before the heading of its log tail. The 9 characters cut off are that prefix.
        while (std::getline(in, l)) {
            if (l.rfind("result: ", 0) == 0)
                resultLine = l;
            else if (l.rfind("pelorin: ", 0) == 0 && lastOther.empty())
                lastOther = l.substr(9);
        }
        int h = 0;
        const size_t at = resultLine.find("hands=");
        // atoi stops at the blank after the number: "result: ok hands=12 seconds=3.40" gives 12.
        // Without a result line the client adds 0 hands.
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
    // Removed only now, after the client files in it have been read.
    removeTree(dir);
    servers.peers.stop();
    if (interrupted())
        return interruptedStatus();
    return failed == 0 ? 0 : 1;
}

}  // namespace app
