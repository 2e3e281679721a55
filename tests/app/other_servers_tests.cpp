// Every road against servers of other settings than the embedded ones: a new player of 50,000,000
// coins, other odds and payouts, other round lengths. A road that judged by the embedded servers' own
// rules, or chose a room or a bet the player's coins do not allow, fails here.
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Certificates.h"
#include "GameServer.h"
#include "ProgramRun.h"
#include "RouteServer.h"
#include "TestServers.h"
#include "WebService.h"

namespace {

// Each test starts its own servers with the settings below, then runs one or more roads as real
// processes against them and checks their exit status and output. The two option functions feed
// OtherServers, which hands them to its base when it is constructed, so they are fixed before
// start(). The tests call start() first, because runSideBySide takes the servers' arguments and
// launches at once. Roads in one test share those servers and run at the same time.
gameserver::ServerOptions otherOptions() {
    gameserver::ServerOptions g;
    g.thinkSeconds = 0.2;
    g.readySeconds = 1;
    g.pauseSeconds = 1;
    // The tests below spell this sum out: one expects 50000000 in full, the tour any figure that
    // begins with 500. Change them together.
    g.startMoney = 50000000;
    g.seed = 11;
    // Other odds: small and big pay two to one, a single number three.
    g.dice.odds = {{28, 2}, {29, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}};
    g.horse.payout = 6;
    // Side bets on a door's hand type at other odds (tenths of the stake, stake included).
    g.hundred.sideOddsTenths = {12, 40, 200, 150, 3000, 2500};
    // Other round lengths.
    g.dice.betSeconds = 12;
    g.horse.betSeconds = 12;
    g.horse.raceSeconds = 18;
    g.lotterySeconds = 24;
    g.match.fillSeconds = 2;
    g.match.playSeconds = 5;
    g.hundred.restSeconds = 3;
    g.hundred.betSeconds = 12;
    g.hundred.settleSeconds = 18;
    g.log = [](const std::string&) {};
    return g;
}
webservice::WebServiceOptions otherWeb() {
    webservice::WebServiceOptions w;
    w.guestsPerMinute = 0;
    return w;
}
struct OtherServers : pelorin::test::TestServers {
    OtherServers() : TestServers(otherOptions(), otherWeb()) {}
};

// Empty args run the program with the servers' arguments alone. Other output may stand between two
// entries of shown.
struct Road {
    std::vector<std::string> args;
    std::vector<std::string> shown;  // in this order
};

// Runs every road at once and judges them only after all have ended, so one failing road does not
// hide the others' results.
void runSideBySide(const OtherServers& servers, const std::vector<Road>& roads) {
    // Sized before any thread starts: each thread writes only its own slot, and the slots never
    // move.
    std::vector<pelorin::test::ProgramRun> runs(roads.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < roads.size(); ++i)
        threads.emplace_back([&, i] {
            // The index is captured by value because the loop goes on changing it while the
            // threads run.
            std::vector<std::string> args = servers.args();
            args.insert(args.end(), roads[i].args.begin(), roads[i].args.end());
            runs[i] = pelorin::test::runProgram(args, {}, 240);
        });
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < roads.size(); ++i) {
        std::string name = "the default road";
        // The first argument replaces the default name and later ones are appended: "--game", then
        // "--game dice".
        for (size_t k = 0; k < roads[i].args.size(); ++k) name = (k ? name + " " : "") + roads[i].args[k];
        SCOPED_TRACE(name);
        EXPECT_EQ(runs[i].status, 0) << runs[i].out << runs[i].err;
        size_t at = 0;
        for (const std::string& f : roads[i].shown) {
            const size_t found = runs[i].out.find(f, at);
            EXPECT_NE(found, std::string::npos) << "missing (in order): " << f << "\n" << runs[i].out;
            // Adding to npos would wrap round to near the start of the output, so later entries
            // would be searched from the wrong place.
            if (found == std::string::npos)
                break;
            // The next search starts past this match, so no two entries can share the same text.
            at = found + f.size();
        }
    }
}

TEST(OtherServers, TheTableRoadsChooseTheRoomTheCoinsAllow) {
    OtherServers servers;
    ASSERT_TRUE(servers.start());
    runSideBySide(
        servers,
        {{{},
          {"choosing a room for my 50000000 coins", "room 1 refused: ", "the next room up",
           "screen: gameLayer (room 2)", "hand over: winner", "settlement seen: my coins ",
           "session complete: 1 hand(s) played"}},
         {{"--game", "swap"}, {"my swap: card ", "hand over: winner", "session complete"}},
         {{"--game", "lottery"},
          {"screen: gameLayer (room 2)", "the server took ", "drawn: ", "own payout ", "result: ok"}}});
}

// The x1.2 expected for the side bet is the first entry of sideOddsTenths, 12 tenths.
TEST(OtherServers, TheSideGamesJudgeByTheServersAnswers) {
    OtherServers servers;
    ASSERT_TRUE(servers.start());
    runSideBySide(servers, {{{"--game", "dice"}, {"roll ", "new purse", "result: ok"}},
                            {{"--game", "horse"},
                             {"staked 1000 on horse 3", " matches the server's figures", "result: ok"}},
                            {{"--game", "slot"}, {"(matches the server's lines)", "result: ok"}},
                            {{"--game", "tiger"}, {"back in the lobby", "result: ok"}},
                            {{"--game", "match"}, {"signed up: fee taken ", "own rank ", "result: ok"}},
                            {{"--game", "hundred"},
                             {"bet accepted: door 1", "side bet accepted (odds x1.2)", "door 1 ",
                              "(as the server says)", "closes: WarLayer", "result: ok"}}});
}

// The second player's line is matched in two pieces, leaving whatever stands between them free.
TEST(OtherServers, TheTourPlaysEveryStopWithASecondGuest) {
    OtherServers servers;
    ASSERT_TRUE(servers.start());
    runSideBySide(servers, {{{"--tour"},
                             {"== own profile", "coins: the client shows 500", "second player ",
                              ") logged in as a guest", "the friend: the client shows ",
                              "the line the second player got", "== a horn broadcast on the marquee",
                              "== a private room with a password", "tour complete", "result: ok"}}});
}

}  // namespace
