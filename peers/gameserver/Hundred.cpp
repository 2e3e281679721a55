#include "Hundred.h"

#include <algorithm>
#include <cstdio>

#include <httplib.h>

#include "Base.pb.h"
#include "Commands.h"
#include "LogicMsg.pb.h"
#include "Token.h"

namespace gameserver {

namespace {

namespace wc {
constexpr int MONEY_CHANGE_NOTIFY = 111100;
constexpr int WAR_ENTER = 111851;
constexpr int WAR_ENTER_RESP = 111852;
constexpr int WAR_ODD = 111853;
constexpr int WAR_ODD_RESP = 111854;
constexpr int WAR_BANKER_DOWN = 111855;
constexpr int WAR_BANKER_DOWN_RESP = 111856;
constexpr int WAR_BANKER_UP = 111857;
constexpr int WAR_BANKER_UP_RESP = 111858;
constexpr int WAR_SEAT_DOWN = 111861;
constexpr int WAR_SEAT_DOWN_RESP = 111862;
constexpr int WAR_SEAT_UP = 111863;
constexpr int WAR_SEAT_UP_RESP = 111864;
constexpr int WAR_RESULT_NOTIFY = 111865;
constexpr int WAR_STATE_NOTIFY = 111866;
constexpr int WAR_BANKER_LIST = 111868;
constexpr int WAR_BANKER_LIST_RESP = 111869;
constexpr int WAR_QUSHI = 111872;
constexpr int WAR_BANKER_CHANGE_NOTIFY = 111873;
constexpr int WAR_PRIZE_NOTIFY = 111874;
constexpr int WAR_PRIZE_GETINFO = 111875;
constexpr int WAR_PRIZE_GETINFO_RESP = 111876;
constexpr int WAR_CHAT = 111877;
constexpr int WAR_CHAT_NOTIFY = 111878;
constexpr int WAR_MONEY_CHANGE = 111879;
constexpr int WAR_MONEY_CHANGE_NOTIFY = 111881;
constexpr int WAR_PLAYER_LIST = 111882;
constexpr int WAR_PLAYER_LIST_RESP = 111883;
constexpr int WAR_SHAI = 111884;
constexpr int WAR_SHAI_NOTIFY = 111885;
constexpr int WAR_GEN = 111886;
constexpr int WAR_GEN_RESP = 111887;
constexpr int WAR_GEN_NOTIFY = 111888;
constexpr int WAR_GEN_RESULT_NOTIFY = 111889;
constexpr int WAR_GEN_BEGIN = 111890;
constexpr int WAR_GEN_END = 111891;
constexpr int WAR_BAG = 111892;
constexpr int WAR_BAG_RESP = 111893;
constexpr int WAR_BAG_NOTIFY = 111894;
constexpr int WAR_BAG_GET = 111895;
constexpr int WAR_BAG_GET_RESP = 111896;
constexpr int WAR_BAG_INFO_GET = 111897;
constexpr int WAR_BAG_INFO_RESP = 111898;
constexpr int WAR_YA_INFO_RESP = 111899;
constexpr int WAR_YA = 111900;
constexpr int WAR_YA_RESP = 111901;
constexpr int WAR_YA_RESULT_NOTIFY = 111902;
}  // namespace wc

constexpr int64_t kChips[] = {10000, 50000, 100000, 500000, 1000000, 30000000, 1000};
constexpr int64_t kSideStakes[] = {50000, 100000, 500000, 1000000, 3000000};
constexpr size_t kMaxChatBytes = 512;
constexpr size_t kTrendRounds = 10;
constexpr int kPrizeShare = 10;  // percent of the pool a hand of the pool's types wins

template <class M>
bool parse(const std::string& body, M& msg) {
    return msg.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
}

std::string cutUtf8(const std::string& s, size_t max) {
    if (s.size() <= max)
        return s;
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) --n;
    return s.substr(0, n);
}

void setCards(logic_msg::CardInfoList* out, const Hand& hand) {
    for (const Card& c : hand) {
        logic_msg::CardInfo* info = out->add_list();
        info->set_type(c.suit);
        info->set_num(c.rank);
    }
}

bool chipAllowed(int64_t money) {
    return std::find(std::begin(kChips), std::end(kChips), money) != std::end(kChips);
}

// The pool's award kinds: 1 three aces, 2 three of a kind, 3 a straight flush; 0 none.
int prizeKind(const Hand& hand) {
    HandRank r = rankHand(hand);
    if (r.type == HandType::ThreeOfAKind)
        return r.keys[0] == 14 ? 1 : 2;
    if (r.type == HandType::StraightFlush)
        return 3;
    return 0;
}

}  // namespace

