/*
 * Computes the dice screen's numbers and texts from plain arguments, with no state beyond a
 * constant chip table, so calls may come in any order. Area ids tie the parts together:
 * areaIdFromName turns button names into ids 1 to 29, and areaLabel turns the same ids back into
 * texts, so their ranges must change together. Sums and products of network values are widened
 * before use, and out-of-range input mostly falls back to a default such as 0, an empty text or
 * the first chip.
 */
#include "DiceRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace DiceRules {

namespace {

// The order matters: chip takes the button index, stackFor picks pictures by position, and entry 0
// is the fallback for unknown input.
const Chip kChips[kChipCount] = {
    {"Button_2", 500, "shaibao/chip1_1.png"},    {"Button_3", 1000, "shaibao/chip2_1.png"},
    {"Button_4", 5000, "shaibao/chip3_1.png"},   {"Button_5", 10000, "shaibao/chip4_1.png"},
    {"Button_6", 100000, "shaibao/chip5_1.png"},
};

// The decimal number after `prefix`, when the rest of the name is exactly that number.
bool numberAfter(const std::string& name, const char* prefix, int& out) {
    const std::string p(prefix);
    // At most two digits may follow the prefix, so the value built below stays under 100 and
    // cannot overflow.
    if (name.size() <= p.size() || name.compare(0, p.size(), p) != 0 || name.size() - p.size() > 2)
        return false;
    int v = 0;
    for (size_t i = p.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return false;
        v = v * 10 + (name[i] - '0');
    }
    // Rejects a leading zero, so "04" is no second spelling of "4".
    if (name[p.size()] == '0')
        return false;
    out = v;
    return true;
}

std::string format(const char* fmt, long long v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Rounds to the nearest whole: 16000 gives "2w".
std::string tenThousandsW(double amount) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0fw", amount / 10000.0);
    return buf;
}

}  // namespace

int areaIdFromName(const std::string& name) {
    int n = 0;
    if (numberAfter(name, "Button_1_", n))
        return n >= 1 && n <= 6 ? n : 0;
    // Totals 4 to 17 become ids 7 to 20; areaLabel takes the 3 off again.
    if (numberAfter(name, "Button_2_", n))
        return n >= 4 && n <= 17 ? n + 3 : 0;
    if (numberAfter(name, "Button_3_", n))
        return n >= 1 && n <= 6 ? n + 20 : 0;
    if (name == "Button_all")
        return 27;
    if (name == "Button_xiao")
        return 28;
    if (name == "Button_da")
        return 29;
    return 0;
}

const Chip& chip(int index) {
    return kChips[index >= 0 && index < kChipCount ? index : 0];
}

const Chip& chipForAmount(int amount) {
    for (const Chip& c : kChips)
        if (c.value == amount)
            return c;
    return kChips[0];
}

Stack stackFor(int stake) {
    Stack s;
    if (stake <= 0)
        return s;
    // The smallest band always draws at least one chip: 500 gives 1 and 9999 gives 9.
    if (stake <= 9999) {
        s.image = kChips[0].image;
        s.perChip = 1000;
        s.count = stake <= 999 ? 1 : stake / 1000;
        return s;
    }
    if (stake <= 49999) {
        s.image = kChips[1].image;
        s.perChip = 5000;
    } else if (stake <= 99999) {
        s.image = kChips[2].image;
        s.perChip = 10000;
    } else if (stake <= 199999) {
        s.image = kChips[3].image;
        s.perChip = 20000;
    } else {
        s.image = kChips[4].image;
        s.perChip = 100000;
    }
    // The cap matters in the top band only: 2500000 would need 25 chips and gets 10. Lower bands
    // end at 9.
    s.count = std::min(stake / s.perChip, kMaxStackChips);
    return s;
}

Point stackChipPosition(int j, float chipWidth, float chipHeight) {
    Point p;
    for (int k = 0; k < j; ++k) {
        p.x += chipWidth / 8;
        // The row breaks at k = 5, so chips 0 to 5 share the first row. For width 80, chip 5 is at
        // x 50 and chip 6 is back at 0, one step lower.
        if (k % 5 == 0 && k != 0) {
            p.y -= chipHeight / 6;
            p.x = 0;
        }
    }
    return p;
}

bool withinLimit(int ownTotal, int chipValue, int limit) {
    return static_cast<int64_t>(ownTotal) + chipValue <= limit;
}

float moveTime(Point from, Point to) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy) / 600.0);
}

Join joinTiming(int ntime, int ntimeZong) {
    Join j;
    const int64_t late = static_cast<int64_t>(ntime) - ntimeZong;
    if (late > 10) {
        j.panelAtOnce = true;
        return j;
    }
    // The difference is not negative here, and the halving rounds down: 3 seconds late leaves 7,
    // so each wait is 3.
    j.wait = (10 - late) >> 1;
    return j;
}

float barPercent(int phaseLength, int elapsed) {
    // A phase of no length has nothing left to show.
    if (phaseLength <= 0)
        return 0.f;
    const double left = (static_cast<double>(phaseLength) - elapsed) / phaseLength * 100.0;
    return left < 0 ? 0.f : static_cast<float>(left);
}

std::string moneyText(int amount) {
    if (amount <= 10000)
        return format("%lld", amount);
    // Integer division cuts off: 19999 gives "1万", while winnerCoinText rounds it to "2w".
    return format("%lld", amount / 10000) + kTenThousand;
}

std::string winnerCoinText(int coin) {
    if (coin <= 10000)
        return format("%lld", coin);
    return tenThousandsW(coin);
}

int64_t payout(int win, int odds, int zhu) {
    // The product of three 32-bit fields needs more than 64 bits only at the extremes: saturate there.
    const long double p = static_cast<long double>(win) * odds * zhu;
    if (p >= static_cast<long double>(INT64_MAX))
        return INT64_MAX;
    if (p <= static_cast<long double>(INT64_MIN))
        return INT64_MIN;
    // Repeated in integers to keep the exact value; win times odds alone always fits into 64 bits.
    return static_cast<int64_t>(win) * odds * zhu;
}

std::string payoutText(int64_t amount) {
    // The limit differs from winnerCoinText: 10000 is "1w" here and "10000" there.
    if (amount <= 9999)
        return format("%lld", static_cast<long long>(amount));
    return tenThousandsW(static_cast<double>(amount));
}

const char* sizeText(int64_t total) {
    return total > 10 ? kBig : kSmall;
}

std::string areaLabel(int areaId, int result1, int result2, int result3) {
    if (areaId >= 1 && areaId <= 6) {
        // Counts matching dice: area 3 with 3, 3, 5 gives 2 and so "双骰".
        const int shown = (result1 == areaId) + (result2 == areaId) + (result3 == areaId);
        return shown >= 3 ? kTriple : shown == 2 ? kDouble : kSingle;
    }
    if (areaId >= 7 && areaId <= 20)
        return kTotalLabel + format("%lld", areaId - 3);
    if (areaId >= 21 && areaId <= 27)
        return kTripleLabel + format("%lld", result1);
    if (areaId == 28)
        return kSmall;
    if (areaId == 29)
        return kBig;
    return {};
}

float winnerRowY(int k) {
    return 10.f - 32.f * static_cast<float>(k);
}

float ownRowY(int k) {
    return 20.f - 32.f * static_cast<float>(k);
}

int trendRowsShown(int entries, int rows) {
    return std::max(0, std::min(entries, rows));
}

float trendBackgroundHeight(int rows) {
    return 30.f * static_cast<float>(rows) - 30.f;
}

}  // namespace DiceRules
