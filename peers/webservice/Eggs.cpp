// Egg smashing: a paid hammer smashes an egg; the prize goes to the account, its best prize to the
// winners' ranking and every smash to the message board.
#include "WebService.h"

#include <algorithm>

namespace webservice {

namespace {

using rapidjson::Value;

constexpr size_t kEggRows = 20;
constexpr size_t kEggMessages = 30;

struct Prize {
    int64_t coins;
    int weight;
};
// The weights add up to 100, so each reads as a percentage. smashEgg sums them itself, so the
// table can change without touching the draw.
const Prize kPrizes[] = {{5000, 40}, {10000, 30}, {50000, 20}, {100000, 8}, {500000, 2}};

// "10万金币" for whole ten-thousands, else the coins.
std::string prizeText(int64_t coins) {
    if (coins >= 10000 && coins % 10000 == 0)
        return std::to_string(coins / 10000) + "万金币";
    return std::to_string(coins) + "金币";
}

}  // namespace

// Draws a prize, credits it to the account and records it in both lists. It charges nothing for
// the hammer itself.
int64_t WebService::smashEgg(Account& a) {
    int total = 0;
    for (const Prize& p : kPrizes) total += p.weight;
    int draw = static_cast<int>(eggDraws_() % static_cast<uint64_t>(total));
    int64_t coins = kPrizes[0].coins;
    // Walks the table, taking off each weight passed. A draw of 75 becomes 35 after the first
    // prize and 5 after the second, which is below 20, so it wins 50000.
    for (const Prize& p : kPrizes) {
        if (draw < p.weight) {
            coins = p.coins;
            break;
        }
        draw -= p.weight;
    }
    a.money += coins;
    const std::string won = "砸出" + prizeText(coins);
    // Newest goes first, so the resize below drops the oldest message.
    eggMessages_.insert(eggMessages_.begin(), a.nickname + won);
    if (eggMessages_.size() > kEggMessages)
        eggMessages_.resize(kEggMessages);

    auto mine =
        std::find_if(eggRows_.begin(), eggRows_.end(), [&](const EggRow& r) { return r.gid == a.gid; });
    // Each gid has at most one row, replaced only by a bigger prize; an equal one keeps the old
    // row and the nickname it was won under.
    if (mine == eggRows_.end())
        eggRows_.push_back({a.gid, a.nickname, won, coins});
    else if (coins > mine->prize)
        *mine = {a.gid, a.nickname, won, coins};
    // Stable sorting keeps rows with equal prizes in their existing order, so a newly added row
    // ranks behind them. Cutting must follow the sort so that the smallest prizes fall off.
    std::stable_sort(eggRows_.begin(), eggRows_.end(),
                     [](const EggRow& x, const EggRow& y) { return x.prize > y.prize; });
    if (eggRows_.size() > kEggRows)
        eggRows_.resize(kEggRows);
    return coins;
}

// Fills info with plain strings for messages, or with objects for the ranking, whose rank is text
// counted from "1".
void WebService::eggRank(bool messages, Reply& reply) {
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kArrayType);
    if (messages) {
        for (const auto& m : eggMessages_)
            info.PushBack(Value(m.c_str(), static_cast<rapidjson::SizeType>(m.size()), al), al);
    } else {
        for (size_t i = 0; i < eggRows_.size(); ++i) {
            const std::string rank = std::to_string(i + 1);
            Value o(rapidjson::kObjectType);
            // Passing the allocator makes the value copy the text, which is needed because rank is
            // gone after this pass.
            o.AddMember("rank", Value(rank.c_str(), static_cast<rapidjson::SizeType>(rank.size()), al), al);
            o.AddMember("name",
                        Value(eggRows_[i].name.c_str(),
                              static_cast<rapidjson::SizeType>(eggRows_[i].name.size()), al),
                        al);
            o.AddMember(
                "msg",
                Value(eggRows_[i].msg.c_str(), static_cast<rapidjson::SizeType>(eggRows_[i].msg.size()), al),
                al);
            info.PushBack(o, al);
        }
    }
    doc.AddMember("info", info, al);
}

}  // namespace webservice