namespace war {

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

int64_t sidePayout(const HundredRules& rules, int sideType, int64_t stake) {
    if (sideType < 1 || sideType > 6 || stake <= 0)
        return 0;
    const int tenths = rules.sideOddsTenths[static_cast<size_t>(sideType - 1)];
    int64_t pay = 0;
    if (tenths <= 0 || __builtin_mul_overflow(stake, static_cast<int64_t>(tenths), &pay))
        return 0;
    return pay / 10;
}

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

Hundred::~Hundred() {
    host_.timers().cancel(phaseTimer_);
    host_.timers().cancel(diceTimer_);
    for (Timers::Id id : botTimers_) host_.timers().cancel(id);
}

bool Hundred::handles(int command) {
    return command >= wc::WAR_ENTER && command <= wc::WAR_YA_RESULT_NOTIFY;
}

void Hundred::broadcast(int command, int result, const google::protobuf::Message* body) {
    for (int id : people_) host_.send(id, command, result, body);
}

void Hundred::answer(int accountId, int command, int result, const google::protobuf::Message* body) {
    host_.send(accountId, command, result, body);
}

int64_t Hundred::moneyOf(int accountId) const {
    const Player* p = host_.player(accountId);
    return p ? p->money : 0;
}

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

int64_t Hundred::heldMoney() const {
    int64_t held = settled_ ? 0 : roundTotal();
    for (const auto& kv : bags_) held += kv.second.left;
    return held;
}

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

void Hundred::enterPhase(int phase, double seconds) {
    phase_ = phase;
    phaseEndMicros_ = host_.timers().nowMicros() + static_cast<int64_t>(seconds * 1e6);
    host_.timers().cancel(phaseTimer_);
    switch (phase) {
        case war::Rest:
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
            deal();
            botsBet();
            phaseTimer_ = host_.timers().after(seconds, [this] {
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

void Hundred::throwDice(int point) {
    if (phase_ != war::Dice || point_ != 0)
        return;
    point_ = point >= 1 && point <= 5 ? point : 1;
    base::Int32IDValue v;
    v.set_id(bankerId_);
    v.set_value(point_);
    broadcast(wc::WAR_SHAI_NOTIFY, 0, &v);
}

void Hundred::deal() {
    deck_.shuffle(host_.rng());
    for (Hand& h : hands_)
        for (Card& c : h) c = deck_.draw();
}

void Hundred::botsBet() {
    for (Timers::Id id : botTimers_) host_.timers().cancel(id);
    botTimers_.clear();
    for (int bot : bots_) {
        if (bot == bankerId_)
            continue;
        double at = 1 + static_cast<double>(host_.rng().below(
                            static_cast<uint64_t>(std::max(1.0, rules_.betSeconds - 3) * 10))) /
                            10.0;
        int door = static_cast<int>(host_.rng().below(4)) + 1;
        int64_t chip = kChips[host_.rng().below(3)];
        botTimers_.push_back(host_.timers().after(at, [this, bot, door, chip] { onBet(bot, door, chip); }));
    }
}

void Hundred::botsSit() {
    size_t b = 0;
    for (int seat = 1; seat <= 3 && b < bots_.size(); ++seat, ++b)
        seats_[static_cast<size_t>(seat - 1)] = bots_[b];
}

WarReporter::~WarReporter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void WarReporter::setTarget(uint16_t port, const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    port_ = port;
    key_ = key;
}

void WarReporter::post(std::string body) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (port_ == 0 || key_.empty() || stop_)
            return;
        queue_.push_back(std::move(body));
        if (!thread_.joinable())
            thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

size_t WarReporter::handled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handled_;
}

void WarReporter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_)
            return;
        const std::string body = std::move(queue_.front());
        queue_.pop_front();
        const uint16_t port = port_;
        // The key itself never travels: the route checks md5(key:body).
        const std::string sign = loginToken(key_, body);
        lock.unlock();
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(1, 0);
        client.set_read_timeout(2, 0);
        client.set_write_timeout(2, 0);
        client.Post("/internal/warround?sig=" + sign, body, "application/json");
        lock.lock();
        ++handled_;
    }
}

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

void Hundred::settle() {
    const Hand& banker = hands_[0];
    std::array<bool, 4> won{};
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
    const int64_t fee = lost / 100;
    const int64_t takings = lost - fee;
    const int64_t cover = std::min(wonStakes, moneyOf(bankerId_) + takings);
    if (cover < wonStakes)
        host_.log("hundred: the bank covers " + std::to_string(cover) + " of " + std::to_string(wonStakes));
    auto winOf = [&](int64_t stake) -> int64_t {
        if (cover == wonStakes)
            return stake;
        return static_cast<int64_t>(static_cast<__int128>(stake) * cover / wonStakes);
    };
    int64_t paid = 0;
    std::map<int, std::array<int64_t, 4>> net;
    for (const auto& kv : bets_) {
        auto& n = net[kv.first];
        for (size_t d = 0; d < 4; ++d) {
            const int64_t b = kv.second[d];
            n[d] = won[d] ? winOf(b) : -b;
            if (won[d])
                paid += n[d];
        }
    }
    const int64_t bankerNet = takings - paid;
    prize_ += fee;
    settled_ = true;

    // Followers share the bank's result: the bank and its followers in equal parts, a follower's part at
    // most his follow stake and a loss at most his coins; the bank pays or takes it.
    std::vector<std::pair<int, int64_t>> shares;
    int64_t followTotal = 0;
    const int64_t parts = static_cast<int64_t>(followers_.size()) + 1;
    for (int f : followers_) {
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
        if (id == bankerId_)
            zong += bankerFinal;
        w->set_zong(zong);
        answer(id, wc::WAR_RESULT_NOTIFY, 0, &mine);
    }

    // Money: bettors, the bank, the followers, side bets, the pool.
    for (const auto& [id, stakes] : bets_) {
        int64_t back = 0;
        for (size_t d = 0; d < 4; ++d)
            if (won[d])
                back += stakes[d] + net[id][d];
        addMoney(id, back);
    }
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
        n.set_value(static_cast<int32_t>(std::min<int64_t>(prizeMoney, INT32_MAX)));
        answer(prizeWinner, wc::WAR_PRIZE_NOTIFY, 0, &n);
    }
    std::map<int, std::array<int64_t, 3>> figures;
    for (const auto& [id, doors] : net) {
        int64_t sum = 0;
        for (int64_t v : doors) sum += v;
        figures[id][0] = sum;
    }
    if (!net.empty())
        figures[bankerId_][1] = bankerFinal;
    for (const auto& [id, sent] : bagsSent_) figures[id][2] = sent;
    bagsSent_.clear();
    report(figures);
    ++bankerTurn_;
}

