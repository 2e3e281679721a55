#pragma once
// The lottery's block on the web service: the last big win and the last three-of-a-kind and AAA prizes,
// from the prizes the game server paid.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Codec.h"

namespace webservice {

struct LotteryWin {
    int gid = 0;
    std::string nick;
    int vip = 0;
    int type = 0;  // the draw's hand type: 6 three of a kind, 7 AAA
    int64_t coins = 0;
    std::string time;  // "YYYY-MM-DD hh:mm:ss"
};

class LotteryBoard {
public:
    static constexpr int64_t kBigWin = 100000;  // a win from this many coins counts as a big win
    static constexpr int kTriple = 6;
    static constexpr int kAces = 7;

    void record(const LotteryWin& win);
    bool empty() const { return wins_.empty(); }
    // The members of the big-win answer (all texts), from the recorded wins over the given defaults.
    Params members(const Params& defaults) const;

private:
    std::vector<LotteryWin> wins_;
};

}  // namespace webservice
