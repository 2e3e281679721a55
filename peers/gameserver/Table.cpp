/*
 * Runs one table of five seats through a three-card betting game, with timers and player commands
 * as its drivers. The phase goes from Waiting to Countdown to Playing to Pause and back: enough
 * ready players start the countdown, deal opens the hand, endHand settles it, and pauseOver lets
 * the next one form. Public commands look up the caller's seat and call a do function that returns
 * 0 or an error code; bots use those same functions, so one set of rules binds both. Seats count
 * from 1, and seat 0 means none.
 */
#include "Table.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "Base.pb.h"
#include "Commands.h"
#include "LogicMsg.pb.h"

namespace gameserver {

namespace {

void setCard(logic_msg::CardInfo* out, const Card& c) {
    out->set_type(c.suit);
    out->set_num(c.rank);
}

// A raise is one of these multiples of the base bet.
constexpr int kRaiseFactors[] = {1, 2, 5, 8, 10};

}  // namespace

Table::Table(TableHost& host, const TableRules& rules) : host_(host), rules_(rules) {}

// The timer callbacks capture this, so none may be left to fire once the table is gone.
Table::~Table() {
    host_.timers().cancel(turnTimer_);
    host_.timers().cancel(countdownTimer_);
    host_.timers().cancel(pauseTimer_);
}

void Table::ready(int accountId) {
    int s = seatOf(accountId);
    if (!s || active(s)) {
        answer(accountId, cmd::PLAYER_ENTER_READY_RESP, kResultRefused);
        return;
    }
    if (money(s) < rules_.di) {
        answer(accountId, cmd::PLAYER_ENTER_READY_RESP, err::ERROR_MONEY_NOT_ENOUGH);
        return;
    }
    // Repeating the command is harmless: the table is told once, but the caller gets a fresh count
    // of seconds each time.
    bool already = seat(s).state == kSeatReady;
    seat(s).state = kSeatReady;
    if (!already) {
        base::Int32ID notice;
        notice.set_id(s);
        broadcast(cmd::TABLE_READY_NOTIFY, 0, &notice);
    }
    // Comes before the seconds are worked out, because it may have just moved the phase to
    // Countdown.
    maybeStartCountdown();
    // Seconds to the deal as far as the table knows now.
    double left = rules_.readySeconds;
    if (phase_ == Phase::Countdown)
        left = static_cast<double>(countdownEnd_ - host_.timers().nowMicros()) / 1e6;
    else if (phase_ == Phase::Pause)
        left += static_cast<double>(pauseEnd_ - host_.timers().nowMicros()) / 1e6;
    base::Int32ID seconds;
    // Rounds up to whole seconds: 4.2 becomes 5.199 and is cut to 5, while 4.0 stays 4. An overdue
    // timer would give a negative number, so the floor is 0.
    seconds.set_id(std::max(0, static_cast<int>(left + 0.999)));
    answer(accountId, cmd::PLAYER_ENTER_READY_RESP, 0, &seconds);
}

// Does nothing outside Waiting, so players who get ready during a countdown join it without
// restarting it. Two ready seats that can pay the base bet are enough.
void Table::maybeStartCountdown() {
    if (phase_ != Phase::Waiting)
        return;
    int ready = 0;
    for (int s = 1; s <= 5; ++s)
        if (seat(s).accountId != 0 && seat(s).state == kSeatReady && money(s) >= rules_.di)
            ++ready;
    if (ready < 2)
        return;
    phase_ = Phase::Countdown;
    countdownEnd_ = host_.timers().nowMicros() + static_cast<int64_t>(rules_.readySeconds * 1e6);
    countdownTimer_ = host_.timers().after(rules_.readySeconds, [this] {
        countdownTimer_ = 0;
        deal();
    });
}

// Opens a hand with the seats that are ready now. Readiness and money are checked again because
// either may have changed during the countdown; a ready seat that can no longer pay goes back to
// merely seated.
void Table::deal() {
    std::vector<int> players;
    for (int s = 1; s <= 5; ++s) {
        Seat& st = seat(s);
        st.inHand = st.folded = st.looked = false;
        st.stake = 0;
        st.lastActRound = st.lastSwapRound = st.swaps = 0;
        if (st.accountId != 0 && st.state == kSeatReady) {
            if (money(s) >= rules_.di)
                players.push_back(s);
            else
                st.state = kSeatSeated;
        }
    }
    // With too few players the table returns to Waiting, and the next ready command can start
    // another countdown.
    if (players.size() < 2) {
        phase_ = Phase::Waiting;
        return;
    }
    phase_ = Phase::Playing;
    deck_.shuffle(host_.rng());
    pot_ = 0;
    curDi_ = rules_.di;
    allInSeat_ = 0;
    allInAmount_ = 0;
    // All players are marked as in the hand before the dealer and first actor are chosen, since
    // nextActive depends on those marks.
    for (int s : players) {
        Seat& st = seat(s);
        st.inHand = true;
        st.state = kSeatPlaying;
        for (Card& c : st.cards) c = deck_.draw();
    }
    for (int s : players) pay(s, rules_.di);
    // The dealer moves on each hand; the first hand's dealer is drawn.
    banker_ = banker_ == 0 ? players[host_.rng().below(players.size())] : nextActive(banker_);
    // The seat after the dealer opens. firstActor_ stays fixed for the whole hand, even if that
    // player folds, because passTurn counts rounds by this seat.
    firstActor_ = nextActive(banker_);
    actor_ = firstActor_;
    round_ = 1;

    logic_msg::TableStartInfo start;
    start.set_banker_id(banker_);
    start.set_next_id(actor_);
    start.set_cur_di(static_cast<int32_t>(curDi_));
    start.set_total(static_cast<int32_t>(pot_));
    start.set_time(static_cast<int32_t>(rules_.turnSeconds));
    for (int s = 1; s <= 5; ++s) {
        if (seat(s).accountId == 0)
            continue;
        logic_msg::SeatInfo* info = start.add_list_info();
        info->set_seat_id(s);
        info->set_account_id(seat(s).accountId);
        info->set_state(seat(s).state);
        // -1 marks a seat that is taken but not in this hand, as distinct from a stake of 0.
        info->set_coin_out(seat(s).inHand ? seat(s).stake : -1);
        info->set_coin(money(s));
    }
    int mark = 0;
    int64_t coin = 0;
    quanFor(actor_, mark, coin);
    start.set_quan_mark(mark);
    start.set_quan_coin(coin);
    start.set_table_id(rules_.tableId);
    start.set_cards(deck_.left());
    broadcast(cmd::TABLE_START_NOTIFY, 0, &start);
    beginTurn();
}

// Tells whether a seat could afford and make a compare if it had the turn; it must agree with the
// checks in doCompare. With biTurn at 2, the mark first appears in round 3.
int Table::biMarkFor(int s) const {
    if (!active(s) || allInSeat_ != 0)
        return 0;
    return round_ > rules_.biTurn && money(s) >= curDi_ ? 1 : 0;
}

// Works out the all-in offer, which exists only between two players. Mark 0 means no offer, 1 that
// it is a free choice, and 2 that following is not possible, because the other is all in or the
// money is below curDi_.
void Table::quanFor(int s, int& mark, int64_t& coin) const {
    mark = 0;
    coin = 0;
    if (!active(s) || activeCount() != 2)
        return;
    int other = nextActive(s);
    if (allInSeat_ != 0 && allInSeat_ != s) {
        mark = 2;
        coin = allInAmount_;
        return;
    }
    // The smaller balance, so that the other can match it. With 300 against 1200 and curDi_ at
    // 500, the result is mark 2 and 300. With 800 against 1200 it is 800 with mark 1, but only
    // after round biTurn.
    int64_t amount = std::min(money(s), money(other));
    if (amount <= 0)
        return;
    bool shortOfFollow = money(s) < curDi_;
    if (round_ > rules_.biTurn || shortOfFollow) {
        mark = shortOfFollow ? 2 : 1;
        coin = amount;
    }
}

// Keeps a single turn timer: the old one is cancelled before the new actor's is set. A bot acts
// when its timer fires, while a person who lets it run out is folded by turnTimeout.
void Table::beginTurn() {
    host_.timers().cancel(turnTimer_);
    turnTimer_ = 0;
    if (!active(actor_))
        return;
    if (seat(actor_).bot) {
        turnTimer_ = host_.timers().after(rules_.thinkSeconds, [this] {
            turnTimer_ = 0;
            botTurn();
        });
    } else {
        turnTimer_ = host_.timers().after(rules_.turnSeconds, [this] {
            turnTimer_ = 0;
            turnTimeout();
        });
    }
}

// Once the round count has passed maxTurn, the remaining hands are compared instead of giving out
// another turn.
void Table::nextTurnOrShowdown() {
    if (round_ > rules_.maxTurn)
        showdown();
    else
        beginTurn();
}

// What a bot is filled up to: botMoney, but at least fifty base bets, so 5000 at a base bet of
// 100.
int64_t Table::botPurse() const {
    return std::max<int64_t>(rules_.botMoney, int64_t(rules_.di) * 50);
}

void Table::turnTimeout() {
    if (active(actor_))
        doFold(actor_);
}

// Moves the turn and counts rounds. From seat 4 with first actor 1 and next player 2, the walk
// visits 5, 1 and 2, and round_ grows at 1.
void Table::passTurn(int from) {
    int next = nextActive(from);
    if (next == 0)
        return;
    // A turn is over when the walk passes the hand's first actor's place.
    for (int i = 1; i <= 5; ++i) {
        int t = (from - 1 + i) % 5 + 1;
        // Tested before the stop below, so landing on the first actor's seat counts as a new round
        // too.
        if (t == firstActor_)
            ++round_;
        if (t == next)
            break;
    }
    actor_ = next;
}

// Expects passTurn to have run: next id, turn and marks describe the player now to act, while the
// coins describe seat s, which has just acted. paid is this one action, and the stake is the total
// for the hand.
void Table::sendHandle(int command, int s, int64_t paid) {
    logic_msg::TableHandleInfo info;
    int mark = 0;
    int64_t coin = 0;
    quanFor(actor_, mark, coin);
    info.set_next_id(actor_);
    info.set_mark(0);
    info.set_turn(round_);
    info.set_cur_di(static_cast<int32_t>(curDi_));
    info.set_seat_id(s);
    info.set_coin_out(seat(s).stake);
    info.set_coin(money(s));
    info.set_coin_table(pot_);
    info.set_player_num(seatedCount());
    info.set_bi_mark(biMarkFor(actor_));
    info.set_player_in_num(activeCount());
    info.set_quan_mark(mark);
    info.set_ya_coin(paid);
    info.set_quan_coin(coin);
    broadcast(command, 0, &info);
}

// Pays the current bet. The pattern is shared with the other bets: check, pay, note the round,
// pass the turn, tell the table, then start the next turn.
int Table::doFollow(int s) {
    if (!active(s) || s != actor_ || allInSeat_ != 0)
        return kResultRefused;
    int64_t cost = curDi_;
    if (money(s) < cost)
        return kResultNoMoney;
    pay(s, cost);
    // Noted before passTurn, which may raise round_; swapCard uses it to refuse a swap after
    // betting in the same round.
    seat(s).lastActRound = round_;
    passTurn(s);
    sendHandle(cmd::TABLE_GENZHU_RESP, s, cost);
    nextTurnOrShowdown();
    return 0;
}

int Table::doRaise(int s, int64_t amount) {
    if (!active(s) || s != actor_ || allInSeat_ != 0)
        return kResultRefused;
    // At a base bet of 100 the steps are 100, 200, 500, 800 and 1000, and the amount must also
    // exceed the current bet. With curDi_ at 200, 500 passes and 200 is refused.
    bool allowed = false;
    for (int f : kRaiseFactors)
        if (amount == int64_t(rules_.di) * f)
            allowed = true;
    if (!allowed || amount <= curDi_)
        return kResultRefused;
    if (money(s) < amount)
        return kResultNoMoney;
    // Later players pay this full amount to follow, not the difference.
    curDi_ = amount;
    pay(s, amount);
    seat(s).lastActRound = round_;
    passTurn(s);
    sendHandle(cmd::TABLE_JIAZHU_RESP, s, amount);
    nextTurnOrShowdown();
    return 0;
}

// Used both to open an all-in and to call one; allInSeat_ tells which. Either way exactly two
// players must remain.
int Table::doAllIn(int s) {
    if (!active(s) || s != actor_ || activeCount() != 2)
        return kResultRefused;
    int other = nextActive(s);
    if (allInSeat_ != 0) {
        // Calling the other's all-in: both are in for the same amount, then the hands are shown.
        if (money(s) < allInAmount_)
            return kResultNoMoney;
        int64_t amount = allInAmount_;
        pay(s, amount);
        seat(s).lastActRound = round_;
        // Set directly and not through passTurn, since the hand ends here and no round should be
        // counted.
        actor_ = other;
        sendHandle(cmd::TABLE_SUOHA_RESP, s, amount);
        // A tie goes to the player who went all in first: the caller needs a strictly better hand.
        int winner = compareHands(seat(s).cards, seat(other).cards) > 0 ? s : other;
        int loser = winner == s ? other : s;
        seat(loser).folded = true;
        endHand(winner, loser, true, s, other, 0);
        return 0;
    }
    int mark = 0;
    int64_t amount = 0;
    // quanFor decides both whether an all-in is open and its size, so the amount charged matches
    // the one offered in the notices.
    quanFor(s, mark, amount);
    if (mark == 0 || amount <= 0)
        return kResultRefused;
    pay(s, amount);
    seat(s).lastActRound = round_;
    // Set before the notice goes out, so that quanFor gives the opponent mark 2 and this amount as
    // the sum to call.
    allInSeat_ = s;
    allInAmount_ = amount;
    passTurn(s);
    sendHandle(cmd::TABLE_SUOHA_RESP, s, amount);
    // Starts the turn without the maxTurn check of nextTurnOrShowdown, as the opponent must get to
    // answer even if the last round has just ended.
    beginTurn();
    return 0;
}

// Allowed at any time in the hand, not just on the player's turn. Looking again sends the cards
// again, but the table is told only the first time.
int Table::doLook(int s) {
    if (!active(s))
        return kResultRefused;
    Seat& st = seat(s);
    bool first = !st.looked;
    st.looked = true;
    logic_msg::TableLookInfo info;
    for (const Card& c : st.cards) setCard(info.mutable_list()->add_list(), c);
    info.set_seat_id(s);
    info.set_card_type(static_cast<int>(rankHand(st.cards).type));
    answer(st.accountId, cmd::TABLE_LOOK_RESP, 0, &info);
    if (first) {
        int mark = 0;
        int64_t coin = 0;
        quanFor(actor_, mark, coin);
        base::Int32IDValue notice;
        notice.set_id(s);
        notice.set_value(static_cast<int32_t>(std::min<int64_t>(coin, INT32_MAX)));
        broadcast(cmd::TABLE_LOOK_NOTIFY, 0, &notice, st.accountId);
    }
    return 0;
}

// A player may fold out of turn. The seat becomes merely seated at once, so it can get ready for
// the next hand while this one goes on, and endHand leaves that readiness in place for people.
int Table::doFold(int s, bool announce) {
    if (!active(s))
        return kResultRefused;
    Seat& st = seat(s);
    st.folded = true;
    st.state = kSeatSeated;
    bool wasActor = s == actor_;
    int left = activeCount();
    logic_msg::TableQiResp resp;
    resp.set_id(s);
    // The last player left wins without a compare. With announce off, only the fold notice is held
    // back; the end of the hand is still told.
    if (left <= 1) {
        resp.set_next_id(0);
        resp.set_player_in_num(left);
        if (announce)
            broadcast(cmd::TABLE_QIPAI_RESP, 0, &resp);
        int winner = 0;
        for (int t = 1; t <= 5; ++t)
            if (active(t))
                winner = t;
        endHand(winner, s, false, 0, 0, 0);
        return 0;
    }
    // Only a fold by the actor moves the turn. Otherwise the actor and the running turn timer stay
    // as they are, and qi_mark 1 says so.
    if (wasActor) {
        passTurn(s);
        resp.set_qi_mark(0);
    } else {
        resp.set_qi_mark(1);
    }
    int mark = 0;
    int64_t coin = 0;
    quanFor(actor_, mark, coin);
    resp.set_next_id(actor_);
    resp.set_mark(0);
    resp.set_bi_mark(biMarkFor(actor_));
    resp.set_player_in_num(left);
    resp.set_quan_mark(mark);
    resp.set_quan_coin(static_cast<int32_t>(std::min<int64_t>(coin, INT32_MAX)));
    if (announce)
        broadcast(cmd::TABLE_QIPAI_RESP, 0, &resp);
    if (wasActor)
        nextTurnOrShowdown();
    return 0;
}

// Pays the current bet to compare hands with one player, and the loser leaves the hand. Open from
// round biTurn + 1, and not while an all-in waits for its answer.
int Table::doCompare(int s, int target) {
    if (!active(s) || s != actor_ || allInSeat_ != 0)
        return kResultRefused;
    if (round_ <= rules_.biTurn)
        return kResultRefused;
    // -1 stands for the only opponent, so it is refused while three or more players are in.
    if (target == -1) {
        if (activeCount() != 2)
            return kResultRefused;
        target = nextActive(s);
    }
    if (target == s || !active(target))
        return kResultRefused;
    int64_t cost = curDi_;
    if (money(s) < cost)
        return kResultNoMoney;
    pay(s, cost);
    seat(s).lastActRound = round_;
    answer(seat(s).accountId, cmd::TABLE_BIPAI_RESP, 0);
    // Equal hands: the one who asked for the compare loses.
    int winner = compareHands(seat(s).cards, seat(target).cards) > 0 ? s : target;
    int loser = winner == s ? target : s;
    // The loser is marked out before players are counted and before the turn passes, so the hand
    // can end here and the turn cannot go to that seat.
    seat(loser).folded = true;
    seat(loser).state = kSeatSeated;
    if (activeCount() <= 1) {
        endHand(winner, loser, true, s, target, cost);
        return 0;
    }
    passTurn(s);
    logic_msg::TableResultInfo result;
    result.set_win_id(winner);
    result.set_lose_id(loser);
    result.set_mark(0);
    result.set_next_id(actor_);
    // These rows give names, stakes and balances but no cards, since the hand goes on for others.
    for (int t : {s, target}) {
        logic_msg::PlayerResultInfo* row = result.add_list();
        const Player* p = host_.player(seat(t).accountId);
        row->set_name(p ? p->name : std::string());
        row->set_coin(seat(t).stake);
        row->set_seat_id(t);
        row->set_coin_now(money(t));
        row->set_table_id(rules_.tableId);
        row->set_account_id(seat(t).accountId);
    }
    result.set_bi_mark(biMarkFor(actor_));
    result.set_outcoin(cost);
    broadcast(cmd::TABLE_RESULT_NOTIFY, 0, &result);
    nextTurnOrShowdown();
    return 0;
}

void Table::showdown() {
    // Each remaining hand in turn order challenges the best so far; equal hands keep the earlier one.
    std::vector<int> order;
    // The hand may have reached the limit with the turn on any seat, so the order starts there and
    // wraps after seat 5.
    int start = active(actor_) ? actor_ : nextActive(actor_);
    for (int i = 0; i < 5; ++i) {
        int t = (start - 1 + i) % 5 + 1;
        if (active(t))
            order.push_back(t);
    }
    int best = order.front();
    for (int t : order)
        if (compareHands(seat(t).cards, seat(best).cards) > 0)
            best = t;
    // Marks every beaten hand, so the result rows can tell them from the winner. No single loser
    // exists here, hence the 0 passed on.
    for (int t : order)
        if (t != best)
            seat(t).folded = true;
    endHand(best, 0, false, 0, 0, 0);
}

// Settles the hand, reports it, clears the seats and starts the pause. A loser of 0 means no
// single one, and challenger and defender count only when byCompare is set.
void Table::endHand(int winner, int loser, bool byCompare, int challenger, int defender, int64_t outcoin) {
    host_.timers().cancel(turnTimer_);
    turnTimer_ = 0;
    int64_t pot = pot_;
    // The pot is paid before the rows are filled, because they report each player's balance after
    // the hand.
    if (winner != 0) {
        Player* p = host_.player(seat(winner).accountId);
        if (p) {
            p->money += pot;
            host_.moneyChanged(p->accountId, pot);
        }
    }
    // Includes those who folded, as they still have a stake to settle.
    std::vector<int> hand;
    for (int s = 1; s <= 5; ++s)
        if (seat(s).accountId != 0 && seat(s).inHand)
            hand.push_back(s);
    auto fillRow = [&](logic_msg::PlayerResultInfo* row, int s) {
        const Player* p = host_.player(seat(s).accountId);
        // Net result of the hand: with a pot of 900 and stakes of 300 each, the winner gets +600
        // and the others -300.
        int64_t gain = (s == winner ? pot : 0) - seat(s).stake;
        row->set_name(p ? p->name : std::string());
        row->set_mark(s == winner ? 1 : 0);
        row->set_coin(gain);
        for (const Card& c : seat(s).cards) setCard(row->add_mylist(), c);
        row->set_seat_id(s);
        row->set_coin_now(money(s));
        row->set_state(seat(s).folded ? 2 : 1);
        row->set_table_id(rules_.tableId);
        row->set_account_id(seat(s).accountId);
    };
    for (int s : hand) {
        Player* p = host_.player(seat(s).accountId);
        if (p && !p->bot) {
            (s == winner ? p->win : p->lose) += 1;
            host_.handPlayed(p->accountId, seat(s).cards, (s == winner ? pot : 0) - seat(s).stake);
        }
    }

    if (byCompare) {
        // The compare that ends the hand is told first (mark 1: the result panel), then the end notice.
        logic_msg::TableResultInfo result;
        result.set_win_id(winner);
        result.set_lose_id(loser);
        result.set_mark(1);
        result.set_next_id(0);
        for (int s : hand) fillRow(result.add_list(), s);
        result.set_bi_mark(0);
        result.set_outcoin(outcoin);
        broadcast(cmd::TABLE_RESULT_NOTIFY, 0, &result);
    }
    logic_msg::PlayerResultInfoList end;
    for (int s : hand) fillRow(end.add_list(), s);
    end.set_win_id(winner);
    end.set_lose_id(loser);
    end.set_end_mark(1);
    end.set_mark(byCompare ? 1 : 0);
    end.set_table_id(rules_.tableId);
    end.set_outcoin(outcoin);
    if (byCompare) {
        // The end notice carries that compare too: the table replays it and then shows the settlement.
        logic_msg::TableResultInfo* bi = end.mutable_bi_info();
        bi->set_win_id(winner);
        bi->set_lose_id(loser);
        bi->set_mark(1);
        bi->set_next_id(0);
        // Just the two compared seats, challenger first, whereas the separate result notice lists
        // the whole hand.
        for (int s : {challenger, defender})
            if (s >= 1 && s <= 5)
                fillRow(bi->add_list(), s);
        bi->set_outcoin(outcoin);
    }
    broadcast(cmd::TABLE_END_NOTIFY, 0, &end);

    // Cleared only after both notices, because fillRow reads the stakes and fold marks.
    for (Seat& st : seats_) {
        if (st.accountId == 0)
            continue;
        // Touches only seats still marked as playing, so anyone who folded and got ready again
        // stays ready. Bots are reset in any case and made ready by pauseOver.
        if (st.state == kSeatPlaying)
            st.state = kSeatSeated;
        if (st.bot)
            st.state = kSeatSeated;
        st.inHand = st.folded = st.looked = false;
        st.stake = 0;
    }
    // banker_ is not reset, as the next deal moves on from it.
    pot_ = 0;
    round_ = 0;
    actor_ = 0;
    allInSeat_ = 0;
    allInAmount_ = 0;
    curDi_ = rules_.di;
    phase_ = Phase::Pause;
    pauseEnd_ = host_.timers().nowMicros() + static_cast<int64_t>(rules_.pauseSeconds * 1e6);
    pauseTimer_ = host_.timers().after(rules_.pauseSeconds, [this] {
        pauseTimer_ = 0;
        pauseOver();
    });
}

// The phase must change first, since maybeStartCountdown does nothing outside Waiting. Players who
// got ready during the pause are counted by that call too.
void Table::pauseOver() {
    phase_ = Phase::Waiting;
    for (int s = 1; s <= 5; ++s) {
        Seat& st = seat(s);
        if (st.accountId == 0 || !st.bot)
            continue;
        Player* p = host_.player(st.accountId);
        // Bots are topped up between hands so a table keeps playing; never during a hand.
        if (p && p->money < int64_t(rules_.di) * 20)
            host_.fromHouse(*p, botPurse() - p->money);
        st.state = kSeatReady;
        base::Int32ID notice;
        notice.set_id(s);
        broadcast(cmd::TABLE_READY_NOTIFY, 0, &notice);
    }
    maybeStartCountdown();
}

// The smallest step above the current bet: 500 when the base is 100 and the bet 200. At the top
// step it returns 0, which doRaise refuses, and a bot then follows.
int64_t Table::nextRaise() const {
    for (int f : kRaiseFactors)
        if (int64_t(rules_.di) * f > curDi_)
            return int64_t(rules_.di) * f;
    return 0;
}

int Table::pickOpponent(int s) {
    std::vector<int> others;
    for (int t = 1; t <= 5; ++t)
        if (t != s && active(t))
            others.push_back(t);
    if (others.empty())
        return 0;
    return others[host_.rng().below(others.size())];
}

// Picks and carries out one action for the bot on turn. Each branch may end in a refusal, and the
// later steps fall back from there to following and finally to folding.
void Table::botTurn() {
    int s = actor_;
    if (!active(s) || !seat(s).bot)
        return;
    Rng& rng = host_.rng();
    Seat& st = seat(s);
    // From round 2 on, an unseen hand is looked at with an even chance each turn.
    if (!st.looked && round_ >= 2 && rng.below(2) == 0)
        doLook(s);
    HandRank rank = rankHand(st.cards);
    int strength = static_cast<int>(rank.type);  // 1 high card .. 7 three of a kind
    if (rank.type == HandType::HighCard && rank.keys[0] >= 13)
        strength = 1;
    int mark = 0;
    int64_t quan = 0;
    quanFor(s, mark, quan);
    int result = kResultRefused;
    // Against an all-in there are just two answers: anything above a high card calls, and a high
    // card folds.
    if (allInSeat_ != 0) {
        result = strength >= 2 ? doAllIn(s) : doFold(s);
    } else if (money(s) < curDi_) {
        // Too poor to follow: goes all in if that is offered and the hand is above a high card.
        // Otherwise the refusal leads to the fold at the end.
        result = mark > 0 && strength >= 2 ? doAllIn(s) : kResultRefused;
    } else if (round_ > rules_.biTurn) {
        // One roll serves the whole chain, so ranges overlap by design of the order: a hand of 4
        // or more raises below 40 and compares from 40 to 59, while a high card folds below 30 and
        // compares from 30 to 59. Near maxTurn, whatever is left compares.
        uint64_t roll = rng.below(100);
        if (strength >= 4 && roll < 40) {
            result = doRaise(s, nextRaise());
        } else if (strength == 1 && roll < 30) {
            result = doFold(s);
        } else if (roll < 60 || round_ >= rules_.maxTurn - 1) {
            result = doCompare(s, activeCount() == 2 ? -1 : pickOpponent(s));
        }
        if (result != 0)
            result = doFollow(s);
    } else {
        uint64_t roll = rng.below(100);
        if (strength == 1 && st.looked && roll < 25)
            result = doFold(s);
        else if (strength >= 4 && roll < 30)
            result = doRaise(s, nextRaise());
        if (result != 0)
            result = doFollow(s);
    }
    // The timer that led here has already fired, so if nothing was accepted the hand would stand
    // still; folding keeps it moving.
    if (result != 0 && active(s) && actor_ == s)
        doFold(s);
}

// Answers only refusals, because on success doFollow has already told the whole table. The other
// commands below work the same way.
void Table::follow(int accountId) {
    int r = doFollow(seatOf(accountId));
    if (r != 0)
        answer(accountId, cmd::TABLE_GENZHU_RESP, r);
}

void Table::raise(int accountId, int64_t amount) {
    int r = doRaise(seatOf(accountId), amount);
    if (r != 0)
        answer(accountId, cmd::TABLE_JIAZHU_RESP, r);
}

void Table::allIn(int accountId) {
    int r = doAllIn(seatOf(accountId));
    if (r != 0)
        answer(accountId, cmd::TABLE_SUOHA_RESP, r);
}

void Table::look(int accountId) {
    int r = doLook(seatOf(accountId));
    if (r != 0)
        answer(accountId, cmd::TABLE_LOOK_RESP, r);
}

void Table::fold(int accountId) {
    int r = doFold(seatOf(accountId));
    if (r != 0)
        answer(accountId, cmd::TABLE_QIPAI_RESP, r);
}

void Table::compare(int accountId, int targetSeat) {
    int r = doCompare(seatOf(accountId), targetSeat);
    if (r != 0)
        answer(accountId, cmd::TABLE_BIPAI_RESP, r);
}

// Trades one of the three cards for the next from the deck. All refusals come before a diamond is
// taken or a card drawn, so a failed swap changes nothing.
void Table::swapCard(int accountId, int cardPos) {
    int s = seatOf(accountId);
    if (!rules_.cardSwap || !active(s) || cardPos < 1 || cardPos > 3) {
        answer(accountId, cmd::TABLE_CHAGNGE_CARD_RESP, kResultRefused);
        return;
    }
    Seat& st = seat(s);
    // One swap a turn, after looking, from the second turn on, and not after betting in that turn.
    if (!st.looked || round_ <= 1 || st.lastSwapRound == round_ || st.lastActRound == round_ ||
        deck_.empty()) {
        answer(accountId, cmd::TABLE_CHAGNGE_CARD_RESP, kResultRefused);
        return;
    }
    Player* p = host_.player(accountId);
    if (!p)
        return;
    // The first swap in a hand is free and each later one costs a diamond; deal sets the count
    // back to 0.
    if (st.swaps > 0) {
        if (p->point < 1) {
            answer(accountId, cmd::TABLE_CHAGNGE_CARD_RESP, kResultNoDiamonds);
            return;
        }
        p->point -= 1;
        host_.pointChanged(accountId, -1);
    }
    // Kept for the notice, since the slot is overwritten below. The old card does not go back into
    // the deck.
    Card old = st.cards[static_cast<size_t>(cardPos - 1)];
    Card fresh = deck_.draw();
    st.cards[static_cast<size_t>(cardPos - 1)] = fresh;
    st.swaps += 1;
    st.lastSwapRound = round_;

    // The table learns which card was given up, never the new one: only the swapper's answer has it.
    logic_msg::TableChangeCardResp notice;
    notice.set_aid(accountId);
    notice.set_card_id_last(cardPos);
    notice.set_card_num_last(old.rank);
    notice.set_card_type_last(old.suit);
    notice.set_cards(deck_.left());
    notice.set_table_id(rules_.tableId);
    notice.set_seat_id(s);
    // A copy of the finished notice, so the new card is added to the private answer alone.
    logic_msg::TableChangeCardResp resp = notice;
    resp.set_card_num(fresh.rank);
    resp.set_card_type(fresh.suit);
    answer(accountId, cmd::TABLE_CHAGNGE_CARD_RESP, 0, &resp);
    broadcast(cmd::TABLE_CHAGNGE_CARD_NOTIFY, 0, &notice);
}

}  // namespace gameserver