void Hundred::endRound() {
    // A person banker steps down when asked, after his rounds, or when he cannot cover a door.
    bool change = bankerLeaving_ || (bankerId_ != houseId_ && bankerTurn_ > rules_.bankerRounds) ||
                  (bankerId_ != houseId_ && moneyOf(bankerId_) < rules_.bankerCoin);
    if (bankerId_ == houseId_ && !queue_.empty())
        change = true;
    if (change) {
        int next = houseId_;
        while (!queue_.empty()) {
            int c = queue_.front();
            queue_.pop_front();
            if (present(c) && moneyOf(c) >= rules_.bankerCoin) {
                next = c;
                break;
            }
        }
        setBanker(next);
    }
    enterPhase(war::Rest, rules_.restSeconds);
}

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
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == accountId && accountId != 0)
            s->set_seat_id(static_cast<int>(i + 1));
}

// ---- requests ----------------------------------------------------------------------------------

bool Hundred::handle(int accountId, const Frame& frame) {
    if (!handles(frame.command))
        return false;
    onFrame(accountId, frame.command, frame.body);
    return true;
}

void Hundred::onFrame(int accountId, int command, const std::string& body) {
    switch (command) {
        case wc::WAR_ENTER:
            onEnter(accountId, body);
            return;
        default:
            break;
    }
    if (!present(accountId)) {
        host_.log("hundred: command " + std::to_string(command) + " away from the table ignored");
        return;
    }
    base::Int32IDValue iv;
    switch (command) {
        case wc::WAR_ODD: {
            logic_msg::WarOdd odd;
            if (!parse(body, odd)) {
                answer(accountId, wc::WAR_ODD_RESP, war::kBetBad);
                return;
            }
            onBet(accountId, odd.men_id(), odd.money());
            return;
        }
        case wc::WAR_BANKER_UP:
            onBankerUp(accountId);
            return;
        case wc::WAR_BANKER_DOWN:
            onBankerDown(accountId);
            return;
        case wc::WAR_BANKER_LIST: {
            logic_msg::WarSeatInfolist list;
            for (int id : queue_) fillSeat(id, list.add_list());
            answer(accountId, wc::WAR_BANKER_LIST_RESP, 0, &list);
            return;
        }
        case wc::WAR_GEN:
            onFollow(accountId);
            return;
        case wc::WAR_SEAT_UP:
            onSeatUp(accountId, parse(body, iv) ? iv.value() : 0);
            return;
        case wc::WAR_SEAT_DOWN:
            for (size_t i = 0; i < seats_.size(); ++i)
                if (seats_[i] == accountId)
                    releaseSeat(static_cast<int>(i + 1));
            return;
        case wc::WAR_PLAYER_LIST: {
            logic_msg::WarPlayerlist list;
            std::vector<int> all(people_.begin(), people_.end());
            all.insert(all.end(), bots_.begin(), bots_.end());
            std::stable_sort(all.begin(), all.end(),
                             [this](int a, int b) { return moneyOf(a) > moneyOf(b); });
            for (int id : all) fillSeat(id, list.add_list());
            list.set_num(static_cast<int>(all.size()));
            answer(accountId, wc::WAR_PLAYER_LIST_RESP, 0, &list);
            return;
        }
        case wc::WAR_SHAI:
            if (accountId == bankerId_ && parse(body, iv))
                throwDice(iv.value());
            return;
        case wc::WAR_QUSHI: {
            logic_msg::WarWinOrLoselist list;
            for (const auto& r : trend_) {
                logic_msg::WarWinOrLose* w = list.add_list();
                w->set_men_1(r[0]);
                w->set_men_2(r[1]);
                w->set_men_3(r[2]);
                w->set_men_4(r[3]);
            }
            answer(accountId, wc::WAR_QUSHI, 0, &list);
            return;
        }
        case wc::WAR_PRIZE_GETINFO: {
            logic_msg::WarPrizeInfo info;
            info.set_prize_pool(prize_);
            info.set_money(lastPrizeMoney_);
            info.set_name(lastPrizeName_);
            info.set_card1(lastPrizeHand_[0].suit);
            info.set_card2(lastPrizeHand_[1].suit);
            info.set_card3(lastPrizeHand_[2].suit);
            info.set_card_num_1(lastPrizeHand_[0].rank);
            info.set_card_num_2(lastPrizeHand_[1].rank);
            info.set_card_num_3(lastPrizeHand_[2].rank);
            answer(accountId, wc::WAR_PRIZE_GETINFO_RESP, 0, &info);
            return;
        }
        case wc::WAR_CHAT:
            onChat(accountId, body);
            return;
        case wc::WAR_MONEY_CHANGE:
            // The client's own figure is not taken; it only says the player looked at his money.
            return;
        case wc::WAR_BAG:
            onBag(accountId, body);
            return;
        case wc::WAR_BAG_GET:
            onBagGet(accountId, parse(body, iv) ? iv.value() : 0);
            return;
        case wc::WAR_BAG_INFO_GET: {
            base::Int32IDValueArray list;
            int64_t now = host_.timers().nowMicros();
            for (const auto& kv : bags_) {
                if (kv.second.shares <= 0 || kv.second.endsMicros <= now)
                    continue;
                base::Int32IDValue* v = list.add_array();
                v->set_id(kv.first);
                v->set_value(static_cast<int>((kv.second.endsMicros - now + 999999) / 1000000));
            }
            answer(accountId, wc::WAR_BAG_INFO_RESP, 0, &list);
            return;
        }
        case wc::WAR_YA:
            onSideBet(accountId, body);
            return;
        default:
            host_.log("hundred: command " + std::to_string(command) + " not handled");
            return;
    }
}

