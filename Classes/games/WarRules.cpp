/*
 * Turns amounts, codes and chat lines into the texts, picture names, delays and page bounds that a
 * table screen shows, and updates the record of what that table knows. The free functions keep
 * nothing between calls, and codes outside a table mostly fall back to a default instead of
 * failing. The TableState methods take decoded protobuf messages or a JSON value and store the
 * parts they need. Some of them lean on each other: turnPage may step past the list, and shownPage
 * brings the page back before rows are read.
 */
#include "WarRules.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "JsonRead.h"
#include "MoneyText.h"
#include "QuickPhrases.h"

namespace war_rules {

std::string coarse(int64_t amount) {
    // The integer division drops everything below 10,000 before formatting: 1,239,999 is passed on
    // as 1,230,000. Exactly 1,000,000 still prints as plain digits.
    if (amount > 1000000)
        return MoneyText::tenThousandsDecimals(amount / 10000 * 10000, 1);
    return std::to_string(amount);
}

std::string fine(int64_t amount) {
    return MoneyText::tenThousandsDecimals(amount, 1);
}

std::string whole(int64_t amount) {
    return MoneyText::tenThousands(amount);
}

std::string listMoney(int64_t amount) {
    // The largest range is tested first. 250,000,000 gives "2.50亿", while exactly 100,000,000
    // falls through to fine.
    if (amount > 100000000) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%0.2f亿", static_cast<double>(amount) / 100000000.0);
        return buf;
    }
    if (amount <= 1000000)
        return std::to_string(amount);
    return fine(amount);
}

std::string queueMoney(int64_t amount) {
    return amount <= 1000000 ? std::to_string(amount) : fine(amount);
}

std::string doorMoney(int64_t amount) {
    return amount == 0 ? "没有下注" : fine(amount);
}

int64_t chipValue(int tag) {
    static constexpr int64_t kValues[] = {10000, 50000, 100000, 500000, 1000000, 30000000};
    // Tags count from 1, so tag 3 reads index 2 and gives 100,000. A tag outside 1 to 6 gives
    // 1000, which no button in the table has.
    return tag >= 1 && tag <= 6 ? kValues[tag - 1] : 1000;
}

int betBanner(int result) {
    switch (result) {
        case -32:
            return 1;
        case -30:
            return 5;
        case -20:
            return 3;
        case -10:
            return 2;
        case -3:
            return 1;
        case -2:
            return 4;
        default:
            return 1;
    }
}

// A countdown of 0 selects a text without a number; phase 22 ignores the countdown, and an unknown
// phase gives an empty text.
std::string phaseText(int phase, int c) {
    switch (phase) {
        case 4:
            return c == 0 ? "等待开奖" : "请下注：" + std::to_string(c);
        case 1:
            return c == 0 ? "准备下注" : "休息一下：" + std::to_string(c);
        case 6:
            return c == 0 ? "处理中..." : "结算中：" + std::to_string(c);
        case 22:
            return "等待庄家发牌..";
        default:
            return "";
    }
}

std::vector<int> dealOrder(int dicePoint) {
    if (dicePoint < 1 || dicePoint > 5)
        dicePoint = 1;
    // The point is the position that gets the first card, and the rest follow in a circle: 3 gives
    // 3, 4, 0, 1, 2. Point 5 wraps to 0, so the banker starts.
    const int d = dicePoint % 5;
    std::vector<int> order;
    for (int e = 0; e < 5; ++e) order.push_back((e + d) % 5);
    return order;
}

double dealDelay(int round, int position) {
    // Rounds overlap slightly: the last card of round 0 starts at 4 * 0.25 = 1.0, after the first
    // card of round 1 at 0.8.
    return position * 0.25 + round * 0.8;
}

