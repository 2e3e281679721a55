/*
 * Runs a dice table as a loop of timed rounds, with player commands coming in through handle().
 * startRound opens betting and schedules closeBets, which throws the dice, works out the payouts
 * and schedules both sendResults and the next startRound; the loop rests once a round ends with
 * nobody at the table. A stake leaves its owner's money when it is placed and is counted in held_
 * until sendResults moves it to the house and pays the winners from there. Commands and timer
 * callbacks share the stakes, payouts and phase without any locking of their own, so they must not
 * run at the same time.
 */
#include "Dice.h"

#include <algorithm>
#include <limits>

#include "Base.pb.h"
#include "Commands.h"
#include "LogicMsg.pb.h"
#include "Table.h"

namespace gameserver {

namespace {

constexpr int kEnter = 0;
constexpr int kLeave = 1;
// Values of state_, also sent to clients as they are. Stakes may change only during kBetting: odd,
// clean and botBet all check for it.
constexpr int kBetting = 0;
constexpr int kClosed = 1;
constexpr int kWinnersShown = 5;
constexpr int32_t kBotChips[] = {500, 1000, 5000, 10000};

// Totals 4 to 17: the rarer the total, the higher the odds.
constexpr int kTotalOdds[] = {50, 18, 14, 12, 8, 6, 6, 6, 6, 8, 12, 14, 18, 50};

// Saturates instead of wrapping, because sums are kept in 64 bits while the message fields take
// 32: 3000000000 becomes 2147483647.
int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                                  std::min<int64_t>(v, std::numeric_limits<int32_t>::max())));
}

int64_t sum(const std::array<int64_t, kDiceAreas>& a) {
    int64_t s = 0;
    for (int64_t v : a) s += v;
    return s;
}

}  // namespace

int diceOdds(int area) {
    if (area >= 1 && area <= 6)
        return 1;
    // Area 7 stands for total 4 and area 20 for total 17, so area 10 is total 7 and reads index 3,
    // odds 12.
    if (area >= 7 && area <= 20)
        return kTotalOdds[area - 7];
    if (area >= 21 && area <= 26)
        return 150;
    if (area == 27)
        return 24;
    if (area == 28 || area == 29)
        return 1;
    return 0;
}

// Several areas can win on one throw. With 3, 3, 5 area 3 wins twice, area 5 once, area 14 (total
// 11) once and area 29 once. With 2, 2, 2 area 2 wins three times and areas 9, 22 and 27 once
// each, while 28 loses despite the total of 6.
int diceWins(int area, int d1, int d2, int d3) {
    const int total = d1 + d2 + d3;
    const bool triple = d1 == d2 && d2 == d3;
    if (area >= 1 && area <= 6)
        return (d1 == area) + (d2 == area) + (d3 == area);
    if (area >= 7 && area <= 20)
        return total == area - 3 ? 1 : 0;
    if (area >= 21 && area <= 26)
        return triple && d1 == area - 20 ? 1 : 0;
    if (area == 27)
        return triple ? 1 : 0;
    if (area == 28)
        return !triple && total <= 10 ? 1 : 0;
    if (area == 29)
        return !triple && total > 10 ? 1 : 0;
    return 0;
}

// Works on its own copy of the options and bounds it. The result delay is held between 0 and
// closedSeconds so that settling is never scheduled later than the next round, whose start clears
// the stakes and payouts; a delay of 30 with 22 closed seconds becomes 22.
Dice::Dice(TableHost& host, const DiceOptions& options) : host_(host), opt_(options) {
    opt_.betSeconds = std::max(1, opt_.betSeconds);
    opt_.closedSeconds = std::max(1, opt_.closedSeconds);
    opt_.resultSeconds = std::min<double>(std::max(0.0, opt_.resultSeconds), opt_.closedSeconds);
    opt_.limit = std::max(1, opt_.limit);
}

// The scheduled callbacks capture this, so those still pending must be cancelled before the table
// goes away.
Dice::~Dice() {
    for (Timers::Id id : timers_) host_.timers().cancel(id);
}

