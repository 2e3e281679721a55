// The dice road as a program of its own until the main program's game table carries it:
// dice_road [--rounds N] [the main program's options].
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Options.h"
#include "RoadDice.h"

int main(int argc, char** argv) {
    int rounds = 1;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--rounds" && i + 1 < argc) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 1000) {
                std::fprintf(stderr, "dice_road: --rounds takes 1 to 1000\n");
                return 2;
            }
            rounds = static_cast<int>(n);
        } else {
            rest.push_back(argv[i]);
        }
    }
    app::Options options;
    std::string error;
    bool help = false;
    if (!app::parseOptions(static_cast<int>(rest.size()), rest.data(), options, error, help) || help) {
        std::fprintf(stderr, "dice_road: %s\n", error.c_str());
        return 2;
    }
    return app::runDiceRoad(options, rounds);
}
