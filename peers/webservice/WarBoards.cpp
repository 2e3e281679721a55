// The hundred-player table's boards: the five rankings and the two special seats.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "WebService.h"

namespace webservice {

namespace {

using rapidjson::Value;
using Alloc = rapidjson::Document::AllocatorType;

constexpr size_t kBoardRows = 20;
constexpr int64_t kDay = 86400;

// Indexes into an account's five boards.
constexpr size_t kTodayBet = 0, kTodayBanker = 1, kYesterdayBet = 2, kYesterdayBanker = 3, kTodayBags = 4;

// Board keys and the key of each row's figure, in the table's tab order.
struct Board {
    // Static text: the answers refer to both strings without copying them.
    const char* key;
    const char* value;
};
constexpr Board kBoards[5] = {
    {"tdbet", "totalwin"},     {"tdbanker", "totalwin"},   {"yesbet", "totalwin"},
    {"yesbanker", "totalwin"}, {"tdhongbao", "totalcost"},
};

void addText(Value& obj, const char* key, const std::string& s, Alloc& a) {
    obj.AddMember(rapidjson::StringRef(key), Value(s.c_str(), static_cast<rapidjson::SizeType>(s.size()), a),
                  a);
}

// Adds without leaving the 64-bit range (a board stops at its end).
void addScore(int64_t& score, int64_t v) {
    // The builtin reports an overflow, and the sign of v tells which end was passed: INT64_MAX - 5
    // plus 10 stays at INT64_MAX.
    if (__builtin_add_overflow(score, v, &score))
        score = v > 0 ? INT64_MAX : INT64_MIN;
}

}  // namespace

// Moves the daily figures on when the day number has changed. There is no timer; warRank, warRound
// and warSeat each call this first, so figures are not read or added under the wrong day. The
// caller holds mutex_.
void WebService::rollWarBoards() {
    const int64_t t = now();
    // Division rounds toward zero, so times before 1970 need one less: -1 / 86400 is 0, but the
    // second belongs to day -1. Days change at midnight UTC.
    const int64_t day = t / kDay - (t % kDay < 0 ? 1 : 0);
    if (warDayKnown_ && day == warDay_)
        return;
    // Yesterday's boards hold the day just ended; after a longer gap they are empty.
    const bool nextDay = warDayKnown_ && day == warDay_ + 1;
    for (const auto& entry : accounts_.all()) {
        Account* a = accounts_.byGid(entry.first);
        // On the first call no earlier day is known, so the scores stay as they are and just the
        // day is noted.
        if (!a || !warDayKnown_)
            continue;
        auto& w = a->warScores;
        // Yesterday must be filled before today is cleared below. If day 10 was the last one seen,
        // day 11 copies its figures, while day 13, or a clock set back to day 9, leaves zeros.
        w[kYesterdayBet] = nextDay ? w[kTodayBet] : 0;
        w[kYesterdayBanker] = nextDay ? w[kTodayBanker] : 0;
        w[kTodayBet] = w[kTodayBanker] = w[kTodayBags] = 0;
    }
    warDay_ = day;
    warDayKnown_ = true;
}

void WebService::warRank(Account& me, Reply& reply) {
    rollWarBoards();
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    for (size_t tab = 0; tab < 5; ++tab) {
        std::vector<const Account*> rows;
        for (const auto& [gid, a] : accounts_.all()) rows.push_back(&a);
        // Stable, so accounts with equal scores keep the order of the account store and do not
        // swap places between requests.
        std::stable_sort(rows.begin(), rows.end(), [tab](const Account* x, const Account* y) {
            return x->warScores[tab] > y->warScores[tab];
        });
        std::string my = "未上榜";
        // Looked up by address among the first 20 rows, so me must be the stored account and not a
        // copy. An account in place 21 or later keeps the text for not being ranked.
        for (size_t i = 0; i < rows.size() && i < kBoardRows; ++i)
            if (rows[i] == &me)
                my = std::to_string(i + 1);
        if (rows.size() > kBoardRows)
            rows.resize(kBoardRows);
        Value ranks(rapidjson::kArrayType);
        for (size_t i = 0; i < rows.size(); ++i) {
            Value o(rapidjson::kObjectType);
            addText(o, "gid", std::to_string(rows[i]->gid), al);
            addText(o, "rank", std::to_string(i + 1), al);
            addText(o, "viplevel", std::to_string(rows[i]->vip), al);
            addText(o, "nick", rows[i]->nickname, al);
            addText(o, "avatar", "/images/avatars/" + std::to_string(rows[i]->gid) + ".jpg", al);
            addText(o, kBoards[tab].value, std::to_string(rows[i]->warScores[tab]), al);
            ranks.PushBack(o, al);
        }
        Value board(rapidjson::kObjectType);
        addText(board, "my", my, al);
        board.AddMember("ranks", ranks, al);
        info.AddMember(rapidjson::StringRef(kBoards[tab].key), board, al);
    }
    doc.AddMember("info", info, al);
}

// Adds one round's results to today's boards. A body that is not an object with a rows array is
// refused as a whole, but a bad row or an unknown gid is skipped and the other rows still count.
void WebService::warRound(const std::string& body, Reply& reply) {
    rollWarBoards();
    rapidjson::Document d;
    d.Parse(body.c_str(), body.size());
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("rows") || !d["rows"].IsArray()) {
        reply.status = 400;
        setError(reply, kUnknownPath, "bad round");
        return;
    }
    for (const Value& row : d["rows"].GetArray()) {
        if (!row.IsObject() || !row.HasMember("gid") || !row["gid"].IsInt())
            continue;
        Account* a = accounts_.byGid(row["gid"].GetInt());
        if (!a)
            continue;
        // Today's boards: door bets' net, net as banker, red packets sent.
        const std::pair<const char*, size_t> figures[] = {
            {"bet", kTodayBet}, {"banker", kTodayBanker}, {"bag", kTodayBags}};
        // Each figure is optional and may be negative: a row with bet -500 and banker 200 lowers
        // one board, raises another and leaves the bags alone. A figure that is not a 64-bit
        // integer is passed over.
        for (const auto& [key, board] : figures)
            if (row.HasMember(key) && row[key].IsInt64())
                addScore(a->warScores[board], row[key].GetInt64());
    }
    setOk(reply);
}

