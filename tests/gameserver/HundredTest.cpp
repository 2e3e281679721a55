// The hundred-player table over real sockets on the manual clock: a round through its phases, bets and
// their refusals, the settlement by the table's hand ranks, red packets, the banker queue and a round as
// banker, following, seats and chat.
#include <gtest/gtest.h>

#include "Base.pb.h"
#include "Cards.h"
#include "Commands.h"
#include "GameServer.h"
#include "Hundred.h"
#include "LogicMsg.pb.h"
#include "TestClient.h"

using namespace gameserver;
using gameserver::test::TestClient;

namespace {

constexpr int kA = 8001;
constexpr int kB = 8002;
constexpr int kPoor = 8003;

constexpr int WAR_ENTER = 111851, WAR_ENTER_RESP = 111852, WAR_ODD = 111853, WAR_ODD_RESP = 111854,
              WAR_BANKER_DOWN = 111855, WAR_BANKER_DOWN_RESP = 111856, WAR_BANKER_UP = 111857,
              WAR_BANKER_UP_RESP = 111858, WAR_SEAT_UP = 111863, WAR_SEAT_UP_RESP = 111864,
              WAR_RESULT_NOTIFY = 111865, WAR_STATE_NOTIFY = 111866, WAR_BANKER_CHANGE_NOTIFY = 111873,
              WAR_CHAT = 111877, WAR_CHAT_NOTIFY = 111878, WAR_GEN = 111886, WAR_GEN_RESP = 111887,
              WAR_GEN_RESULT_NOTIFY = 111889, WAR_GEN_BEGIN = 111890, WAR_BAG = 111892, WAR_BAG_RESP = 111893,
              WAR_BAG_NOTIFY = 111894, WAR_BAG_GET = 111895, WAR_BAG_GET_RESP = 111896, WAR_YA = 111900,
              WAR_YA_RESP = 111901, WAR_YA_RESULT_NOTIFY = 111902;

// Rebuilds the table's Hand from the cards of a result message, so that tests can rank it with the
// same rankHand and compareHands the game offers. At most three cards are copied, and a message
// with fewer leaves the remaining slots value-initialised.
Hand handOf(const logic_msg::WarResultMen& men) {
    Hand h{};
    for (int i = 0; i < 3 && i < men.card_list().list_size(); ++i)
        h[static_cast<size_t>(i)] = Card{men.card_list().list(i).type(), men.card_list().list(i).num()};
    return h;
}

// Each test calls start() first, because the server's port and the accounts exist only after it,
// then login() and enter() for every client it uses. Server and fixture share one ManualClock, so
// game time moves only when a test advances it.
class HundredTable : public ::testing::Test {
protected:
    // This is called by the tests rather than from SetUp, so that each can pass its own rules. A
    // failing ASSERT in here ends only this helper and not the test that called it.
    void start(HundredRules rules = {}) {
        ServerOptions o;
        o.clock = clock;
        // A fixed seed; the tests still derive winners from the cards they receive, so another
        // seed should not need new expected values.
        o.seed = 11;
        o.hundred = rules;
        o.log = [](const std::string&) {};
        server = std::make_unique<GameServer>(o);
        ASSERT_TRUE(server->start());
        ASSERT_TRUE(server->addPlayer(kA, "甲", 20000000));
        ASSERT_TRUE(server->addPlayer(kB, "乙", 20000000));
        ASSERT_TRUE(server->addPlayer(kPoor, "丙", 100000));
    }
    void login(TestClient& c, int account) {
        ASSERT_TRUE(c.connect(server->port()));
        ASSERT_TRUE(c.send(cmd::LOGIN, test::loginRequest(account)));
        Frame f;
        ASSERT_TRUE(c.expect(cmd::LOGIN_RESP, f));
    }
    // Checks use EXPECT here because the fatal ASSERT forms cannot be used in a function that
    // returns a value. After a failure the returned table info is simply empty.
    logic_msg::WarTableInfo enter(TestClient& c, int account) {
        base::Int32IDValue v;
        v.set_id(account);
        // Value 0 enters the table; the same command with value 1 leaves it, as the test of the
        // leaving banker does.
        v.set_value(0);
        EXPECT_TRUE(c.send(WAR_ENTER, v));
        logic_msg::WarTableInfo info;
        int code = -1;
        EXPECT_TRUE(c.expect(WAR_ENTER_RESP, info, &code));
        EXPECT_EQ(code, 0);
        return info;
    }
    // A second of server time at a time until the client hears `command` (phase `phase` for states).
    bool advanceUntil(TestClient& c, int command, Frame& out, int phase = 0, int maxSeconds = 120) {
        // Each pass moves the clock by half a second, so the limit is doubled: 120 seconds are 240
        // passes, and a limit of 2 gives four.
        for (int i = 0; i < maxSeconds * 2; ++i) {
            // Everything already heard is read before the clock moves again, so a state that has
            // arrived is not overtaken by later phases.
            while (c.expect(command, out, 30)) {
                // The phase matters for state frames alone; for another command the first match
                // ends the wait. Phase 0 accepts whichever state comes.
                if (command != WAR_STATE_NOTIFY)
                    return true;
                logic_msg::WarState st;
                st.ParseFromString(out.body);
                if (phase == 0 || st.state() == phase)
                    return true;
            }
            clock->advance(0.5);
        }
        return false;
    }
    // Returns 0 for an accepted bet or the server's refusal code. 999 means that no answer came,
    // and 998 that 200 accepted bets were read and none was from this account; both are made up
    // here to fail a comparison.
    int bet(TestClient& c, int account, int door, int64_t money, logic_msg::WarOddInfo* info = nullptr,
            Frame* raw = nullptr) {
        logic_msg::WarOdd odd;
        odd.set_men_id(door);
        odd.set_account_id(account);
        odd.set_money(money);
        EXPECT_TRUE(c.send(WAR_ODD, odd));
        // Bots' bets come too: take the answer to this bet (own account) or a refusal.
        for (int i = 0; i < 200; ++i) {
            Frame f;
            if (!c.expect(WAR_ODD_RESP, f))
                return 999;
            // Overwritten by each answer read, so on return it holds the deciding frame. A
            // refusal's body can then be parsed by the caller, as with the coins a non-VIP needs.
            if (raw)
                *raw = f;
            // A refusal is taken as the answer to this bet without looking at an account, whereas
            // an accepted bet may be somebody else's and is matched below.
            if (f.result != 0)
                return f.result;
            logic_msg::WarOddInfo got;
            got.ParseFromString(f.body);
            if (got.odd().account_id() == account) {
                if (info)
                    *info = got;
                return 0;
            }
        }
        return 998;
    }
    // Reads the server's own record instead of a message, so balances are checked independently of
    // what clients are told. The account must have been added, since the result is dereferenced.
    int64_t money(int account) { return server->player(account)->money; }
    // Forgets every frame heard so far, so that a wait sees only what comes next.
    static void fresh(TestClient& c) {
        // Ends at the first wait in which nothing arrives. Call it before the action whose answer
        // is awaited, or that answer is thrown away too.
        Frame f;
        while (c.next(f, 30)) {
        }
    }

