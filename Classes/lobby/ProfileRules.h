#pragma once
// The profile screens' pure rules: what the base page shows, the checks before a request goes out,
// the popup's hide rules and the answers' texts.
#include <cstdint>
#include <string>

namespace ProfileRules {

// Level bar: (score - last) / (next - last) x 100, clamped to 0..100; 0 when the level has no span.
float levelPercent(int32_t score, int32_t last, int32_t next);
// "%d/%d" of the two differences (computed wide, so extreme bounds do not overflow).
std::string levelText(int32_t score, int32_t last, int32_t next);
// "%0.2f%" of the win rate; 0 when no game was played.
std::string winRateText(int32_t win, int32_t lose);
// "%d赢/%d输".
std::string winLoseText(int32_t win, int32_t lose);

// The name as sent: every space, carriage return and line feed removed.
std::string stripName(const std::string& text);
// A stripped name is sent when it is not empty and at most 15 bytes.
bool nameAcceptable(const std::string& stripped);
constexpr size_t kNameMaxBytes = 15;

bool phoneValid(const std::string& phone);
bool codeValid(const std::string& code);

// A typed amount read as a decimal integer ("12ab" is 12, letters alone 0, "-3" is -3).
int64_t typedAmount(const std::string& text);
constexpr int64_t kCoinUnit = 10000;

// Deposit: typed x 10,000 when it is above 0 and at most the purse; 0 when refused.
int64_t depositCoins(const std::string& typed, int64_t purse);
// Withdrawal: typed x 10,000 when typed is above 0; 0 when refused (the server checks the box).
int64_t withdrawCoins(const std::string& typed);

// What the other player's popup hides.
struct Hidden {
    bool friendRequest = false;
    bool blacklist = false;
    bool gift = false;
    bool giftsTab = false;
    bool kick = false;
};
Hidden hidden(int viewer, int target, int openedFrom, int openerTag, int roomId, bool privateOwner,
              bool diandangOff);
constexpr int kPrivateRoom = 110;
constexpr int kHundredOpener = 562;

// Fairy grass: the amount to send, or why not.
struct FairyGrass {
    enum Outcome { Nothing, NotEnough, Send } outcome = Nothing;
    int32_t amount = 0;
};
FairyGrass fairyGrass(const std::string& typed, int64_t purse);

// The celebration's figure of a lucky win: "%d" of win / 10,000.
std::string luckyText(int32_t win);

}  // namespace ProfileRules
