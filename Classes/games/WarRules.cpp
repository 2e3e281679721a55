#include "WarRules.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "MoneyText.h"
#include "QuickPhrases.h"

namespace war_rules {

std::string coarse(int64_t amount) {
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
    const int d = dicePoint % 5;
    std::vector<int> order;
    for (int e = 0; e < 5; ++e) order.push_back((e + d) % 5);
    return order;
}

double dealDelay(int round, int position) {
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
            p.lost[d] = lost + 3;
        }
    }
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
    const int last = entries / 5 + 1;
    if (page < 1)
        page = 1;
    return last < page ? last : page;
}

void pageRange(int page, int entries, int& first, int& end) {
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
    return head ? head + std::to_string(amount) : std::string();
}

const char* quickPhrase(int tag) {
    const auto& phrases = QuickPhrases::kQuickPhrases;
    return tag >= 2 && tag <= 14 ? phrases[tag - 1] : phrases[0];
}

std::string rollLine(const std::string& name, int roll) {
    return name + ":我掷出了" + std::to_string(roll) + "点(0-100)";
}

std::string cutUtf8(const std::string& s, size_t maxBytes) {
    if (s.size() <= maxBytes)
        return s;
    size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) --n;
    return s.substr(0, n);
}

void splitLine(const std::string& line, std::string& name, std::string& text) {
    const size_t colon = line.find(':');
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
    while (start <= msg.size()) {
        size_t colon = msg.find(':', start);
        std::string piece = msg.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!piece.empty())
            pieces.push_back(piece);
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return pieces.size() >= 2 ? pieces[1] : std::string();
}

std::string chatMessage(const std::string& name, const std::string& text, size_t maxBytes) {
    return cutUtf8(name + ":" + text, maxBytes);
}

std::string leaveText(bool banker, int64_t roundBets) {
    if (!banker)
        return "离开游戏，所有下注不可追回！";
    char buf[128];
    std::snprintf(buf, sizeof buf, "您在坐庄期间离开，惩罚扣除金币%" PRId64, roundBets);
    return buf;
}

}  // namespace war_rules