    // Members are destroyed in reverse order: the clients go first, then the server, then the
    // fixture's hold on the clock.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<GameServer> server;
    TestClient a, b;
};

TEST_F(HundredTable, ARoundRunsThroughItsPhasesAndSettlesTheBetsByHandRank) {
    start();
    login(a, kA);
    logic_msg::WarTableInfo info = enter(a, kA);
    EXPECT_EQ(info.state(), war::Rest);
    ASSERT_EQ(info.list().list_size(), 6);
    ASSERT_EQ(info.men_list().list_size(), 4);
    EXPECT_EQ(info.config().shang_coin(), 5000000);
    EXPECT_EQ(bet(a, kA, 1, 10000), war::kBetNotNow);  // resting

    Frame f;
    // Waiting for Dice and then for Bet also checks their order, as frames read by the first wait
    // are gone for the second.
    ASSERT_TRUE(advanceUntil(a, WAR_STATE_NOTIFY, f, war::Dice));
    ASSERT_TRUE(advanceUntil(a, WAR_STATE_NOTIFY, f, war::Bet));
    // Taken before the refused bets, so the later check for exactly 60000 less also shows that
    // refusals cost nothing.
    const int64_t before = money(kA);
    const struct {
        int door;
        int64_t money;
        int code;
    } refusals[] = {{0, 10000, war::kBetBad}, {5, 10000, war::kBetBad}, {1, 12345, war::kBetBad}};
    // Doors run from 1 to 4, so 0 and 5 fall just outside. The stake of 12345 is refused although
    // the player could easily pay it.
    for (const auto& r : refusals) EXPECT_EQ(bet(a, kA, r.door, r.money), r.code) << r.door << " " << r.money;
    logic_msg::WarOddInfo odd;
    ASSERT_EQ(bet(a, kA, 1, 50000, &odd), 0);
    ASSERT_EQ(odd.men_list().list_size(), 4);
    // Doors count from 1 but the list from 0, so door 1 is entry 0. The door's total is only
    // bounded from below because bots may have bet there too.
    EXPECT_EQ(odd.men_list().list(0).my_money(), 50000);
    EXPECT_GE(odd.men_list().list(0).money(), 50000);
    ASSERT_EQ(bet(a, kA, 3, 10000), 0);
    EXPECT_EQ(money(kA), before - 60000);

    ASSERT_TRUE(advanceUntil(a, WAR_RESULT_NOTIFY, f));
    logic_msg::WarRusultInfo res;
    ASSERT_TRUE(res.ParseFromString(f.body));
    ASSERT_EQ(res.men_list().list_size(), 4);
    const Hand banker = handOf(res.banker());
    EXPECT_EQ(res.banker().card_type(), static_cast<int>(rankHand(banker).type));
    int64_t zong = 0;
    int64_t back = 0;
    for (int d = 0; d < 4; ++d) {
        const logic_msg::WarResultMen& men = res.men_list().list(d);
        // The comparison is strict, so a door that merely equals the banker's hand loses.
        const bool won = compareHands(handOf(men), banker) > 0;
        EXPECT_EQ(men.win(), won ? 1 : 0) << d;
        // If door 1 wins and door 3 loses, zong is 50000 - 10000 = 40000 and back is 100000. The
        // balance is then before - 60000 + 100000, which is again 40000 up.
        const int64_t stake = d == 0 ? 50000 : d == 2 ? 10000 : 0;
        zong += won ? stake : -stake;
        back += won ? 2 * stake : 0;
    }
    EXPECT_EQ(res.my_coin().zong(), zong);
    EXPECT_EQ(money(kA), before - 60000 + back);
    // The next round starts resting again.
    ASSERT_TRUE(advanceUntil(a, WAR_STATE_NOTIFY, f, war::Rest));
}

TEST_F(HundredTable, BetsAreCheckedForCoinsTheNonVipLimitAndTheDoorLimit) {
    HundredRules rules;
    // Without bots the door totals consist of this test's bets alone, which makes the limit exact.
    rules.bots = 0;
    rules.doorLimit = 60000;
    start(rules);
    TestClient poor;
    login(a, kA);
    login(poor, kPoor);
    enter(a, kA);
    enter(poor, kPoor);
    Frame f;
    ASSERT_TRUE(advanceUntil(a, WAR_STATE_NOTIFY, f, war::Bet));
    Frame raw;
    EXPECT_EQ(bet(poor, kPoor, 1, 10000, nullptr, &raw), war::kBetNonVip);
    base::Int32IDValue need;
    ASSERT_TRUE(need.ParseFromString(raw.body));
    // The refusal tells the client the required coins: kPoor holds 100000 and 200000 are needed.
    EXPECT_EQ(need.id(), 200000);
    server->setMoney(kPoor, 1000000);
    // One million passes the non-VIP check. The stake exceeds both the purse and the door limit of
    // 60000, so this also fixes that missing coins are reported first.
    EXPECT_EQ(bet(poor, kPoor, 1, 30000000), war::kBetNoMoney);
    EXPECT_EQ(bet(a, kA, 2, 50000), 0);
    // 50000 + 50000 would pass 60000 and is refused, while 50000 + 10000 reaches it exactly and is
    // accepted. The refused bet must therefore not have been counted.
    EXPECT_EQ(bet(a, kA, 2, 50000), war::kBetDoorFull);
    EXPECT_EQ(bet(a, kA, 2, 10000), 0);

    // Side bets: stakes of the table only, within the door's limit.
    logic_msg::YaOdd ya;
    ya.set_aid(kA);
    ya.set_men_id(1);
    ya.set_id(2);
    ya.set_coin(12345);
    ASSERT_TRUE(a.send(WAR_YA, ya));
    int code = 0;
    logic_msg::YaOdd answer;
    ASSERT_TRUE(a.expect(WAR_YA_RESP, answer, &code));
    EXPECT_EQ(code, war::kSideBad);
    ya.set_coin(3000000);
    // Three stakes make 9000000 and are accepted; a fourth would make 12000000. The player still
    // has more than 10 million coins, so that refusal comes from the limit and not from the purse.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(a.send(WAR_YA, ya));
        ASSERT_TRUE(a.expect(WAR_YA_RESP, answer, &code));
        EXPECT_EQ(code, 0) << i;
    }
    ASSERT_TRUE(a.send(WAR_YA, ya));
    ASSERT_TRUE(a.expect(WAR_YA_RESP, answer, &code));
    EXPECT_EQ(code, war::kSideOverLimit);
    ASSERT_TRUE(advanceUntil(a, WAR_YA_RESULT_NOTIFY, f));
    logic_msg::YaMenList wins;
    ASSERT_TRUE(wins.ParseFromString(f.body));
    ASSERT_EQ(wins.rows_size(), 4);
    logic_msg::WarRusultInfo res;
    // The main result is awaited without moving the clock, so both results must come from the same
    // step of the server.
    ASSERT_TRUE(a.expect(WAR_RESULT_NOTIFY, f));
    ASSERT_TRUE(res.ParseFromString(f.body));
    const bool pair = rankHand(handOf(res.men_list().list(0))).type == HandType::Pair;
    // The three stakes are paid as one sum of 9000000. Default rules serve for the payout because
    // this test changes only the bots and the door limit.
    EXPECT_EQ(wins.rows(0).win(), pair ? war::sidePayout(HundredRules{}, 2, 9000000) : 0);
}