void Hundred::onEnter(int accountId, const std::string& body) {
    base::Int32IDValue req;
    if (!parse(body, req))
        return;
    if (req.value() == 1) {
        leave(accountId);
        return;
    }
    if (!rules_.open) {
        answer(accountId, wc::WAR_ENTER_RESP, war::kEnterClosed);
        return;
    }
    start();
    people_.insert(accountId);
    logic_msg::WarTableInfo info;
    fillSeat(bankerId_, info.mutable_banker());
    fillSeat(accountId, info.mutable_my());
    for (int seat : seats_) {
        logic_msg::WarSeatInfo* s = info.mutable_list()->add_list();
        if (seat != 0)
            fillSeat(seat, s);
        else
            s->set_account_id(0);
    }
    info.set_state(phase_);
    info.set_stime(secondsLeft());
    info.set_player_num(static_cast<int>(people_.size() + bots_.size()));
    auto own = bets_.find(accountId);
    for (int d = 1; d <= 4; ++d) {
        logic_msg::WarMenInfo* m = info.mutable_men_list()->add_list();
        m->set_men_id(d);
        m->set_money(doorTotal(d));
        m->set_my_money(own != bets_.end() ? own->second[static_cast<size_t>(d - 1)] : 0);
    }
    db::DBWarConfig* c = info.mutable_config();
    c->set_shang_coin(rules_.bankerCoin);
    c->set_xia_coin(rules_.bankerLeaveCoin);
    c->set_seat_coin(rules_.seatCoin);
    c->set_xia_turn(rules_.stepDownTurn);
    c->set_war_open(rules_.open ? 1 : 0);
    info.set_prize(prize_);
    info.set_turn(bankerTurn_);
    info.set_point1(point_);
    answer(accountId, wc::WAR_ENTER_RESP, 0, &info);
    sendSideTable(accountId);
}

