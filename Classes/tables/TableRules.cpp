/*
 * Computes table figures from its arguments alone and keeps nothing between calls. ringSeat
 * underlies both seatRing and fansLeft, so the panel a seat lands on and the side its cards fan to
 * follow the same arithmetic. The functions that can refuse, addAmount, buttonMode and
 * buyInAmount, return false and leave the caller's output as it was.
 */
#include "TableRules.h"

#include <cctype>
#include <climits>

#include "MoneyText.h"
#include "TMSystem.h"

namespace TableRules {

std::string formatTableAmount(long long amount, bool swapTable) {
    return MoneyText::upTo(amount, swapTable ? 9999999LL : 999999LL);
}

// 7 gives 2 and 10 gives 5. The % operator keeps the sign of x, so the result lies in 1..5 only
// when x is not negative.
int ringSeat(long long x) {
    const int r = static_cast<int>(x % 5);
    return r == 0 ? 5 : r;
}

// For own seat 4 the entries are seat 4 on tag 3, 5 on tag 4, 1 on tag 5, 2 on tag 1 and 3 on tag
// 2.
std::vector<RingEntry> seatRing(int seatId) {
    const long long m = seatId;
    return {
        {seatId, "Image_seat_3", 3},          {ringSeat(m + 1), "Image_seat_4", 4},
        {ringSeat(m + 2), "Image_seat_5", 5}, {ringSeat(m + 3), "Image_seat_0", 1},
        {ringSeat(m + 4), "Image_seat_1", 2},
    };
}

bool addAmount(long long& total, long long amount) {
    long long sum = 0;
    // On overflow the builtin still stores a wrapped value, so it goes into sum first and reaches
    // total only after the check.
    if (__builtin_add_overflow(total, amount, &sum))
        return false;
    total = sum;
    return true;
}

bool buttonMode(int mode, const ButtonInput& in, Buttons& out) {
    Buttons b;
    switch (mode) {
        case 1:
            // The values follow the field order of Buttons: all-in, follow, raise, look, compare,
            // fold. Reordering those fields would silently change each mode.
            b = {false, true, true, true, false, true};
            break;
        case 2:
            b = {false, false, false, true, false, true};
            break;
        case 3:
            b = {true, false, false, true, false, true};
            break;
        case 4:
            b = {false, false, false, true, true, true};
            break;
        case 6:
            b = {};
            break;
        default:
            return false;
    }
    // The mode sets the most that can be lit; these checks only switch buttons off.
    if (mode >= 1 && mode <= 4) {
        if (in.hasLooked)
            b.look = false;
        // Widened before multiplying, since ten times a large base bet may not fit an int. With a
        // base bet of 100, raising ends once the current bet reaches 1000.
        if (static_cast<long long>(in.currentBet) >= static_cast<long long>(in.baseBet) * 10)
            b.raise = false;
        if (mode == 2 && (in.allInCalled == 1 || in.turnNumber <= 0))
            b.look = false;
    }
    out = b;
    return true;
}

int chipFactor(int tag) {
    switch (tag) {
        case 2:
            return 2;
        case 3:
            return 5;
        case 4:
            return 8;
        case 5:
            return 10;
        default:
            return 1;
    }
}

// Text after the digits is ignored, so "12abc" gives 120000. The largest figure accepted is
// 214748, which gives 2147480000; 214749 is refused.
bool buyInAmount(const std::string& text, int32_t& amount) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    bool overflow = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping at each digit keeps the next multiplication by 10 well inside 64 bits, however
        // long the text is.
        if (value > INT32_MAX)
            overflow = true, value = INT32_MAX;
    }
    // Tested before the overflow flag, so a negative figure of any size succeeds with 0.
    if (negative || value == 0) {
        amount = 0;
        return true;
    }
    // The amount goes out in a 32-bit field: refuse what does not fit instead of wrapping.
    if (overflow || value * 10000 > INT32_MAX)
        return false;
    amount = static_cast<int32_t>(value * 10000);
    return true;
}

int chipCount(long long amount, long long unit, int cap) {
    if (unit <= 0 || amount <= 0)
        return 0;
    long long n = amount / unit;
    // Compared with the cap while still 64 bits wide, so a huge quotient is never cut down to an
    // int.
    return n > cap ? cap : static_cast<int>(n);
}

std::string cutChatLine(const std::string& text) {
    return TMSystem::cutUtf8(text, 1023);
}

std::string bubbleText(const std::string& line) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // "Ann:hi:yo" and "::Ann::hi" both give "hi", because empty pieces are not stored. Fewer than
    // two pieces give an empty string.
    while (start <= line.size()) {
        size_t colon = line.find(':', start);
        if (colon == std::string::npos)
            colon = line.size();
        if (colon > start)
            pieces.push_back(line.substr(start, colon - start));
        start = colon + 1;
        if (pieces.size() >= 2)
            break;
    }
    return pieces.size() >= 2 ? pieces[1] : std::string();
}

// Unlike bubbleText, this keeps empty pieces: "Ann::hi" gives an empty text. name is written
// before text is cut from line, so it must not be the same string as line.
void splitChatLine(const std::string& line, std::string& name, std::string& text) {
    size_t first = line.find(':');
    if (first == std::string::npos) {
        name = line;
        text.clear();
        return;
    }
    name = line.substr(0, first);
    size_t second = line.find(':', first + 1);
    text = line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// These two seats hold panel tags 1 and 2 in seatRing; for own seat 4 they are seats 2 and 3.
bool fansLeft(int seatId, int mySeatId) {
    return seatId == ringSeat(mySeatId + 3LL) || seatId == ringSeat(mySeatId + 4LL);
}

// 754 seconds gives 1, 2, 3, 4, that is 12:34. From 6000 seconds on, the first value is above 9
// and no longer a single digit.
void clockDigits(int s, int digits[4]) {
    if (s < 0)
        s = 0;
    digits[0] = s / 600;
    digits[1] = (s / 60) % 10;
    digits[2] = (s % 60) / 10;
    digits[3] = s % 10;
}

}  // namespace TableRules
