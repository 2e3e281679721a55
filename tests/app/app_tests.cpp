// The program as a person runs it: the scripted session, its refusals, other servers with an account,
// the interactive mode through standard input, screenshots, and the load check.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Certificates.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "LogicMsg.pb.h"
#include "ProgramRun.h"
#include "RouteServer.h"
#include "TestServers.h"
#include "WebService.h"
#include "engine/ui/Image.h"

namespace {

using pelorin::test::ProgramRun;
using pelorin::test::readFile;
using pelorin::test::removeDir;
using pelorin::test::runProgram;
using pelorin::test::spawnProgram;

// The fragments appear in this order.
::testing::AssertionResult inOrder(const std::string& text, const std::vector<std::string>& fragments) {
    // The end of the previous match. A fragment listed twice must therefore occur twice: in "aXbX"
    // the fragments "X", "X" match at 1 and 3, and a third "X" fails. Text between the matches is
    // ignored, so a caller that must rule something out needs a separate search.
    size_t at = 0;
    for (const auto& f : fragments) {
        size_t found = text.find(f, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing (in order): " << f << "\n" << text;
        at = found + f.size();
    }
    return ::testing::AssertionSuccess();
}

// Plays one hand against the embedded servers with a fixed seed, then walks the transcript again
// line by line, because inOrder cannot check what holds for each bet or add up the settlement.
TEST(AppProgram, ScriptedSessionPlaysAHandAndExitsCleanly) {
    ProgramRun r = runProgram({"--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(inOrder(r.out, {"embedded servers: route https://127.0.0.1:", "screen: login",
                                "tap Panel_2/Button_6 (guest login)", "screen: lobby",
                                "tap Button_game (rooms)", "screen: gameLayer (room 1)", "table ", "my seat ",
                                "tap btn_ready (ready)", "deal: dealer seat ", "hand over: winner seat ",
                                "confirm: 退出房间，返回大厅?", "screen: lobby", "confirm: 退出游戏?",
                                "session complete: 1 hand(s) played", "result: ok hands=1"}));
    // Every bet names its seat and amount; the settlement lists each seat's gain.
    std::istringstream lines(r.out);
    std::string line;
    int bets = 0, gains = 0;
    long long sum = 0;
    // True from the "hand over: winner" line through the unbroken run of seat lines under it. The
    // first other line ends it, so seat lines elsewhere in the transcript stay out of the sum.
    bool inSettlement = false;
    while (std::getline(lines, line)) {
        if (line.find(" follows ") != std::string::npos || line.find(" raises ") != std::string::npos) {
            EXPECT_NE(line.find("] seat "), std::string::npos) << line;
            EXPECT_NE(line.find("(bet now "), std::string::npos) << line;
            ++bets;
        }
        if (line.find("hand over: winner") != std::string::npos)
            inSettlement = true;
        else if (inSettlement && line.find("]   seat ") != std::string::npos) {
            // The search starts at the closing bracket, so a dash in the bracketed name is not
            // taken for the sign: in "seat 3 (A-b) +200" it finds the plus, and stoll then reads
            // +200. A line without a bracket finds nothing and fails the assertion below.
            const size_t sign = line.find_first_of("+-", line.find(')'));
            ASSERT_NE(sign, std::string::npos) << line;
            sum += std::stoll(line.substr(sign));
            ++gains;
        } else {
            inSettlement = false;
        }
    }
    EXPECT_GT(bets, 0);
    // A hand has a winner and at least one loser, so fewer than two gains means the settlement
    // lines were not recognised, and the zero sum below would prove nothing.
    EXPECT_GE(gains, 2);
    EXPECT_EQ(sum, 0) << "the pot goes whole to the winner";
}

// A game server, web service and route server of the test's own, default coins and all.
gameserver::ServerOptions ownOptions() {
    gameserver::ServerOptions g;
    // Short waits, so that a hand played against these servers ends well within the time bound of
    // a run.
    g.thinkSeconds = 0.2;
    g.readySeconds = 1;
    g.pauseSeconds = 1;
    g.log = [](const std::string&) {};
    return g;
}
// The base constructor already starts the game server with these options; the web service and the
// route server wait for start().
struct OwnServers : pelorin::test::TestServers {
    OwnServers() : TestServers(ownOptions()) {}
};

// The client's own refusal text has to reach standard error, and the run has to end with status 1,
// which marks a session that started and failed; a refused command line gives 2.
TEST(AppProgram, RefusalsEndWithTheMessageTheClientShowed) {
    // A new guest of servers that give 50,000 coins: too few for room 2.
    OwnServers servers;
    ASSERT_TRUE(servers.start());
    std::vector<std::string> args = servers.args();
    args.insert(args.end(), {"--room", "2", "--timeout", "60"});
    ProgramRun r = runProgram(args);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.err.find("failed at sitting at the table, the client showed: 您的金币不够哦，赚点银子再来吧"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.out.find("result: failed hands=0"), std::string::npos) << r.out;
}

TEST(AppProgram, BadCommandLinesAreRefusedBeforeAnythingStarts) {
    // Numbers outside the accepted range, an account on its own, a route or web address that is
    // not on loopback, a route without a web service, interactive mode together with several
    // clients, and an unknown option.
    const std::vector<std::vector<std::string>> cases = {
        {"--room", "9"},
        {"--clients", "0"},
        {"--account", "alice"},
        {"--route", "https://10.0.0.1:443", "--web", "http://127.0.0.1:1"},
        {"--route", "https://127.0.0.1:443", "--web", "http://example.com:80"},
        {"--route", "https://127.0.0.1:443"},
        {"--interactive", "--clients", "2"},
        {"--no-such-option"},
    };
    for (const auto& args : cases) {
        // The bound of 20 seconds replaces the default 240: a program that wrongly accepts the
        // options and keeps running is killed and gives status -1, so the case fails soon.
        ProgramRun r = runProgram(args, {}, 20);
        EXPECT_EQ(r.status, 2) << args[0] << " " << r.err;
        EXPECT_EQ(r.out, "") << args[0];
    }
}

// Logs in with a named account on servers set up here by hand. The web service's request list
// shows that the account login was really used, and both output streams are searched for the
// password.
TEST(AppProgram, OtherServersAndAnAccountWithoutShowingThePassword) {
    gameserver::ServerOptions g;
    g.thinkSeconds = 0.2;
    g.readySeconds = 1;
    g.pauseSeconds = 1;
    g.log = [](const std::string&) {};
    gameserver::GameServer game(g);
    ASSERT_TRUE(game.start());
    webservice::WebServiceOptions w;
    // The game server is started first, because its port goes into the options the web service is
    // constructed with.
    w.gamePort = game.port();
    webservice::WebService web(w);
    webservice::NewAccount a;
    a.name = "alice";
    a.password = "pw-Zq81-secret";
    // The account is in place before the web service starts to answer, so the login cannot arrive
    // ahead of it.
    ASSERT_GT(web.addAccount(a), 0);
    ASSERT_TRUE(web.start());
    char tmpl[] = "/tmp/pelorin-apptest-certs-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    webservice::CertificatePaths certs;
    std::string error;
    ASSERT_TRUE(webservice::makeCertificates(dir, 1, certs, error)) << error;
    webservice::RouteServer route(web.baseUrl());
    ASSERT_TRUE(route.start(certs.serverCert, certs.serverKey));

    // The password from the environment, where other users cannot read it.
    ::setenv("PELORIN_PASSWORD", a.password.c_str(), 1);
    // spawnProgram copies the test's environment, so the child gets the variable set just above.
    // It is unset right after the run, or programs started by later tests would inherit it.
    ProgramRun r = runProgram(
        {"--route", route.baseUrl(), "--web", web.baseUrl(), "--ca", certs.caCert, "--account", "alice"});
    ::unsetenv("PELORIN_PASSWORD");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(inOrder(
        r.out, {"servers: route " + route.baseUrl(), "typed the account alice and its password",
                "tap Panel_2/Button_8 (log in)", "screen: lobby", "hand over: winner", "session complete"}));
    EXPECT_EQ(r.out.find(a.password), std::string::npos);
    EXPECT_EQ(r.err.find(a.password), std::string::npos);
    bool loggedIn = false;
    // The transcript tells only what the program believes it did; the path recorded by the web
    // service confirms the login from the other side.
    for (const auto& req : web.requests()) loggedIn = loggedIn || req.path == "/auth/login/0";
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(route.requests().size(), 1u);

    // Stopped in the reverse of the starting order, so that no server outlives one that depends on
    // it.
    route.stop();
    web.stop();
    game.stop();
    for (const auto& f : {certs.caCert, certs.serverCert, certs.serverKey}) ::unlink(f.c_str());
    ::rmdir(dir.c_str());
}

// A bad command prints an error and the session goes on, so a single script covers the working
// commands and four refusals, and the exit status is still 0.
TEST(AppProgram, InteractiveModeFollowsItsStandardInput) {
    // The order matters. The text is typed before the first dump, so that dump contains the filled
    // password box. At the table "key back" opens the leave question, Button_1 of TipsTwo accepts
    // it, and the second "key back" then opens the exit question in the lobby. The taps on daily
    // and activityLayer have no expected line of their own.
    const std::string script =
        "type Panel_2/btn_shuru_7_2/EditBox pw-Yx42-typed\n"
        "dump\n"
        "tap Panel_2/Button_6\n"
        "wait 3\n"
        "tap daily/Panel_1/Button_2\n"
        "tap activityLayer/Button_1\n"
        "tap Button_game\n"
        "tap Panel_4/Panel_3/Button_1\n"
        "wait 2\n"
        "dump\n"
        "tap No_Such_Widget\n"
        "type Panel_2/Button_6 text\n"
        "frobnicate\n"
        "wait forever\n"
        "key back\n"
        "wait 0.5\n"
        "tap TipsTwo/Button_1\n"
        "wait 1\n"
        "key back\n"
        "wait 0.5\n"
        "quit\n";
    // The script's accepted waits add up to 7 seconds (3 + 2 + 0.5 + 1 + 0.5); the rest of the 120
    // is room for start-up and for screens to open.
    ProgramRun r = runProgram({"--interactive"}, script, 120);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The dump shows eight stars for the 13 characters typed, so the length of the password is not
    // given away either. "screen: lobby" and "--- screen ---" are listed twice because each must
    // occur again after the table has opened.
    EXPECT_TRUE(inOrder(r.out, {"commands: dump",
                                "typed into Panel_2/btn_shuru_7_2/EditBox",
                                "--- screen ---",
                                "EditBox \"\" tag=102 text=\"********\"",
                                "Button \"Button_6\"",
                                "--- end ---",
                                "tapped Panel_2/Button_6",
                                "screen: lobby",
                                "tapped Button_game",
                                "tapped Panel_4/Panel_3/Button_1",
                                "screen: gameLayer (room 1)",
                                "--- screen ---",
                                "Button \"btn_ready\"",
                                "--- end ---",
                                "error: no visible widget No_Such_Widget",
                                "error: no visible edit box Panel_2/Button_6",
                                "error: unknown command frobnicate",
                                "error: wait takes 0 to 600 seconds",
                                "key back",
                                "confirm: 退出房间，返回大厅?",
                                "tapped TipsTwo/Button_1",
                                "screen: lobby",
                                "key back",
                                "confirm: 退出游戏?"}));
    // The password box shows stars, never its text.
    EXPECT_EQ(r.out.find("pw-Yx42-typed"), std::string::npos);
    EXPECT_EQ(r.err.find("pw-Yx42-typed"), std::string::npos);
}

// A 960 x 640 picture that is not all black.
::testing::AssertionResult isScreenshot(const std::string& path) {
    // A path that cannot be opened gives an empty buffer here, which is left to the decoding step
    // to turn down.
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Image img;
    if (!img.initWithImageData(bytes.data(), bytes.size()))
        return ::testing::AssertionFailure() << path << " does not decode";
    if (img.getWidth() != 960 || img.getHeight() != 640)
        return ::testing::AssertionFailure() << path << " is " << img.getWidth() << " x " << img.getHeight();
    size_t lit = 0;
    const auto& px = img.getData();
    // Walks pixels of four bytes and ORs the first three, leaving the fourth out; the bound i + 3
    // keeps a cut-off last pixel from being read. The OR is a cheap test for brightness, not a
    // maximum: (10, 20, 8) gives 30 and stays dark, while (32, 10, 0) gives 42 and counts as lit
    // although no channel is above 40.
    for (size_t i = 0; i + 3 < px.size(); i += 4) lit += (px[i] | px[i + 1] | px[i + 2]) > 40;
    // A picture has 614,400 pixels, so 1000 is under 0.2 percent: this catches a frame that was
    // never drawn and does not judge what is on it.
    if (lit < 1000)
        return ::testing::AssertionFailure() << path << " is nearly black";
    return ::testing::AssertionSuccess();
}

// Two runs share one folder: a scripted session that numbers its pictures by itself, then an
// interactive one that names the file for each shot.
TEST(AppProgram, ShotsOfEveryScreenAndTheShotCommand) {
    char tmpl[] = "/tmp/pelorin-shots-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    ProgramRun r = runProgram({"--seed", "3", "--shots", dir});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(inOrder(
        r.out, {"screen: login", "shot: " + dir + "/001-login.png", "screen: lobby",
                "shot: " + dir + "/002-lobby.png", "screen: gameLayer", "shot: " + dir + "/003-table.png",
                "hand over: winner", "shot: " + dir + "/004-settlement.png", "result: ok"}));
    // The settlement's picture shows the table, taken before the leave confirm opens over it.
    EXPECT_TRUE(inOrder(r.out, {"shot: " + dir + "/004-settlement.png", "confirm: 退出房间，返回大厅?"}));
    // A "shot:" line in the transcript does not prove there is a usable picture, so each file is
    // decoded as well.
    for (const char* f : {"001-login.png", "002-lobby.png", "003-table.png", "004-settlement.png"})
        EXPECT_TRUE(isScreenshot(dir + "/" + f));

    const std::string shot = dir + "/asked.png";
    // One good shot, one with the wrong extension and one in a folder that does not exist. The two
    // errors must not end the session or change its exit status.
    r = runProgram({"--interactive"},
                   "shot " + shot + "\nshot " + dir + "/asked.txt\nshot /nonexistent/a.png\nquit\n", 120);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(inOrder(
        r.out, {"wrote " + shot, "error: a shot is a .png file", "error: cannot write /nonexistent/a.png"}));
    EXPECT_TRUE(isScreenshot(shot));
    // The refused name must not leave a file behind, not even an empty one.
    EXPECT_FALSE(std::ifstream(dir + "/asked.txt").good());
    // Reached only when no ASSERT above has failed, so a run that ended badly leaves its pictures
    // for inspection.
    removeDir(dir);
}