Payout payoutTimes(const bool won[4]) {
    Payout p{};
    int lost = 0;
    bool anyWon = false;
    for (int d = 0; d < 4; ++d) {
        if (won[d]) {
            p.lost[d] = -1;
            anyWon = true;
        } else {
            ++lost;
            // Lost doors follow one another in door order at 4, 5, 6 and 7, whatever their index.
            p.lost[d] = lost + 3;
        }
    }
    // The payment waits for the lost doors. With doors 1 and 2 lost, their times are 4 and 5 and
    // the won doors are paid at 3 + 2 * 2 = 7; with none lost it is 4.
    p.won = !anyWon ? -1 : (lost == 0 ? 4 : 3 + 2 * lost);
    return p;
}

int handBadge(int cardType) {
    return cardType >= 3 && cardType <= 8 ? cardType - 1 : 1;
}

std::vector<std::string> placeBadge(int place) {
    auto digit = [](int d) { return "rank/r" + std::to_string(d) + ".png"; };
    if (place < 10)
        return {digit(place)};
    // From 10 on the tens on the badge, the units beside it (also past 19).
    return {digit((place / 10) % 10), digit(place % 10)};
}

std::vector<std::string> rankBadge(int rank) {
    if (rank >= 1 && rank <= 3)
        return {"rank/rank_" + std::to_string(rank) + ".png"};
    return placeBadge(rank);
}

int clampPage(int page, int entries) {
    // The last page is at least 1, even for an empty list, so the result never drops below 1. With
    // 12 entries it is 12 / 5 + 1 = 3.
    const int last = entries / 5 + 1;
    if (page < 1)
        page = 1;
    return last < page ? last : page;
}

void pageRange(int page, int entries, int& first, int& end) {
    // The range is half open: page 3 of 12 entries gives 10 to 12. For a page past the list end is
    // raised to first, so a loop over it runs zero times.
    first = (page - 1) * 5;
    end = std::min(page * 5, entries);
    if (end < first)
        end = first;
}

int64_t sideStake(int baseTag) {
    static constexpr int64_t kStakes[] = {50000, 100000, 500000, 1000000, 3000000};
    return baseTag >= 1 && baseTag <= 5 ? kStakes[baseTag - 1] : 50000;
}

std::string sideDoorPicture(int door) {
    switch (door) {
        case 1:
            return "hundred/img_gong.png";
        case 2:
            return "hundred/img_xi.png";
        case 3:
            return "hundred/img_fa.png";
        default:
            return "hundred/img_cai.png";
    }
}

int64_t bagAmount(int choice) {
    switch (choice) {
        case 2:
            return 4000000;
        case 3:
            return 8000000;
        case 4:
            return 40000000;
        default:
            return 800000;
    }
}

bool bagSendable(int64_t money) {
    // The limit equals the smallest amount bagAmount gives, 800,000.
    return money > 799999;
}

std::string bagMoney(int64_t money) {
    return MoneyText::upTo(money, 100000);
}

std::string prizeText(int64_t kind, int32_t amount) {
    const char* head = kind == 1   ? "获得3A奖金："
                       : kind == 2 ? "获得豹子奖金："
                       : kind == 3 ? "获得同花顺奖金："
                                   : nullptr;
    // An unknown kind gives an empty text; the null check must come first, as a null pointer
    // cannot be joined to a string.
    return head ? head + std::to_string(amount) : std::string();
}

const char* quickPhrase(int tag) {
    const auto& phrases = QuickPhrases::kQuickPhrases;
    // Tag 1 and tags out of range share the first phrase. Tag 14 reads index 13, so the list needs
    // at least 14 entries.
    return tag >= 2 && tag <= 14 ? phrases[tag - 1] : phrases[0];
}

std::string rollLine(const std::string& name, int roll) {
    return name + ":我掷出了" + std::to_string(roll) + "点(0-100)";
}

std::string cutUtf8(const std::string& s, size_t maxBytes) {
    if (s.size() <= maxBytes)
        return s;
    // s[n] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut would
    // split a character, so it moves back. For "ab" plus a three-byte character and a limit of 4,
    // n goes from 4 to 2 and "ab" remains.
    size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) --n;
    return s.substr(0, n);
}

