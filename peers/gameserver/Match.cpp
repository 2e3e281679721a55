/*
 * Takes a fee and a place in a level's queue for each sign-up, and starts a match once five
 * accounts wait, either straight from ready or from fill, which adds bots after a delay.
 * startMatch settles ratio, prize, banker and cards at once; endMatch only ranks the hands and
 * pays after playSeconds. Coins move in one direction: a fee belongs to its queue entry, joins
 * bank_ at the start, and the prize then sits in the Game until it is paid. An account is in one
 * queue or one running match at a time, which ready enforces.
 */
#include "Match.h"

#include <algorithm>

#include "Base.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "Table.h"

namespace gameserver {

namespace {
constexpr int64_t kFees[kMatchLevels] = {10000, 50000, 100000, 500000, 1000000};
// Must stay in ascending order, since startMatch stops at the first ratio the bank can't pay, and
// must begin with 1, which the five fees cover by themselves.
constexpr int kRatios[] = {1, 2, 3, 5, 10};
}  // namespace

int64_t matchFee(int level) {
    return level >= 1 && level <= kMatchLevels ? kFees[level - 1] : 0;
}

int64_t matchPrize(int level, int ratio) {
    // Level 1 at ratio 3 gives 10000 * 5 * 3 = 150000.
    return matchFee(level) * kMatchSeats * ratio;
}

int64_t matchFirstShare(int64_t prize) {
    // Rounds down; callers get the second share by subtraction, so the two always add up to the
    // prize. 150000 splits into 105000 and 45000.
    return prize * 7 / 10;
}

Match::Match(TableHost& host, const MatchOptions& options) : host_(host), opt_(options) {}

Match::~Match() {
    // Both kinds of callback capture this, and those of the games also a raw Game pointer.
    for (Timers::Id t : fillTimers_) host_.timers().cancel(t);
    for (auto& g : games_) host_.timers().cancel(g->timer);
}

const Match::Result* Match::lastResult(int accountId) const {
    auto it = last_.find(accountId);
    return it == last_.end() ? nullptr : &it->second;
}

int64_t Match::held() const {
    int64_t fees = bank_;
    for (size_t i = 0; i < queues_.size(); ++i)
        fees += static_cast<int64_t>(queues_[i].size()) * matchFee(static_cast<int>(i) + 1);
    for (const auto& g : games_) fees += g->r.prize;  // drawn from the bank, paid at the end
    return fees;
}

int Match::waiting(int level) const {
    return level >= 1 && level <= kMatchLevels ? static_cast<int>(queues_[size_t(level - 1)].size()) : 0;
}

bool Match::handle(int accountId, const Frame& frame) {
    const int command = frame.command;
    const std::string& body = frame.body;
    switch (command) {
        case game_cmd::BAOJI_GETINFO:
            info(accountId);
            return true;
        case game_cmd::BAOJI_READY:
            ready(accountId, body);
            return true;
        case game_cmd::BAOJI_LEAVE:
            quit(accountId, body);
            return true;
        default:
            return false;
    }
}

void Match::info(int accountId) {
    std::array<int, kMatchLevels> online{};
    for (size_t i = 0; i < queues_.size(); ++i) online[i] = static_cast<int>(queues_[i].size());
    // Players in running matches count as online at their level too, bots included.
    for (const auto& g : games_) online[size_t(g->r.level - 1)] += kMatchSeats;
    base::Int32IDValueArray out;
    for (int l = 1; l <= kMatchLevels; ++l) {
        base::Int32IDValue* e = out.add_array();
        e->set_id(l);
        e->set_value(online[size_t(l - 1)]);
    }
    host_.send(accountId, game_cmd::BAOJI_GETINFO_RESP, 0, &out);
}

void Match::ready(int accountId, const std::string& body) {
    base::Int32IDValue in;
    Player* p = host_.player(accountId);
    const bool parsed = in.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
    // The request carries the level as id and the sender's own account as value; a value that
    // doesn't match the sender is refused.
    const int level = in.id();
    bool queued = false;
    // Searches the queues of all levels, so an account can't wait at two of them.
    for (const auto& q : queues_) queued = queued || std::find(q.begin(), q.end(), accountId) != q.end();
    if (!p || !parsed || level < 1 || level > kMatchLevels || in.value() != accountId || queued ||
        playing_.count(accountId)) {
        host_.send(accountId, game_cmd::BAOJI_READY_RESP, kMatchRefused, nullptr);
        return;
    }
    const int64_t fee = matchFee(level);
    if (p->money < fee) {
        host_.send(accountId, game_cmd::BAOJI_READY_RESP, kMatchNoMoney, nullptr);
        return;
    }
    // The fee is taken and the place given together; withdraw undoes exactly this pair.
    p->money -= fee;
    host_.moneyChanged(accountId, -fee);
    queues_[size_t(level - 1)].push_back(accountId);
    host_.send(accountId, game_cmd::BAOJI_READY_RESP, 0, nullptr);
    if (queues_[size_t(level - 1)].size() >= kMatchSeats)
        startMatch(level);
    else if (!fillTimers_[size_t(level - 1)])
        fillTimers_[size_t(level - 1)] =
            host_.timers().after(opt_.fillSeconds, [this, level] { fill(level); });
}

void Match::quit(int accountId, const std::string& body) {
    base::Int32IDValue in;
    if (!in.ParsePartialFromArray(body.data(), static_cast<int>(body.size())) || in.value() != accountId)
        return;
    // Looks at the queues only, so leaving during a match changes nothing and returns no fee.
    withdraw(accountId);
}

void Match::leave(int accountId) {
    withdraw(accountId);
}

void Match::withdraw(int accountId) {
    for (size_t i = 0; i < queues_.size(); ++i) {
        auto& q = queues_[i];
        auto it = std::find(q.begin(), q.end(), accountId);
        if (it == q.end())
            continue;
        // Leaves the fill timer running: fill copes with a queue that has emptied in the meantime.
        q.erase(it);
        if (Player* p = host_.player(accountId)) {
            const int64_t fee = matchFee(static_cast<int>(i) + 1);
            p->money += fee;
            host_.moneyChanged(accountId, fee);
        }
    }
}

void Match::fill(int level) {
    auto& q = queues_[size_t(level - 1)];
    // Cleared before the early returns, or ready would take the timer for a running one and never
    // arm another.
    fillTimers_[size_t(level - 1)] = 0;
    bool person = false;
    for (int a : q) {
        const Player* p = host_.player(a);
        person = person || (p && !p->bot);
    }
    // An empty queue or one of bots alone starts nothing; bots play only where a person waits.
    if (!person)
        return;
    while (q.size() < kMatchSeats) {
        Player* bot = nullptr;
        // Takes idle bots from the back and drops ids the host no longer knows, until one is found
        // or the list is empty.
        while (!bot && !idleBots_.empty()) {
            bot = host_.player(idleBots_.back());
            idleBots_.pop_back();
        }
        if (!bot)
            bot = host_.newBot(opt_.botMoney);
        if (!bot)
            return;
        // A bot short of its purse is refilled by the house; then it pays the fee like anybody.
        if (bot->money < opt_.botMoney)
            host_.fromHouse(*bot, opt_.botMoney - bot->money);
        bot->money -= matchFee(level);
        q.push_back(bot->accountId);
    }
    startMatch(level);
}

void Match::startMatch(int level) {
    auto& q = queues_[size_t(level - 1)];
    // When the fifth sign-up beats the timer, the timer must go, or it would fire early for the
    // next people to queue.
    host_.timers().cancel(fillTimers_[size_t(level - 1)]);
    fillTimers_[size_t(level - 1)] = 0;
    auto g = std::make_unique<Game>();
    Result& r = g->r;
    r.level = level;
    // The five fees join the bank; the ratio is drawn among those whose prize it holds (1 always).
    bank_ += matchFee(level) * kMatchSeats;
    // Counts the leading ratios the bank can pay. With 100000 left from earlier and 50000 in new
    // level 1 fees it holds 150000: ratios 1, 2 and 3 need 50000, 100000 and 150000, while 5 needs
    // 250000, so one of three is drawn.
    size_t payable = 0;
    while (payable < sizeof kRatios / sizeof kRatios[0] && matchPrize(level, kRatios[payable]) <= bank_)
        ++payable;
    r.ratio = kRatios[host_.rng().below(std::max<size_t>(payable, 1))];
    r.prize = matchPrize(level, r.ratio);
    // Set aside now rather than at the end, so that another match starting meanwhile can't count
    // on the same coins.
    bank_ -= r.prize;
    // A seat number from 1 to 5, while the arrays of Result are indexed from 0.
    r.banker = 1 + static_cast<int>(host_.rng().below(kMatchSeats));
    Deck deck;
    deck.shuffle(host_.rng());
    for (size_t s = 0; s < kMatchSeats; ++s) {
        r.accounts[s] = q[s];
        for (Card& c : r.hands[s]) c = deck.draw();
        playing_[q[s]] = g.get();
    }
    // The accounts have been copied to the seats and entered in playing_, so they can leave the
    // queue.
    q.erase(q.begin(), q.begin() + kMatchSeats);

    logic_msg::BJstartInfo start;
    start.set_banker(r.banker);
    start.set_ratio(r.ratio);
    start.set_lv1(r.prize);
    start.set_lv2(r.prize - matchFirstShare(r.prize));
    start.set_table_id(static_cast<int32_t>(games_.size()) + 1);
    for (size_t s = 0; s < kMatchSeats; ++s) {
        const Player* p = host_.player(r.accounts[s]);
        logic_msg::BJseatInfo* e = start.add_list_info();
        e->set_seat_id(static_cast<int32_t>(s) + 1);
        e->set_account_id(r.accounts[s]);
        e->set_coin(p ? p->money : 0);
        e->set_name(p ? p->name : std::string());
        e->set_vip(p ? p->vip : 0);
        for (const Card& c : r.hands[s]) {
            logic_msg::CardInfo* ci = e->mutable_list()->add_list();
            ci->set_type(c.suit);
            ci->set_num(c.rank);
        }
    }
    for (int a : r.accounts) host_.send(a, game_cmd::BAOJI_START_NOTIFY, 0, &start);
    // The pointer stays good after the move below: the unique_ptr changes hands but the Game stays
    // where it is. playing_ relies on the same.
    Game* raw = g.get();
    g->timer = host_.timers().after(opt_.playSeconds, [this, raw] { endMatch(raw); });
    games_.push_back(std::move(g));
}

void Match::endMatch(Game* g) {
    Result& r = g->r;
    // Ranked by hand; equal hands by seat order from the banker.
    std::array<int, kMatchSeats> order{};
    for (size_t i = 0; i < kMatchSeats; ++i) order[i] = static_cast<int>(i);
    // Steps from the banker's seat to seat index s. With banker 4 (index 3), index 3 gives 0,
    // index 4 gives 1 and index 0 gives (0 - 3 + 5) % 5 = 2; adding 5 keeps the remainder from
    // going negative.
    auto fromBanker = [&](int s) { return (s - (r.banker - 1) + kMatchSeats) % kMatchSeats; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int c = compareHands(r.hands[size_t(a)], r.hands[size_t(b)]);
        return c != 0 ? c > 0 : fromBanker(a) < fromBanker(b);
    });
    // Turns the order (place to seat) round into ranks (seat to place), 1 being the best hand.
    for (size_t k = 0; k < kMatchSeats; ++k) r.ranks[size_t(order[k])] = static_cast<int>(k) + 1;
    r.win1 = order[0] + 1;
    r.win2 = order[1] + 1;
    r.wins[size_t(order[0])] = matchFirstShare(r.prize);
    r.wins[size_t(order[1])] = r.prize - matchFirstShare(r.prize);
    for (size_t s = 0; s < kMatchSeats; ++s) {
        if (r.wins[s] <= 0)
            continue;
        if (Player* p = host_.player(r.accounts[s])) {
            p->money += r.wins[s];
            // Balance changes are reported for people only; bots just get the coins.
            if (!p->bot)
                host_.moneyChanged(p->accountId, r.wins[s]);
        }
    }
    // Built after the payout, so the coins shown for each seat include the winnings.
    logic_msg::BJendInfo end;
    end.set_win1(r.win1);
    end.set_win2(r.win2);
    for (size_t s = 0; s < kMatchSeats; ++s) {
        const Player* p = host_.player(r.accounts[s]);
        logic_msg::BJseatInfo* e = end.mutable_list()->add_list();
        e->set_seat_id(static_cast<int32_t>(s) + 1);
        e->set_account_id(r.accounts[s]);
        e->set_coin(p ? p->money : 0);
        e->set_name(p ? p->name : std::string());
        e->set_vip(p ? p->vip : 0);
        e->set_rank(r.ranks[s]);
        e->set_win(r.wins[s]);
        e->set_ntype(static_cast<int32_t>(rankHand(r.hands[s]).type));
        for (const Card& c : r.hands[s]) {
            logic_msg::CardInfo* ci = e->mutable_list()->add_list();
            ci->set_type(c.suit);
            ci->set_num(c.rank);
        }
    }
    for (int a : r.accounts) {
        host_.send(a, game_cmd::BAOJI_END_NOTIFY, 0, &end);
        // Frees the account to sign up again.
        playing_.erase(a);
        const Player* p = host_.player(a);
        if (p && p->bot)
            continue;
        last_[a] = r;
    }
    // Bots wait for the next match that needs them.
    for (int a : r.accounts) {
        const Player* p = host_.player(a);
        if (p && p->bot)
            idleBots_.push_back(a);
    }
    // Destroys the Game, and with it r, so this has to stay the last step.
    games_.erase(std::remove_if(games_.begin(), games_.end(), [g](const auto& x) { return x.get() == g; }),
                 games_.end());
}

}  // namespace gameserver
