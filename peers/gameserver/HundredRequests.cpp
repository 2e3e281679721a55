// The hundred-player table's requests: entering and leaving, door bets, the banker's queue and his
// followers, the seats, the side bets, the red packets and the chat.
#include <algorithm>

#include "Base.pb.h"
#include "Commands.h"
#include "Hundred.h"
#include "HundredWire.h"
#include "LogicMsg.pb.h"

namespace gameserver {

using namespace hundredwire;

// ---- requests ----------------------------------------------------------------------------------

bool Hundred::handle(int accountId, const Frame& frame) {
    // A false return leaves the frame to the caller. True means the command belongs to this table,
    // even when onFrame() then ignores or refuses it, so it says nothing about success.
    if (!handles(frame.command))
        return false;
    onFrame(accountId, frame.command, frame.body);
    return true;
}

// Dispatches in two steps. WAR_ENTER goes ahead of the presence check because onEnter() is what
// puts an account into people_; the other commands need the account to be there already. From an
// account away from the table they are logged and get no answer.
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
            // The list goes out in queue order, and onBankerUp() appends at the back, so a
            // newcomer appears last.
            for (int id : queue_) fillSeat(id, list.add_list());
            answer(accountId, wc::WAR_BANKER_LIST_RESP, 0, &list);
            return;
        }
        case wc::WAR_GEN:
            onFollow(accountId);
            return;
        case wc::WAR_SEAT_UP:
            // A body that does not parse becomes seat 0, which onSeatUp() refuses as out of range,
            // so the client still gets an answer.
            onSeatUp(accountId, parse(body, iv) ? iv.value() : 0);
            return;
        case wc::WAR_SEAT_DOWN:
            // An account without a seat matches nothing here and hears nothing; for a seated one
            // the notice comes from releaseSeat().
            for (size_t i = 0; i < seats_.size(); ++i)
                if (seats_[i] == accountId)
                    releaseSeat(static_cast<int>(i + 1));
            return;
        case wc::WAR_PLAYER_LIST: {
            logic_msg::WarPlayerlist list;
            // people_ holds persons without the bots, so the bots are appended here. The stable
            // sort then puts the richest first and keeps equal fortunes in the order built here:
            // persons by ascending id, then bots.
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
            // A throw counts from the current banker alone; from another account, or with an
            // unreadable body, it is dropped without an answer.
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
            // The trend has no response number of its own: the answer goes out under the request's
            // number.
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
            // An unreadable body becomes id 0. nextBag_ starts at 1 and counts up, so onBagGet()
            // finds no such packet and refuses.
            onBagGet(accountId, parse(body, iv) ? iv.value() : 0);
            return;
        case wc::WAR_BAG_INFO_GET: {
            base::Int32IDValueArray list;
            // The clock is read once, so the filter and the seconds left are reckoned from the
            // same moment.
            int64_t now = host_.timers().nowMicros();
            for (const auto& kv : bags_) {
                if (kv.second.shares <= 0 || kv.second.endsMicros <= now)
                    continue;
                base::Int32IDValue* v = list.add_array();
                v->set_id(kv.first);
                // Rounds up to whole seconds, so a packet still listed never shows 0: 2,500,000
                // microseconds left gives 3, and a single microsecond gives 1.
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

// One command serves both directions: value 1 leaves, another value enters. Entering again while
// present is harmless to the head count, since people_ is a set, and simply yields a fresh
// snapshot of the table.
void Hundred::onEnter(int accountId, const std::string& body) {
    base::Int32IDValue req;
    if (!parse(body, req))
        return;
    // Leaving is handled before the open check, so that people can still get out of a closed
    // table.
    if (req.value() == 1) {
        leave(accountId);
        return;
    }
    if (!rules_.open) {
        answer(accountId, wc::WAR_ENTER_RESP, war::kEnterClosed);
        return;
    }
    start();
    // The account joins before the snapshot is built, so player_num already counts the newcomer.
    people_.insert(accountId);
    logic_msg::WarTableInfo info;
    fillSeat(bankerId_, info.mutable_banker());
    fillSeat(accountId, info.mutable_my());
    // An entry is added for an empty seat too, with account id 0. The list therefore keeps six
    // entries, and an entry's position gives the seat number.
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
    // Somebody who left and came back within the round finds his earlier stakes here, because
    // leave() does not touch bets_.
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

// Clears the account out of the bank, people_, the queue and the seats. Door bets and side bets
// already placed stay on record. A second call, or one for an account that never entered, stops at
// the presence check.
void Hundred::leave(int accountId) {
    if (!present(accountId))
        return;
    // The penalty is taken while he is still the banker. The bank then goes straight to the house
    // and not to the next in the queue, which is what onBankerDown() does in the rest phase.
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
    // Capped at what he owns, so the penalty cannot push his money below zero: with 3,000,000 on
    // the doors and 2,000,000 in hand he pays 2,000,000. The house receives exactly what he loses.
    int64_t penalty = std::min(roundTotal(), moneyOf(accountId));
    if (penalty > 0) {
        addMoney(accountId, -penalty);
        addMoney(houseId_, penalty);
    }
}

// Takes one chip for one door. All checks come before the first change, so a refused bet leaves
// money and bets_ as they were. An accepted one is shown to everybody in people_, not just to the
// bettor.
void Hundred::onBet(int accountId, int door, int64_t money) {
    // Bots get no refusal frame; for them a refused bet ends silently.
    auto refuse = [&](int code) {
        if (host_.player(accountId) && !host_.player(accountId)->bot)
            answer(accountId, wc::WAR_ODD_RESP, code);
    };
    const Player* p = host_.player(accountId);
    if (!p)
        return;
    if (phase_ != war::Bet)
        return refuse(war::kBetNotNow);
    // The amount must equal one of the chips, which also rules out zero and negative amounts
    // before the sums below.
    if (door < 1 || door > 4 || !chipAllowed(money))
        return refuse(war::kBetBad);
    // The banker and his followers stand on the bank's side, so they may not bet on the doors.
    // onFollow() keeps the same rule from the other end by refusing accounts that have bets.
    if (accountId == bankerId_ ||
        std::find(followers_.begin(), followers_.end(), accountId) != followers_.end())
        return refuse(war::kBetBanker);
    // Either a VIP level or enough money will do. The required sum travels in the id field, so
    // that the client can name it; this refusal therefore does not go through refuse().
    if (p->vip < 1 && p->money < rules_.nonVipCoin) {
        base::Int32IDValue need;
        need.set_id(static_cast<int32_t>(rules_.nonVipCoin));
        need.set_value(0);
        answer(accountId, wc::WAR_ODD_RESP, war::kBetNonVip, &need);
        return;
    }
    if (p->money < money)
        return refuse(war::kBetNoMoney);
    // The limit covers the stakes of all players together, and reaching it exactly is allowed.
    // With the default 200,000,000 and 199,500,000 already on the door, a chip of 500,000 fits and
    // one of 1,000,000 is refused.
    if (doorTotal(door) + money > rules_.doorLimit)
        return refuse(war::kBetDoorFull);
    // The entry is created only after the checks, because onFollow() takes its mere existence as
    // proof of a bet.
    auto& mine = bets_[accountId];
    mine[static_cast<size_t>(door - 1)] += money;
    addMoney(accountId, -money);

    logic_msg::WarOddInfo info;
    logic_msg::WarOdd* odd = info.mutable_odd();
    odd->set_men_id(door);
    odd->set_account_id(accountId);
    odd->set_money(money);
    // The seat field stays unset for a bettor who is not seated.
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == accountId)
            odd->set_seat(static_cast<int>(i + 1));
    for (int d = 1; d <= 4; ++d) {
        logic_msg::WarMenInfo* m = info.mutable_men_list()->add_list();
        m->set_men_id(d);
        m->set_money(doorTotal(d));
    }
    // The door totals are the same for everybody, but my_money differs, so each person gets his
    // own copy. mutable_list(d) relies on the four rows added just above.
    for (int id : people_) {
        logic_msg::WarOddInfo each = info;
        auto it = bets_.find(id);
        for (int d = 0; d < 4; ++d)
            each.mutable_men_list()->mutable_list(d)->set_my_money(
                it != bets_.end() ? it->second[static_cast<size_t>(d)] : 0);
        answer(id, wc::WAR_ODD_RESP, 0, &each);
    }
}

// The money is checked but not taken, so waiting in the queue costs nothing. The answer carries
// the whole queue with the newcomer at its end.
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

// Value 1 in the answer means he is out at once, value 2 that he stays banker for now. The same
// command takes a waiting account out of the queue, and succeeds even when the account was not in
// it.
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
    // With the default of 4, a banker on turn 1 to 3 is refused and from turn 4 on he may go. The
    // rule holds in the rest phase too.
    if (bankerTurn_ < rules_.stepDownTurn) {
        answer(accountId, wc::WAR_BANKER_DOWN_RESP, war::kRefused);
        return;
    }
    // No round is running in the rest phase, so the bank can change hands immediately. He gets his
    // answer before setBanker() runs.
    if (phase_ == war::Rest) {
        v.set_value(1);
        answer(accountId, wc::WAR_BANKER_DOWN_RESP, 0, &v);
        setBanker(nextBanker());
        return;
    }
    // During a round the wish is only noted: bankerId_ stays as it is, so the stakes already
    // placed keep their banker.
    bankerLeaving_ = true;
    v.set_value(2);
    answer(accountId, wc::WAR_BANKER_DOWN_RESP, 0, &v);
}

// Adds the account to at most six followers. The stake is checked but no money moves here. The
// first matching reason decides the code, and the answer is sent for success and refusal alike;
// only a success is also announced to the table.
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
    // This also catches a click on one's own seat, which is refused as taken and leaves the player
    // seated.
    if (seats_[static_cast<size_t>(seat - 1)] != 0) {
        answer(accountId, wc::WAR_SEAT_UP_RESP, war::kSeatTaken, &info);
        return;
    }
    // The old seat is given up only after the new one has passed all checks, so a refused move
    // does not cost him his place. It also keeps an account on one seat at a time.
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == accountId)
            releaseSeat(static_cast<int>(i + 1));
    seats_[static_cast<size_t>(seat - 1)] = accountId;
    fillSeat(accountId, &info);
    broadcast(wc::WAR_SEAT_UP_RESP, 0, &info);
}

