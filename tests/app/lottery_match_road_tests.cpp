// `pelorin --game lottery` and `pelorin --game match` run as real processes against their embedded servers;
// each exits 0 only when the client's figures match the server's.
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

struct RoadRun {
    int status = -1;
    std::string out, err;
};

RoadRun runRoad(const char* game, int boundSeconds) {
    char tmpl[] = "/tmp/pelorin-roadtest-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string out = dir + "/out", err = dir + "/err";
    std::vector<std::string> args = {PELORIN_PROGRAM, "--game", game, "--seed", "3"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    RoadRun r;
    pid_t pid = 0;
    if (posix_spawn(&pid, PELORIN_PROGRAM, &files, nullptr, argv.data(), environ) != 0)
        return r;
    posix_spawn_file_actions_destroy(&files);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(boundSeconds);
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
    r.out = read(out);
    r.err = read(err);
    ::unlink(out.c_str());
    ::unlink(err.c_str());
    ::rmdir(dir.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(LotteryRoad, BetsAcrossADrawAndMatchesTheServer) {
    const RoadRun r = runRoad("lottery", 200);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("drawn: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("own payout "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("top winners:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("result: ok"), std::string::npos) << r.out;
}

TEST(MatchRoad, SignsUpPlaysToTheEndAndMatchesTheServer) {
    const RoadRun r = runRoad("match", 150);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("match formed: prize "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ranking (winners: seats "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("result: ok"), std::string::npos) << r.out;
}

}  // namespace
