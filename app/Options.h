#pragma once
// Command-line options of the program.
#include <cstdint>
#include <string>

namespace app {

enum class Mode { Scripted, Interactive, Load, Tour };

struct Options {
    Mode mode = Mode::Scripted;
    std::string route;    // https://127.0.0.1:P (the route server); empty: the embedded one
    std::string web;      // http://127.0.0.1:P (the built-in web address); empty: the embedded one
    std::string ca;       // CA bundle that the route server's certificate is checked against
    std::string account;  // empty: guest login
    std::string password;
    int room = 0;                // 1 to 4; 0: the room the player's coins allow
    std::string game = "table";  // the road of the session (Roads.def)
    int clients = 1;             // load mode
    int hands = 1;               // hands each client plays
    int rounds = 1;              // rounds of a side game
    uint64_t seed = 1;
    double timeout = 120;  // seconds a session may take at most
    bool quiet = false;    // no transcript (load mode's clients)
    bool verbose = false;  // the client's log and the embedded web service's request lines on stderr
    std::string shots;     // directory of the screenshots; empty: none
};

// The bound of one session: the timeout, plus a minute for each hand after the first.
double sessionSeconds(const Options& o);

// Fills `out`; false with a reason on a bad command line. `help` is set for --help.
bool parseOptions(int argc, char** argv, Options& out, std::string& error, bool& help);
const char* usageText();

// "scheme://127.0.0.1:P[/...]" -> "127.0.0.1:P"; false unless the host is loopback and a port is given.
bool loopbackHostPort(const std::string& url, const std::string& scheme, std::string& hostPort);

}  // namespace app
