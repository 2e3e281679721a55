// The hundred-player table's economy and timing on a recording host and the manual clock: what the side
// bets return over every hand, coins kept whole across seeded rounds, a banker who cannot cover the
// won doors, and when the dice come.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "Base.pb.h"
#include "Clock.h"
#include "Hundred.h"
#include "LogicMsg.pb.h"

using namespace gameserver;

namespace {

// The NOTIFY numbers are looked for among the recorded sends; the others are passed to
// Hundred::handle as if a client had sent them.
constexpr int WAR_ENTER = 111851, WAR_ODD = 111853, WAR_BANKER_UP = 111857, WAR_RESULT_NOTIFY = 111865,
              WAR_STATE_NOTIFY = 111866, WAR_SHAI_NOTIFY = 111885, WAR_GEN = 111886, WAR_BAG = 111892,
              WAR_BAG_NOTIFY = 111894, WAR_BAG_GET = 111895, WAR_YA = 111900;

struct Sent {
    int account;
    int command;
    int result;
    std::string body;
    int64_t at;  // server time in microseconds
};

// Stands in for the server around one table: it owns the accounts, the clock, the timers and the
// random numbers, and keeps what the table sends. Time stands still until advance() is called, and
// one seed fixes the random numbers the table draws from it.
class RecordingHost : public TableHost {
public:
    RecordingHost(uint64_t seed = 11) : timers_(manual), rng_(seed) {}
    // A null body is recorded as an empty string, the same as a message that serializes to
    // nothing.
    void send(int accountId, int command, int result, const google::protobuf::Message* body) override {
        Sent s{accountId, command, result, {}, timers_.nowMicros()};
        if (body)
            body->SerializePartialToString(&s.body);
        sent.push_back(s);
    }
    Player* player(int accountId) override { return store.find(accountId); }
    void moneyChanged(int, int64_t) override {}
    void pointChanged(int, int64_t) override {}
    // Bots join the accounts list too; otherwise coins() would miss the money they are given,
    // stake and win.
    Player* newBot(int64_t money) override {
        Player* p = store.createBot(money);
        if (p)
            accounts.push_back(p->accountId);
        return p;
    }
    Timers& timers() override { return timers_; }
    Rng& rng() override { return rng_; }
    void log(const std::string&) override {}

    // The assertion returns from this helper only, so a failed creation marks the test as failed
    // but the caller runs on.
    void person(int id, int64_t money, int vip = 1) {
        Player* p = store.create(id, "p" + std::to_string(id), 1, money);
        ASSERT_NE(p, nullptr);
        p->vip = vip;
        accounts.push_back(id);
    }
    // The clock moves before the timers run, so what falls due within the step happens inside this
    // call.
    void advance(double s) {
        manual.advance(s);
        timers_.runDue();
    }
    // Counts account money only; stakes on the table and the pool have to be added by the caller.
    // Each listed id must exist in the store, as the find result is used unchecked.
    int64_t coins() {
        int64_t sum = 0;
        for (int id : accounts) sum += store.find(id)->money;
        return sum;
    }

