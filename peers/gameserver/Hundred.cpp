/*
 * Runs a banker-against-four-doors card table as a timed cycle: rest, dice, bet, settle, and rest
 * again through endRound. enterPhase drives it, setting the deadline, arming the next timer and
 * telling the people present. The cards are dealt when betting opens, and settle later compares
 * each door with the banker's hand, works out every figure from the untouched balances, sends the
 * results and only then moves money. The bank belongs to the house bot unless a queued person
 * takes it, and endRound decides on that change between rounds. A prize pool grows from lost
 * stakes and pays out on certain hands.
 */
#include "Hundred.h"

#include <algorithm>
#include <cstdio>

#include "Base.pb.h"
#include "Commands.h"
#include "HundredWire.h"
#include "LogicMsg.pb.h"

namespace gameserver {

using namespace hundredwire;

namespace war {

// These numbers, less one, index sideOddsTenths and the side stakes, so they must keep step with
// those arrays. The explicit mapping leaves them independent of the HandType values; 0 stands for
// no known type.
int sideTypeOf(HandType type) {
    switch (type) {
        case HandType::HighCard:
            return 1;
        case HandType::Pair:
            return 2;
        case HandType::Straight:
            return 3;
        case HandType::Flush:
            return 4;
        case HandType::StraightFlush:
            return 5;
        case HandType::ThreeOfAKind:
            return 6;
    }
    return 0;
}

// Odds are in tenths and the result rounds down: a stake of 7 at 15 tenths gives 105 / 10 = 10. An
// unknown type, a stake or odds that are not positive, or a product beyond 64 bits pays 0.
int64_t sidePayout(const HundredRules& rules, int sideType, int64_t stake) {
    if (sideType < 1 || sideType > 6 || stake <= 0)
        return 0;
    const int tenths = rules.sideOddsTenths[static_cast<size_t>(sideType - 1)];
    int64_t pay = 0;
    if (tenths <= 0 || __builtin_mul_overflow(stake, static_cast<int64_t>(tenths), &pay))
        return 0;
    return pay / 10;
}

// Writes tenths as a decimal without a trailing zero: 25 becomes "2.5" and 30 becomes "3".
std::string sideOddsText(const HundredRules& rules, int sideType) {
    if (sideType < 1 || sideType > 6)
        return "0";
    const int tenths = rules.sideOddsTenths[static_cast<size_t>(sideType - 1)];
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text;
}

bool bagAmountAllowed(int64_t amount) {
    return amount == 800000 || amount == 4000000 || amount == 8000000 || amount == 40000000;
}

}  // namespace war

Hundred::Hundred(TableHost& host, const HundredRules& rules) : host_(host), rules_(rules) {}

// The callbacks capture this, so phase, dice and bot timers must be cancelled before the object
// goes.
Hundred::~Hundred() {
    host_.timers().cancel(phaseTimer_);
    host_.timers().cancel(diceTimer_);
    for (Timers::Id id : botTimers_) host_.timers().cancel(id);
}

// A range test, so it relies on the table's command numbers lying together between these two.
bool Hundred::handles(int command) {
    return command >= wc::WAR_ENTER && command <= wc::WAR_YA_RESULT_NOTIFY;
}

void Hundred::broadcast(int command, int result, const google::protobuf::Message* body) {
    for (int id : people_) host_.send(id, command, result, body);
}

void Hundred::answer(int accountId, int command, int result, const google::protobuf::Message* body) {
    host_.send(accountId, command, result, body);
}

// An absent player counts as having no coins, so cover checks and follower losses come out as 0
// for them.
int64_t Hundred::moneyOf(int accountId) const {
    const Player* p = host_.player(accountId);
    return p ? p->money : 0;
}

// There is no floor at zero here; callers limit a debit beforehand. A change to the banker's coins
// is also broadcast with the new balance, since it bounds what the bank can pay.
void Hundred::addMoney(int accountId, int64_t delta) {
    Player* p = host_.player(accountId);
    if (!p || delta == 0)
        return;
    p->money += delta;
    host_.moneyChanged(accountId, delta);
    if (accountId == bankerId_) {
        logic_msg::WarMoneyChange m;
        m.set_banker_id(bankerId_);
        m.set_coin(p->money);
        m.set_aid(bankerId_);
        broadcast(wc::WAR_MONEY_CHANGE_NOTIFY, 0, &m);
    }
}

// Doors are numbered from 1 to 4, while the stakes are stored from index 0.
int64_t Hundred::doorTotal(int door) const {
    int64_t sum = 0;
    for (const auto& kv : bets_) sum += kv.second[static_cast<size_t>(door - 1)];
    return sum;
}

int64_t Hundred::roundTotal() const {
    int64_t sum = 0;
    for (int d = 1; d <= 4; ++d) sum += doorTotal(d);
    return sum;
}

// Stakes stay in bets_ until the next rest phase, so settled_ keeps them from being counted again
// once settle has paid them out. Coins left in bags count in any phase.
int64_t Hundred::heldMoney() const {
    int64_t held = settled_ ? 0 : roundTotal();
    for (const auto& kv : bags_) held += kv.second.left;
    return held;
}

// Rounds up, so 2000001 microseconds show as 3 and the count reaches 0 only when the phase is
// over.
int Hundred::secondsLeft() const {
    int64_t left = phaseEndMicros_ - host_.timers().nowMicros();
    return left > 0 ? static_cast<int>((left + 999999) / 1000000) : 0;
}

// ---- the round ---------------------------------------------------------------------------------

void Hundred::start() {
    if (started_)
        return;
    started_ = true;
    Player* house = host_.newBot(rules_.houseMoney);
    if (house) {
        house->name = "庄家";
        house->vip = 0;
        // The clamp keeps the seed within what the house owns, and it is deducted below, so the
        // pool's coins are moved and not created.
        houseId_ = house->accountId;
        // The pool starts with the house's seed.
        prize_ = std::clamp<int64_t>(rules_.prizeStart, 0, house->money);
        house->money -= prize_;
    }
    bankerId_ = houseId_;
    for (int i = 0; i < rules_.bots; ++i) {
        Player* b = host_.newBot(rules_.botMoney);
        if (b)
            bots_.push_back(b->accountId);
    }
    botsSit();
    enterPhase(war::Rest, rules_.restSeconds);
}

// Cancelling the old phase timer first leaves a single one pending even if a phase is entered
// early. The deadline is set before sendState runs at the end, because that message reports the
// seconds left.
void Hundred::enterPhase(int phase, double seconds) {
    phase_ = phase;
    phaseEndMicros_ = host_.timers().nowMicros() + static_cast<int64_t>(seconds * 1e6);
    host_.timers().cancel(phaseTimer_);
    switch (phase) {
        case war::Rest:
            // Last round's stakes are kept through the settle phase and dropped only here.
            // Resetting point_ to 0 marks the dice as not thrown.
            bets_.clear();
            settled_ = false;
            sideBets_.clear();
            followers_.clear();
            point_ = 0;
            phaseTimer_ =
                host_.timers().after(seconds, [this] { enterPhase(war::Dice, rules_.diceSeconds); });
            break;
        case war::Dice:
            followOpen_ = true;
            broadcast(wc::WAR_GEN_BEGIN, 0, nullptr);
            // Throws for the table when nobody has: with a 10 second phase and 3 seconds for
            // showing, it fires at 7 seconds. A point already set makes it do nothing.
            diceTimer_ = host_.timers().after(std::max(0.0, seconds - rules_.diceShowSeconds), [this] {
                if (point_ == 0)
                    throwDice(static_cast<int>(host_.rng().below(5)) + 1);
            });
            phaseTimer_ = host_.timers().after(seconds, [this] { enterPhase(war::Bet, rules_.betSeconds); });
            break;
        case war::Bet:
            if (followOpen_) {
                followOpen_ = false;
                broadcast(wc::WAR_GEN_END, 0, nullptr);
            }
            // The hands are fixed before the betting time runs, so settle only compares cards and
            // draws none.
            deal();
            botsBet();
            phaseTimer_ = host_.timers().after(seconds, [this] {
                // The phase changes first, so people hear of the settle state before the results,
                // and bets_ is read with the bet phase already closed.
                enterPhase(war::Settle, rules_.settleSeconds);
                settle();
            });
            break;
        case war::Settle:
            phaseTimer_ = host_.timers().after(seconds, [this] { endRound(); });
            break;
        default:
            break;
    }
    for (int id : people_) sendState(id);
}

void Hundred::sendState(int accountId) {
    logic_msg::WarState st;
    st.set_state(phase_);
    st.set_ntime(secondsLeft());
    st.set_turn(bankerTurn_);
    st.set_point1(point_);
    answer(accountId, wc::WAR_STATE_NOTIFY, 0, &st);
}

// Counts once per round and only in the dice phase. A point outside 1 to 5 becomes 1, so 0 keeps
// its meaning of not thrown.
void Hundred::throwDice(int point) {
    if (phase_ != war::Dice || point_ != 0)
        return;
    point_ = point >= 1 && point <= 5 ? point : 1;
    base::Int32IDValue v;
    v.set_id(bankerId_);
    v.set_value(point_);
    broadcast(wc::WAR_SHAI_NOTIFY, 0, &v);
}

// Hand 0 is the banker's and hands 1 to 4 belong to the doors, an order settle depends on.
void Hundred::deal() {
    deck_.shuffle(host_.rng());
    for (Hand& h : hands_)
        for (Card& c : h) c = deck_.draw();
}

void Hundred::botsBet() {
    for (Timers::Id id : botTimers_) host_.timers().cancel(id);
    botTimers_.clear();
    for (int bot : bots_) {
        // The banker plays against the doors, so a bot holding the bank places no bet.
        if (bot == bankerId_)
            continue;
        // With 15 seconds of betting the draw is 0 to 119 tenths, so bets fall between 1.0 and
        // 12.9 seconds, before the phase closes.
        double at = 1 + static_cast<double>(host_.rng().below(
                            static_cast<uint64_t>(std::max(1.0, rules_.betSeconds - 3) * 10))) /
                            10.0;
        int door = static_cast<int>(host_.rng().below(4)) + 1;
        int64_t chip = kChips[host_.rng().below(3)];
        botTimers_.push_back(host_.timers().after(at, [this, bot, door, chip] { onBet(bot, door, chip); }));
    }
}

// Gives seats 1 to 3 to the first bots in order; with fewer bots the remaining seats are left as
// they are.
void Hundred::botsSit() {
    size_t b = 0;
    for (int seat = 1; seat <= 3 && b < bots_.size(); ++seat, ++b)
        seats_[static_cast<size_t>(seat - 1)] = bots_[b];
}

// Writes one row per account from the three figures: door result, banker result and bags sent. Ids
// of 0 or below are skipped, and nothing is posted when no row remains.
void Hundred::report(const std::map<int, std::array<int64_t, 3>>& figures) {
    std::string body = "{\"rows\":[";
    bool first = true;
    for (const auto& [gid, f] : figures) {
        if (gid <= 0)
            continue;
        body += (first ? "" : ",") + std::string("{\"gid\":") + std::to_string(gid) +
                ",\"bet\":" + std::to_string(f[0]) + ",\"banker\":" + std::to_string(f[1]) +
                ",\"bag\":" + std::to_string(f[2]) + "}";
        first = false;
    }
    body += "]}";
    if (!first)
        reporter_.post(std::move(body));
}

// Cover, follower shares and the messages are all computed from balances as they stood before the
// round's payments. Moving an addMoney call up into the calculations would change what the bank
// appears able to pay.
void Hundred::settle() {
    const Hand& banker = hands_[0];
    std::array<bool, 4> won{};
    // A door must beat the banker strictly; an equal comparison goes to the bank.
    for (int d = 0; d < 4; ++d)
        won[static_cast<size_t>(d)] = compareHands(hands_[static_cast<size_t>(d + 1)], banker) > 0;

    std::array<int, 4> row{};
    for (int d = 0; d < 4; ++d) row[static_cast<size_t>(d)] = won[static_cast<size_t>(d)] ? 2 : 1;
    trend_.push_back(row);
    while (trend_.size() > kTrendRounds) trend_.pop_front();

    // Door bets were taken when placed. A lost door's stakes go to the bank less the pool's hundredth; a
    // won door's stake comes back with as much again from the bank, or with its part of what the bank
    // can cover (its coins and what it takes in) when a person banker cannot pay them all.
    int64_t lost = 0;
    int64_t wonStakes = 0;
    for (const auto& kv : bets_)
        for (size_t d = 0; d < 4; ++d) (won[d] ? wonStakes : lost) += kv.second[d];
    // Example: 10000 lost gives a fee of 100 and takings of 9900. If 20000 is staked on won doors
    // and the banker owns 5000, cover is 14900, and a stake of 8000 wins 8000 * 14900 / 20000 =
    // 5960.
    const int64_t fee = lost / 100;
    const int64_t takings = lost - fee;
    const int64_t cover = std::min(wonStakes, moneyOf(bankerId_) + takings);
    if (cover < wonStakes)
        host_.log("hundred: the bank covers " + std::to_string(cover) + " of " + std::to_string(wonStakes));
    auto winOf = [&](int64_t stake) -> int64_t {
        if (cover == wonStakes)
            return stake;
        // The 128-bit product cannot overflow, and rounding down keeps the sum of all wins within
        // cover. With no stake on a won door, cover equals wonStakes and the division is not
        // reached.
        return static_cast<int64_t>(static_cast<__int128>(stake) * cover / wonStakes);
    };
    int64_t paid = 0;
    std::map<int, std::array<int64_t, 4>> net;
    for (const auto& kv : bets_) {
        auto& n = net[kv.first];
        for (size_t d = 0; d < 4; ++d) {
            const int64_t b = kv.second[d];
            // net holds gain or loss per door without the returned stake, the form used for the
            // messages and the report.
            n[d] = won[d] ? winOf(b) : -b;
            if (won[d])
                paid += n[d];
        }
    }
    const int64_t bankerNet = takings - paid;
    prize_ += fee;
    // From here heldMoney leaves the door stakes out, because they are about to become balances
    // and pool money.
    settled_ = true;

    // Followers share the bank's result: the bank and its followers in equal parts, a follower's part at
    // most his follow stake and a loss at most his coins; the bank pays or takes it.
    std::vector<std::pair<int, int64_t>> shares;
    int64_t followTotal = 0;
    const int64_t parts = static_cast<int64_t>(followers_.size()) + 1;
    for (int f : followers_) {
        // A bank result of 9000 with two followers makes three parts of 3000. With a follow stake
        // of 2000 each follower gets 2000 and the bank keeps 5000; losses are limited the same
        // way.
        int64_t share = std::clamp(bankerNet / parts, -rules_.followCoin, rules_.followCoin);
        share = std::max(share, -moneyOf(f));
        shares.emplace_back(f, share);
        followTotal += share;
    }
    const int64_t bankerFinal = bankerNet - followTotal;

    // The pool: a hand of its kinds pays a share of it to the door's top bettor.
    int prizeKindWon = 0;
    int prizeWinner = 0;
    int64_t prizeMoney = 0;
    // At most one door is paid per round, the first with a qualifying hand and a bettor. A
    // qualifying door without stakes is passed over.
    for (int d = 1; d <= 4 && prizeKindWon == 0; ++d) {
        int kind = prizeKind(hands_[static_cast<size_t>(d)]);
        if (kind == 0)
            continue;
        int64_t top = 0;
        for (const auto& kv : bets_)
            if (kv.second[static_cast<size_t>(d - 1)] > top) {
                top = kv.second[static_cast<size_t>(d - 1)];
                prizeWinner = kv.first;
            }
        if (prizeWinner != 0) {
            prizeKindWon = kind;
            // This round's fee is already in the pool. The share is taken off here, so the result
            // message shows the pool after the prize.
            prizeMoney = prize_ * kPrizeShare / 100;
            prize_ -= prizeMoney;
            lastPrizeMoney_ = prizeMoney;
            lastPrizeHand_ = hands_[static_cast<size_t>(d)];
            const Player* p = host_.player(prizeWinner);
            lastPrizeName_ = p ? p->name : std::string();
        }
    }

    logic_msg::WarRusultInfo result;
    for (size_t d = 0; d < 4; ++d) {
        logic_msg::WarResultMen* men = result.mutable_men_list()->add_list();
        men->set_men_id(static_cast<int>(d + 1));
        setCards(men->mutable_card_list(), hands_[d + 1]);
        men->set_card_type(static_cast<int>(rankHand(hands_[d + 1]).type));
        men->set_win(won[d] ? 1 : 0);
    }
    logic_msg::WarResultMen* b = result.mutable_banker();
    b->set_men_id(0);
    setCards(b->mutable_card_list(), banker);
    b->set_card_type(static_cast<int>(rankHand(banker).type));
    result.set_prize(prize_);
    result.set_trun(bankerTurn_);
    // The cards and pool are the same for everyone, so one message is built and copied, and each
    // copy gets the receiver's own figures.
    for (int id : people_) {
        logic_msg::WarRusultInfo mine = result;
        logic_msg::WarWinInfo* w = mine.mutable_my_coin();
        w->set_account_id(id);
        int64_t zong = 0;
        auto it = net.find(id);
        if (it != net.end()) {
            w->set_men_1(it->second[0]);
            w->set_men_2(it->second[1]);
            w->set_men_3(it->second[2]);
            w->set_men_4(it->second[3]);
            for (int64_t v : it->second) zong += v;
            for (int d = 0; d < 4; ++d)
                mine.mutable_men_list()->mutable_list(d)->set_mywin(it->second[static_cast<size_t>(d)]);
        }
        // The banker's total uses the result after followers have taken their parts. A follower's
        // share is not in his total; it comes in a separate message.
        if (id == bankerId_)
            zong += bankerFinal;
        w->set_zong(zong);
        answer(id, wc::WAR_RESULT_NOTIFY, 0, &mine);
    }

    // Money: bettors, the bank, the followers, side bets, the pool.
    for (const auto& [id, stakes] : bets_) {
        // A won door returns the stake plus its win: 8000 fully covered gives 16000, and with the
        // win of 5960 gives 13960. A lost stake was taken when placed, so nothing more is charged.
        int64_t back = 0;
        for (size_t d = 0; d < 4; ++d)
            if (won[d])
                back += stakes[d] + net[id][d];
        addMoney(id, back);
    }
    // The bank first takes the full result and then settles with each follower, which leaves it
    // with bankerFinal.
    addMoney(bankerId_, bankerNet);
    for (const auto& [f, share] : shares) {
        addMoney(f, share);
        addMoney(bankerId_, -share);
        logic_msg::WarGenResult g;
        g.set_coin(share);
        g.set_msg(share >= 0 ? "跟庄赢得金币" + std::to_string(share)
                             : "跟庄输掉金币" + std::to_string(-share));
        answer(f, wc::WAR_GEN_RESULT_NOTIFY, 0, &g);
    }
    // Side bets: the house pays a door whose hand is of the staked type, as far as it can.
    for (const auto& [id, stakes] : sideBets_) {
        std::array<int64_t, 4> w{};
        for (size_t d = 0; d < 4; ++d) {
            const int type = war::sideTypeOf(rankHand(hands_[d + 1]).type);
            if (type >= 1) {
                const int64_t pay = war::sidePayout(rules_, type, stakes[d][static_cast<size_t>(type - 1)]);
                // The house's balance is read again for each payment, so when it runs short the
                // earlier side bets are paid first.
                w[d] = std::min(pay, moneyOf(houseId_));
                addMoney(houseId_, -w[d]);
                addMoney(id, w[d]);
            }
        }
        logic_msg::YaMenList list;
        for (size_t d = 0; d < 4; ++d) {
            logic_msg::YaMen* m = list.add_rows();
            m->set_men_id(static_cast<int>(d + 1));
            m->set_win(w[d]);
        }
        answer(id, wc::WAR_YA_RESULT_NOTIFY, 0, &list);
    }
    if (prizeKindWon != 0) {
        addMoney(prizeWinner, prizeMoney);
        base::Int64IDValue n;
        n.set_id(prizeKindWon);
        // Only the number in the message is capped; the full prize has been credited.
        n.set_value(static_cast<int32_t>(std::min<int64_t>(prizeMoney, INT32_MAX)));
        answer(prizeWinner, wc::WAR_PRIZE_NOTIFY, 0, &n);
    }
    std::map<int, std::array<int64_t, 3>> figures;
    for (const auto& [id, doors] : net) {
        int64_t sum = 0;
        for (int64_t v : doors) sum += v;
        figures[id][0] = sum;
    }
    // The banker's figure is reported only when someone bet on a door. One account can have
    // several figures, and those not set stay 0 in its row.
    if (!net.empty())
        figures[bankerId_][1] = bankerFinal;
    for (const auto& [id, sent] : bagsSent_) figures[id][2] = sent;
    bagsSent_.clear();
    report(figures);
    // Raised after the result message, which still carries the number of the round just played.
    ++bankerTurn_;
}

void Hundred::endRound() {
    // A person banker steps down when asked, after his rounds, or when he cannot cover a door.
    bool change = bankerLeaving_ || (bankerId_ != houseId_ && bankerTurn_ > rules_.bankerRounds) ||
                  (bankerId_ != houseId_ && moneyOf(bankerId_) < rules_.bankerCoin);
    if (bankerId_ == houseId_ && !queue_.empty())
        change = true;
    if (change) {
        setBanker(nextBanker());
    }
    enterPhase(war::Rest, rules_.restSeconds);
}

// The first person in the queue still present who can cover a bank; the house when nobody can. Those passed
// over leave the queue.
int Hundred::nextBanker() {
    while (!queue_.empty()) {
        int c = queue_.front();
        // Removed before the test, so the one chosen leaves the queue too and has to ask again for
        // another bank.
        queue_.pop_front();
        if (present(c) && moneyOf(c) >= rules_.bankerCoin)
            return c;
    }
    return houseId_;
}

// Restarts the turn count and clears a pending wish to leave, so neither carries over to the new
// banker.
void Hundred::setBanker(int accountId) {
    bankerId_ = accountId;
    bankerTurn_ = 1;
    bankerLeaving_ = false;
    logic_msg::WarBankerInfo info;
    fillSeat(accountId, info.mutable_banker());
    broadcast(wc::WAR_BANKER_CHANGE_NOTIFY, 0, &info);
}

void Hundred::fillSeat(int accountId, logic_msg::WarSeatInfo* s) const {
    s->set_account_id(accountId);
    const Player* p = host_.player(accountId);
    s->set_money(p ? p->money : 0);
    s->set_name(p ? p->name : std::string());
    s->set_vip(p ? p->vip : 0);
    // The seat number is set only for a seated account. Testing for 0 keeps account 0 from
    // matching a seat that holds 0.
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == accountId && accountId != 0)
            s->set_seat_id(static_cast<int>(i + 1));
}

}  // namespace gameserver