// A configured value replaces the usual odds only for areas 1 to 29; an entry for another key is
// ignored and the answer stays 0.
int Dice::oddsOf(int area) const {
    auto it = opt_.odds.find(area);
    return it != opt_.odds.end() && diceOdds(area) > 0 ? it->second : diceOdds(area);
}

int64_t Dice::ownTotal(int accountId) const {
    auto it = stakes_.find(accountId);
    return it == stakes_.end() ? 0 : sum(it->second);
}

// Kept until the next closeBets, which uses it once and then goes back to random dice.
void Dice::setNextThrow(int d1, int d2, int d3) {
    fixedThrow_ = {d1, d2, d3};
}

// Returns false only for commands that are not the table's. A refused or malformed request still
// counts as handled, since its answer has been sent here.
bool Dice::handle(int accountId, const Frame& frame) {
    const int command = frame.command;
    const std::string& body = frame.body;
    switch (command) {
        case cmd::DICE_ENTER: {
            base::Int32IDValue req;
            // Partial parsing accepts a message with missing required fields, so the values are
            // checked here: the id must be the sender's own account.
            if (!req.ParsePartialFromString(body) || req.id() != accountId ||
                (req.value() != kEnter && req.value() != kLeave)) {
                host_.send(accountId, cmd::DICE_ENTER_RESP, err::ERROR_REQUEST_PARAM_ERROR, nullptr);
                return true;
            }
            enter(accountId, req.value());
            return true;
        }
        case cmd::DICE_ODD:
            odd(accountId, body);
            return true;
        case cmd::DICE_CLEAN:
            clean(accountId, body);
            return true;
        case cmd::DICE_QUSHI:
            trend(accountId);
            return true;
        default:
            return false;
    }
}

// Takes the person off the broadcast list only. Stakes stay in the round and are still paid out by
// sendResults, and a running round plays to its end even if the table is now empty.
void Dice::leave(int accountId) {
    people_.erase(accountId);
}

void Dice::enter(int accountId, int value) {
    if (value == kLeave) {
        leave(accountId);
        return;
    }
    // Must come before startRound, which rests again if it finds nobody. When this entry starts
    // the round, the newcomer gets the phase and table notices before the answer to the entry.
    people_.insert(accountId);
    if (!running_)
        startRound();
    logic_msg::DiceTableInfo info;
    logic_msg::DiceTableNotice n;
    fillNotice(n);
    info.set_ntime(n.ntime());
    info.set_ntimezong(n.ntimezong());
    *info.mutable_list() = n.list();
    info.set_pnum(n.pnum());
    info.set_pzhu(n.pzhu());
    info.set_pcoin(n.pcoin());
    info.set_state(state_);
    // Someone entering after the throw gets the dice at once, along with the result of any stakes
    // placed before leaving.
    if (state_ == kClosed)
        fillResult(*info.mutable_result(), accountId);
    info.set_maxcoin(opt_.limit);
    info.set_did(did_);
    host_.send(accountId, cmd::DICE_ENTER_RESP, 0, &info);
}

void Dice::odd(int accountId, const std::string& body) {
    logic_msg::DiceOdd req;
    if (!req.ParsePartialFromString(body) || req.aid() != accountId) {
        host_.send(accountId, cmd::DICE_ODD_RESP, err::ERROR_REQUEST_PARAM_ERROR, nullptr);
        return;
    }
    const int area = req.odd().id();
    // Widened to 64 bits so that adding it to the player's total below cannot overflow.
    const int64_t value = req.odd().value();
    Player* p = host_.player(accountId);
    int result = 0;
    // The first failing check decides the answer code, and nothing has been changed by then. The
    // round id must match so that a bet sent for an earlier round does not land in this one.
    if (!people_.count(accountId) || state_ != kBetting || req.did() != did_)
        result = kDiceClosed;
    else if (area < 1 || area > kDiceAreas || value <= 0)
        result = kDiceBadArea;
    else if (ownTotal(accountId) + value > opt_.limit)
        result = kDiceOverLimit;
    else if (!p || p->money < value)
        result = err::ERROR_MONEY_NOT_ENOUGH;
    if (result != 0) {
        host_.send(accountId, cmd::DICE_ODD_RESP, result, nullptr);
        return;
    }
    // A first bet creates a row of zeros for the account; further bets on the same area add up.
    // Areas count from 1, the array from 0.
    stakes_[accountId][static_cast<size_t>(area - 1)] += value;
    ++bets_;
    pay(accountId, -value);
    // Together with the payment above this keeps held_ equal to the sum of all stakes during
    // betting.
    held_ += value;
    logic_msg::DiceOdd out;
    out.set_aid(accountId);
    out.mutable_odd()->set_id(area);
    out.mutable_odd()->set_value(static_cast<int32_t>(value));
    out.set_did(did_);
    host_.send(accountId, cmd::DICE_ODD_RESP, 0, &out);
    logic_msg::DiceTableNotice n;
    fillNotice(n);
    broadcast(cmd::DICE_NOTICE, n);
}

