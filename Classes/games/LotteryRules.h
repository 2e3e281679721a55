#pragma once
// The figures the lottery and the prize-match screens draw, as pure functions.
#include <array>
#include <cstdint>
#include <string>

namespace LotteryRules {

constexpr int64_t kBetCoins = 20000;
constexpr int kTypes = 6;

// Text of a drawn hand type 1 to 7; empty outside.
const char* typeText(int type);
// Own stake in ten thousands as hundreds, tens and units digits.
std::array<int, 3> stakeDigits(int64_t stake);
// "%lldw" of a / 10000, "0" for 0.
std::string amountText(int64_t amount);
// The own coins: "%lld万" of m / 10000 above 100000, else "%lld".
std::string coinsText(int64_t money);
// The multiplier button's tag after a press: 1 -> 5 -> 10 -> 1, anything else -> 1.
int nextMultiplier(int tag);
// Bets are taken while no draw is under way (marks 2 and 3) and more than 5 seconds are left.
bool betAllowed(int mark, int countdown);
// The message of an SSL_ODD_RESP refusal and its box mode.
const char* oddRefusal(int code, int& mode);
// The countdown text.
std::string countdownText(int seconds);
// Chart row (1 = lowest) of a drawn type and the point of draw i.
int chartRow(int type);
struct Point {
    float x, y;
};
Point chartPoint(float x0, float y0, int index, int type);

}  // namespace LotteryRules

namespace MatchRules {

constexpr int kLevels = 5;
constexpr int kSeats = 5;

struct Level {
    int level;
    long long fee;
    const char* label;
};
// The level of a button tag; any tag outside 1 to 5 counts as level 1.
const Level& levelOf(int tag);
// The seat widget name number ("Image_seat_%d") of a seat when the own seat is own; -1 when either is
// outside 1 to 5.
int seatWidget(int ownSeat, int seat);
// A seat's coins: "%lld万" of coin / 10000 above 9,999,999, else "%lld".
std::string moneyText(int64_t coin);
// The six prize-roll digits, left to right: the last six digits of amount / 10000, zeros in front.
std::array<int, 6> prizeDigits(int64_t amount);
// Seconds after the roll starts at which slot Image_(7 - k) stops, k = 1..6.
double slotStop(int k);
// The countdown images: tens of minutes, minutes, tens of seconds, seconds.
std::array<int, 4> clockDigits(int seconds);

}  // namespace MatchRules