    // Must stay declared above timers_: members are built in declaration order, and timers_ is
    // built from this clock.
    ManualClock manual;
    PlayerStore store;
    std::vector<Sent> sent;
    std::vector<int> accounts;  // every person and bot

private:
    Timers timers_;
    Rng rng_;
};

// Hands the serialized body straight to the table, with no frame header or connection between.
void frame(Hundred& h, int account, int command, const google::protobuf::Message& body) {
    std::string bytes;
    body.SerializePartialToString(&bytes);
    h.handle(account, command, bytes);
}

// One message shape serves several commands. For WAR_ENTER the value tells the direction: 0 enters
// and 1 leaves.
void idValue(Hundred& h, int account, int command, int id, int value) {
    base::Int32IDValue v;
    v.set_id(id);
    v.set_value(value);
    frame(h, account, command, v);
}

void enter(Hundred& h, int account) {
    idValue(h, account, WAR_ENTER, account, 0);
}

void bet(Hundred& h, int account, int door, int64_t money) {
    logic_msg::WarOdd odd;
    odd.set_men_id(door);
    odd.set_account_id(account);
    odd.set_money(money);
    frame(h, account, WAR_ODD, odd);
}

TEST(HundredEconomy, EverySideBetReturnsLessThanItsStakeOverEveryHand) {
    // Exact counts of the 22,100 three-card hands by side-bet type, and what each type returns per
    // 1,000 staked under the table's odds.
    struct Row {
        int type;
        const char* name;
        int hands;
        const char* odds;
        // The odds include the stake. For a pair, 3,744 x 5.5 = 20,592, and 20,592 x 1,000 /
        // 22,100 = 931.7, kept as 931.
        int returnPerMille;  // hands x odds / 22,100, rounded down
    };
    const Row table[] = {
        {1, "high card", 16440, "1.3", 967},   {2, "pair", 3744, "5.5", 931},
        {3, "straight", 720, "28", 912},       {4, "flush", 1096, "18", 892},
        {5, "straight flush", 48, "400", 868}, {6, "three of a kind", 52, "380", 894},
    };
    std::map<int, int> counts;
    int all = 0;
    std::vector<Card> deck;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 2; rank <= 14; ++rank) deck.push_back(Card{suit, rank});
    // With a < b < c each set of three cards comes up once, whatever its order: 52 x 51 x 50 / 6 =
    // 22,100.
    for (size_t a = 0; a < deck.size(); ++a)
        for (size_t b = a + 1; b < deck.size(); ++b)
            for (size_t c = b + 1; c < deck.size(); ++c) {
                ++counts[war::sideTypeOf(rankHand(Hand{deck[a], deck[b], deck[c]}).type)];
                ++all;
            }
    ASSERT_EQ(all, 22100);
    const HundredRules rules;
    const int64_t stake = 1000000;
    for (const Row& r : table) {
        EXPECT_EQ(counts[r.type], r.hands) << r.name;
        EXPECT_EQ(war::sideOddsText(rules, r.type), r.odds) << r.name;
        // What every hand pays back together, against every hand's stake.
        const int64_t back = counts[r.type] * war::sidePayout(rules, r.type, stake);
        // All stakes together are 22,100 x 1,000,000 = 22.1 billion, more than 32 bits hold, so
        // the count is widened before the product.
        EXPECT_LT(back, int64_t{all} * stake) << r.name;
        EXPECT_EQ(back * 1000 / (int64_t{all} * stake), r.returnPerMille) << r.name;
    }
}

// Persons bet on the doors and on hand types, follow the bank, queue for it, leave it mid-round, send and
// grab red packets while bots bet: after every half second every coin is still in an account, the pool
// or on the table.
TEST(HundredEconomy, NoCoinIsMadeOrLostAcrossSeededRounds) {
    // The seed drives both the table's draws and the persons' choices, so a failing seed can be
    // replayed.
    for (uint64_t seed : {3u, 17u, 29u}) {
        RecordingHost host(seed);
        HundredRules rules;
        rules.bankerCoin = 2000000;
        const int persons[] = {7001, 7002, 7003, 7004, 7005};
        for (int id : persons) host.person(id, id == 7005 ? 3000000 : 60000000);
        Hundred table(host, rules);
        for (int id : persons) enter(table, id);
        // Taken once everyone has entered and before the persons act; each later sum has to equal
        // it.
        const int64_t total = host.coins() + table.pool() + table.heldMoney();
        EXPECT_EQ(table.pool(), rules.prizeStart);
        // The pool's starting money comes out of the house banker's account, so it is moved and
        // not made.
        EXPECT_EQ(host.store.find(table.houseBanker())->money, rules.houseMoney - rules.prizeStart);
        // A generator apart from the host's, so the persons' choices use up none of the table's
        // random numbers.
        std::mt19937 pick(static_cast<uint32_t>(seed));
        auto any = [&](int n) { return static_cast<int>(pick() % static_cast<uint32_t>(n)); };
        const int64_t chips[] = {10000, 50000, 100000, 500000, 1000000};
        const int64_t sideStakes[] = {50000, 100000, 500000, 1000000, 3000000};
        int rounds = 0, lastPhase = 0, personBankerRounds = 0;
        size_t heard = 0;
        while (rounds < 40) {
            host.advance(0.5);
            ASSERT_EQ(host.coins() + table.pool() + table.heldMoney(), total)
                << "seed " << seed << " round " << rounds << " phase " << table.phase();
            // Goes by index, and heard lives on between steps: each notice is looked at once, and
            // the requests sent from this loop may add to host.sent. That can move the vector's
            // storage, so s must not be read after them.
            for (; heard < host.sent.size(); ++heard) {
                const Sent& s = host.sent[heard];
                // The notice to the first person stands for all five; acting on everyone's copy
                // would repeat the grabs.
                if (s.command == WAR_BAG_NOTIFY && s.account == persons[0]) {
                    logic_msg::WarBag bag;
                    bag.ParseFromString(s.body);
                    for (int id : persons)
                        if (any(2) == 0)
                            idValue(table, id, WAR_BAG_GET, id, bag.id());
                }
            }
            const int phase = table.phase();
            if (phase == lastPhase)
                continue;
            // The persons act once on each change of phase, not on every half second spent in it.
            lastPhase = phase;
            if (phase == war::Rest) {
                ++rounds;
                if (any(4) == 0)
                    idValue(table, persons[any(5)], WAR_BANKER_UP, 0, 0);
            } else if (phase == war::Dice) {
                for (int id : persons)
                    if (any(4) == 0)
                        idValue(table, id, WAR_GEN, id, id);
                if (any(3) == 0) {
                    base::Int64IDValue v;
                    v.set_id(800000);
                    v.set_value(persons[0]);
                    frame(table, persons[0], WAR_BAG, v);
                }
            } else if (phase == war::Bet) {
                if (table.bankerId() != table.houseBanker())
                    ++personBankerRounds;
                for (int id : persons) {
                    // Up to three door bets of 1,000,000 and a side bet of 3,000,000 can ask for
                    // 6,000,000, twice what 7005 starts with. The person holding the bank is not
                    // left out of the loop.
                    for (int k = any(4); k > 0; --k) bet(table, id, any(4) + 1, chips[any(5)]);
                    if (any(2) == 0) {
                        logic_msg::YaOdd ya;
                        ya.set_aid(id);
                        ya.set_men_id(any(4) + 1);
                        ya.set_id(any(6) + 1);
                        ya.set_coin(sideStakes[any(5)]);
                        frame(table, id, WAR_YA, ya);
                    }
                }
                // Now and then the banker walks away mid-round, and comes back.
                const int banker = table.bankerId();
                // He leaves after the bets are in and enters again at the same clock time.
                if (banker != table.houseBanker() && any(4) == 0) {
                    idValue(table, banker, WAR_ENTER, banker, 1);
                    enter(table, banker);
                }
            }
        }
        // Without a round banked by a person, the sums above would have tested the house bank
        // only.
        EXPECT_GT(personBankerRounds, 0) << seed;
        // The last red packets run out and go back.
        host.advance(30);
        EXPECT_EQ(host.coins() + table.pool() + table.heldMoney(), total) << seed;
        // The total alone would not show an account below zero balanced by another with too much.
        for (int id : host.accounts) EXPECT_GE(host.store.find(id)->money, 0) << id;
    }
}

