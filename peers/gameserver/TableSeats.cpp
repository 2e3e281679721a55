// A table's seats: whether coins allow one, sitting and leaving, the table as a newcomer sees it, and what
// a seat says to the table (chat, gifts, the money notice).
#include <algorithm>

#include "Base.pb.h"
#include "Commands.h"
#include "LogicMsg.pb.h"
#include "Table.h"

namespace gameserver {

namespace {
// Counted in bytes, not characters: 512 bytes hold 170 characters of three bytes each.
constexpr size_t kMaxChatBytes = 512;
}  // namespace

// Finds the room's row and tests the minimum first, then room 1's ceiling. With 2000000 coins room
// 4 refuses a direct entry (minimum 3000000) but admits someone following a friend (minimum
// 1000000). The two failures carry different codes, too poor and too rich.
int roomEntryRefusal(int roomId, int64_t money, bool followingFriend) {
    struct Bounds {
        int roomId;
        int64_t minimum, friendMinimum;
    };
    static constexpr Bounds kBounds[] = {
        {1, 100, 100}, {2, 100000, 100000}, {3, 500000, 500000}, {4, 3000000, 1000000}, {5, 100, 100}};
    for (const Bounds& b : kBounds) {
        if (b.roomId != roomId)
            continue;
        if (money < (followingFriend ? b.friendMinimum : b.minimum))
            return err::ERROR_MONEY_NOT_ENOUGH;
        // Exactly 100000 coins still fits room 1; following a friend lifts the ceiling.
        if (roomId == 1 && !followingFriend && money > 100000)
            return err::ERROR_REQUEST_PARAM_ERROR;
        return 0;
    }
    // A room without a row has no coin limits.
    return 0;
}

// Account 0 marks an empty seat, so without the early return a lookup of 0 would give the first
// free seat. Seats count from 1, which leaves 0 to mean not seated.
int Table::seatOf(int accountId) const {
    if (accountId == 0)
        return 0;
    for (int s = 1; s <= 5; ++s)
        if (seat(s).accountId == accountId)
            return s;
    return 0;
}

int Table::accountAt(int s) const {
    return s >= 1 && s <= 5 ? seat(s).accountId : 0;
}

bool Table::hasFreeSeat() const {
    for (const Seat& st : seats_)
        if (st.accountId == 0)
            return true;
    return false;
}

int Table::humanCount() const {
    int n = 0;
    for (const Seat& st : seats_)
        if (st.accountId != 0 && !st.bot)
            ++n;
    return n;
}

int Table::seatedCount() const {
    int n = 0;
    for (const Seat& st : seats_)
        if (st.accountId != 0)
            ++n;
    return n;
}

int Table::readyCount() const {
    int n = 0;
    for (const Seat& st : seats_)
        if (st.accountId != 0 && st.state == kSeatReady)
            ++n;
    return n;
}

// Tests the phase as well as the seat's flags, so outside Playing no seat is active and
// activeCount() is 0, whatever the flags still hold.
bool Table::active(int s) const {
    return s >= 1 && s <= 5 && phase_ == Phase::Playing && seat(s).accountId != 0 && seat(s).inHand &&
           !seat(s).folded;
}

int Table::activeCount() const {
    int n = 0;
    for (int s = 1; s <= 5; ++s)
        if (active(s))
            ++n;
    return n;
}

// Walks upwards from s and wraps after seat 5: from seat 4 the first step gives (3 + 1) % 5 + 1 =
// 5, the second 5 % 5 + 1 = 1. The last step lands on s itself, which is skipped, so 0 means
// nobody else is left in the hand.
int Table::nextActive(int s) const {
    for (int i = 1; i <= 5; ++i) {
        int t = (s - 1 + i) % 5 + 1;
        if (t != s && active(t))
            return t;
    }
    return 0;
}

int64_t Table::money(int s) const {
    const Player* p = host_.player(seat(s).accountId);
    return p ? p->money : 0;
}

// Moves coins from purse to pot, keeping the seat's stake and the pot in step, and reports the
// loss to the host after the record has changed. The balance isn't checked here, so choosing an
// amount the purse covers is up to the caller.
void Table::pay(int s, int64_t amount) {
    Player* p = host_.player(seat(s).accountId);
    if (!p || amount <= 0)
        return;
    p->money -= amount;
    seat(s).stake += amount;
    pot_ += amount;
    host_.moneyChanged(p->accountId, -amount);
}

// Bots are skipped because they have no connection. The default exceptAccount of 0 excludes
// nobody, as empty seats are passed over anyway.
void Table::broadcast(int command, int result, const google::protobuf::Message* body, int exceptAccount) {
    for (const Seat& st : seats_)
        if (st.accountId != 0 && !st.bot && st.accountId != exceptAccount)
            host_.send(st.accountId, command, result, body);
}

void Table::answer(int accountId, int command, int result, const google::protobuf::Message* body) {
    host_.send(accountId, command, result, body);
}

// An empty seat carries just its number and account 0. The cards themselves are never put in the
// message, so it can go to every player.
void Table::fillSeat(logic_msg::SeatInfo& out, int s) const {
    const Seat& st = seat(s);
    out.set_seat_id(s);
    out.set_account_id(st.accountId);
    if (st.accountId == 0)
        return;
    const Player* p = host_.player(st.accountId);
    out.set_state(st.state);
    out.set_coin_out(st.stake);
    out.set_coin(p ? p->money : 0);
    // 0 is unseen or not in a hand, 1 looked, 2 folded; folded wins, so a seat that looked and
    // then folded shows 2.
    out.set_state_card(phase_ == Phase::Playing && st.inHand ? (st.folded ? 2 : st.looked ? 1 : 0) : 0);
    out.set_name(p ? p->name : std::string());
    out.set_coin_di(rules_.di);
    out.set_turn_max(rules_.maxTurn);
    out.set_sex(p ? p->sex : 1);
    out.set_vip(p ? p->vip : 0);
    out.set_car_id(0);
}

// Adds all five seats in order, empty ones too. Banker, actor, pot and turn are sent as 0 outside
// Playing, and the current bet falls back to the base bet, so values held in the members between
// hands don't reach a newcomer.
void Table::fillTableInfo(logic_msg::TableInfo& info, int forAccount) const {
    for (int s = 1; s <= 5; ++s) fillSeat(*info.add_list(), s);
    const int ready = readyCount();
    info.set_table_id(rules_.tableId);
    info.set_state(phase_ == Phase::Playing ? kTablePlaying : ready > 0 ? kSeatReady : kSeatSeated);
    info.set_ready_num(ready);
    info.set_player_num(seatedCount());
    info.set_my_seat_id(seatOf(forAccount));
    info.set_banker_id(phase_ == Phase::Playing ? banker_ : 0);
    info.set_next_id(phase_ == Phase::Playing ? actor_ : 0);
    info.set_cur_di(static_cast<int32_t>(phase_ == Phase::Playing ? curDi_ : rules_.di));
    info.set_total(phase_ == Phase::Playing ? pot_ : 0);
    info.set_di(rules_.di);
    info.set_bi_turn(rules_.biTurn);
    info.set_max_turn(rules_.maxTurn);
    info.set_turn(phase_ == Phase::Playing ? round_ : 0);
}

Hand Table::cardsOf(int s) const {
    return s >= 1 && s <= 5 ? seat(s).cards : Hand{};
}

// Takes the lowest free seat. An account with no player record, or one already seated, gets 0 just
// as at a full table, so one account never holds two seats.
int Table::sit(int accountId) {
    Player* p = host_.player(accountId);
    if (!p || seatOf(accountId) != 0)
        return 0;
    for (int s = 1; s <= 5; ++s) {
        if (seat(s).accountId != 0)
            continue;
        // Starting from a fresh Seat clears stake, cards and flags; inHand stays false, so someone
        // who sits down during a hand isn't active in it.
        seat(s) = Seat{};
        seat(s).accountId = accountId;
        seat(s).bot = p->bot;
        logic_msg::SeatInfo notice;
        fillSeat(notice, s);
        broadcast(cmd::TABLE_ENTER_NOTIFY, 0, &notice, accountId);
        return s;
    }
    return 0;
}

// Stops early when the seats run out or the host has no bot to give. Bots are marked ready
// directly, and the countdown is considered once, after all of them are seated.
void Table::addBots(int count) {
    for (int i = 0; i < count && hasFreeSeat(); ++i) {
        Player* bot = host_.newBot(botPurse());
        if (!bot)
            return;
        int s = sit(bot->accountId);
        if (s)
            seat(s).state = kSeatReady;
    }
    maybeStartCountdown();
}

void Table::leave(int accountId) {
    int s = seatOf(accountId);
    if (!s)
        return;
    // The fold needs the seat still occupied: active() and the purse lookup both go through its
    // account.
    if (active(s))
        doFold(s);
    base::Int32ID quit;
    quit.set_id(s);
    // Sent before the seat is cleared, since broadcast() goes by the seats and would otherwise
    // miss the leaver.
    broadcast(cmd::TABLE_QUIT_RESP, 0, &quit);
    seat(s) = Seat{};
    // Counted after the seat is cleared: with two ready and one of them leaving, one remains, so
    // the countdown is cancelled and the table waits again.
    if (phase_ == Phase::Countdown && readyCount() < 2) {
        host_.timers().cancel(countdownTimer_);
        countdownTimer_ = 0;
        phase_ = Phase::Waiting;
    }
}

void Table::chat(int accountId, const logic_msg::TableChatMsgIn& in) {
    int s = seatOf(accountId);
    if (!s)
        return;
    // Sender, room, table and seat are the server's; only the line and its kind come from the client.
    logic_msg::TableChatMsgIn out;
    out.set_aid_from(accountId);
    out.set_room_id(rules_.roomId);
    out.set_table_id(rules_.tableId);
    out.set_seat_id(s);
    out.set_msg(cutUtf8(in.msg(), kMaxChatBytes));
    out.set_chat_id(in.chat_id());
    out.set_chat_mark(in.chat_mark());
    broadcast(cmd::TABLE_CHAT_RESP, 0, &out);
}

// A seated sender gets a refusal for an empty or out-of-range seat or a propId outside 1 to 1000;
// an account without a seat gets no answer. The notice lists giver's seat, receiver's seat and
// prop in that order.
void Table::gift(int accountId, int targetSeat, int propId) {
    int s = seatOf(accountId);
    if (!s || targetSeat < 1 || targetSeat > 5 || seat(targetSeat).accountId == 0 || propId <= 0 ||
        propId > 1000) {
        if (s)
            answer(accountId, cmd::TABLE_GIFT_RESP, kResultRefused);
        return;
    }
    base::Int32Array notice;
    notice.add_array(s);
    notice.add_array(targetSeat);
    notice.add_array(propId);
    broadcast(cmd::TABLE_GIFT_RESP, 0, &notice);
}

// Sends the purse from the server's record, so the client's request only triggers the notice and
// can't set the amount.
void Table::moneyNotice(int accountId) {
    int s = seatOf(accountId);
    if (!s)
        return;
    base::Int64Array notice;
    notice.add_array(s);
    notice.add_array(money(s));
    broadcast(cmd::TABLE_MONEY_CHANGE_NOTIFY, 0, &notice);
}

}  // namespace gameserver
