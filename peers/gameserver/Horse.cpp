/*
 * Runs a shared five-horse betting table as a repeating chain of timers: beginBetting, beginRace,
 * beginResults, then beginBetting again. The first account to enter starts the chain, and it keeps
 * running even when the room is empty. A stake leaves the player's money when it is placed and
 * stays in held_, recorded per account in stakes_ and per horse in table_, until beginResults
 * passes held_ to the house and pays the winners. state_ is 0 while betting, 1 during the race and
 * 2 for the results, and stakes can be placed or withdrawn only in state 0.
 */
#include "Horse.h"

#include <algorithm>
#include <vector>

#include "Base.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"

namespace gameserver {

namespace {

// Partial parsing accepts a message that lacks required fields, so callers still have to check the
// values they read, as bet does with hid and num.
template <class M>
bool parseBody(const std::string& body, M& msg) {
    return msg.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
}

// Amounts are kept in 64 bits but sent in 32, so they saturate instead of wrapping: 3000000000
// goes out as 2147483647.
int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, v)));
}

}  // namespace

int64_t HorseRace::Stakes::total() const {
    int64_t sum = 0;
    for (int64_t v : horse) sum += v;
    return sum;
}

HorseRace::HorseRace(TableHost& host, HorseRules rules) : host_(host), rules_(rules) {}

// The callbacks capture this, so those still pending have to be cancelled before the object goes.
HorseRace::~HorseRace() {
    for (uint64_t id : timers_) host_.timers().cancel(id);
}

bool HorseRace::handle(int account, const Frame& frame) {
    const int command = frame.command;
    const std::string& body = frame.body;
    switch (command) {
        case game_cmd::HORSE_ENTER: {
            base::Int32IDValue msg;
            if (!parseBody(body, msg) || msg.id() != account) {
                host_.send(account, game_cmd::HORSE_ENTER_RESP, 3, nullptr);
                return true;
            }
            enter(account, msg.value());
            return true;
        }
        case game_cmd::HORSE_ODD:
            bet(account, body);
            return true;
        case game_cmd::HORSE_CLEAN:
            clean(account, body);
            return true;
        case game_cmd::HORSE_QUSHI:
            trend(account);
            return true;
        default:
            return false;
    }
}

// Only room membership ends here. The account's stakes stay in stakes_, so they still race and are
// paid if they win.
void HorseRace::leave(int account) {
    room_.erase(account);
}

// Whole seconds since the phase began, rounded down: 1999999 microseconds give 1. Each phase
// change must therefore reset phaseStart_ before it calls phase.
int HorseRace::elapsed() const {
    const int64_t micros = host_.timers().nowMicros() - phaseStart_;
    return static_cast<int>(micros / 1000000);
}

void HorseRace::enter(int account, int value) {
    // A value of 1 means leaving and gets no answer; any other value enters the room.
    if (value == 1) {
        room_.erase(account);
        return;
    }
    // Starting comes before the insert, so the first entrant misses the opening phase message and
    // learns the state from the reply built below.
    startRoom();
    room_.insert(account);
    logic_msg::HorseTableInfo info;
    info.set_ntime(elapsed());
    info.set_state(state_);
    info.set_hid(round_);
    info.set_maxcoin(clamp32(rules_.roundLimit));
    info.set_odd_1(clamp32(table_[0]));
    info.set_odd_2(clamp32(table_[1]));
    info.set_odd_3(clamp32(table_[2]));
    info.set_odd_4(clamp32(table_[3]));
    info.set_odd_5(clamp32(table_[4]));
    int64_t sum = 0;
    for (int64_t v : table_) sum += v;
    info.set_sum_odd(clamp32(sum));
    auto mine = stakes_.find(account);
    if (mine != stakes_.end()) {
        info.set_my_odd_1(clamp32(mine->second.horse[0]));
        info.set_my_odd_2(clamp32(mine->second.horse[1]));
        info.set_my_odd_3(clamp32(mine->second.horse[2]));
        info.set_my_odd_4(clamp32(mine->second.horse[3]));
        info.set_my_odd_5(clamp32(mine->second.horse[4]));
        info.set_my_odd(clamp32(mine->second.total()));
    }
    // Ranks, props and the winner are drawn in beginRace, so during betting they would still be
    // those of the previous round.
    if (state_ != 0)
        fillResult(account, *info.mutable_result());
    host_.send(account, game_cmd::HORSE_ENTER_RESP, 0, &info);
}

void HorseRace::fillOdds(logic_msg::HorseOdd& odd) const {
    odd.set_odd_1(clamp32(table_[0]));
    odd.set_odd_2(clamp32(table_[1]));
    odd.set_odd_3(clamp32(table_[2]));
    odd.set_odd_4(clamp32(table_[3]));
    odd.set_odd_5(clamp32(table_[4]));
    int64_t sum = 0;
    for (int64_t v : table_) sum += v;
    odd.set_sum_odd(clamp32(sum));
}