TEST(AppProgram, HundredTableRoundWithBetsRedPacketAndChat) {
    ProgramRun r = runProgram({"--game", "hundred"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The stake of 10000 is shown as 1.0万, 万 being ten thousand. The chat refused for VIP level 0
    // is the expected answer for this player and not a failure, so the result is still ok.
    EXPECT_TRUE(inOrder(r.out, {"tap Button_war (hundred-player table)",
                                "opens: WarLayer",
                                "phase 2 (dice)",
                                "phase 4 (deal and bets)",
                                "round 1 of 1: ",
                                "tap door1/btn (bet 10000 on door 1)",
                                "bet accepted: door 1 mine 1.0万",
                                "side bet accepted",
                                "phase 6 (settlement)",
                                "banker: ",
                                "door 1: ",
                                "door 4: ",
                                "settled: own win ",
                                "(as the server says)",
                                "send a red packet of 800000",
                                "red packet grabbed",
                                "phrase 1",
                                "chat refused: VIP level 0",
                                "confirm: 离开游戏，所有下注不可追回！",
                                "closes: WarLayer",
                                "session complete: 1 hand(s) played",
                                "result: ok hands=1"}));
}

TEST(AppProgram, LoadCheckReportsHandsPerSecond) {
    // Two hands each: the second follows the first one's result panel or ready button.
    ProgramRun r = runProgram({"--clients", "2", "--hands", "2"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Two clients with two hands each must add up to 4 hands. The rate itself is not compared,
    // because it depends on the machine.
    EXPECT_TRUE(inOrder(r.out, {"load check: 2 clients x 2 hands", "load check: 4 hands in ",
                                " hands/s; 0 of 2 clients failed"}));
}

// The refusal test above shows that a guest with 50,000 coins is turned away from room 2, so these
// runs can pass only if the embedded server gives more than that.
TEST(AppProgram, EveryRoomIsPlayedWithTheCoinsTheEmbeddedServerGives) {
    const std::vector<std::string> rooms = {"2", "3", "4"};
    // Given its full size before the threads start: each thread writes its own element, and the
    // vector never moves its storage under them.
    std::vector<ProgramRun> runs(rooms.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < rooms.size(); ++i)
        threads.emplace_back([&, i] { runs[i] = runProgram({"--room", rooms[i], "--seed", "5"}); });
    // The results may be read only after the join, and a thread still joinable when its vector is
    // destroyed would end the whole test program.
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < rooms.size(); ++i) {
        EXPECT_EQ(runs[i].status, 0) << rooms[i] << "\n" << runs[i].out << runs[i].err;
        EXPECT_TRUE(
            inOrder(runs[i].out, {"tap Panel_4/Panel_3/Button_" + rooms[i] + " (room " + rooms[i] + ")",
                                  "screen: gameLayer (room " + rooms[i] + ")", "hand over: winner",
                                  "session complete: 1 hand(s) played"}));
    }
}

// The swap has to be reported before the winner, so a hand that ends without a swapped card fails
// the ordered check even if it is settled correctly.
TEST(AppProgram, TheSwapGameSwapsACardAndPlaysToTheSettlement) {
    ProgramRun r = runProgram({"--game", "swap", "--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(
        inOrder(r.out, {"screen: lobby", "tap Button_qian (card-swap room)", "screen: KingLayer (room 120)",
                        "tap Button_huan (swap panel)", "tap swap card 1", "my swap: card 1 becomes ",
                        "hand over: winner", "screen: lobby", "session complete: 1 hand(s) played"}));
    // Looks only at the message on standard error; the exit status for an unknown game is checked
    // in the side games' test.
    EXPECT_NE(runProgram({"--game", "nosuch"}).err.find("unknown game nosuch"), std::string::npos);
}

TEST(AppProgram, TheLoadCheckPlaysEveryGame) {
    ProgramRun r = runProgram({"--clients", "2", "--game", "swap"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Without --hands each client plays one hand, which is why the heading says "2 clients x 1
    // hands".
    EXPECT_TRUE(inOrder(r.out, {"load check: 2 clients x 1 hands of swap", " 0 of 2 clients failed"}));
}

// SIGTERM or SIGINT while a session runs: the program ends with 128 + the signal, and the folders it made
// (client, certificates, load check) are gone.
TEST(AppProgram, AnInterruptedProgramStopsItsServersAndRemovesItsFolders) {
    // One plain session and one load check, each with a different signal, so that both ways of
    // running are interrupted. With the usual signal numbers the expected statuses are 128 + 15 =
    // 143 and 128 + 2 = 130.
    const struct {
        std::vector<std::string> args;
        int signal;
    } cases[] = {{{"--seed", "2"}, SIGTERM}, {{"--clients", "2"}, SIGINT}};
    for (const auto& c : cases) {
        char tmpl[] = "/tmp/pelorin-apptest-int-XXXXXX";
        const std::string dir = ::mkdtemp(tmpl);
        // A folder inside the test's own, handed over as TMPDIR, so that what the program creates
        // can be counted apart from the in, out and err files beside it.
        const std::string base = dir + "/tmp";
        ASSERT_EQ(::mkdir(base.c_str(), 0700), 0);
        const std::string in = dir + "/in", out = dir + "/out", err = dir + "/err";
        std::ofstream(in) << "";
        // Started with spawnProgram because runProgram returns only after the process has ended,
        // and the signal needs the process id while it is running. The TMPDIR entry comes before
        // the inherited environment, so a lookup that takes the first match finds this one.
        const pid_t pid = spawnProgram(c.args, in, out, err, {"TMPDIR=" + base});
        ASSERT_GT(pid, 0);
        // Well into the session: a table is open (the load check's clients have made their folders).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Counts the names that do not begin with a dot, which leaves out "." and "..". A folder
        // that cannot be opened counts as 0.
        auto folders = [&] {
            int n = 0;
            if (DIR* d = ::opendir(base.c_str())) {
                while (dirent* e = ::readdir(d)) n += e->d_name[0] != '.';
                ::closedir(d);
            }
            return n;
        };
        const int expected = c.signal == SIGINT ? 4 : 2;  // peers + client, or peers + load + 2 clients
        while (folders() < expected && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // An EXPECT and not an ASSERT: after a timeout the test still has to go on, signal the
        // process and wait for it, or the program would be left running.
        EXPECT_GE(folders(), expected);
        // The folder count shows only that start-up got this far; the pause lets the session move
        // on before it is interrupted.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ::kill(pid, c.signal);
        // waitProgram gives -1 for a process that a signal killed, so the check below passes only
        // when the program catches the signal and exits by itself with 143 or 130.
        const int status = pelorin::test::waitProgram(pid, 60);
        EXPECT_EQ(status, 128 + c.signal) << readFile(out) << readFile(err);
        EXPECT_EQ(folders(), 0) << c.signal;
        for (const auto& f : {in, out, err}) ::unlink(f.c_str());
        ::rmdir(base.c_str());
        ::rmdir(dir.c_str());
    }
}

// The client has to survive a step between two stakes that does not fit in 64 bits, and still play
// its session to the end.
TEST(AppProgram, TheTranscriptTakesStakesAtTheEndsOfTheRange) {
    // A hostile server: a seat's stake from 100 to the lowest 64-bit value in one answer.
    OwnServers servers;
    ASSERT_TRUE(servers.start());
    logic_msg::TableHandleInfo first, second;
    first.set_seat_id(3);
    first.set_coin_out(100);
    second.set_seat_id(3);
    second.set_coin_out(INT64_MIN);
    // Both notices answer the same command, the stake of 100 first, so the program already knows a
    // stake for seat 3 when the extreme one arrives. The script has to be in place before the
    // program connects.
    servers.game->onCommand(111001,
                            {gameserver::ScriptAction::reply(111010, 0, first),
                             gameserver::ScriptAction::reply(111010, 0, second)},
                            1, true);
    ProgramRun r = runProgram(servers.args());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // From 100 down to INT64_MIN the difference is below the lowest 64-bit value, so no amount can
    // be given and the line shows a question mark.
    EXPECT_TRUE(
        inOrder(r.out, {"seat 3 follows 100 (bet now", "seat 3 follows ? (bet now", "session complete"}));
}

TEST(AppProgram, TheTranscriptLeavesSittingOutSeatsOutAndPrintsTheEndingCompare) {
    // Before the real hand: a deal where seat 2 sits out (no stake), and an end notice that alone tells
    // the compare that ended its hand.
    OwnServers servers;
    ASSERT_TRUE(servers.start());
    logic_msg::TableStartInfo deal;
    deal.set_banker_id(1);
    deal.set_next_id(3);
    // Seats 1 and 3 have staked 100 each; the stake of -1 marks seat 2 as sitting out, though the
    // deal still lists it with a name.
    const struct {
        int seat;
        const char* name;
        long long stake;
    } seats[] = {{1, "Ann", 100}, {2, "Idle", -1}, {3, "Cy", 100}};
    for (const auto& s : seats) {
        logic_msg::SeatInfo* info = deal.add_list_info();
        info->set_seat_id(s.seat);
        info->set_name(s.name);
        info->set_coin_out(s.stake);
    }
    // Seat 3 beats seat 1, told both in the result and in its nested compare info. No separate
    // compare notice is scripted, so the transcript's compare line for this hand has to come from
    // here.
    logic_msg::PlayerResultInfoList end;
    end.set_win_id(3);
    end.set_lose_id(1);
    end.set_mark(1);
    end.mutable_bi_info()->set_win_id(3);
    end.mutable_bi_info()->set_lose_id(1);
    servers.game->onCommand(game_cmd::PLAYER_ENTER_ROOM,
                            {gameserver::ScriptAction::reply(game_cmd::TABLE_START_NOTIFY, 0, deal),
                             gameserver::ScriptAction::reply(game_cmd::TABLE_END_NOTIFY, 0, end)},
                            1, true);
    ProgramRun r = runProgram(servers.args());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The first fragment ends with a line break, so seat 3 must be the last one named on that
    // line.
    EXPECT_TRUE(
        inOrder(r.out, {"in the hand: seat 1 (Ann), seat 3 (Cy)\n", "compare: seat 3 (Cy) beats seat 1 (Ann)",
                        "hand over: winner seat 3 (Cy) by compare", "session complete"}));
    // The ordered check would accept the idle seat on some other line, so the whole transcript is
    // searched for it.
    EXPECT_EQ(r.out.find("seat 2 (Idle)"), std::string::npos) << r.out;
    // The real hand's ending compare is told by its result notice and again by the end notice: one line.
    std::istringstream lines(r.out);
    std::string line, last;
    while (std::getline(lines, line)) {
        // Cuts off the prefix up to the first "]", so that two lines differing only in their
        // prefix compare as equal: "[5] compare: a" becomes " compare: a". On a line without a
        // bracket find returns npos, adding 1 wraps it to 0, and the whole line is kept.
        const std::string text = line.substr(std::min(line.size(), line.find(']') + 1));
        if (text.find("compare: ") != std::string::npos) {
            EXPECT_NE(text, last) << r.out;
        }
        // Set for each line and not just for compare lines, so only neighbouring repeats fail; the
        // same compare may turn up again in a later hand.
        last = text;
    }
}

}  // namespace

namespace {

TEST(AppProgram, TourVisitsTheProfileStopsWithTheServersAnswers) {
    ProgramRun r = runProgram({"--tour", "--seed", "5"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The safe box lines give the client's figure next to the server's, so a screen that was not
    // refreshed shows up as a mismatch. The 10000 put in must be taken out again, which brings
    // both figures back to 0.
    EXPECT_TRUE(inOrder(
        r.out,
        {"== own profile", "tap Button_20 (own profile)", "server answered GET_PLAYER_MAXCARD: result 0",
         "== rename", "server answered CHANGE_NAME: result 0", "the lobby's name: the client shows 巡游",
         "== safe box", "server answered MONEY_TO_BOX: result 0",
         "safe box after deposit: the client shows 10000, the server holds 10000",
         "server answered MONEY_TO_BOX_GET: result 0",
         "safe box after withdraw: the client shows 0, the server holds 0",
         "== a gift from a table seat's popup", "server answered ITEM_GIVING: result 0",
         "server answered TABLE_GIFT", "tour complete", "result: ok"}));
    // A stop that failed between two expected fragments would go unnoticed by inOrder, so the word
    // is searched for separately.
    EXPECT_EQ(r.out.find("FAILED"), std::string::npos);
}

TEST(AppProgram, SideGameRoadsMatchTheServer) {
    struct Case {
        const char* game;
        std::vector<std::string> shown;
    };
    // The race and the slot game lines end in the program's own comparison with the server's
    // figures. For the third game the opening, the leave question and the change of music to the
    // table's tune and back to the lobby's are checked.
    const Case cases[] = {
        {"horse",
         {"open the horse race", "joined round ", "staked 1000 on horse 3",
          "the race starts: the server's first horse ", "result panel: first horse ",
          " matches the server's figures", "confirm: 离开游戏，所有下注不可追回！", "result: ok"}},
        {"slot",
         {"opens: SlotLayer", "tap Panel_1/Button_get (spin 1)", "spin 1: ", "(matches the server's lines)",
          "bonus spin: centre ", "bonus rounds granted: ", "closes: SlotLayer", "result: ok"}},
        {"tiger",
         {"opens: TigerLayer", "music audio/shaizi_game.mp3", "confirm: 离开游戏，所有下注不可追回！",
          "closes: TigerLayer", "back in the lobby, music audio/bgroom.mp3", "result: ok"}},
    };
    // The three roads run side by side: the race alone takes close to a minute of real time.
    std::vector<std::thread> runs;
    // One slot for each entry of cases; a new case needs this count and both loops below raised
    // with it.
    std::vector<ProgramRun> results(3);
    for (int i = 0; i < 3; ++i)
        runs.emplace_back([&, i] { results[i] = runProgram({"--game", cases[i].game}); });
    // Joined before any result is looked at, so an ASSERT that leaves the test early cannot leave
    // a thread behind.
    for (auto& t : runs) t.join();
    for (int i = 0; i < 3; ++i) {
        // Names the game in a failure message, since the assertions below are the same for the
        // three runs.
        SCOPED_TRACE(cases[i].game);
        ASSERT_EQ(results[i].status, 0) << results[i].out << results[i].err;
        EXPECT_TRUE(inOrder(results[i].out, cases[i].shown));
    }
    ProgramRun bad = runProgram({"--game", "chess"});
    // An unknown game counts as a bad command line, so the status is 2 and not the 1 of a failed
    // session.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("unknown game chess"), std::string::npos) << bad.err;
}

}  // namespace

namespace {

TEST(AppProgram, TourSocialStopsRunWithASecondPlayer) {
    ProgramRun r = runProgram({"--tour", "--seed", "5"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The wrong password has to be refused with -2 before the right one lets the second player in
    // with 0; in the other order the refusal would prove little.
    EXPECT_TRUE(inOrder(
        r.out, {"== a friend request from a second player", "tap Button_2 (agree)",
                "the second player hears: agreed (result 0)", "the friend: the client shows ",
                "== friend chat both ways", "the line the second player got: the client shows 你好/2/",
                "== a horn broadcast on the marquee", "the marquee shows 旅伴:大家好",
                "== a private room with a password", "the second player enters with \"错\": result -2",
                "the second player enters with \"芝麻\": result 0", "1/5", "with a password",
                "tap Button_1 (close the private rooms)", "tour complete", "result: ok"}))
        << r.out;
    // The second player is a second guest of the servers: the friend is the account its login gave.
    const size_t at = r.out.find(") logged in as a guest");
    ASSERT_NE(at, std::string::npos) << r.out;
    // Takes the text between the closing bracket at "at" and the nearest opening one before it:
    // for "(1234) logged in as a guest" these are positions 5 and 0, so substr(1, 4) gives "1234".
    // The number is read from the transcript, so the test does not depend on which account the
    // server hands out.
    const std::string id = r.out.substr(r.out.rfind('(', at) + 1, at - r.out.rfind('(', at) - 1);
    EXPECT_NE(r.out.find("the friend: the client shows " + id + ", the server holds " + id),
              std::string::npos)
        << r.out;
}

TEST(AppProgram, TheTourWritesItsShots) {
    char tmpl[] = "/tmp/pelorin-tourshots-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    ProgramRun r = runProgram({"--tour", "--seed", "5", "--shots", dir});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Only the first picture's name is fixed here; the line "tour complete" after it shows that
    // taking pictures did not stop the tour.
    EXPECT_TRUE(inOrder(r.out, {"screen: login", "shot: " + dir + "/001-login.png", "tour complete"}));
    EXPECT_TRUE(isScreenshot(dir + "/001-login.png"));
    removeDir(dir);
}

TEST(AppProgram, TourClaimsRewardsBuysAndOrdersWithTheServersAnswers) {
    ProgramRun r = runProgram({"--tour", "--seed", "5"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The order carries the meaning: the hand ends, the mission list is fetched, the mission is
    // claimed and only then are the coins compared. In the same way the car is bought before it is
    // put to use, and the order is placed before the VIP level is read.
    EXPECT_TRUE(inOrder(
        r.out, {"== daily sign-in", "server answered INTERFACE_REWARD_GET: result 0",
                "the lobby's coins: the client shows", "== a mission completed by a hand, then claimed",
                "server answered TABLE_END_NOTIFY (the hand is over): result 0",
                "server answered MISSION_GET_LIST: result 0", "server answered MISSION_COMPLETE: result 0",
                "coins after the claim: the client shows", "== a prop and a car from the shop",
                "server answered POINT_TO_MONEY: result 0", "server answered CAR_BUY: result 0",
                "server answered CAR_USE: result 0", "the car in use: the client shows 2, the server holds 2",
                "== a recharge order", "order placed at the web service", "== the VIP dialog",
                "the VIP level: the client shows 1, the server holds 1", "tour complete", "result: ok"}));
    // With the stand-in host running the payment reaches it; without a JVM the transcript says so.
    EXPECT_TRUE(r.out.find("the host's payment call: alipay(zuanshi_android_6") != std::string::npos ||
                r.out.find("no Java VM: the host's payment call is not made") != std::string::npos)
        << r.out;
}

}  // namespace