void WebService::warSeat(Reply& reply) {
    rollWarBoards();
    const Account* richest = nullptr;
    const Account* luckiest = nullptr;
    for (const auto& [gid, a] : accounts_.all()) {
        // The strict comparison keeps the first account of the store on a tie. Without accounts
        // both pointers stay null and info goes out empty.
        if (!richest || a.money > richest->money)
            richest = &a;
        if (!luckiest || a.warScores[0] > luckiest->warScores[0])
            luckiest = &a;
    }
    auto& doc = setOk(reply);
    auto& al = doc.GetAllocator();
    Value info(rapidjson::kObjectType);
    auto seat = [&](const Account& a) {
        Value o(rapidjson::kObjectType);
        o.AddMember("gid", Value(a.gid), al);
        o.AddMember("vip", Value(a.vip), al);
        addText(o, "nick", a.nickname, al);
        addText(o, "money", std::to_string(a.money), al);
        addText(o, "last20Bet", std::to_string(a.warScores[0]), al);
        addText(o, "last20Win", std::to_string(a.warScores[2]), al);
        addText(o, "todayWin", std::to_string(a.warScores[0]), al);
        addText(o, "todayWinno", "0", al);
        return o;
    };
    if (richest)
        info.AddMember("hao", seat(*richest), al);
    if (luckiest)
        info.AddMember("lucky", seat(*luckiest), al);
    doc.AddMember("info", info, al);
}

}  // namespace webservice
