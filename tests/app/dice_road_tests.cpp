// The dice road run as a real process against its embedded servers: it enters the dice game from the
// lobby, bets across a round and exits 0 only when the client's figures match the server's.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

TEST(DiceRoad, BetsAcrossARoundAndMatchesTheServer) {
    char tmpl[] = "/tmp/pelorin-dicetest-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string out = dir + "/out", err = dir + "/err";
    std::vector<std::string> args = {PELORIN_PROGRAM, "--game", "dice", "--rounds", "1", "--seed", "3"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, PELORIN_PROGRAM, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    int st = 0;
    while (::waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &st, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    const std::string transcript = read(out), errors = read(err);
    ::unlink(out.c_str());
    ::unlink(err.c_str());
    ::rmdir(dir.c_str());
    ASSERT_TRUE(WIFEXITED(st)) << transcript << errors;
    EXPECT_EQ(WEXITSTATUS(st), 0) << transcript << errors;
    EXPECT_NE(transcript.find("roll "), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("new purse"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("result: ok"), std::string::npos) << transcript;
}

}  // namespace
