/*
 * Runs the lottery as a loop of timers: newRound opens betting (mark 0), draw fixes the hand (mark
 * 2), pay shares the pool (mark 3) and arms the next newRound. Client commands come in between
 * through handle, and bets are taken only at mark 0. stakes_ holds the bets of one round and is
 * cleared by newRound, while pool_ lives on across rounds. Accounts that ask for the info or bet
 * become watchers and get the marks, notices and draws.
 */
#include "Lottery.h"

#include <algorithm>

#include "Base.pb.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "Table.h"

namespace gameserver {

int lotteryType(const Hand& hand) {
    switch (rankHand(hand).type) {
        case HandType::Pair:
            return kLotPair;
        case HandType::Straight:
            return kLotStraight;
        case HandType::Flush:
            return kLotFlush;
        case HandType::StraightFlush:
            return kLotStraightFlush;
        case HandType::ThreeOfAKind:
            // All three ranks are equal here, so the first card tells aces from the other triples.
            return hand[0].rank == 14 ? kLotAces : kLotTriple;
        case HandType::HighCard:
            break;
    }
    return kLotHighCard;
}

// Folds 7 into 6, so the result less one always fits the six entries of Stakes::bets for a type
// from lotteryType.
int lotteryBetType(int drawnType) {
    return drawnType == kLotAces ? kLotTriple : drawnType;
}

int Lottery::Stakes::total() const {
    int n = 0;
    for (int b : bets) n += b;
    return n;
}

Lottery::Lottery(TableHost& host, const LotteryOptions& options) : host_(host), opt_(options) {
    // Lower limits keep a zero or negative setting from making the round timers spin. newRound
    // comes last because it reads these values.
    opt_.betSeconds = std::max(opt_.betSeconds, 6);
    opt_.drawSeconds = std::max(opt_.drawSeconds, 1);
    opt_.paySeconds = std::max(opt_.paySeconds, 1);
    newRound();
}

Lottery::~Lottery() {
    // The timer callbacks capture this, so neither may outlive the object.
    host_.timers().cancel(timer_);
    host_.timers().cancel(noticeTimer_);
}

int Lottery::secondsLeft() const {
    if (mark_ != 0)
        return 0;
    int64_t left = drawAt_ - host_.timers().nowMicros();
    // Rounds up to whole seconds: 1 microsecond left gives 1, and 14.2 seconds give 15. Betting
    // therefore shows 0 only once the draw time is reached.
    return left <= 0 ? 0 : static_cast<int>((left + 999999) / 1000000);
}

void Lottery::fixNextDraw(const Hand& hand) {
    // Good for one draw: draw takes the hand and clears the flag.
    fixed_ = true;
    fixedHand_ = hand;
}

void Lottery::toWatchers(int command, const google::protobuf::Message* body) {
    for (int a : watchers_) host_.send(a, command, 0, body);
}

void Lottery::newRound() {
    ++round_;
    mark_ = 0;
    // Only the stakes go. pool_ is left alone, which is how an unwon pool reaches the next round.
    stakes_.clear();
    drawAt_ = host_.timers().nowMicros() + static_cast<int64_t>(opt_.betSeconds) * 1000000;
    base::Int32ID m;
    m.set_id(0);
    toWatchers(game_cmd::SSL_NOTIFY_MARK, &m);
    timer_ = host_.timers().after(opt_.betSeconds, [this] { draw(); });
    // With an interval as long as the betting time or longer, no notice would fall inside the
    // round, so none is armed.
    if (opt_.noticeSeconds > 0 && opt_.noticeSeconds < opt_.betSeconds)
        noticeTimer_ = host_.timers().after(opt_.noticeSeconds, [this] { notice(); });
}

void Lottery::notice() {
    // This timer has just fired, so its id is dropped before anything else can try to cancel it.
    noticeTimer_ = 0;
    if (mark_ != 0)
        return;
    logic_msg::SSLNoticeMsg n;
    n.set_num(static_cast<int32_t>(stakes_.size()));
    n.set_coin(pool_);
    n.set_timenum(secondsLeft());
    toWatchers(game_cmd::SSL_NOTICE, &n);
    // Arms another notice only if it would come before the draw. With 300 and 15 seconds, the one
    // at 285 seconds sees 15 left and is the last.
    if (secondsLeft() > opt_.noticeSeconds)
        noticeTimer_ = host_.timers().after(opt_.noticeSeconds, [this] { notice(); });
}

void Lottery::draw() {
    // Leaving mark 0 closes the betting before the hand is known; from here odd refuses every bet.
    mark_ = 2;
    host_.timers().cancel(noticeTimer_);
    noticeTimer_ = 0;
    Hand hand{};
    if (fixed_) {
        hand = fixedHand_;
        fixed_ = false;
    } else {
        Deck deck;
        deck.shuffle(host_.rng());
        for (Card& c : hand) c = deck.draw();
    }
    // Starts from an empty Draw so that the prizes and paid sum of the round before don't leak
    // into this one. pay fills in the pool and the prizes later.
    last_ = Draw{};
    last_.round = round_;
    last_.cards = hand;
    last_.type = lotteryType(hand);
    // The newest draw sits at the back; the oldest ones drop off the front once more than
    // trendKept are held.
    trend_.push_back(last_.type);
    while (trend_.size() > opt_.trendKept) trend_.pop_front();

    base::Int32ID m;
    m.set_id(2);
    toWatchers(game_cmd::SSL_NOTIFY_MARK, &m);
    logic_msg::SSLPrize prize;
    prize.set_prize_id(last_.type);
    for (const Card& c : hand) {
        logic_msg::CardInfo* ci = prize.add_list();
        ci->set_type(c.suit);
        ci->set_num(c.rank);
    }
    toWatchers(game_cmd::SSL_PRIZE_NOTIFY, &prize);
    timer_ = host_.timers().after(opt_.drawSeconds, [this] { pay(); });
}

void Lottery::pay() {
    mark_ = 3;
    base::Int32ID m;
    m.set_id(3);
    toWatchers(game_cmd::SSL_NOTIFY_MARK, &m);
    // The pool goes to the bets on the drawn type in proportion; with none it carries over.
    const size_t k = static_cast<size_t>(lotteryBetType(last_.type) - 1);
    int64_t winning = 0;
    for (const auto& kv : stakes_) winning += kv.second.bets[k];
    last_.pool = pool_;
    if (winning > 0) {
        for (const auto& kv : stakes_) {
            const int n = kv.second.bets[k];
            if (n <= 0)
                continue;
            // Equals pool_ * n / winning rounded down, but divides first so that the large product
            // is never formed. With a pool of 100000 and 3 winning bets, a player with 2 gets
            // 33333 * 2 + 1 * 2 / 3 = 66666 and one with 1 gets 33333.
            const int64_t prize = pool_ / winning * n + (pool_ % winning) * n / winning;
            last_.prizes[kv.first] = prize;
            last_.paid += prize;
        }
        // Takes off what was shared out, not the whole pool, so the coins lost to rounding (1 in
        // the case above) stay for the next round.
        pool_ -= last_.paid;
        for (const auto& kv : last_.prizes) {
            Player* p = host_.player(kv.first);
            if (!p || kv.second <= 0)
                continue;
            p->money += kv.second;
            host_.moneyChanged(kv.first, kv.second);
            base::Int32ID won;
            // The message field has 32 bits, so a larger prize is shown capped; the player's money
            // above got the full amount.
            won.set_id(static_cast<int32_t>(std::min<int64_t>(kv.second, INT32_MAX)));
            host_.send(kv.first, game_cmd::SSL_PRIZE_MONEY_NOTIFY, 0, &won);
            if (opt_.onPrize)
                opt_.onPrize(LotteryPrize{kv.first, p->name, p->vip, last_.type, kv.second});
        }
    }
    timer_ = host_.timers().after(opt_.paySeconds, [this] { newRound(); });
}

void Lottery::leave(int accountId) {
    watchers_.erase(accountId);
}

bool Lottery::handle(int accountId, const Frame& frame) {
    const int command = frame.command;
    const std::string& body = frame.body;
    switch (command) {
        case game_cmd::SSL_GET:
            watchers_.insert(accountId);
            info(accountId);
            return true;
        case game_cmd::SSL_ODD:
            watchers_.insert(accountId);
            odd(accountId, body);
            return true;
        case game_cmd::SSL_QUSHI: {
            base::Int32Array a;
            for (int t : trend_) a.add_array(t);
            host_.send(accountId, game_cmd::SSL_QUSHI_RESP, 0, &a);
            return true;
        }
        default:
            return false;
    }
}

void Lottery::info(int accountId) {
    logic_msg::SSLInfo info;
    info.set_mark(mark_);
    info.set_time(secondsLeft());
    auto it = stakes_.find(accountId);
    // Looks up with find, not [], because an entry made here would count a mere viewer as a player
    // in stakes_.size().
    const Stakes own = it == stakes_.end() ? Stakes{} : it->second;
    for (int b : own.bets) info.mutable_betlist()->add_array(b);
    info.set_player_coin(static_cast<int32_t>(own.total() * opt_.betCoins));
    info.set_last_coin(last_.paid);
    info.set_player_num(static_cast<int32_t>(stakes_.size()));
    info.set_coin(pool_);
    info.set_last_prize_id(last_.type);
    // Type 0 means nothing has been drawn yet, so the card fields are left unset.
    if (last_.type != 0) {
        logic_msg::CardInfo* cards[] = {info.mutable_card1(), info.mutable_card2(), info.mutable_card3()};
        for (size_t i = 0; i < 3; ++i) {
            cards[i]->set_type(last_.cards[i].suit);
            cards[i]->set_num(last_.cards[i].rank);
        }
    }
    host_.send(accountId, game_cmd::SSL_GET_RESP, 0, &info);
}

void Lottery::odd(int accountId, const std::string& body) {
    base::Int32IDValue in;
    Player* p = host_.player(accountId);
    const bool parsed = in.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
    const int type = in.id(), count = in.value();
    // Bounding count by maxPerType here also keeps the sums in the limit checks below small.
    if (!p || !parsed || mark_ != 0 || type < 1 || type > 6 || count < 1 || count > opt_.maxPerType) {
        host_.send(accountId, game_cmd::SSL_ODD_RESP, kLotteryRefused, nullptr);
        return;
    }
    // Creates the entry if the player has none yet. Each refusal below must call forget, or a
    // player without bets would be counted in stakes_.size(). After forget the reference own may
    // be dangling, so the code returns without touching it again.
    Stakes& own = stakes_[accountId];
    auto forget = [&] {
        if (own.total() == 0)
            stakes_.erase(accountId);
    };
    const size_t k = static_cast<size_t>(type - 1);
    // Limits apply to the bets of the round so far plus the new ones: 90 on a type and 10 more
    // make 100, over 98, and the whole request is refused rather than cut to 8.
    if (own.bets[k] + count > opt_.maxPerType) {
        forget();
        host_.send(accountId, game_cmd::SSL_ODD_RESP, kLotteryTypeFull, nullptr);
        return;
    }
    if (own.total() + count > opt_.maxPerRound) {
        forget();
        host_.send(accountId, game_cmd::SSL_ODD_RESP, kLotteryRoundFull, nullptr);
        return;
    }
    const int64_t cost = int64_t(count) * opt_.betCoins;
    if (p->money < cost) {
        forget();
        host_.send(accountId, game_cmd::SSL_ODD_RESP, kLotteryNoMoney, nullptr);
        return;
    }
    // All checks are done, so the coins leave the player and enter the pool by the same amount.
    p->money -= cost;
    host_.moneyChanged(accountId, -cost);
    own.bets[k] += count;
    pool_ += cost;
    // The reader goes by position: pool, players with bets, type, count.
    base::Int64Array out;
    out.add_array(pool_);
    out.add_array(static_cast<int64_t>(stakes_.size()));
    out.add_array(type);
    out.add_array(count);
    host_.send(accountId, game_cmd::SSL_ODD_RESP, 0, &out);
}

}  // namespace gameserver
