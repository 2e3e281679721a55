/*
 * Calculations and input checks behind the profiles, kept apart from the widgets: level and
 * win-rate figures, name, phone and code checks, coin amounts, and which profile buttons are
 * hidden. The functions share no state and work from their arguments. typedAmount() is the common
 * parser under depositCoins(), withdrawCoins() and fairyGrass(), so its limits hold for all three.
 */
#include "ProfileRules.h"

#include <algorithm>
#include <cstdio>

#include "CPlayer.h"

namespace ProfileRules {

float levelPercent(int32_t score, int32_t last, int32_t next) {
    // Widened before subtracting, so distant 32-bit scores cannot overflow. With score 150, last
    // 100 and next 300 the result is 50 of 200, or 25.
    const int64_t span = int64_t(next) - last;
    if (span == 0)
        return 0.f;
    const double percent = double(int64_t(score) - last) / double(span) * 100.0;
    return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

// Not clamped, unlike the bar: score 350 between 100 and 300 reads "250/200" while the bar stops
// at 100.
std::string levelText(int32_t score, int32_t last, int32_t next) {
    char text[48];
    std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(int64_t(score) - last),
                  static_cast<long long>(int64_t(next) - last));
    return text;
}

std::string winRateText(int32_t win, int32_t lose) {
    const int64_t games = int64_t(win) + lose;
    // No games gives 0.00%; 3 wins and 1 loss give 75.00%.
    const double rate = games == 0 ? 0.0 : double(win) / double(games) * 100.0;
    char text[48];
    std::snprintf(text, sizeof text, "%0.2f%s", rate, "%");
    return text;
}

std::string winLoseText(int32_t win, int32_t lose) {
    char text[64];
    std::snprintf(text, sizeof text, "%d%s/%d%s", win, "赢", lose, "输");
    return text;
}

// Removes these characters inside the name too, so "a b" becomes "ab". Comparing bytes cannot
// split a UTF-8 character, whose multi-byte parts are never ASCII.
std::string stripName(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n')
            out += c;
    return out;
}

// Expects the output of stripName(). The limit counts bytes, and a Chinese character usually takes
// three in UTF-8.
bool nameAcceptable(const std::string& stripped) {
    return !stripped.empty() && stripped.size() <= kNameMaxBytes;
}

bool phoneValid(const std::string& phone) {
    return !phone.empty() && CPlayer::StringVerification(phone, "^1[0-9]{10}$");
}

bool codeValid(const std::string& code) {
    return !code.empty() && CPlayer::StringVerification(code, "^[0-9]{3,7}$");
}

int64_t typedAmount(const std::string& text) {
    // Read as a decimal integer: leading spaces and a sign, then the digits up to the first other
    // character. The boxes take 6 characters; more than 9 digits is no amount at all.
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t v = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        // Stopping at nine digits keeps the value within int32_t, which the cast in fairyGrass()
        // relies on.
        if (digits == 9)
            return 0;
        v = v * 10 + (text[i] - '0');
    }
    return negative ? -v : v;
}

// 0 stands for no valid deposit: nothing typed, a negative amount, or more than the purse holds.
int64_t depositCoins(const std::string& typed, int64_t purse) {
    const int64_t coins = typedAmount(typed) * kCoinUnit;
    return coins > 0 && coins <= purse ? coins : 0;
}

int64_t withdrawCoins(const std::string& typed) {
    const int64_t typedUnits = typedAmount(typed);
    return typedUnits > 0 ? typedUnits * kCoinUnit : 0;
}

// True means hidden. Position 3 hides only the kick button, and in the private room only the owner
// can see it.
Hidden hidden(int viewer, int target, int openedFrom, int openerTag, int roomId, bool privateOwner,
              bool diandangOff) {
    Hidden h;
    const bool self = viewer == target;
    const bool hundred = openerTag == kHundredOpener;
    h.friendRequest = self || openedFrom == 1 || openedFrom == 2 || hundred;
    h.blacklist = self || hundred;
    h.gift = diandangOff;
    h.giftsTab = diandangOff;
    h.kick = self || openedFrom == 1 || openedFrom == 2 || openedFrom == 3 ||
             (roomId == kPrivateRoom && !privateOwner) || hundred;
    return h;
}

FairyGrass fairyGrass(const std::string& typed, int64_t purse) {
    FairyGrass f;
    const int64_t amount = typedAmount(typed);
    if (amount <= 0)
        return f;
    // Dividing the purse rounds down to whole units: a purse of 2.5 units allows 2, and 3 is
    // NotEnough.
    if (amount > purse / kCoinUnit) {
        f.outcome = FairyGrass::NotEnough;
        return f;
    }
    f.outcome = FairyGrass::Send;
    f.amount = static_cast<int32_t>(amount);
    return f;
}

// Whole units only, the remainder dropped: 2.5 units read "2".
std::string luckyText(int32_t win) {
    return std::to_string(win / int32_t(kCoinUnit));
}

}  // namespace ProfileRules
