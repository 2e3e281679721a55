/*
 * Turns the command line into an Options value, or into an error text for the user. parseOptions
 * walks the arguments once, storing values as it meets them, and afterwards checks the
 * combinations that can be judged only when all are known. number does the range-checked parsing
 * for the numeric options and for the port in loopbackHostPort, which limits the service URLs to
 * this machine. The games come from the table behind roads() and findRoad, which also supplies the
 * end of the usage text.
 */
#include "Options.h"

#include <cerrno>
#include <cstdlib>

#include "Road.h"

namespace app {

namespace {

// Accepts text that is wholly a decimal integer from lo to hi; out is untouched on failure. Like
// strtoll it lets leading blanks and a sign pass.
bool number(const char* text, long long lo, long long hi, long long& out) {
    if (!text || !*text)
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    // end stops at the first character that is not a digit: "12x" leaves it on the x and is
    // refused.
    if (errno != 0 || *end != '\0' || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// The room limits and the 60 seconds a hand are repeated in parseOptions and sessionSeconds;
// change them together.
constexpr const char* kUsage =
    "usage: pelorin [--route URL] [--web URL] [--ca FILE] [--account NAME --password PW | --guest]\n"
    "               [--game NAME] [--room N] [--interactive] [--clients N] [--hands N] [--rounds N]\n"
    "               [--seed N] [--timeout S] [--tour] [--verbose] [--shots DIR]\n"
    "  Without --route and --web the stand-in game server, web service and route server run\n"
    "  inside the program on free loopback ports.\n"
    "  --tour          the lobby's dialogs, each with its main action and the server's answer\n"
    "  --interactive   commands on standard input: dump, tap PATH, type PATH TEXT, key NAME,\n"
    "                  wait SECONDS, shot FILE.png, quit\n"
    "  --password PW   or the environment variable PELORIN_PASSWORD (not shown to other users)\n"
    "  --room N        room 1 to 4 (base bets 100, 1000, 5000, 10000); default: the room the\n"
    "                  player's coins allow, found from room 1 up\n"
    "  --hands N       hands to play (default 1)\n"
    "  --rounds N      rounds of a side game (default 1)\n"
    "  --clients N     load check: N client processes play --hands N hands each\n"
    "  --timeout S     bound of a session: S seconds, plus 60 for each hand after the first\n"
    "  --verbose       the client's log (standard error) and the web service's request lines\n"
    "  --shots DIR     a PNG in DIR whenever a screen or dialog opens or closes and at each phase\n"
    "                  of a game, named by the screen and the moment\n";

}  // namespace

// The text is built on the first call and kept in a static, so the returned pointer stays valid
// after the call.
const char* usageText() {
    static const std::string text = [] {
        std::string games;
        for (const RoadEntry& r : roads())
            games += std::string("                  ") + r.name + ": " + r.what + "\n";
        return std::string(kUsage) + "  --game NAME     the game the session plays (default table):\n" +
               games;
    }();
    return text.c_str();
}

// With timeout 120, 3 hands and 2 rounds this is 120 + 120 + 90 = 330 seconds. parseOptions
// refuses counts below 1, so given values never shorten the timeout.
double sessionSeconds(const Options& o) {
    return o.timeout + 60.0 * (o.hands - 1) + 90.0 * (o.rounds - 1);
}

bool loopbackHostPort(const std::string& url, const std::string& scheme, std::string& hostPort) {
    const std::string prefix = scheme + "://";
    if (url.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string rest = url.substr(prefix.size());
    const size_t slash = rest.find('/');
    if (slash != std::string::npos)
        rest.resize(slash);
    const size_t colon = rest.rfind(':');
    if (colon == std::string::npos)
        return false;
    const std::string host = rest.substr(0, colon);
    long long port = 0;
    if (!number(rest.c_str() + colon + 1, 1, 65535, port))
        return false;
    // The host is compared as text and not resolved, so other names or addresses for this machine
    // are refused too.
    if (host != "127.0.0.1" && host != "localhost")
        return false;
    hostPort = rest;
    return true;
}

// Values go straight into o, so after false it may be partly filled. Help returns true at once,
// skipping later arguments and the checks at the end, so the caller must look at help before using
// o.
bool parseOptions(int argc, char** argv, Options& o, std::string& error, bool& help) {
    help = false;
    bool clientsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on, so the loop skips the value. The next argument is taken whatever it looks
        // like: "--ca --tour" makes "--tour" the file name.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long long n = 0;
        if (arg == "--help" || arg == "-h") {
            help = true;
            return true;
        } else if (arg == "--interactive") {
            o.mode = Mode::Interactive;
        } else if (arg == "--tour") {
            o.mode = Mode::Tour;
        } else if (arg == "--guest") {
            // Order counts: this drops an account given earlier, while an --account after it sets
            // one again.
            o.account.clear();
            o.password.clear();
        } else if (arg == "--quiet") {
            o.quiet = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--game") {
            if (!value(v))
                return false;
            if (!findRoad(v)) {
                error = std::string("unknown game ") + v;
                return false;
            }
            o.game = v;
        } else if (arg == "--route" || arg == "--web" || arg == "--ca" || arg == "--account" ||
                   arg == "--password" || arg == "--shots") {
            if (!value(v))
                return false;
            if (arg == "--route")
                o.route = v;
            else if (arg == "--web")
                o.web = v;
            else if (arg == "--ca")
                o.ca = v;
            else if (arg == "--account")
                o.account = v;
            else if (arg == "--shots")
                o.shots = v;
            else
                o.password = v;
        } else if (arg == "--room" || arg == "--clients" || arg == "--hands" || arg == "--rounds" ||
                   arg == "--seed" || arg == "--timeout") {
            if (!value(v))
                return false;
            // These bounds also keep the casts below within range: everything but the seed fits an
            // int.
            const long long hi = arg == "--seed" ? (1LL << 62) : arg == "--clients" ? 200 : 100000;
            // Only the seed may be 0; the others start at 1, which is why the room check below
            // tests just the upper end.
            if (!number(v, arg == "--seed" ? 0 : 1, hi, n)) {
                error = "bad value for " + arg;
                return false;
            }
            if (arg == "--room" && n > 4) {
                error = "--room must be 1 to 4";
                return false;
            }
            if (arg == "--room")
                o.room = static_cast<int>(n);
            else if (arg == "--clients")
                o.clients = static_cast<int>(n), clientsGiven = true;
            else if (arg == "--hands")
                o.hands = static_cast<int>(n);
            else if (arg == "--rounds")
                o.rounds = static_cast<int>(n);
            else if (arg == "--seed")
                o.seed = static_cast<uint64_t>(n);
            else
                o.timeout = static_cast<double>(n);
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Tested before the mode becomes Load, which would hide that --interactive was given. A --tour
    // beside --clients simply gives way to the load check.
    if (clientsGiven && o.mode == Mode::Interactive) {
        error = "--clients and --interactive do not go together";
        return false;
    }
    if (clientsGiven)
        o.mode = Mode::Load;
    // A password on the command line is visible to every local user; the environment is not.
    if (!o.account.empty() && o.password.empty()) {
        // Read only for an account without a password, so a guest stays a guest even when the
        // variable is set.
        if (const char* pw = std::getenv("PELORIN_PASSWORD"))
            o.password = pw;
    }
    // True when exactly one of the two is present; both empty means a guest.
    if (o.account.empty() != o.password.empty()) {
        error = "--account and --password go together";
        return false;
    }
    // Only the verdict matters here; the host and port written to hp are not used.
    std::string hp;
    if (!o.route.empty() && !loopbackHostPort(o.route, "https", hp)) {
        error = "--route must be https://127.0.0.1:PORT";
        return false;
    }
    if (!o.web.empty() && !loopbackHostPort(o.web, "http", hp)) {
        error = "--web must be http://127.0.0.1:PORT";
        return false;
    }
    // Either both services are given or neither, so a session never mixes a given one with a
    // built-in one.
    if (o.route.empty() != o.web.empty()) {
        error = "--route and --web go together";
        return false;
    }
    return true;
}

}  // namespace app
