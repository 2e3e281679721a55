/*
 * Answers the economy commands of a logged-in account: handle() picks a method by command, which
 * checks the request, updates the account's EconomyRecord, moves coins or diamonds through
 * Profiles and sends a result code through the host. Refusals come before any payment, so a
 * refused request costs nothing. Time is cut into days of the host's clock, and the claim counters
 * count only for the day stored beside them, so roll() must run before they are tested or raised.
 * fillFlag() reads the same records without changing them.
 */
#include "Economy.h"

#include <algorithm>
#include <climits>

#include "Base.pb.h"
#include "DB.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"

namespace gameserver {

namespace {

constexpr int kParamError = 3;
constexpr int kNoMoney = 9;
constexpr int kRefused = -1;
constexpr int64_t kDaySeconds = 86400;

// Missing required fields pass, so true only means the bytes could be read. Callers still test the
// values they use, which are defaults when absent.
template <class M>
bool parse(const Frame& f, M& msg) {
    return msg.ParsePartialFromArray(f.body.data(), static_cast<int>(f.body.size()));
}

// Saturates instead of wrapping for the 32-bit message fields: 3000000000 becomes 2147483647.
int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// The step to each level is 100 points longer than the one before: level 1 starts at 100, 2 at
// 300, 3 at 600 and 20 at 21000. Levels outside 0 to kVipTop are clamped first.
int64_t vipLevelStart(int level) {
    const int64_t l = std::clamp(level, 0, kVipTop);
    return 50 * l * (l + 1);
}

int vipLevelOf(int64_t score) {
    // Climbs while the next level's start is reached: 500 points pass 100 and 300 but not 600,
    // which gives level 2. A score below 100, even a negative one, gives 0.
    int level = 0;
    while (level < kVipTop && vipLevelStart(level + 1) <= score) ++level;
    return level;
}

Economy::Economy(ProfileHost& host, Profiles& profiles, EconomyRules rules)
    : host_(host), profiles_(profiles), rules_(std::move(rules)) {}

EconomyRecord& Economy::record(int accountId) {
    // Makes a fresh record on first use. References into the map stay valid while other accounts
    // are added.
    return records_[accountId];
}

int64_t Economy::nowSeconds() const {
    return host_.timers().nowMicros() / 1000000;
}

int64_t Economy::today() const {
    return nowSeconds() / kDaySeconds;
}

// The daily counters start again on a new day.
void Economy::roll(EconomyRecord& r) {
    const int64_t day = today();
    // The wait in onlineSince is left alone, so it carries over the change of day; only the counts
    // start again.
    if (r.claimDay == day)
        return;
    r.claimDay = day;
    r.brokeClaimed = 0;
    r.onlineClaimed = 0;
}

void Economy::fillFlag(base::PlayerFlag& flag, int accountId) const {
    static const EconomyRecord kFresh;
    // find() adds no record for an account that has none; such an account reads as the defaults in
    // kFresh.
    auto it = records_.find(accountId);
    const EconomyRecord& r = it == records_.end() ? kFresh : it->second;
    const Player* p = host_.player(accountId);
    const int level = p ? std::clamp(p->vip, 0, kVipTop) : 0;
    const int64_t day = today();
    // A run of sign-ins breaks when a day is missed.
    const bool running = r.signedDay == day || r.signedDay == day - 1;
    // A sign-in made yesterday still shows its run, with mark 0, because today's can extend it.
    flag.set_sign_num(running ? r.signNum : 0);
    flag.set_sign_mark(r.signedDay == day ? 1 : 0);
    flag.set_vip_ratio(level * rules_.vipRatioPerLevel);
    flag.set_vip_score(clamp32(r.vipScore));
    flag.set_viplast_score(clamp32(vipLevelStart(level)));
    // At kVipTop there is no higher level, so the next start equals the current one.
    flag.set_vipnext_score(clamp32(vipLevelStart(std::min(level + 1, kVipTop))));
    // This method is const and cannot call roll(), so a count from an earlier day is read as 0
    // instead.
    const int claimed = r.claimDay == day ? r.onlineClaimed : 0;
    flag.set_online_can_get(std::max(0, rules_.onlineClaims - claimed));
    flag.set_online_max(rules_.onlineSeconds);
    // Seconds still to wait: 120 of 300 passed leaves 180, and an overdue wait shows 0.
    flag.set_online_second(
        clamp32(std::max<int64_t>(0, rules_.onlineSeconds - (nowSeconds() - r.onlineSince))));
}

void Economy::loggedIn(int accountId) {
    record(accountId).onlineSince = nowSeconds();
}

bool Economy::handle(int account, const Frame& f) {
    switch (f.command) {
        case game_cmd::INTERFACE_REWARD_GET:
            signIn(account);
            return true;
        case game_cmd::MONEY_BROKE_GET:
            brokeGet(account);
            return true;
        case game_cmd::ONLINE_REWARD_QUERY:
            onlineQuery(account);
            return true;
        case game_cmd::ONLINE_REWARD_GET:
            onlineGet(account);
            return true;
        case game_cmd::POINT_TO_MONEY:
            pointToMoney(account, f);
            return true;
        case game_cmd::CAR_BUY:
            carBuy(account, f);
            return true;
        default:
            return false;
    }
}

void Economy::signIn(int account) {
    Player* me = host_.player(account);
    EconomyRecord& r = record(account);
    const int64_t day = today();
    if (!me || r.signedDay == day) {
        host_.send(account, game_cmd::INTERFACE_REWARD_GET_RESP, kRefused, nullptr);
        return;
    }
    // A sign-in yesterday extends the run, otherwise it restarts at 1. The cap at the table's size
    // keeps signNum - 1 a valid index, so a ninth day pays as the eighth.
    const int run = r.signedDay == day - 1 ? r.signNum : 0;
    r.signNum = std::min(run + 1, static_cast<int>(rules_.signCoins.size()));
    r.signedDay = day;
    const int64_t base = rules_.signCoins[static_cast<size_t>(r.signNum - 1)];
    // The VIP bonus is a percentage of the base: day 3 at VIP 2 pays 3000 + 3000 * 2 * 10 / 100 =
    // 3600.
    const int64_t coins = base + base * std::clamp(me->vip, 0, kVipTop) * rules_.vipRatioPerLevel / 100;
    host_.log("account " + std::to_string(account) + " signed in, day " + std::to_string(r.signNum) + ", " +
              std::to_string(coins) + " coins");
    profiles_.houseMoney(*me, coins);
    profiles_.flagChanged(account);
    base::Int32ID out;
    out.set_id(clamp32(coins));
    host_.send(account, game_cmd::INTERFACE_REWARD_GET_RESP, 0, &out);
}

void Economy::handPlayed(int account) {
    const Player* me = host_.player(account);
    // Tested before record() is called, so bots and players at or above the line get no entry
    // here.
    if (!me || me->bot || me->money >= rules_.brokeLine)
        return;
    EconomyRecord& r = record(account);
    roll(r);
    const int left = rules_.brokeClaims - r.brokeClaimed;
    if (left <= 0)
        return;
    base::Int32IDValue offer;
    offer.set_id(rules_.brokeCoins);
    offer.set_value(left);
    host_.send(account, game_cmd::MONEY_BROKE_NOTICE, 0, &offer);
}

void Economy::brokeGet(int account) {
    Player* me = host_.player(account);
    EconomyRecord& r = record(account);
    roll(r);
    // The offer from handPlayed() is not stored, so the claim is tested afresh: a player who has
    // reached the line since then is refused.
    if (!me || me->money >= rules_.brokeLine || r.brokeClaimed >= rules_.brokeClaims) {
        host_.send(account, game_cmd::MONEY_BROKE_GET_RESP, kRefused, nullptr);
        return;
    }
    ++r.brokeClaimed;
    profiles_.houseMoney(*me, rules_.brokeCoins);
    host_.send(account, game_cmd::MONEY_BROKE_GET_RESP, 0, nullptr);
}

void Economy::onlineQuery(int account) {
    profiles_.sendFlag(account, game_cmd::ONLINE_REWARD_QUERY_RESP);
}

void Economy::onlineGet(int account) {
    Player* me = host_.player(account);
    EconomyRecord& r = record(account);
    roll(r);
    const int64_t now = nowSeconds();
    if (!me || r.onlineClaimed >= rules_.onlineClaims || now - r.onlineSince < rules_.onlineSeconds) {
        host_.send(account, game_cmd::ONLINE_REWARD_GET_RESP, kRefused, nullptr);
        return;
    }
    ++r.onlineClaimed;
    // The next wait runs from this claim, which keeps two claims at least onlineSeconds apart.
    // Record and purse are both updated before the reply's flag is filled.
    r.onlineSince = now;
    profiles_.houseMoney(*me, rules_.onlineCoins);
    logic_msg::OnLineGetInfo out;
    out.set_coin(rules_.onlineCoins);
    profiles_.fillWhole(*out.mutable_flag(), *me);
    host_.send(account, game_cmd::ONLINE_REWARD_GET_RESP, 0, &out);
}

// Goods 1..3 are VIP cards (score), 7..9 props into the inventory; one at a time.
void Economy::pointToMoney(int account, const Frame& f) {
    base::Int32IDValue req;
    Player* me = host_.player(account);
    // An unreadable request becomes goods 0, which is neither card nor prop and ends in
    // kParamError.
    const int goods = parse(f, req) ? req.id() : 0;
    const bool card = goods >= 1 && goods <= 3;
    const bool prop = goods >= 7 && goods <= 9;
    if (!me || req.value() != 1 || (!card && !prop)) {
        host_.send(account, game_cmd::POINT_TO_MONEY_RESP, kParamError, nullptr);
        return;
    }
    // Both ranges map to 0..2: goods 8 gives k = 1, the prop priced 20 that adds a kItemRing.
    const size_t k = static_cast<size_t>(card ? goods - 1 : goods - 7);
    const int64_t price = card ? rules_.vipCardPrice[k] : rules_.propPrice[k];
    if (me->point < price) {
        host_.send(account, game_cmd::POINT_TO_MONEY_RESP, kNoMoney, nullptr);
        return;
    }
    profiles_.movePoints(*me, -price);
    if (card) {
        EconomyRecord& r = record(account);
        r.vipScore += rules_.vipCardScore[k];
        // max() keeps a level that was set higher than the score earns. From score 0, card 2 adds
        // 500 points, which is level 2, and a player at level 0 is told current 2, changed 2.
        const int level = std::max(me->vip, vipLevelOf(r.vipScore));
        if (level != me->vip) {
            const int before = me->vip;
            me->vip = level;
            base::Int32ValueChange change;
            change.set_current(level);
            change.set_changed(level - before);
            host_.send(account, game_cmd::VIP_CHANGE_NOTIFY, 0, &change);
        }
        profiles_.flagChanged(account);
    } else {
        profiles_.record(account).items[rules_.propItem[k]] += 1;
    }
    host_.log("account " + std::to_string(account) + " bought goods " + std::to_string(goods) + " for " +
              std::to_string(price) + " diamonds");
    // Calling an empty std::function throws, and the event may have no listener.
    if (events.purchased)
        events.purchased(account);
    host_.send(account, game_cmd::POINT_TO_MONEY_RESP, 0, nullptr);
}

void Economy::carBuy(int account, const Frame& f) {
    base::Int32IDValue req;
    Player* me = host_.player(account);
    // The id must be the sender's own account, and the range test keeps k inside the car arrays.
    if (!me || !parse(f, req) || req.id() != account || req.value() < 1 || req.value() > kCarCount) {
        host_.send(account, game_cmd::CAR_BUY_RESP, kCarFailed, nullptr);
        return;
    }
    const size_t k = static_cast<size_t>(req.value() - 1);
    ProfileRecord& cars = profiles_.record(account);
    // The order of the tests decides the code: an owned car is reported before a missing VIP
    // level, and that before missing coins. Car 7 asks for VIP 1 and 100000 coins.
    if (cars.cars[k] == 1) {
        host_.send(account, game_cmd::CAR_BUY_RESP, kCarOwned, nullptr);
        return;
    }
    if (me->vip < rules_.carVip[k]) {
        host_.send(account, game_cmd::CAR_BUY_RESP, kCarNoVip, nullptr);
        return;
    }
    const int64_t price = rules_.carPrice[k];
    if (me->money < price) {
        host_.send(account, game_cmd::CAR_BUY_RESP, kCarNoMoney, nullptr);
        return;
    }
    cars.cars[k] = 1;
    profiles_.houseMoney(*me, -price);
    host_.log("account " + std::to_string(account) + " bought car " + std::to_string(req.value()) + " for " +
              std::to_string(price) + " coins");
    if (events.purchased)
        events.purchased(account);
    db::DBCarInfo out;
    profiles_.fillCars(out, account);
    host_.send(account, game_cmd::CAR_BUY_RESP, 0, &out);
}

}  // namespace gameserver
