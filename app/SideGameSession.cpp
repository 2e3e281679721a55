// This branch's --game horse|slot|tiger session around the side games' steps: servers, boot, guest login,
// the game, the result line.
#include <chrono>
#include <cstdio>
#include <string>

#include "CPlayer.h"
#include "Client.h"
#include "Peers.h"
#include "RoadSideGames.h"
#include "Screen.h"
#include "SideGameSession.h"
#include "engine/engine.h"
#include "loginLayer.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Gives 0 while there is no player info.
long long ownMoney() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? static_cast<long long>(info->money()) : 0;
}

// Servers, the booted client, the login and the lobby; then one game's steps.
class SideGameSession {
public:
    // The deadline covers the whole session, server start included, and is at least 150 seconds: a
    // timeout of 60 gives 150, one of 300 stays 300. The options are kept by reference and must
    // outlive the session.
    explicit SideGameSession(const Options& o)
        : o_(o),
          deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(std::max(o.timeout, 150.0)))) {}
    // Also runs after a failed start, so each way out of runRoad closes the client first and then
    // its servers.
    ~SideGameSession() {
        c_.shutdown();
        peers_.stop();
    }

    // Each step needs the one before it: servers, boot, login screen, guest tap, lobby. The first
    // that fails prints its reason and returns false, and the game is then not played.
    bool start() {
        ClientConfig config;
        config.seed = static_cast<uint32_t>(o_.seed);
        config.quiet = o_.quiet;
        config.verbose = o_.verbose;
        c_.transcript().setQuiet(o_.quiet);
        std::string error;
        if (o_.route.empty()) {
            PeerTiming timing;
            timing.seed = o_.seed;
            timing.verbose = o_.verbose;
            if (!peers_.start(timing, error))
                return report(error);
            say("embedded servers: route " + peers_.routeUrl() + ", web " + peers_.webUrl() +
                ", game server on loopback");
            loopbackHostPort(peers_.routeUrl(), "https", config.routeHost);
            config.webHost = peers_.webUrl();
            config.caFile = peers_.caFile();
        } else {
            loopbackHostPort(o_.route, "https", config.routeHost);
            config.webHost = o_.web;
            config.caFile = o_.ca;
            say("servers: route " + o_.route + ", web " + o_.web);
        }
        if (!c_.boot(config, error))
            return report(error);
        if (!wait(
                "the login screen", [&] { return c_.login() != nullptr; }, 20))
            return false;
        engine::HttpClient::getInstance()->waitForWorkers();
        c_.pump(0.2);
        engine::Node* guest = findVisible(c_.login(), "Panel_2/Button_6");
        say("tap Panel_2/Button_6 (guest login)");
        if (!guest || !tapNode(guest))
            return fail("the guest login button");
        // The lobby counts as reached once the login screen is gone too; while both exist, the
        // change of screens is not over.
        if (!wait(
                "the lobby", [&] { return c_.lobby() != nullptr && c_.login() == nullptr; }, 40))
            return false;
        c_.pump(0.5);
        say("in the lobby with " + std::to_string(ownMoney()) + " coins");
        return true;
    }

    Client& client() { return c_; }
    void say(const std::string& s) { c_.transcript().line(s); }

    // Waits for the given seconds or for what is left of the session, whichever is shorter: asked
    // for 20 with 5 left, it waits 5. After the deadline the limit is 0, not negative.
    bool wait(const std::string& what, const std::function<bool()>& cond, double seconds) {
        const double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
        if (c_.pumpUntil(cond, std::min(seconds, std::max(0.0, left))))
            return true;
        return fail(what);
    }

    // Returns false in all cases, so a step can end with "return fail(...)". It prefers the
    // message on screen and falls back to the last one shown, then dumps the visible widgets.
    bool fail(const std::string& what) {
        std::string shown = c_.messageText();
        if (shown.empty())
            shown = c_.lastMessage();
        // The joined string is a temporary that lives until the end of this call, so its c_str()
        // is valid while fprintf reads it.
        std::fprintf(stderr, "pelorin: failed at %s%s\n", what.c_str(),
                     shown.empty() ? "" : (", the client showed: " + shown).c_str());
        std::fprintf(stderr, "pelorin: the screen at the failure:\n%s", dumpVisible(c_.scene()).c_str());
        say("FAILED at " + what);
        return false;
    }

    // For failures of the servers or the boot, where the error text says enough and no screen is
    // dumped.
    bool report(const std::string& error) {
        std::fprintf(stderr, "pelorin: %s\n", error.c_str());
        return false;
    }

    // The steps the games use, on this road.
    SideGameSteps steps() {
        // The callbacks capture this session, so the steps must not be used after it is gone;
        // runRoad keeps both in one scope.
        return SideGameSteps{
            c_, [this](const std::string& s) { say(s); },
            [this](const std::string& w, const std::function<bool()>& c, double s) { return wait(w, c, s); },
            [this](const std::string& w) { return fail(w); }};
    }

    int finish(bool ok, const char* game) {
        std::printf("result: %s game=%s\n", ok ? "ok" : "failed", game);
        std::fflush(stdout);
        return ok ? 0 : 1;
    }

private:
    const Options& o_;
    Clock::time_point deadline_;
    EmbeddedPeers peers_;
    Client c_;
};

// play takes the steps by reference and returns whether the game went through. The result line is
// printed before the session's destructor shuts things down.
template <class Play>
int runRoad(const Options& o, const char* game, Play play) {
    SideGameSession road(o);
    bool ok = road.start();
    if (ok) {
        SideGameSteps steps = road.steps();
        ok = play(steps);
    }
    if (ok)
        road.say(std::string(game) + " complete");
    return road.finish(ok, game);
}

}  // namespace

int runHorseRoad(const Options& o) {
    return runRoad(o, "horse", [](SideGameSteps& r) { return playHorseGame(r); });
}

int runSlotRoad(const Options& o) {
    // Counts of 1 or less become 5 spins, while 2 and up are taken as given.
    const int spins = o.hands > 1 ? o.hands : 5;
    return runRoad(o, "slot", [spins](SideGameSteps& r) { return playSlotGame(r, spins); });
}

int runTigerRoad(const Options& o) {
    return runRoad(o, "tiger", [](SideGameSteps& r) { return playTigerGame(r); });
}

}  // namespace app
