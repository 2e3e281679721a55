#pragma once
// Pure rules of the card tables: the amount form, the seat ring, the button modes, the buy-in amount,
// chip counts and the chat cut. Nothing here touches the scene.
#include <cstdint>
#include <string>
#include <vector>

#include "QuickPhrases.h"

namespace TableRules {

// Amounts up to 999,999 (9,999,999 on the card-swap table) in digits, larger ones in units of "万";
// negative amounts always in digits.
std::string formatTableAmount(long long amount, bool swapTable);

// x modulo 5 with 0 read as 5. Wide, so a seat id from a frame plus an offset never overflows.
int ringSeat(long long x);

// One entry of the seat ring: server seat id -> seat panel of the layout and its node tag.
struct RingEntry {
    int seatId;
    const char* panelName;
    int panelTag;
};
// The five entries in insertion order, own seat first (its id used as it comes).
std::vector<RingEntry> seatRing(int mySeatId);

// The six action buttons, in tag order 1..6.
struct Buttons {
    bool allIn = false, follow = false, raise = false, look = false, compare = false, fold = false;
};
struct ButtonInput {
    bool hasLooked = false;
    int currentBet = 0;
    int baseBet = 0;
    int allInCalled = 0;
    int turnNumber = 0;
};
// False (and `out` untouched) for a mode the table does not know; modes 1, 2, 3, 4 and 6.
bool buttonMode(int mode, const ButtonInput& in, Buttons& out);

// Raise chip factors by chip tag 1..5; any other tag counts as 1.
int chipFactor(int tag);

// Adds `amount` to `total` unless the sum leaves the 64-bit range (then `total` stays and false).
bool addAmount(long long& total, long long amount);

// The buy-in typed in a suo room: the decimal integer at the start of the text (0 when there is none)
// times 10,000; a negative figure gives 0. False when the product does not fit the 32-bit field.
bool buyInAmount(const std::string& text, int32_t& amount);

// Chips thrown for an amount in units of `unit`, never more than `cap`; none for a unit of 0 or below
// or a negative amount.
int chipCount(long long amount, long long unit, int cap = 15);

// A chat line as the table keeps it: at most 1,023 bytes, cut at a character boundary.
std::string cutChatLine(const std::string& text);

// The bubble text of a typed line: the piece after the first colon, up to the next one (empty pieces
// skipped as a tokeniser does).
std::string bubbleText(const std::string& line);

// Splits a history line at its first two colons: name before the first, text between the two.
void splitChatLine(const std::string& line, std::string& name, std::string& text);

// Card-swap fan: seats (own + 3) and (own + 4) lie to the left of the own seat.
bool fansLeft(int seatId, int mySeatId);

// Lottery and online digits "mm:ss" as four digit values.
void clockDigits(int seconds, int digits[4]);

// The quick chat phrases, shared with the other tables.
using QuickPhrases::kQuickPhrases;

}  // namespace TableRules