// A person banker with little money pays the won doors only what his coins and the lost doors' stakes
// cover, each won stake its equal part of it, and keeps at most the few coins the parts leave over.
TEST(HundredEconomy, APersonBankerPaysNoMoreThanHeCanCover) {
    constexpr int kBanker = 7101, kA = 7102, kB = 7103, WAR_PRIZE_NOTIFY = 111874;
    // By player, then by door. The second row loads door 1 with 31,000,000 in all against
    // 1,010,000 on each other door, so a win there alone outruns what the bank can pay.
    const int64_t stakes[2][4] = {{1000000, 1000000, 1000000, 1000000}, {30000000, 10000, 10000, 10000}};
    int shortRounds = 0;
    for (uint64_t seed = 1; seed <= 30 && shortRounds < 2; ++seed) {
        RecordingHost host(seed);
        HundredRules rules;
        // Without bots the eight stakes above are all there is on the doors, which the sums below
        // rely on.
        rules.bots = 0;
        rules.bankerCoin = 100000;
        host.person(kBanker, 100000);
        host.person(kA, 100000000);
        host.person(kB, 100000000);
        Hundred table(host, rules);
        for (int id : {kBanker, kA, kB}) enter(table, id);
        idValue(table, kBanker, WAR_BANKER_UP, 0, 0);
        // Waits up to 400 half seconds for the person to hold the bank in a betting phase.
        for (int i = 0; i < 400 && !(table.bankerId() == kBanker && table.phase() == war::Bet); ++i)
            host.advance(0.5);
        ASSERT_EQ(table.bankerId(), kBanker);
        const int64_t total = host.coins() + table.pool() + table.heldMoney();
        for (int door = 1; door <= 4; ++door)
            for (int who = 0; who < 2; ++who) bet(table, who == 0 ? kA : kB, door, stakes[who][door - 1]);
        // Read after the bets have been taken off, so the later gain is the returned stakes plus
        // the winnings.
        const int64_t before[2] = {host.store.find(kA)->money, host.store.find(kB)->money};
        const size_t from = host.sent.size();
        while (table.phase() != war::Settle) host.advance(0.5);
        EXPECT_EQ(host.coins() + table.pool() + table.heldMoney(), total) << seed;
        EXPECT_GE(host.store.find(kBanker)->money, 0) << seed;
        logic_msg::WarRusultInfo res[2];
        bool prize = false;
        // Starts at from, so results of earlier rounds are not picked up.
        for (size_t i = from; i < host.sent.size(); ++i) {
            const Sent& s = host.sent[i];
            if (s.command == WAR_RESULT_NOTIFY && (s.account == kA || s.account == kB))
                res[s.account == kA ? 0 : 1].ParseFromString(s.body);
            prize = prize || s.command == WAR_PRIZE_NOTIFY;
        }
        ASSERT_EQ(res[0].men_list().list_size(), 4);
        int64_t wonStakes = 0, lost = 0;
        for (int d = 0; d < 4; ++d)
            (res[0].men_list().list(d).win() == 1 ? wonStakes : lost) += stakes[0][d] + stakes[1][d];
        // The banker's 100,000 plus the lost stakes less one percent. If only door 1 wins, lost is
        // 3,030,000 and cover is 100,000 + 3,030,000 - 30,300 = 3,099,700.
        const int64_t cover = 100000 + lost - lost / 100;
        // Rounds the bank can cover, and rounds with a prize notice, are passed over; the loop
        // goes on to the next seed.
        if (wonStakes <= cover || prize)
            continue;
        ++shortRounds;
        int64_t winnings = 0;
        for (int who = 0; who < 2; ++who) {
            int64_t back = 0;
            for (int d = 0; d < 4; ++d) {
                if (res[0].men_list().list(d).win() != 1)
                    continue;
                // Multiplies before dividing, so rounding happens once, downwards. With cover
                // 3,099,700 and 31,000,000 won, the stake of 1,000,000 gets 99,990 and that of
                // 30,000,000 gets 2,999,709, leaving one coin.
                const int64_t part =
                    static_cast<int64_t>(static_cast<__int128>(stakes[who][d]) * cover / wonStakes);
                EXPECT_EQ(res[who].men_list().list(d).mywin(), part) << seed << " door " << d + 1;
                back += stakes[who][d] + part;
                winnings += part;
            }
            const int account = who == 0 ? kA : kB;
            EXPECT_EQ(host.store.find(account)->money - before[who], back) << seed;
        }
        EXPECT_LE(winnings, cover);
        // At most eight parts are rounded down, each by less than one coin, so only a few coins
        // can remain.
        EXPECT_LE(host.store.find(kBanker)->money, 8) << seed;
        EXPECT_EQ(host.store.find(kBanker)->money, cover - winnings) << seed;
    }
    // Keeps the test from passing when every seed was skipped.
    EXPECT_GT(shortRounds, 0) << "no seed gave a round the bank could not cover";
}

