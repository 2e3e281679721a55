/*
 * Keeps a short history of paid lottery prizes and turns it into key and value texts. record
 * filters the wins and stores them in arrival order; members replays them from oldest to newest
 * over the caller's defaults, so a prize kind without a recorded win keeps its default text.
 */
#include "LotteryBoard.h"

namespace webservice {

namespace {
const char* typeName(int type) {
    static const char* const kNames[] = {"对子", "顺子", "金花", "散牌", "顺金", "豹子", "AAA"};
    return type >= 1 && type <= 7 ? kNames[type - 1] : "";
}
constexpr size_t kKept = 200;
}  // namespace

void LotteryBoard::record(const LotteryWin& win) {
    if (win.gid <= 0 || win.coins <= 0)
        return;
    wins_.push_back(win);
    // With the 201st win the oldest goes; its prize then no longer shows, even if it was the last
    // of its kind.
    if (wins_.size() > kKept)
        wins_.erase(wins_.begin());
}

Params LotteryBoard::members(const Params& defaults) const {
    Params out = defaults;
    auto set = [&out](const char* key, const std::string& value) {
        for (auto& kv : out)
            if (kv.first == key) {
                kv.second = value;
                return;
            }
        out.emplace_back(key, value);
    };
    for (const LotteryWin& w : wins_) {
        // Later wins replace earlier ones: the block shows the last of each kind.
        if (w.coins >= kBigWin) {
            set("xLastBigtime", w.time);
            set("xLastBignick", w.nick);
            set("xLastBigtype", typeName(w.type));
            set("xLastBigreward", std::to_string(w.coins));
            set("xLastBigvip", std::to_string(w.vip));
            set("xLastBiggid", std::to_string(w.gid));
        }
        if (w.type == kTriple) {
            set("vTimeBaozi", w.time);
            set("vBaoziCoin", std::to_string(w.coins));
        }
        if (w.type == kAces) {
            set("vTime3A", w.time);
            set("V3Acoin", std::to_string(w.coins));
        }
    }
    return out;
}

}  // namespace webservice