TEST_F(HundredTable, ARedPacketIsGrabbedByAnotherPlayerUntilSoldOut) {
    HundredRules rules;
    // Two shares split the packet of 800000 into 400000 each, and the third player finds it empty.
    rules.bagShares = 2;
    start(rules);
    TestClient c;
    login(a, kA);
    login(b, kB);
    login(c, kPoor);
    enter(a, kA);
    enter(b, kB);
    enter(c, kPoor);
    base::Int64IDValue send;
    send.set_id(123);  // not an amount of the table
    send.set_value(kA);
    ASSERT_TRUE(a.send(WAR_BAG, send));
    Frame f;
    ASSERT_TRUE(a.expect(WAR_BAG_RESP, f));
    EXPECT_EQ(f.result, war::kRefused);
    send.set_id(800000);
    const int64_t aBefore = money(kA), bBefore = money(kB);
    ASSERT_TRUE(a.send(WAR_BAG, send));
    ASSERT_TRUE(a.expect(WAR_BAG_RESP, f));
    EXPECT_EQ(f.result, 0);
    logic_msg::WarBag bag;
    ASSERT_TRUE(b.expect(WAR_BAG_NOTIFY, bag));
    EXPECT_EQ(bag.coin(), 800000);
    EXPECT_EQ(money(kA), aBefore - 800000);

    // The lambda holds `bag` by reference and sends its id, so it may be called only after the
    // notification has filled it.
    auto grab = [&](TestClient& who, int account, base::Int64IDValue* got) {
        base::Int32IDValue v;
        v.set_id(account);
        v.set_value(bag.id());
        EXPECT_TRUE(who.send(WAR_BAG_GET, v));
        Frame g;
        EXPECT_TRUE(who.expect(WAR_BAG_GET_RESP, g));
        if (got)
            got->ParsePartialFromString(g.body);
        return g.result;
    };
    base::Int64IDValue got;
    EXPECT_EQ(grab(b, kB, &got), 0);
    EXPECT_EQ(got.id(), 400000);
    EXPECT_EQ(money(kB), bBefore + 400000);
    // One share is still left at this point, so the refusal is due to the repeated grab and not to
    // an empty packet.
    EXPECT_EQ(grab(b, kB, nullptr), war::kRefused);  // once each
    EXPECT_EQ(grab(c, kPoor, &got), 0);
    EXPECT_EQ(got.id(), 400000);
    EXPECT_EQ(grab(a, kA, nullptr), war::kRefused);  // sold out
}