void Hundred::leave(int accountId) {
    if (!present(accountId))
        return;
    if (accountId == bankerId_) {
        chargePenalty(accountId);
        setBanker(houseId_);
    }
    people_.erase(accountId);
    queue_.erase(std::remove(queue_.begin(), queue_.end(), accountId), queue_.end());
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == accountId)
            releaseSeat(static_cast<int>(i + 1));
}

void Hundred::loggedOut(int accountId) {
    leave(accountId);
}

// A banker leaving mid-round pays the round's bets as a penalty (what the leave box tells him).
void Hundred::chargePenalty(int accountId) {
    if (phase_ != war::Bet && phase_ != war::Dice)
        return;
    int64_t penalty = std::min(roundTotal(), moneyOf(accountId));
    if (penalty > 0) {
        addMoney(accountId, -penalty);
        addMoney(houseId_, penalty);
    }
}

void Hundred::onBet(int accountId, int door, int64_t money) {
    auto refuse = [&](int code) {
        if (host_.player(accountId) && !host_.player(accountId)->bot)
            answer(accountId, wc::WAR_ODD_RESP, code);
    };
    const Player* p = host_.player(accountId);
    if (!p)
        return;
    if (phase_ != war::Bet)
        return refuse(war::kBetNotNow);
    if (door < 1 || door > 4 || !chipAllowed(money))
        return refuse(war::kBetBad);
    if (accountId == bankerId_ ||
        std::find(followers_.begin(), followers_.end(), accountId) != followers_.end())
        return refuse(war::kBetBanker);
    if (p->vip < 1 && p->money < rules_.nonVipCoin) {
        base::Int32IDValue need;
        need.set_id(static_cast<int32_t>(rules_.nonVipCoin));
        need.set_value(0);
        answer(accountId, wc::WAR_ODD_RESP, war::kBetNonVip, &need);
        return;
    }
    if (p->money < money)
        return refuse(war::kBetNoMoney);
    if (doorTotal(door) + money > rules_.doorLimit)
        return refuse(war::kBetDoorFull);
    auto& mine = bets_[accountId];
    mine[static_cast<size_t>(door - 1)] += money;
    addMoney(accountId, -money);

    logic_msg::WarOddInfo info;
    logic_msg::WarOdd* odd = info.mutable_odd();
    odd->set_men_id(door);
    odd->set_account_id(accountId);
    odd->set_money(money);
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == accountId)
            odd->set_seat(static_cast<int>(i + 1));
    for (int d = 1; d <= 4; ++d) {
        logic_msg::WarMenInfo* m = info.mutable_men_list()->add_list();
        m->set_men_id(d);
        m->set_money(doorTotal(d));
    }
    for (int id : people_) {
        logic_msg::WarOddInfo each = info;
        auto it = bets_.find(id);
        for (int d = 0; d < 4; ++d)
            each.mutable_men_list()->mutable_list(d)->set_my_money(
                it != bets_.end() ? it->second[static_cast<size_t>(d)] : 0);
        answer(id, wc::WAR_ODD_RESP, 0, &each);
    }
}