void splitLine(const std::string& line, std::string& name, std::string& text) {
    const size_t colon = line.find(':');
    // A line without a colon is all name. Otherwise later colons stay in the text: "Ann:a:b" gives
    // "Ann" and "a:b".
    if (colon == std::string::npos) {
        name = cutUtf8(line, 255);
        text.clear();
        return;
    }
    name = cutUtf8(line.substr(0, colon), 255);
    text = cutUtf8(line.substr(colon + 1), 255);
}

std::string bubbleText(const std::string& msg) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // start may equal the size after a trailing colon; substr then gives an empty piece, which is
    // skipped, and the loop ends.
    while (start <= msg.size()) {
        size_t colon = msg.find(':', start);
        std::string piece = msg.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!piece.empty())
            pieces.push_back(piece);
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    // Unlike splitLine, this stops at the next colon: "Ann:at 10:30" gives "at 10".
    return pieces.size() >= 2 ? pieces[1] : std::string();
}

std::string chatMessage(const std::string& name, const std::string& text, size_t maxBytes) {
    // The cut comes after joining, so a long name leaves fewer bytes for the text.
    return cutUtf8(name + ":" + text, maxBytes);
}

std::string leaveText(bool banker, int64_t roundBets) {
    if (!banker)
        return "离开游戏，所有下注不可追回！";
    char buf[128];
    std::snprintf(buf, sizeof buf, "您在坐庄期间离开，惩罚扣除金币%" PRId64, roundBets);
    return buf;
}

// ---- the table's state record ----------------------------------------------------------------

namespace {

// A number member that is a JSON number, or a decimal text; anything else is absent.
bool intMember(const rapidjson::Value& obj, const char* key, int& out) {
    const rapidjson::Value* v = JsonRead::member(&obj, key);
    if (!v)
        return false;
    // On failure out keeps its value, and callers that ignore the result rely on this to keep
    // their defaults. A fraction or a number beyond int is not IsInt and counts as absent.
    if (v->IsInt()) {
        out = v->GetInt();
        return true;
    }
    long long n = 0;
    if (v->IsString() && JsonRead::parseDecimal(std::string(v->GetString(), v->GetStringLength()), n) &&
        n >= INT32_MIN && n <= INT32_MAX) {
        out = static_cast<int>(n);
        return true;
    }
    return false;
}

// Both arrays and the TableState rank arrays share one index, so a new board needs an entry at the
// same place in each.
const char* const kRankKeys[TableState::kRankTabs] = {"tdbet", "tdbanker", "yesbet", "yesbanker",
                                                      "tdhongbao"};
const char* const kRankValues[TableState::kRankTabs] = {"totalwin", "totalwin", "totalwin", "totalwin",
                                                        "totalcost"};

}  // namespace

void TableState::enter(const logic_msg::WarTableInfo& table) {
    info = table;
    // A table without a config gets a default one, so nothing of the previous table's config
    // remains.
    config = table.has_config() ? table.config() : db::DBWarConfig();
    bankerTurn = table.turn();
    phase = table.state();
    countdown = std::max(0, table.stime());
}

void TableState::phaseCame(const logic_msg::WarState& state) {
    phase = state.state();
    countdown = std::max(0, state.ntime());
    bankerTurn = state.turn();
    dicePoint = state.point1();
}

void TableState::newRound() {
    roundBets = 0;
    followers.fill(0);
}

int TableState::shakeTick() {
    const int shown = shake;
    // Starting from 3, successive calls return 3, 2, 1, 0 and then stay at 0.
    shake = std::max(0, shake - 1);
    return shown;
}

void TableState::diceThrown(int point) {
    dicePoint = point >= 1 && point <= 5 ? point : 1;
}

void TableState::cupLifted() {
    // Only the dice phase waits for the deal: a phase that came meanwhile stays.
    if (phase == 2)
        phase = 22;
}

void TableState::betsCame(const logic_msg::WarOddInfo& answer) {
    // The sum starts anew, so a repeated answer does not count the same bets twice.
    roundBets = 0;
    const int doors = std::min(4, answer.men_list().list_size());
    for (int k = 0; k < doors; ++k) roundBets += answer.men_list().list(k).money();
}

