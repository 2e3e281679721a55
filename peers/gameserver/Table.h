#pragma once
// One five-seat three-card table: seats, ready and countdown, the deal, turns, compares, the
// settlement, the card swap of the card-swap room, chat and gifts. Bots play their seats after a
// think time. Everything runs on the server thread; the host delivers frames and owns time.
#include <array>
#include <cstdint>
#include <string>

#include "Cards.h"
#include "Players.h"
#include "Timers.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

namespace logic_msg {
class TableInfo;
class SeatInfo;
class TableChatMsgIn;
}  // namespace logic_msg

namespace gameserver {

class TableHost {
public:
    virtual ~TableHost() = default;
    // Delivers a frame to the account's connection, when it has one (bots have none).
    virtual void send(int accountId, int command, int result, const google::protobuf::Message* body) = 0;
    virtual Player* player(int accountId) = 0;
    // The account's money or points changed by delta (already applied to the record).
    virtual void moneyChanged(int accountId, int64_t delta) = 0;
    virtual void pointChanged(int accountId, int64_t delta) = 0;
    // A bot whose purse the house pays; the house takes the purse back when the bot goes.
    virtual Player* newBot(int64_t money) = 0;
    // The house: coins no stake, fee or bank covers come from it and what the house wins goes to it, so
    // the server's money only moves.
    virtual int64_t& house() { return house_; }
    // Coins from the house into the player's purse (negative: from the purse to the house); no notice.
    void fromHouse(Player& p, int64_t coins) {
        house() -= coins;
        p.money += coins;
    }
    virtual Timers& timers() = 0;
    virtual Rng& rng() = 0;
    virtual void log(const std::string& line) = 0;
    // A person's hand dealt and played to the end of a hand, with what it gained.
    virtual void handPlayed(int /*accountId*/, const Hand& /*cards*/, int64_t /*gain*/) {}

private:
    int64_t house_ = 0;
};

struct TableRules {
    int roomId = 1;
    int tableId = 0;
    int32_t di = 100;       // base bet and ante
    int biTurn = 3;         // turns to play before a compare is allowed
    int maxTurn = 30;       // after this many turns the remaining hands are shown down
    bool cardSwap = false;  // the card-swap room
    double readySeconds = 5;
    double turnSeconds = 20;  // a person who does not act in time folds
    double thinkSeconds = 1;  // a bot's think time
    double pauseSeconds = 6;  // after a hand, before the bots ready again
    int64_t botMoney = 100000;
};

// Seat and card states as the wire numbers them.
constexpr int kSeatSeated = 10;
constexpr int kSeatReady = 11;
constexpr int kSeatPlaying = 12;
constexpr int kTablePlaying = 12;

// Answer codes of the table commands besides the general error numbers.
constexpr int kResultRefused = -1;
constexpr int kResultNoMoney = -10;
constexpr int kResultNoDiamonds = -2;

// Whether coins allow a seat in a room, as the lobby checks before opening a table: each room's
// minimum, room 1's maximum, and the lower minimums of following a friend. 0 when allowed, otherwise
// the failure code of the room-entry answer.
int roomEntryRefusal(int roomId, int64_t money, bool followingFriend);

class Table {
public:
    enum class Phase { Waiting, Countdown, Playing, Pause };

    Table(TableHost& host, const TableRules& rules);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableRules& rules() const { return rules_; }
    int roomId() const { return rules_.roomId; }
    int tableId() const { return rules_.tableId; }
    Phase phase() const { return phase_; }
    int seatOf(int accountId) const;
    int accountAt(int seat) const;
    bool hasFreeSeat() const;
    int humanCount() const;
    int64_t pot() const { return pot_; }
    int turn() const { return round_; }
    int actor() const { return actor_; }

    // Seats a person or bot on the first free seat; 0 when full. Others get TABLE_ENTER_NOTIFY.
    int sit(int accountId);
    void addBots(int count);
    void fillTableInfo(logic_msg::TableInfo& info, int forAccount) const;
    // Folds first when in the hand; everybody, the leaver included, gets TABLE_QUIT_RESP.
    void leave(int accountId);

    void ready(int accountId);
    void follow(int accountId);
    void raise(int accountId, int64_t amount);
    void allIn(int accountId);
    void look(int accountId);
    void fold(int accountId);
    void compare(int accountId, int targetSeat);
    void swapCard(int accountId, int cardPos);
    void chat(int accountId, const logic_msg::TableChatMsgIn& in);
    void gift(int accountId, int targetSeat, int propId);
    void moneyNotice(int accountId);

    // Tests: the cards of a seat in the current hand.
    Hand cardsOf(int seat) const;

private:
    struct Seat {
        int accountId = 0;
        bool bot = false;
        int state = kSeatSeated;
        bool inHand = false;  // dealt in the current hand
        bool folded = false;  // out of it (fold or lost compare)
        bool looked = false;
        int64_t stake = 0;
        Hand cards{};
        int lastActRound = 0;
        int lastSwapRound = 0;
        int swaps = 0;
    };

    Seat& seat(int s) { return seats_[static_cast<size_t>(s - 1)]; }
    const Seat& seat(int s) const { return seats_[static_cast<size_t>(s - 1)]; }
    int seatedCount() const;
    int readyCount() const;
    bool active(int s) const;
    int activeCount() const;
    int nextActive(int s) const;
    int64_t money(int s) const;
    void pay(int s, int64_t amount);
    void broadcast(int command, int result, const google::protobuf::Message* body, int exceptAccount = 0);
    void answer(int accountId, int command, int result, const google::protobuf::Message* body = nullptr);
    void fillSeat(logic_msg::SeatInfo& out, int s) const;

    void maybeStartCountdown();
    void deal();
    void passTurn(int from);
    void beginTurn();
    // After an action that passed the turn: the next turn, or the showdown past the turn limit.
    void nextTurnOrShowdown();
    int64_t botPurse() const;
    void turnTimeout();
    int biMarkFor(int s) const;
    void quanFor(int s, int& mark, int64_t& coin) const;
    void sendHandle(int command, int actor, int64_t paid);
    int doFollow(int s);
    int doRaise(int s, int64_t amount);
    int doAllIn(int s);
    int doLook(int s);
    int doFold(int s, bool announce = true);
    int doCompare(int s, int target);
    void showdown();
    void endHand(int winner, int loser, bool byCompare, int challenger, int defender, int64_t outcoin);
    void pauseOver();
    void botTurn();
    int pickOpponent(int s);
    int64_t nextRaise() const;

    TableHost& host_;
    TableRules rules_;
    std::array<Seat, 5> seats_{};
    Phase phase_ = Phase::Waiting;
    Deck deck_;
    int banker_ = 0;
    int firstActor_ = 0;
    int actor_ = 0;
    int round_ = 0;
    int64_t curDi_ = 0;
    int64_t pot_ = 0;
    int allInSeat_ = 0;
    int64_t allInAmount_ = 0;
    int64_t countdownEnd_ = 0;
    int64_t pauseEnd_ = 0;
    Timers::Id turnTimer_ = 0;
    Timers::Id countdownTimer_ = 0;
    Timers::Id pauseTimer_ = 0;
};

}  // namespace gameserver