void Hundred::onBankerUp(int accountId) {
    int code = 0;
    if (moneyOf(accountId) < rules_.bankerCoin)
        code = war::kQueueNoMoney;
    else if (accountId == bankerId_ || std::find(queue_.begin(), queue_.end(), accountId) != queue_.end())
        code = war::kQueueAlready;
    else if (static_cast<int>(queue_.size()) >= rules_.queueMax)
        code = war::kQueueFull;
    if (code != 0) {
        answer(accountId, wc::WAR_BANKER_UP_RESP, code);
        return;
    }
    queue_.push_back(accountId);
    logic_msg::WarSeatInfolist list;
    for (int id : queue_) fillSeat(id, list.add_list());
    answer(accountId, wc::WAR_BANKER_UP_RESP, 0, &list);
}

void Hundred::onBankerDown(int accountId) {
    base::Int32IDValue v;
    v.set_id(accountId);
    if (accountId != bankerId_) {
        // Out of the queue, or not banker at all.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), accountId), queue_.end());
        v.set_value(1);
        answer(accountId, wc::WAR_BANKER_DOWN_RESP, 0, &v);
        return;
    }
    if (bankerTurn_ < rules_.stepDownTurn) {
        answer(accountId, wc::WAR_BANKER_DOWN_RESP, war::kRefused);
        return;
    }
    if (phase_ == war::Rest) {
        v.set_value(1);
        answer(accountId, wc::WAR_BANKER_DOWN_RESP, 0, &v);
        int next = houseId_;
        while (!queue_.empty()) {
            int c = queue_.front();
            queue_.pop_front();
            if (present(c) && moneyOf(c) >= rules_.bankerCoin) {
                next = c;
                break;
            }
        }
        setBanker(next);
        return;
    }
    bankerLeaving_ = true;
    v.set_value(2);
    answer(accountId, wc::WAR_BANKER_DOWN_RESP, 0, &v);
}

