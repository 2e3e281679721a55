#pragma once
// The hundred-player table's fixed rules: money texts, chips, refusal banners, phase texts, the deal
// order, the settlement's timing, place badges, the player list's pages, side-bet stakes, red-packet
// amounts and the chat texts. Pure functions so that the screen and its tests share them; the table's
// state record, which its handlers change and its tests read without a scene.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "LogicMsg.pb.h"
#include "RankRow.h"

#include <rapidjson/document.h>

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

// A special seat's record (the rich and the lucky seat), as the web service describes it.
struct SpecialSeat {
    int gid = 888;
    std::string nick = "Hao";
    std::string money = "888W";
    int vip = 10;
    std::string last20Bet = "8888W";
    std::string last20Win = "6666W";
    std::string todayWin = "10JU";
    std::string todayWinno = "5";
};
// One row of a ranking board; the figure is kept as the service's text.
using RankRow = ::RankRow<std::string>;

// What the table knows, apart from what shows it: changed only by the screen's handlers.
struct TableState {
    static constexpr size_t kChatLines = 21;
    static constexpr int kRankTabs = 5;

    logic_msg::WarTableInfo info;
    db::DBWarConfig config;
    int phase = 0;
    int countdown = 0;
    int bankerTurn = 1;
    int dicePoint = 0;
    int shake = 3;
    int64_t chip = 10000;
    int64_t roundBets = 0;
    int bankerId = 0;
    bool isBanker = false;
    bool queued = false;
    int ownSeat = 0;
    std::array<int, 6> seatIds{};
    std::array<int, 6> followers{};
    std::array<int, 2> specialIds{};
    std::array<SpecialSeat, 2> special{};  // the rich seat (11), the lucky seat (12)
    bool specialKnown = false;
    logic_msg::WarWinInfo lastWin;
    logic_msg::WarRusultInfo lastResult;
    int results = 0;
    logic_msg::WarPlayerlist players;
    int page = 1;
    std::array<std::vector<RankRow>, kRankTabs> ranks;
    std::array<std::string, kRankTabs> ownRanks{"999", "999", "999", "999", "999"};
    std::array<bool, kRankTabs> rankTabsCame{};  // the boards the last answer held
    int ranksSeen = 0;
    int sideBase = 1;
    int sideDoor = 1;
    int64_t sideLimit = 0;
    logic_msg::YaTableInfo sideTable;
    logic_msg::YaMenList sideResult;
    int sideResults = 0;
    int bagChoice = 1;
    int bagId = 0;
    bool bagLocked = false;
    int grabAnswers = 0;
    int lastGrabResult = 0;
    int64_t lastGrabCoins = 0;
    std::deque<std::string> chatLog;

    // The table as the entering answer gives it.
    void enter(const logic_msg::WarTableInfo& table);
    // A state notice: phase, countdown, the banker's turn and the dice point.
    void phaseCame(const logic_msg::WarState& state);
    // A round begins: no bets, no followers.
    void newRound();
    void tick() { countdown = countdown > 0 ? countdown - 1 : 0; }
    // The dice count shown now; the next tick shows one less, down to 0.
    int shakeTick();
    // The thrown point (1..5; anything else is 1); the cup lifting ends only the dice phase.
    void diceThrown(int point);
    void cupLifted();
    // The doors' totals of a bet answer (at most four doors) make the round's bets.
    void betsCame(const logic_msg::WarOddInfo& answer);
    void seatTaken(int seat, int accountId);
    void seatLeft(int seat);
    // The player list: a new list opens on page 1; tag 1 turns back (not past 1), any other forward.
    void playersCame(const logic_msg::WarPlayerlist& list);
    void turnPage(int tag);
    // The page clamped to the list; first and end index of its rows.
    void shownPage(int& first, int& end);
    // A side-bet round ends: the own stakes go.
    void clearSideStakes();
    void grabAnswered(int result);
    // The ranking boards (false when the value is no object); a member of the wrong kind is absent.
    bool ranksCame(const rapidjson::Value& value);
    // The special seats' records; a member of the wrong kind leaves what the record had.
    bool specialSeatsCame(const rapidjson::Value& value);
    // A chat line joins the log; the oldest goes past kChatLines.
    void chatCame(const std::string& line);
};

}  // namespace war_rules