void Dice::clean(int accountId, const std::string& body) {
    base::Int32IDValue req;
    if (!req.ParsePartialFromString(body) || req.id() != accountId) {
        host_.send(accountId, cmd::DICE_CLEAN_RESP, err::ERROR_REQUEST_PARAM_ERROR, nullptr);
        return;
    }
    if (!people_.count(accountId) || state_ != kBetting || req.value() != did_) {
        host_.send(accountId, cmd::DICE_CLEAN_RESP, kDiceClosed, nullptr);
        return;
    }
    auto it = stakes_.find(accountId);
    // Having no stakes is not an error: the answer is still a success with the current table.
    if (it != stakes_.end()) {
        const int64_t back = sum(it->second);
        stakes_.erase(it);
        held_ -= back;
        if (back > 0)
            pay(accountId, back);
    }
    logic_msg::DiceTableNotice n;
    fillNotice(n);
    host_.send(accountId, cmd::DICE_CLEAN_RESP, 0, &n);
    // The sender is left out because the answer just sent carries the same table.
    broadcast(cmd::DICE_NOTICE, n, accountId);
}

void Dice::trend(int accountId) {
    logic_msg::DiceRecord rec;
    for (const auto& t : trend_) {
        logic_msg::DicePointRecord* r = rec.mutable_list()->add_list();
        r->set_did(t[0]);
        r->set_result_1(t[1]);
        r->set_result_2(t[2]);
        r->set_result_3(t[3]);
    }
    host_.send(accountId, cmd::DICE_QUSHI_RESP, 0, &rec);
}

// Whole seconds since the round began, rounded down. It keeps counting after betting closes, so
// with the default times it runs past 15 until the next round starts.
int Dice::ntime() const {
    return static_cast<int>((host_.timers().nowMicros() - roundStartMicros_) / 1000000);
}

// Adds up everybody's stakes per area, bots included, and lists all 29 areas in order even when
// empty. The head count includes bots too.
void Dice::fillNotice(logic_msg::DiceTableNotice& n) const {
    Stakes table{};
    for (const auto& kv : stakes_)
        for (size_t i = 0; i < table.size(); ++i) table[i] += kv.second[i];
    n.set_ntime(running_ ? ntime() : 0);
    n.set_ntimezong(opt_.betSeconds);
    for (size_t i = 0; i < table.size(); ++i) {
        base::Int32IDValue* e = n.mutable_list()->add_array();
        e->set_id(static_cast<int32_t>(i + 1));
        e->set_value(clamp32(table[i]));
    }
    n.set_pnum(static_cast<int32_t>(people_.size() + bots_.size()));
    n.set_pzhu(bets_);
    n.set_pcoin(clamp32(sum(table)));
}