// The acting account is skipped because its own reply already tells it the outcome.
void HorseRace::notifyOthers(int account) {
    logic_msg::HorseOdd notice;
    fillOdds(notice);
    for (int other : room_)
        if (other != account)
            host_.send(other, game_cmd::HORSE_NOTICE, 0, &notice);
}

void HorseRace::bet(int account, const std::string& body) {
    logic_msg::HorseOdd req;
    if (!parseBody(body, req) || req.hid() < 1 || req.hid() > kHorses || req.num() <= 0) {
        host_.send(account, game_cmd::HORSE_ODD_RESP, 3, nullptr);
        return;
    }
    if (!started_ || state_ != 0) {
        host_.send(account, game_cmd::HORSE_ODD_RESP, kNotBetting, nullptr);
        return;
    }
    Player* p = host_.player(account);
    if (!p)
        return;
    const int64_t num = req.num();
    // The lookup creates an empty entry even when the bet is then refused, which is why clean
    // tests the total as well as the entry's presence.
    Stakes& mine = stakes_[account];
    // The limit covers the stakes on all horses together: with 600000 already placed and a limit
    // of 1000000, another 400000 passes and 400001 is refused.
    if (mine.total() + num > rules_.roundLimit) {
        host_.send(account, game_cmd::HORSE_ODD_RESP, kOverLimit, nullptr);
        return;
    }
    if (p->money < num) {
        host_.send(account, game_cmd::HORSE_ODD_RESP, kNoMoney, nullptr);
        return;
    }
    // The player's money, held_, the own stake and the table's stake must change together. While
    // betting lasts, held_ equals the sum of table_ and also the sum of all entries in stakes_.
    p->money -= num;
    held_ += num;
    mine.horse[req.hid() - 1] += num;
    table_[req.hid() - 1] += num;
    host_.moneyChanged(account, -num);
    logic_msg::HorseOdd resp;
    resp.set_aid(account);
    resp.set_hid(req.hid());
    resp.set_num(req.num());
    fillOdds(resp);
    host_.send(account, game_cmd::HORSE_ODD_RESP, 0, &resp);
    notifyOthers(account);
}

void HorseRace::clean(int account, const std::string& body) {
    base::Int32IDValue req;
    auto mine = stakes_.find(account);
    // The round number has to match, so a request that arrives late cannot wipe stakes placed in a
    // newer round.
    if (!parseBody(body, req) || req.id() != account || req.value() != round_ || state_ != 0 ||
        mine == stakes_.end() || mine->second.total() <= 0) {
        host_.send(account, game_cmd::HORSE_CLEAN_RESP, 3, nullptr);
        return;
    }
    // The total is read before the erase, which invalidates the iterator. The whole stake is
    // withdrawn; there is no partial refund.
    const int64_t refund = mine->second.total();
    for (int h = 0; h < kHorses; ++h) table_[h] -= mine->second.horse[h];
    stakes_.erase(mine);
    held_ -= refund;
    if (Player* p = host_.player(account)) {
        p->money += refund;
        host_.moneyChanged(account, refund);
    }
    host_.send(account, game_cmd::HORSE_CLEAN_RESP, 0, nullptr);
    notifyOthers(account);
}

void HorseRace::trend(int account) {
    base::Int32Array list;
    for (int w : history_) list.add_array(w);
    host_.send(account, game_cmd::HORSE_QUSHI_RESP, 0, &list);
}

void HorseRace::startRoom() {
    if (started_)
        return;
    // Set once and never reset, so the bots are created a single time and only one chain of phase
    // timers exists.
    started_ = true;
    for (int i = 0; i < rules_.bots; ++i)
        if (Player* bot = host_.newBot(rules_.botMoney)) {
            bot->name = "骑手" + std::to_string(i + 1);
            bots_.push_back(bot->accountId);
        }
    beginBetting();
}

void HorseRace::phase() {
    logic_msg::HorseState st;
    st.set_hid(round_);
    st.set_state(state_);
    st.set_ntime(elapsed());
    for (int account : room_) host_.send(account, game_cmd::HORSE_PHASE, 0, &st);
}

void HorseRace::beginBetting() {
    // With the default durations the previous round's callbacks have fired by now. Dropping their
    // ids keeps the list from growing with each round.
    timers_.clear();
    ++round_;
    state_ = 0;
    phaseStart_ = host_.timers().nowMicros();
    stakes_.clear();
    table_ = {};
    wins_.clear();
    phase();
    // Each bot places two bets at its own moments of the betting phase.
    for (int bot : bots_)
        for (int n = 0; n < 2; ++n) {
            // With 20 seconds of betting the draw is 0 to 179 tenths, so a bot bets between 1.0
            // and 18.9 seconds, ahead of the race timer.
            const double at = 1.0 + static_cast<double>(host_.rng().below(
                                        static_cast<uint64_t>(std::max(1.0, rules_.betSeconds - 2.0) * 10))) /
                                        10.0;
            timers_.push_back(host_.timers().after(at, [this, bot] { botBet(bot); }));
        }
    timers_.push_back(host_.timers().after(rules_.betSeconds, [this] { beginRace(); }));
}