TEST_F(HundredTable, TheQueueMakesABankerWhoPlaysARoundAndFollowersAreChecked) {
    HundredRules rules;
    rules.bots = 0;
    start(rules);
    TestClient poor;
    login(a, kA);
    login(b, kB);
    login(poor, kPoor);
    enter(a, kA);
    enter(b, kB);
    enter(poor, kPoor);
    base::Int32IDValue up;
    up.set_value(0);
    int code = 0;
    logic_msg::WarSeatInfolist list;
    ASSERT_TRUE(poor.send(WAR_BANKER_UP, up));
    ASSERT_TRUE(poor.expect(WAR_BANKER_UP_RESP, list, &code));
    EXPECT_EQ(code, war::kQueueNoMoney);
    ASSERT_TRUE(a.send(WAR_BANKER_UP, up));
    ASSERT_TRUE(a.expect(WAR_BANKER_UP_RESP, list, &code));
    EXPECT_EQ(code, 0);
    ASSERT_EQ(list.list_size(), 1);
    EXPECT_EQ(list.list(0).account_id(), kA);
    ASSERT_TRUE(a.send(WAR_BANKER_UP, up));
    ASSERT_TRUE(a.expect(WAR_BANKER_UP_RESP, list, &code));
    EXPECT_EQ(code, war::kQueueAlready);

    // At the end of the house's round the queue's first becomes banker.
    Frame f;
    ASSERT_TRUE(advanceUntil(b, WAR_BANKER_CHANGE_NOTIFY, f));
    logic_msg::WarBankerInfo change;
    ASSERT_TRUE(change.ParseFromString(f.body));
    EXPECT_EQ(change.banker().account_id(), kA);

    // Following: only in the window, not the banker, once.
    base::Int32IDValue gen;
    // All three clients send this same message naming kB, yet get different answers: the server
    // judges the connection's own player and not the id in the message.
    gen.set_id(kB);
    gen.set_value(kB);
    ASSERT_TRUE(b.send(WAR_GEN, gen));
    ASSERT_TRUE(b.expect(WAR_GEN_RESP, f));
    EXPECT_EQ(f.result, war::kGenClosed);
    // Drops the frames gathered while waiting for the new banker, so that the answers read below
    // belong to the requests sent below.
    fresh(a);
    fresh(b);
    fresh(poor);
    ASSERT_TRUE(advanceUntil(b, WAR_GEN_BEGIN, f));
    ASSERT_TRUE(a.send(WAR_GEN, gen));
    ASSERT_TRUE(a.expect(WAR_GEN_RESP, f));
    EXPECT_EQ(f.result, war::kGenBanker);
    ASSERT_TRUE(poor.send(WAR_GEN, gen));
    ASSERT_TRUE(poor.expect(WAR_GEN_RESP, f));
    EXPECT_EQ(f.result, war::kGenNoMoney);
    ASSERT_TRUE(b.send(WAR_GEN, gen));
    ASSERT_TRUE(b.expect(WAR_GEN_RESP, f));
    EXPECT_EQ(f.result, 0);
    ASSERT_TRUE(b.send(WAR_GEN, gen));
    ASSERT_TRUE(b.expect(WAR_GEN_RESP, f));
    EXPECT_EQ(f.result, war::kGenTwice);

    ASSERT_TRUE(advanceUntil(a, WAR_STATE_NOTIFY, f, war::Bet));
    EXPECT_EQ(bet(a, kA, 1, 10000), war::kBetBanker);
    EXPECT_EQ(bet(b, kB, 1, 10000), war::kBetBanker);  // a follower shares the bank
    // Lifts kPoor over the 200000 a non-VIP needs to bet. The balances are noted after this and
    // before the bet, as both would distort them.
    server->setMoney(kPoor, 1000000);
    const int64_t bankerBefore = money(kA), followerBefore = money(kB), poorBefore = money(kPoor);
    ASSERT_EQ(bet(poor, kPoor, 2, 100000), 0);
    base::Int32IDValue down;
    down.set_id(kA);
    down.set_value(kA);
    ASSERT_TRUE(a.send(WAR_BANKER_DOWN, down));
    ASSERT_TRUE(a.expect(WAR_BANKER_DOWN_RESP, f));
    EXPECT_EQ(f.result, war::kRefused);  // before the fourth round

    ASSERT_TRUE(advanceUntil(a, WAR_RESULT_NOTIFY, f));
    logic_msg::WarRusultInfo res;
    ASSERT_TRUE(res.ParseFromString(f.body));
    const bool doorWon = res.men_list().list(1).win() == 1;
    // The bank pays the won stake, or takes the lost one less the pool's hundredth; the follower's half
    // of that is settled against the bank.
    const int64_t bank = doorWon ? -100000 : 100000 - 1000;
    logic_msg::WarGenResult share;
    ASSERT_TRUE(b.expect(WAR_GEN_RESULT_NOTIFY, share));
    // If the door wins, bank is -100000 and both banker and follower lose 50000. If it loses, bank
    // is 99000 and each gains 49500.
    EXPECT_EQ(share.coin(), bank / 2);
    const int64_t net = bank - share.coin();
    EXPECT_EQ(res.my_coin().zong(), net);
    EXPECT_EQ(money(kA), bankerBefore + net);
    EXPECT_EQ(money(kB), followerBefore + share.coin());
    EXPECT_EQ(money(kPoor), poorBefore - 100000 + (doorWon ? 200000 : 0));
}