// Meaningful only once closeBets has set the dice and payouts. It changes nothing, so it serves
// both late arrivals and the result notice.
void Dice::fillResult(logic_msg::DiceResult& r, int accountId) const {
    r.set_result_1(points_[0]);
    r.set_result_2(points_[1]);
    r.set_result_3(points_[2]);
    r.set_did(did_);
    int64_t mine = 0;
    auto own = stakes_.find(accountId);
    if (own != stakes_.end()) {
        for (int area = 1; area <= kDiceAreas; ++area) {
            const int64_t zhu = own->second[static_cast<size_t>(area - 1)];
            if (zhu <= 0)
                continue;
            logic_msg::DiceInfo* row = r.mutable_list_my()->add_list();
            row->set_id(area);
            row->set_odds(oddsOf(area));
            row->set_zhu(clamp32(zhu));
            // This is how many times the area won, not money: 100 on area 3 with a throw of 3, 3,
            // 5 gives 2 here. The amount in my_win would be 200, without the returned stake.
            row->set_win(diceWins(area, points_[0], points_[1], points_[2]));
            row->set_did(did_);
        }
    }
    auto paid = payouts_.find(accountId);
    if (paid != payouts_.end())
        mine = sum(paid->second);
    r.set_my_win(clamp32(mine));
    // The round's biggest winners, people and bots alike.
    std::vector<std::pair<int64_t, int>> winners;
    for (const auto& kv : payouts_) {
        const int64_t won = sum(kv.second);
        if (won > 0)
            winners.emplace_back(won, kv.first);
    }
    // Equal winnings are ordered by the lower account id, so every client sees the same list.
    std::sort(winners.begin(), winners.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (size_t i = 0; i < winners.size() && i < static_cast<size_t>(kWinnersShown); ++i) {
        logic_msg::DiceWin* w = r.mutable_list()->add_list();
        const Player* p = host_.player(winners[i].second);
        w->set_id(static_cast<int32_t>(i + 1));
        w->set_name(p ? p->name : std::string());
        w->set_coin(clamp32(winners[i].first));
        w->set_aid(winners[i].second);
    }
}

void Dice::broadcast(int command, const google::protobuf::Message& body, int exceptAccount) {
    for (int a : people_)
        if (a != exceptAccount)
            host_.send(a, command, 0, &body);
}

// Changes a player's money and reports the change to the host. A missing player or a zero amount
// does nothing.
void Dice::pay(int accountId, int64_t delta) {
    Player* p = host_.player(accountId);
    if (!p || delta == 0)
        return;
    p->money += delta;
    host_.moneyChanged(accountId, delta);
}

void Dice::startRound() {
    // These ids belong to the round that has just ended; the new round collects its own.
    timers_.clear();
    if (people_.empty()) {
        // Nobody at the table: it rests until the next person enters.
        running_ = false;
        return;
    }
    running_ = true;
    // The new id makes bets and clean requests still carrying the previous one fail their check.
    ++did_;
    state_ = kBetting;
    stakes_.clear();
    payouts_.clear();
    bets_ = 0;
    roundStartMicros_ = host_.timers().nowMicros();
    // Bots stay from round to round, so this only fills up missing ones. The loop must stop when
    // no bot can be made, or it would never end.
    while (static_cast<int>(bots_.size()) < opt_.bots) {
        Player* b = host_.newBot(opt_.botMoney);
        if (!b)
            break;
        bots_.push_back(b->accountId);
    }
    logic_msg::DiceState phase;
    phase.set_did(did_);
    phase.set_state(kBetting);
    broadcast(cmd::DICE_PHASE, phase);
    logic_msg::DiceTableNotice n;
    fillNotice(n);
    broadcast(cmd::DICE_NOTICE, n);
    // Each bot bets once or twice at random moments of the betting phase.
    for (int b : bots_) {
        Player* p = host_.player(b);
        // A bot below half its starting money is filled up again: with 2000000 configured, one
        // holding 900000 gets 1100000.
        if (p && p->money < opt_.botMoney / 2)
            host_.fromHouse(*p, opt_.botMoney - p->money);
        const int times = 1 + static_cast<int>(host_.rng().below(2));
        for (int k = 0; k < times; ++k) {
            // Tenths of a second from 1.0 on: with 15 betting seconds the moments run from 1.0 to
            // 14.9. With a single betting second no moment passes the check below, so bots sit the
            // round out.
            const double at = 1.0 + static_cast<double>(host_.rng().below(
                                        static_cast<uint64_t>(std::max(1, opt_.betSeconds - 1) * 10))) /
                                        10.0;
            if (at < opt_.betSeconds)
                timers_.push_back(host_.timers().after(at, [this, b] { botBet(b); }));
        }
    }
    timers_.push_back(host_.timers().after(opt_.betSeconds, [this] { closeBets(); }));
}

void Dice::botBet(int botId) {
    if (state_ != kBetting)
        return;
    Player* p = host_.player(botId);
    if (!p)
        return;
    // Mostly small or big, sometimes a single number or a total.
    const uint64_t kind = host_.rng().below(10);
    int area;
    if (kind < 6)
        area = 28 + static_cast<int>(host_.rng().below(2));
    else if (kind < 8)
        area = 1 + static_cast<int>(host_.rng().below(6));
    else
        area = 7 + static_cast<int>(host_.rng().below(14));
    const int32_t value = kBotChips[host_.rng().below(sizeof kBotChips / sizeof kBotChips[0])];
    // A bet that would pass the limit or the bot's money is dropped silently, with no smaller chip
    // tried.
    if (ownTotal(botId) + value > opt_.limit || p->money < value)
        return;
    stakes_[botId][static_cast<size_t>(area - 1)] += value;
    ++bets_;
    p->money -= value;
    held_ += value;
    logic_msg::DiceTableNotice n;
    fillNotice(n);
    broadcast(cmd::DICE_NOTICE, n);
}

void Dice::closeBets() {
    // From here on the stakes are fixed, which the payouts below and the later settling rely on.
    state_ = kClosed;
    // Dice are drawn even when a fixed throw is waiting, so setting one does not shift the random
    // numbers that follow.
    for (int& d : points_) d = 1 + static_cast<int>(host_.rng().below(6));
    if (fixedThrow_[0] >= 1) {
        points_ = fixedThrow_;
        fixedThrow_ = {};
    }
    payouts_.clear();
    for (const auto& kv : stakes_) {
        Stakes won{};
        for (int area = 1; area <= kDiceAreas; ++area) {
            const int64_t zhu = kv.second[static_cast<size_t>(area - 1)];
            // Winnings without the stake: 100 on any triple pays 100 x 1 x 24 = 2400, and a losing
            // area gives 0.
            won[static_cast<size_t>(area - 1)] =
                zhu * diceWins(area, points_[0], points_[1], points_[2]) * oddsOf(area);
        }
        payouts_[kv.first] = won;
    }
    trend_.push_back({did_, points_[0], points_[1], points_[2]});
    while (trend_.size() > opt_.trendKept) trend_.pop_front();
    logic_msg::DicePoint point;
    point.set_id(did_);
    point.set_point1(points_[0]);
    point.set_point2(points_[1]);
    point.set_point3(points_[2]);
    point.set_did(did_);
    broadcast(cmd::DICE_NOTICE_POINT, point);
    timers_.push_back(host_.timers().after(opt_.resultSeconds, [this] { sendResults(); }));
    timers_.push_back(host_.timers().after(opt_.closedSeconds, [this] { startRound(); }));
}

void Dice::sendResults() {
    // The house banks the round: it takes every stake and pays each winning area its stake back with the
    // payout.
    host_.house() += held_;
    // Cleared once the house has taken the stakes, so that they are not banked a second time.
    held_ = 0;
    for (const auto& kv : payouts_) {
        // Each payout key was copied from stakes_ at the throw and stakes cannot change while
        // closed, so this lookup finds an existing row.
        const Stakes& stake = stakes_[kv.first];
        // Winning areas return stake plus winnings; losing ones add nothing and their stake stays
        // with the house. 100 on area 3 that wins twice at odds 1 returns 300.
        int64_t back = 0;
        for (size_t i = 0; i < stake.size(); ++i)
            if (kv.second[i] > 0)
                back += stake[i] + kv.second[i];
        if (back <= 0)
            continue;
        if (std::find(bots_.begin(), bots_.end(), kv.first) != bots_.end()) {
            if (Player* p = host_.player(kv.first))
                host_.fromHouse(*p, back);
        } else {
            host_.house() -= back;
            pay(kv.first, back);
        }
    }
    // Sent after all payments, and only to those still at the table; somebody who left is paid
    // without this notice.
    for (int a : people_) {
        logic_msg::DiceResult r;
        fillResult(r, a);
        host_.send(a, cmd::DICE_NOTICE_RESULT, 0, &r);
    }
}

}  // namespace gameserver
