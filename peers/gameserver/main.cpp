// pelorin-gameserver: the stand-in game server as a program of its own.
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GameServer.h"

namespace {

// A signal handler may write this type, and volatile makes the loop in main read it again on each
// pass.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
    stopRequested = 1;
}

void usage() {
    std::printf(
        "usage: pelorin-gameserver [--port N] [--think-ms N] [--token-secret TEXT] [--seed N]\n"
        "                          [--ready-seconds N] [--turn-seconds N] [--start-money N] [--bots N]\n"
        "                          [--max-connections N] [--max-per-address N] [--login-seconds N]\n"
        "                          [--frame-seconds N]\n"
        "  --port 0 picks a free port; the chosen port is printed.\n");
}

// Accepts text only if strtoll consumes all of it: "12" passes, while "12x" and empty text fail.
// errno is cleared first because strtoll sets it on overflow but does not reset it on success. A
// failure leaves out unchanged.
bool number(const char* text, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0')
        return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    gameserver::ServerOptions opt;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        }
        // Every option but the help ones takes a value, so a lone last argument ends in the usage
        // text and exit code 2.
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        const char* value = argv[++i];
        long long n = 0;
        // Handled before the number check because its value is free text.
        if (arg == "--token-secret") {
            opt.tokenSecret = value;
            continue;
        }
        // Refusing negatives here lets the casts to unsigned types below keep the value.
        if (!number(value, n) || n < 0) {
            std::fprintf(stderr, "bad value for %s\n", arg.c_str());
            return 2;
        }
        // The upper limits are part of the conditions, so a known option out of range matches no
        // branch: --port 70000 falls through to the final else and exits with 2.
        if (arg == "--port" && n <= 65535)
            opt.port = static_cast<uint16_t>(n);
        else if (arg == "--think-ms")
            opt.thinkSeconds = static_cast<double>(n) / 1000.0;
        else if (arg == "--seed")
            opt.seed = static_cast<uint64_t>(n);
        else if (arg == "--ready-seconds")
            opt.readySeconds = static_cast<double>(n);
        else if (arg == "--turn-seconds")
            opt.turnSeconds = static_cast<double>(n);
        else if (arg == "--start-money")
            opt.startMoney = n;
        else if (arg == "--bots" && n <= 4)
            opt.botsPerTable = static_cast<int>(n);
        else if (arg == "--max-connections" && n <= 100000)
            opt.limits.maxConnections = static_cast<int>(n);
        else if (arg == "--max-per-address" && n <= 100000)
            opt.limits.maxPerAddress = static_cast<int>(n);
        else if (arg == "--login-seconds" && n <= 86400)
            opt.limits.loginSeconds = static_cast<double>(n);
        else if (arg == "--frame-seconds" && n <= 86400)
            opt.limits.frameSeconds = static_cast<double>(n);
        else {
            usage();
            return 2;
        }
    }
    gameserver::GameServer server(opt);
    if (!server.start())
        return 1;
    std::printf("pelorin-gameserver listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.port()));
    // Output to a pipe is buffered in blocks, so without the flush a parent process waiting for
    // the chosen port would not see it yet.
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopRequested) ::usleep(100000);
    // Stopping happens here and not in the handler, where few calls are allowed.
    server.stop();
    return 0;
}