TEST_F(HundredTable, BankerLeavingMidRoundPaysTheRoundsBets) {
    HundredRules rules;
    rules.bots = 0;
    start(rules);
    login(a, kA);
    login(b, kB);
    enter(a, kA);
    enter(b, kB);
    base::Int32IDValue up;
    ASSERT_TRUE(a.send(WAR_BANKER_UP, up));
    Frame f;
    ASSERT_TRUE(advanceUntil(b, WAR_BANKER_CHANGE_NOTIFY, f));
    // Removes the notice of this player becoming banker; otherwise the wait after the leaving
    // could be satisfied by old news.
    fresh(b);
    ASSERT_TRUE(advanceUntil(b, WAR_STATE_NOTIFY, f, war::Bet));
    ASSERT_EQ(bet(b, kB, 1, 500000), 0);
    ASSERT_EQ(bet(b, kB, 2, 100000), 0);
    const int64_t before = money(kA);
    base::Int32IDValue leave;
    leave.set_id(kA);
    leave.set_value(1);
    ASSERT_TRUE(a.send(WAR_ENTER, leave));
    // The limit of 2 allows four half-second steps, so the change must follow the leaving
    // promptly.
    ASSERT_TRUE(advanceUntil(b, WAR_BANKER_CHANGE_NOTIFY, f, 0, 2));
    // Both doors are paid in full, 500000 + 100000, whatever the cards would have been. The
    // balance was noted after the bets were placed.
    EXPECT_EQ(money(kA), before - 600000);
}

