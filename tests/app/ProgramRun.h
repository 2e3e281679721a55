#pragma once
// The program pelorin run as a process by the app tests: started with its standard streams on files,
// waited for within a bound (killed past it), its transcript and errors read back. PELORIN_PROGRAM is
// the program's path, given by the test target.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace pelorin::test {

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A folder of files a run wrote, and the folder itself, removed.
inline void removeDir(const std::string& dir) {
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                ::unlink((dir + "/" + e->d_name).c_str());
        ::closedir(d);
    }
    ::rmdir(dir.c_str());
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program's own process with the arguments, its streams on the files, extra environment entries
// ("NAME=value") before the inherited ones; 0 when it could not start.
inline pid_t spawnProgram(const std::vector<std::string>& args, const std::string& in, const std::string& out,
                          const std::string& err, const std::vector<std::string>& env = {}) {
    std::vector<std::string> all = {PELORIN_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText(env);
    for (char** e = environ; *e; ++e) envText.push_back(*e);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, PELORIN_PROGRAM, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    return spawned == 0 ? pid : 0;
}

// Waits for the process at most boundSeconds, then kills it; the exit code, -1 when it did not exit.
inline int waitProgram(pid_t pid, int boundSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(boundSeconds);
    int st = 0;
    while (::waitpid(pid, &st, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &st, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// Runs the program with the arguments and the text on its standard input; bounded.
inline ProgramRun runProgram(const std::vector<std::string>& args, const std::string& input = {},
                             int boundSeconds = 240) {
    char tmpl[] = "/tmp/pelorin-apptest-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string in = dir + "/in", out = dir + "/out", err = dir + "/err";
    std::ofstream(in) << input;
    ProgramRun r;
    if (const pid_t pid = spawnProgram(args, in, out, err)) {
        r.status = waitProgram(pid, boundSeconds);
        r.out = readFile(out);
        r.err = readFile(err);
    }
    for (const auto& f : {in, out, err}) ::unlink(f.c_str());
    ::rmdir(dir.c_str());
    return r;
}

}  // namespace pelorin::test
