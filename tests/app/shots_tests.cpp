// Shots of every screen: the tour and a side game with --shots name a picture of each dialog as it opens
// and closes and of each phase of the game, in the order the transcript shows them.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

using pelorin::test::readFile;
using pelorin::test::removeDir;

// Each fragment on a "shot: " line, in this order.
::testing::AssertionResult shotsInOrder(const std::string& out, const std::vector<std::string>& names) {
    size_t at = 0;
    for (const auto& n : names) {
        size_t line = out.find("shot: ", at);
        while (line != std::string::npos) {
            const size_t end = out.find('\n', line);
            if (out.substr(line, end - line).find(n) != std::string::npos)
                break;
            line = out.find("shot: ", end);
        }
        if (line == std::string::npos)
            return ::testing::AssertionFailure() << "no shot " << n << " after offset " << at << " in\n"
                                                 << out;
        at = out.find('\n', line);
    }
    return ::testing::AssertionSuccess();
}

size_t pictures(const std::string& dir) {
    size_t n = 0;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string f = e->d_name;
            n += f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0;
        }
        ::closedir(d);
    }
    return n;
}

TEST(AppShots, TheTourAndASideGameShootEveryDialogAndPhase) {
    char tmpl[] = "/tmp/pelorin-gallery-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string none = dir + "/in";
    std::ofstream(none).close();
    // Both at once: each has its own embedded servers.
    const pid_t tour = pelorin::test::spawnProgram({"--tour", "--shots", dir + "/tour"}, none,
                                                   dir + "/tour.out", dir + "/tour.err");
    const pid_t dice = pelorin::test::spawnProgram({"--game", "dice", "--shots", dir + "/dice"}, none,
                                                   dir + "/dice.out", dir + "/dice.err");
    ASSERT_NE(tour, 0);
    ASSERT_NE(dice, 0);
    const int tourStatus = pelorin::test::waitProgram(tour, 240);
    const int diceStatus = pelorin::test::waitProgram(dice, 240);
    const std::string tourOut = readFile(dir + "/tour.out"), diceOut = readFile(dir + "/dice.out");
    EXPECT_EQ(tourStatus, 0) << tourOut << readFile(dir + "/tour.err");
    EXPECT_EQ(diceStatus, 0) << diceOut << readFile(dir + "/dice.err");

    // The tour took none before: its dialogs, each opened and closed, over the lobby and the table.
    EXPECT_TRUE(shotsInOrder(
        tourOut, {"/001-login.png", "/002-lobby.png", "-own-profile-open.png", "-own-profile-close.png",
                  "-table.png", "-player-popup-open.png", "-settings-open.png", "-settings-close.png",
                  "-mail-open.png", "-shop-open.png", "-friends-open.png", "-private-rooms-close.png"}));
    // The dice game's phases, each after the frame that brought it.
    EXPECT_TRUE(
        shotsInOrder(diceOut, {"-dice.png", "-dice-roll.png", "-dice-result.png", "-dice-close.png"}));
    // Every picture the transcript names is there.
    for (const auto& [out, sub] : {std::pair{tourOut, "tour"}, std::pair{diceOut, "dice"}}) {
        size_t named = 0;
        for (size_t at = out.find("shot: "); at != std::string::npos; at = out.find("shot: ", at + 1))
            ++named;
        EXPECT_EQ(named, pictures(dir + "/" + sub)) << sub;
        EXPECT_EQ(out.find("shot failed"), std::string::npos) << out;
    }
    removeDir(dir + "/tour");
    removeDir(dir + "/dice");
    removeDir(dir);
}

}  // namespace