void Hundred::onFollow(int accountId) {
    int code = 0;
    if (!followOpen_)
        code = war::kGenClosed;
    else if (accountId == bankerId_)
        code = war::kGenBanker;
    else if (std::find(followers_.begin(), followers_.end(), accountId) != followers_.end())
        code = war::kGenTwice;
    else if (bets_.count(accountId))
        code = war::kGenHasBet;
    else if (moneyOf(accountId) < rules_.followCoin)
        code = war::kGenNoMoney;
    else if (followers_.size() >= 6)
        code = war::kGenFull;
    answer(accountId, wc::WAR_GEN_RESP, code);
    if (code != 0)
        return;
    followers_.push_back(accountId);
    logic_msg::WarGenInfo info;
    info.set_coin(rules_.followCoin);
    for (int f : followers_) info.mutable_aidlist()->add_array(f);
    const Player* p = host_.player(accountId);
    info.set_name(p ? p->name : std::string());
    info.set_msg((p ? p->name : std::string()) + "跟庄" + std::to_string(rules_.followCoin));
    broadcast(wc::WAR_GEN_NOTIFY, 0, &info);
}

void Hundred::onSeatUp(int accountId, int seat) {
    logic_msg::WarSeatInfo info;
    if (seat < 1 || seat > 6) {
        answer(accountId, wc::WAR_SEAT_UP_RESP, war::kRefused, &info);
        return;
    }
    if (moneyOf(accountId) < rules_.seatCoin) {
        answer(accountId, wc::WAR_SEAT_UP_RESP, war::kSeatNoMoney, &info);
        return;
    }
    if (seats_[static_cast<size_t>(seat - 1)] != 0) {
        answer(accountId, wc::WAR_SEAT_UP_RESP, war::kSeatTaken, &info);
        return;
    }
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == accountId)
            releaseSeat(static_cast<int>(i + 1));
    seats_[static_cast<size_t>(seat - 1)] = accountId;
    fillSeat(accountId, &info);
    broadcast(wc::WAR_SEAT_UP_RESP, 0, &info);
}

void Hundred::releaseSeat(int seat) {
    int id = seats_[static_cast<size_t>(seat - 1)];
    seats_[static_cast<size_t>(seat - 1)] = 0;
    base::Int32IDValue v;
    v.set_id(seat);
    v.set_value(id);
    broadcast(wc::WAR_SEAT_DOWN_RESP, 0, &v);
}

void Hundred::sendSideTable(int accountId) {
    logic_msg::YaTableInfo t;
    t.set_ya_max(rules_.sideBetMax);
    auto it = sideBets_.find(accountId);
    for (size_t d = 0; d < 4; ++d) {
        logic_msg::YaMen* men = t.mutable_list()->add_rows();
        men->set_men_id(static_cast<int>(d + 1));
        for (int type = 1; type <= 6; ++type) {
            logic_msg::YaInfo* row = men->mutable_list()->add_rows();
            row->set_id(type);
            row->set_mycoin(it != sideBets_.end() ? it->second[d][static_cast<size_t>(type - 1)] : 0);
            row->set_ret(war::sideOddsText(rules_, type));
        }
    }
    answer(accountId, wc::WAR_YA_INFO_RESP, 0, &t);
}