TEST_F(HundredTable, SeatsAndChatComeFromTheServersRecord) {
    HundredRules rules;
    rules.bots = 0;
    start(rules);
    TestClient poor;
    login(a, kA);
    login(b, kB);
    login(poor, kPoor);
    enter(a, kA);
    enter(b, kB);
    enter(poor, kPoor);
    auto sit = [&](TestClient& c, int account, int seat) {
        base::Int32IDValue v;
        v.set_id(account);
        v.set_value(seat);
        // Seat answers go to the other clients under the same command, so older ones must be
        // dropped before this client's own answer can be recognised.
        fresh(c);
        EXPECT_TRUE(c.send(WAR_SEAT_UP, v));
        Frame g;
        EXPECT_TRUE(c.expect(WAR_SEAT_UP_RESP, g));
        return g.result;
    };
    EXPECT_EQ(sit(a, kA, 7), war::kRefused);
    EXPECT_EQ(sit(poor, kPoor, 1), 0);  // 100000 is enough for a seat
    server->setMoney(kPoor, 5);
    EXPECT_EQ(sit(poor, kPoor, 2), war::kSeatNoMoney);
    // Seat 1 is still held by kPoor, whose failed move to seat 2 did not cost the old seat.
    EXPECT_EQ(sit(a, kA, 1), war::kSeatTaken);
    EXPECT_EQ(sit(a, kA, 5), 0);
    logic_msg::WarSeatInfo seen;
    // Client b has not been drained, so it reads the seat news in order. The next one after
    // kPoor's is kA's seat 5, so the refused tries in between were not announced to it.
    ASSERT_TRUE(b.expect(WAR_SEAT_UP_RESP, seen));
    EXPECT_EQ(seen.account_id(), kPoor);
    ASSERT_TRUE(b.expect(WAR_SEAT_UP_RESP, seen));
    EXPECT_EQ(seen.account_id(), kA);
    EXPECT_EQ(seen.seat_id(), 5);

    logic_msg::TableChatMsgIn chat;
    chat.set_aid_from(kB);  // claims to be somebody else
    // In UTF-8 the name takes 3 bytes, the colon 1 and the filler 600, together 604; the server
    // passes on 512 bytes.
    chat.set_msg("甲:" + std::string(600, 'x'));
    ASSERT_TRUE(a.send(WAR_CHAT, chat));
    logic_msg::TableChatMsgIn heard;
    ASSERT_TRUE(b.expect(WAR_CHAT_NOTIFY, heard));
    EXPECT_EQ(heard.aid_from(), kA);
    // The sender never set a seat in the message, so the 5 comes from the server, like the
    // account.
    EXPECT_EQ(heard.seat_id(), 5);
    EXPECT_EQ(heard.msg().size(), 512u);
}

}  // namespace
