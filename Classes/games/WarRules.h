#pragma once
// The hundred-player table's fixed rules: money texts, chips, refusal banners, phase texts, the deal
// order, the settlement's timing, place badges, the player list's pages, side-bet stakes, red-packet
// amounts and the chat texts. Pure functions so that the screen and its tests share them.
#include <cstdint>
#include <string>
#include <vector>

namespace war_rules {

// above 1,000,000: whole ten-thousands with one decimal and "万"; else decimal.
std::string coarse(int64_t amount);
// ten-thousands as a real number, one decimal, "万".
std::string fine(int64_t amount);
// whole ten-thousands and "万".
std::string whole(int64_t amount);
// The player list's money: above 100,000,000 "亿" with two decimals, up to 1,000,000 decimal, else fine.
std::string listMoney(int64_t amount);
// The banker queue's money: decimal up to 1,000,000, else fine.
std::string queueMoney(int64_t amount);
// The door texts: "没有下注" for 0, else fine.
std::string doorMoney(int64_t amount);

// Chip value of a chip button's tag.
int64_t chipValue(int tag);
// Banner number of a refused bet's result code.
int betBanner(int result);
// The phase text for phase and countdown c.
std::string phaseText(int phase, int countdown);

// Positions 0 (banker) .. 4 (doors) in the order the deal gives each round its card.
std::vector<int> dealOrder(int dicePoint);
// Delay of card f (0..2) to the e-th position (0..4) of a round.
double dealDelay(int round, int position);

// When each lost door's chips fly to the banker (index: door 0..3; negative when the door won) and
// when the won doors are paid (negative when none won).
struct Payout {
    double lost[4];
    double won;
};
Payout payoutTimes(const bool won[4]);

// The hand badge number for a card type.
int handBadge(int cardType);
// Picture names of a place badge: one for 1..9, the tens and units digits from 10 on.
std::vector<std::string> placeBadge(int place);
// The ranking badge (ranks 1..3 their own pictures; 4..9 one digit; from 10 on two digits).
std::vector<std::string> rankBadge(int rank);

// The player list: the page a request lands on for n entries, and its first and end index.
int clampPage(int page, int entries);
void pageRange(int page, int entries, int& first, int& end);

// Side bets: the stake of a base tag and the picture of a door.
int64_t sideStake(int baseTag);
std::string sideDoorPicture(int door);

// Red packets: the amount of a choice; whether the send button reacts to this much money.
int64_t bagAmount(int choice);
bool bagSendable(int64_t money);
// The send view's money text.
std::string bagMoney(int64_t money);

// The award notice text of a pool award kind.
std::string prizeText(int64_t kind, int32_t amount);

// Chat: the quick phrase of a tag; the roll line; a line of the log split at its first colon.
const char* quickPhrase(int tag);
std::string rollLine(const std::string& name, int roll);
void splitLine(const std::string& line, std::string& name, std::string& text);
// The bubble's text: the second non-empty piece between colons, else empty.
std::string bubbleText(const std::string& msg);
// "name:text" as a string, cut to at most maxBytes on a character boundary.
std::string chatMessage(const std::string& name, const std::string& text, size_t maxBytes);
// The longest prefix of at most maxBytes that does not cut a UTF-8 character.
std::string cutUtf8(const std::string& s, size_t maxBytes);

// The leave box's text.
std::string leaveText(bool banker, int64_t roundBets);

}  // namespace war_rules