// Takes a seat number from 1 to 6 without checking it, so callers pass index + 1. The id is read
// before the seat is cleared because the notice names who left.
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
    // Looked up with find(), so that merely showing the table does not create an empty entry in
    // sideBets_.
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
    // One code covers all these refusals, and the client's own bet is echoed back with it.
    if (phase_ != war::Bet || door < 1 || door > 4 || type < 1 || type > 6 || !stakeOk ||
        moneyOf(accountId) < coin || accountId == bankerId_) {
        answer(accountId, wc::WAR_YA_RESP, war::kSideBad, &odd);
        return;
    }
    auto& mine = sideBets_[accountId];
    // The limit applies to one player's stakes on one door, summed over the six hand types. With
    // the default 10,000,000 and 9,000,000 already there, another 1,000,000 is accepted and
    // 3,000,000 is refused.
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

// The amount leaves the sender at once and lives in the packet until it is grabbed or returned.
// bagsSent_ tallies it separately, so later grabs do not lower that figure.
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
    // At least one share, since onBagGet() refuses a packet with none and nobody could open it.
    bag.shares = std::max(1, rules_.bagShares);
    bag.endsMicros = host_.timers().nowMicros() + static_cast<int64_t>(rules_.bagSeconds) * 1000000;
    const int id = bag.id;
    bags_[id] = bag;
    // Runs two seconds after the end shown to the clients; onBagGet() does not look at endsMicros,
    // so a late grab still counts until then. The timer carries the id and not a reference, and
    // expireBag() looks the packet up again.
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
    // An account gets one share per packet. A fully grabbed packet stays in bags_ with 0 shares
    // until its timer, and this check also keeps the division below from dividing by zero.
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
    // Sender, seat and room come from the server and not from the client's message, so nobody can
    // speak under another account. Seat 0 means the speaker is not seated.
    out.set_aid_from(accountId);
    out.set_room_id(0);
    out.set_table_id(0);
    int seat = 0;
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i] == accountId)
            seat = static_cast<int>(i + 1);
    out.set_seat_id(seat);
    // The text is cut before it goes to everybody, so one long message cannot swell the whole
    // table's traffic.
    out.set_msg(cutUtf8(in.msg(), kMaxChatBytes));
    out.set_chat_id(in.chat_id());
    out.set_chat_mark(in.chat_mark());
    broadcast(wc::WAR_CHAT_NOTIFY, 0, &out);
}

}  // namespace gameserver