void Hundred::onSideBet(int accountId, const std::string& body) {
    logic_msg::YaOdd odd;
    if (!parse(body, odd)) {
        answer(accountId, wc::WAR_YA_RESP, war::kSideBad);
        return;
    }
    const int door = odd.men_id();
    const int type = odd.id();
    const int64_t coin = odd.coin();
    bool stakeOk = std::find(std::begin(kSideStakes), std::end(kSideStakes), coin) != std::end(kSideStakes);
    if (phase_ != war::Bet || door < 1 || door > 4 || type < 1 || type > 6 || !stakeOk ||
        moneyOf(accountId) < coin || accountId == bankerId_) {
        answer(accountId, wc::WAR_YA_RESP, war::kSideBad, &odd);
        return;
    }
    auto& mine = sideBets_[accountId];
    int64_t onDoor = 0;
    for (int64_t v : mine[static_cast<size_t>(door - 1)]) onDoor += v;
    if (onDoor + coin > rules_.sideBetMax) {
        answer(accountId, wc::WAR_YA_RESP, war::kSideOverLimit, &odd);
        return;
    }
    mine[static_cast<size_t>(door - 1)][static_cast<size_t>(type - 1)] += coin;
    // Side bets are the house's: it takes the stake and pays the wins.
    addMoney(accountId, -coin);
    addMoney(houseId_, coin);
    sendSideTable(accountId);
    odd.set_aid(accountId);
    answer(accountId, wc::WAR_YA_RESP, 0, &odd);
}

void Hundred::onBag(int accountId, const std::string& body) {
    base::Int64IDValue req;
    if (!parse(body, req) || !war::bagAmountAllowed(req.id()) || moneyOf(accountId) < req.id()) {
        answer(accountId, wc::WAR_BAG_RESP, war::kRefused);
        return;
    }
    const int64_t amount = req.id();
    addMoney(accountId, -amount);
    bagsSent_[accountId] += amount;
    Bag bag;
    bag.id = nextBag_++;
    bag.from = accountId;
    bag.left = amount;
    bag.shares = std::max(1, rules_.bagShares);
    bag.endsMicros = host_.timers().nowMicros() + static_cast<int64_t>(rules_.bagSeconds) * 1000000;
    const int id = bag.id;
    bags_[id] = bag;
    host_.timers().after(rules_.bagSeconds + 2, [this, id] { expireBag(id); });
    answer(accountId, wc::WAR_BAG_RESP, 0);
    logic_msg::WarBag n;
    n.set_id(id);
    n.set_coin(amount);
    const Player* p = host_.player(accountId);
    n.set_msg((p ? p->name : std::string()) + "发了一个红包");
    n.set_ntime(rules_.bagSeconds);
    broadcast(wc::WAR_BAG_NOTIFY, 0, &n);
}

void Hundred::onBagGet(int accountId, int bagId) {
    auto it = bags_.find(bagId);
    if (it == bags_.end() || it->second.shares <= 0 || it->second.grabbed.count(accountId)) {
        answer(accountId, wc::WAR_BAG_GET_RESP, war::kRefused);
        return;
    }
    Bag& bag = it->second;
    // Equal shares; the last share takes what is left.
    int64_t share = bag.shares == 1 ? bag.left : bag.left / bag.shares;
    bag.left -= share;
    --bag.shares;
    bag.grabbed.insert(accountId);
    addMoney(accountId, share);
    base::Int64IDValue v;
    v.set_id(share);
    v.set_value(bagId);
    answer(accountId, wc::WAR_BAG_GET_RESP, 0, &v);
}

void Hundred::expireBag(int bagId) {
    auto it = bags_.find(bagId);
    if (it == bags_.end())
        return;
    // What nobody grabbed goes back to the sender.
    if (it->second.left > 0)
        addMoney(it->second.from, it->second.left);
    bags_.erase(it);
}

void Hundred::onChat(int accountId, const std::string& body) {
    logic_msg::TableChatMsgIn in;
    if (!parse(body, in))
        return;
    logic_msg::TableChatMsgIn out;
    out.set_aid_from(accountId);
    out.set_room_id(0);
    out.set_table_id(0);
    int seat = 0;
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == accountId)
            seat = static_cast<int>(i + 1);
    out.set_seat_id(seat);
    out.set_msg(cutUtf8(in.msg(), kMaxChatBytes));
    out.set_chat_id(in.chat_id());
    out.set_chat_mark(in.chat_mark());
    broadcast(wc::WAR_CHAT_NOTIFY, 0, &out);
}

}  // namespace gameserver
