/*
 * Turns stakes, draw types, seats, prizes and times into the digits, texts and chart points that
 * two kinds of screen draw. Results depend on the arguments alone, as the only stored data are
 * constant tables. Amounts shown in ten-thousands are cut by integer division, not rounded.
 * chartPoint relies on chartRow for its height; the other functions stand on their own.
 */
#include "LotteryRules.h"

#include "MoneyText.h"

#include <cstdio>

namespace LotteryRules {

const char* typeText(int type) {
    static const char* const kTexts[] = {"对子", "顺子", "金花", "散牌", "顺金", "豹子", "AAA"};
    return type >= 1 && type <= 7 ? kTexts[type - 1] : "";
}

std::array<int, 3> stakeDigits(int64_t stake) {
    // A stake of 1230000 gives 123 and the digits 1, 2, 3. Only three digits are kept, so 1234
    // would show as 2, 3, 4.
    const int64_t w = stake / 10000;
    return {static_cast<int>(w / 100 % 10), static_cast<int>(w % 100 / 10), static_cast<int>(w % 10)};
}

std::string amountText(int64_t amount) {
    char buf[32];
    // Zero has no unit, but a small amount does: 5000 becomes "0w" and 250000 becomes "25w".
    if (amount != 0)
        std::snprintf(buf, sizeof buf, "%lldw", static_cast<long long>(amount / 10000));
    else
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(amount));
    return buf;
}

std::string coinsText(int64_t money) {
    return MoneyText::upTo(money, 100000);
}

int nextMultiplier(int tag) {
    switch (tag) {
        case 1:
            return 5;
        case 5:
            return 10;
        default:
            return 1;
    }
}

bool betAllowed(int mark, int countdown) {
    // The limit itself is too late: 6 seconds left still allow a bet, 5 do not.
    return mark != 2 && mark != 3 && countdown > 5;
}

const char* oddRefusal(int code, int& mode) {
    // Set before the switch so that mode is defined on every path; only code 2 changes it.
    mode = 0;
    switch (code) {
        case 3:
            return "投注单项不能超过98注，无法继续押注!";
        case 4:
            return "总投注不能超过449注，无法继续押注!";
        case 2:
            mode = 1;
            return "钱币不够";
        default:
            return "投注失败！";
    }
}

std::string countdownText(int seconds) {
    if (seconds <= 0)
        return "开奖中。。。";
    char buf[64];
    std::snprintf(buf, sizeof buf, "开奖倒计时:%d", seconds);
    return buf;
}

int chartRow(int type) {
    // Type 4 takes the lowest row, which moves types 1 to 3 up to rows 2 to 4; from 5 on, type and
    // row agree.
    if (type == 4)
        return 1;
    return type < 4 ? type + 1 : type;
}

Point chartPoint(float x0, float y0, int index, int type) {
    const int r = chartRow(type);
    return {x0 + static_cast<float>(index * 39.3), y0 + static_cast<float>((r - 1) * 38.8)};
}

}  // namespace LotteryRules

namespace MatchRules {

const Level& levelOf(int tag) {
    static const Level kTable[kLevels] = {{1, 10000, "500万"},
                                          {2, 50000, "2500万"},
                                          {3, 100000, "5000万"},
                                          {4, 500000, "25000万"},
                                          {5, 1000000, "50000万"}};
    return tag >= 1 && tag <= kLevels ? kTable[tag - 1] : kTable[0];
}

int seatWidget(int ownSeat, int seat) {
    if (ownSeat < 1 || ownSeat > kSeats || seat < 1 || seat > kSeats)
        return -1;
    static const int kRing[kSeats] = {3, 4, 5, 0, 1};  // own seat, then the next ones in turn
    // Adding kSeats keeps the index from going negative: own seat 4 and seat 1 give (1 - 4 + 5) %
    // 5 = 2, so widget 5.
    return kRing[(seat - ownSeat + kSeats) % kSeats];
}

std::string moneyText(int64_t coin) {
    return MoneyText::upTo(coin, 9999999);
}

std::array<int, 6> prizeDigits(int64_t amount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(amount / 10000));
    std::array<int, 6> out{};
    const std::string s = buf;
    // From the right: slot 6 takes the last digit.
    for (int k = 0; k < 6; ++k) {
        const int i = static_cast<int>(s.size()) - 1 - k;
        // An amount of 420000 gives "42" and the digits 0, 0, 0, 0, 4, 2. A minus sign sorts below
        // '0' and counts as 0.
        out[static_cast<size_t>(5 - k)] =
            i >= 0 && s[static_cast<size_t>(i)] >= '0' ? s[static_cast<size_t>(i)] - '0' : 0;
    }
    return out;
}

double slotStop(int k) {
    return 1 + 0.1 * k;
}

std::array<int, 4> clockDigits(int t) {
    // 754 seconds are 12:34 and give 1, 2, 3, 4.
    return {t / 600, t / 60 % 10, t % 60 / 10, t % 10};
}

}  // namespace MatchRules