void TableState::seatTaken(int seat, int accountId) {
    // Seats 1 to 6 map to indexes 0 to 5 and other numbers are ignored. An id of 0 marks a free
    // seat, which is how seatLeft clears one.
    if (seat >= 1 && seat <= 6)
        seatIds[static_cast<size_t>(seat - 1)] = accountId;
}

void TableState::seatLeft(int seat) {
    seatTaken(seat, 0);
}

void TableState::playersCame(const logic_msg::WarPlayerlist& list) {
    players = list;
    page = 1;
}

void TableState::turnPage(int tag) {
    page = tag == 1 ? std::max(1, page - 1) : page + 1;
}

void TableState::shownPage(int& first, int& end) {
    const int n = players.list_size();
    // The clamped page is stored back; otherwise repeated forward turns would pile up and the same
    // number of back turns would show no change.
    page = clampPage(page, n);
    pageRange(page, n, first, end);
}

void TableState::clearSideStakes() {
    for (int d = 0; d < sideTable.list().rows_size(); ++d) {
        logic_msg::YaMen* men = sideTable.mutable_list()->mutable_rows(d);
        for (int j = 0; j < men->list().rows_size(); ++j) men->mutable_list()->mutable_rows(j)->set_mycoin(0);
    }
}

void TableState::grabAnswered(int result) {
    ++grabAnswers;
    lastGrabResult = result;
    // The previous grab's coins must not stand beside the new result.
    lastGrabCoins = 0;
}

bool TableState::ranksCame(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    ++ranksSeen;
    // Every board is emptied first, so one missing from this answer ends up empty. Its own rank
    // text is not touched.
    for (auto& list : ranks) list.clear();
    for (int t = 0; t < kRankTabs; ++t) {
        const rapidjson::Value* tab = JsonRead::object(&value, kRankKeys[t]);
        rankTabsCame[static_cast<size_t>(t)] = tab != nullptr;
        if (!tab)
            continue;
        JsonRead::getString(tab, "my", ownRanks[static_cast<size_t>(t)]);
        const rapidjson::Value* rows = JsonRead::array(tab, "ranks");
        if (!rows)
            continue;
        for (const rapidjson::Value& item : rows->GetArray()) {
            if (!item.IsObject())
                continue;
            // A fresh row per entry keeps a missing member at its default instead of the previous
            // row's value.
            RankRow r;
            intMember(item, "gid", r.gid);
            intMember(item, "rank", r.rank);
            intMember(item, "viplevel", r.viplevel);
            JsonRead::getString(&item, "nick", r.nick);
            JsonRead::getString(&item, "avatar", r.avatar);
            JsonRead::getString(&item, kRankValues[t], r.value);
            ranks[static_cast<size_t>(t)].push_back(r);
        }
    }
    return true;
}

bool TableState::specialSeatsCame(const rapidjson::Value& value) {
    if (!value.IsObject())
        return false;
    // The order fixes the index in special: "hao" fills 0 and "lucky" fills 1. A missing object
    // leaves its seat as it was.
    const char* const keys[2] = {"hao", "lucky"};
    for (size_t i = 0; i < 2; ++i) {
        const rapidjson::Value* obj = JsonRead::object(&value, keys[i]);
        if (!obj)
            continue;
        SpecialSeat& seat = special[i];
        intMember(*obj, "gid", seat.gid);
        intMember(*obj, "vip", seat.vip);
        JsonRead::getString(obj, "nick", seat.nick);
        JsonRead::getString(obj, "money", seat.money);
        JsonRead::getString(obj, "last20Bet", seat.last20Bet);
        JsonRead::getString(obj, "last20Win", seat.last20Win);
        JsonRead::getString(obj, "todayWin", seat.todayWin);
        JsonRead::getString(obj, "todayWinno", seat.todayWinno);
    }
    specialKnown = true;
    return true;
}

void TableState::chatCame(const std::string& line) {
    while (chatLog.size() >= kChatLines) chatLog.pop_front();
    chatLog.push_back(line);
}

}  // namespace war_rules