void HorseRace::botBet(int bot) {
    if (state_ != 0)
        return;
    static const int64_t kChips[] = {500, 1000, 5000, 10000};
    Player* p = host_.player(bot);
    // Horse and chip are drawn before the checks, so a bot that cannot bet still uses up the same
    // number of random draws.
    const int horse = static_cast<int>(host_.rng().below(kHorses));
    const int64_t num = kChips[host_.rng().below(4)];
    if (!p || p->money < num || stakes_[bot].total() + num > rules_.roundLimit)
        return;
    p->money -= num;
    held_ += num;
    stakes_[bot].horse[horse] += num;
    table_[horse] += num;
    // Bots get no reply of their own, so 0 is passed as the account to skip and the people in the
    // room hear of the bet.
    notifyOthers(0);
}

void HorseRace::beginRace() {
    state_ = 1;
    phaseStart_ = host_.timers().nowMicros();
    // The finishing order: a shuffle of the five horses; each horse meets up to three props.
    std::array<int, kHorses> order = {1, 2, 3, 4, 5};
    // Each position swaps with a random one at or below it, which makes all orders equally likely
    // given an even generator.
    for (int i = kHorses - 1; i > 0; --i)
        std::swap(order[i], order[host_.rng().below(static_cast<uint64_t>(i + 1))]);
    // rank_ is the inverse of order: for the order 3, 1, 5, 2, 4 it becomes 2, 4, 1, 5, 3, read by
    // horse number.
    for (int place = 0; place < kHorses; ++place) rank_[order[place] - 1] = place + 1;
    winner_ = order[0];
    second_ = order[1];
    for (auto& p : props_)
        for (int& k : p) k = static_cast<int>(host_.rng().below(4));
    wins_.clear();
    for (const auto& [account, stakes] : stakes_) {
        // The stake was already taken, so the payout includes it: 500 on the winner at payout 4
        // gives 2000, a gain of 1500. The sum is announced now but credited only in beginResults.
        const int64_t win = stakes.horse[winner_ - 1] * rules_.payout;
        if (win > 0)
            wins_[account] = win;
    }
    phase();
    for (int account : room_) {
        logic_msg::HorseResult result;
        fillResult(account, result);
        host_.send(account, game_cmd::HORSE_NOTICE_RESULT, 0, &result);
    }
    timers_.push_back(host_.timers().after(rules_.raceSeconds, [this] { beginResults(); }));
}

// Serves both the broadcast at the start of the race and a late entrant's reply, so it reads only
// stored round data and draws nothing.
void HorseRace::fillResult(int account, logic_msg::HorseResult& result) const {
    result.set_hid(round_);
    for (int h = 1; h <= kHorses; ++h) {
        logic_msg::HorseRunInfo* run = result.mutable_resultlist()->add_list();
        run->set_id(h);
        run->set_rank(rank_[h - 1]);
        run->set_pro1(props_[h - 1][0]);
        run->set_pro2(props_[h - 1][1]);
        run->set_pro3(props_[h - 1][2]);
    }
    // The first and the second horse: the table's stake on it and the own stake on it.
    auto mine = stakes_.find(account);
    for (int h : {winner_, second_}) {
        base::Int32IDValue* row = result.mutable_list()->add_array();
        // The row has already been added, so a horse not yet drawn leaves an empty row and the
        // second horse keeps its position.
        if (h < 1)
            continue;
        row->set_id(clamp32(table_[h - 1]));
        row->set_value(mine == stakes_.end() ? 0 : clamp32(mine->second.horse[h - 1]));
    }
    auto won = wins_.find(account);
    result.set_coin_win(won == wins_.end() ? 0 : clamp32(won->second));
    std::vector<std::pair<int64_t, int>> winners;
    for (const auto& [who, win] : wins_) winners.push_back({win, who});
    // Largest win first; the order among equal wins is not fixed.
    std::sort(winners.begin(), winners.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [win, who] : winners) {
        const Player* p = const_cast<TableHost&>(host_).player(who);
        logic_msg::HorseWin* w = result.mutable_winlist()->add_list();
        w->set_aid(who);
        w->set_name(p ? p->name : std::string());
        w->set_coin(clamp32(win));
    }
}

void HorseRace::beginResults() {
    state_ = 2;
    phaseStart_ = host_.timers().nowMicros();
    // The winner joins the trend only now, so a trend request during the race does not include the
    // current round.
    history_.push_back(winner_);
    while (history_.size() > kTrendKept) history_.pop_front();
    // The house takes the round's stakes and pays the winners.
    host_.house() += held_;
    // Cleared once the house has the stakes, before the winners are paid out of the house's money,
    // so the same coins are not counted in both places.
    held_ = 0;
    for (const auto& [account, win] : wins_)
        if (Player* p = host_.player(account)) {
            host_.fromHouse(*p, win);
            host_.moneyChanged(account, win);
        }
    phase();
    timers_.push_back(host_.timers().after(rules_.resultSeconds, [this] { beginBetting(); }));
}

}  // namespace gameserver