// The server's throw leaves the screen its 1.2 s dice animation before the deal; the deal's state
// notice follows the dice's.
TEST(HundredEconomy, TheDiceComeEarlyEnoughForTheScreen) {
    RecordingHost host;
    Hundred table(host, HundredRules{});
    host.person(7201, 1000000);
    enter(table, 7201);
    int checked = 0;
    for (int i = 0; i < 2000 && checked < 3; ++i) {
        // Marks where this step's messages begin, so each betting notice is checked once.
        const size_t from = host.sent.size();
        host.advance(0.1);
        for (size_t k = from; k < host.sent.size(); ++k) {
            if (host.sent[k].command != WAR_STATE_NOTIFY || host.sent[k].account != 7201)
                continue;
            logic_msg::WarState st;
            st.ParseFromString(host.sent[k].body);
            if (st.state() != war::Bet)
                continue;
            // The scan runs through the whole record and overwrites thrown, ending with the latest
            // dice notice not after this state notice; -1 means there was none.
            int64_t thrown = -1;
            for (const Sent& s : host.sent)
                if (s.command == WAR_SHAI_NOTIFY && s.account == 7201 && s.at <= host.sent[k].at)
                    thrown = s.at;
            ASSERT_GE(thrown, 0);
            // Microseconds: the animation's 1.2 s and 0.5 s to spare. A betting notice at 10.0 s
            // needs its throw at 8.3 s or earlier.
            EXPECT_GE(host.sent[k].at - thrown, 1200000 + 500000);
            ++checked;
        }
    }
    // Fewer than three betting phases within the 2,000 steps of 0.1 s fails here instead of
    // passing unchecked.
    EXPECT_EQ(checked, 3);
}

}  // namespace
