// The lottery and prize-match roads as a program of their own until the main program's game table
// carries them: lottery_match_road --game lottery|match [the main program's options].
#include <cstdio>
#include <string>
#include <vector>

#include "Options.h"
#include "RoadLottery.h"
#include "RoadMatch.h"

int main(int argc, char** argv) {
    std::string game;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--game" && i + 1 < argc)
            game = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    if (game != "lottery" && game != "match") {
        std::fprintf(stderr, "lottery_match_road: --game takes lottery or match\n");
        return 2;
    }
    app::Options options;
    std::string error;
    bool help = false;
    if (!app::parseOptions(static_cast<int>(rest.size()), rest.data(), options, error, help) || help) {
        std::fprintf(stderr, "lottery_match_road: %s\n", error.c_str());
        return 2;
    }
    return game == "lottery" ? app::runLotteryRoad(options) : app::runMatchRoad(options);
}
