// The server's money only moves: every game, the gifts, the pawnshop, the rewards and paid recharges
// played over many seeded rounds leave the sum of people, bots, games' holdings and the house unchanged.
// A new game is one row of `kGames`.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>

#include "Base.pb.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "LogicMsg.pb.h"
#include "TestClient.h"

using namespace gameserver;
using gameserver::test::TestClient;

namespace {

constexpr int kA = 8101;
constexpr int kB = 8102;

// Shared by all the play functions of one seed's run. It only refers to the server, clients and
// generator, which must outlive it. The test fills it by position, so a field added in the middle
// shifts the values there.
struct World {
    GameServer& server;
    TestClient& a;
    TestClient& b;
    std::mt19937& rng;
    // 0 stands for no round known yet and makes playDice enter the table first.
    int diceRound = 0;
    bool seated = false;
    // This is the client's own view, set when the request is sent and not when the server agrees.
    std::map<int, bool> atHundred;  // account -> at the hundred-player table
    int lastBag = 0;                // the red packet the hundred-player table announced last

    // Both ends are included. All choices draw from one generator, so an added or removed pick
    // changes everything that follows in the run.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    std::map<int, int> done;  // frames with result 0, by command

    // Waits until the server has handled what both sent, reading what arrived on the way: the dice round
    // the server announced last and the frames that tell a deed went through.
    void sync() {
        // The horse query serves as a marker: it is sent after the deeds, and reading up to its
        // answer passes over the answers to them. Without this wait the ledger could be compared
        // before the deeds were handled.
        for (TestClient* c : {&a, &b}) {
            c->send(game_cmd::HORSE_QUSHI);
            Frame f;
            // The loop also ends when nothing arrives within the wait, so a lost answer does not
            // hang the test.
            while (c->next(f, 2000) && f.command != game_cmd::HORSE_QUSHI_RESP) {
                // Refused requests are not counted, so the final check on `done` demands deeds
                // that really went through.
                if (f.result == 0)
                    ++done[f.command];
                logic_msg::DiceState s;
                // Only client a plays dice, so only its phase frames update the round. A later bet
                // then names the current round instead of the one entered.
                if (c == &a && f.command == game_cmd::DICE_PHASE && s.ParsePartialFromString(f.body))
                    diceRound = s.did();
                logic_msg::WarBag bag;
                if (f.command == game_cmd::WAR_BAG_NOTIFY && bag.ParsePartialFromString(f.body))
                    lastBag = bag.id();
            }
        }
    }
};

base::Int32IDValue idValue(int id, int value) {
    base::Int32IDValue m;
    m.set_id(id);
    m.set_value(value);
    return m;
}

void playTable(World& w) {
    // Entering happens once per run; every later call only reports ready, so that further hands
    // can start.
    if (!w.seated) {
        logic_msg::EnterRoom e;
        // Room 2: the players' coins are above room 1's maximum.
        e.set_room_id(w.pick(0, 1) ? 2 : 120);
        e.set_friend_room_id(0);
        e.set_friend_table_id(0);
        w.b.send(game_cmd::PLAYER_ENTER_ROOM, e);
        w.seated = true;
    }
    w.b.send(game_cmd::PLAYER_ENTER_READY);
}

void playLottery(World& w) {
    // The bet is sent without asking whether the lottery is open. A refusal is welcome too,
    // because it must leave the ledger as it was.
    w.a.send(game_cmd::SSL_ODD, idValue(w.pick(1, 6), w.pick(1, 3)));
}

void playMatch(World& w) {
    w.b.send(game_cmd::BAOJI_READY, idValue(w.pick(1, 2), kB));
}

void playDice(World& w) {
    // The bet has to name a round, so the first call waits for the table's answer to learn it. If
    // none comes the value stays 0 and the next call enters again.
    if (w.diceRound == 0) {
        w.a.send(game_cmd::DICE_ENTER, idValue(kA, 0));
        logic_msg::DiceTableInfo info;
        if (w.a.expect(game_cmd::DICE_ENTER_RESP, info))
            w.diceRound = info.did();
    }
    logic_msg::DiceOdd odd;
    odd.set_aid(kA);
    odd.set_did(w.diceRound);
    odd.mutable_odd()->set_id(w.pick(1, 29));
    odd.mutable_odd()->set_value(1000 * w.pick(1, 5));
    w.a.send(game_cmd::DICE_ODD, odd);
    // About one call in ten also takes back the bets of the round, which exercises the refund
    // path.
    if (w.pick(0, 9) == 0)
        w.a.send(game_cmd::DICE_CLEAN, idValue(kA, w.diceRound));
}

void playHorse(World& w) {
    w.b.send(game_cmd::HORSE_ENTER, idValue(kB, 0));
    logic_msg::HorseOdd odd;
    odd.set_aid(kB);
    odd.set_hid(w.pick(1, 5));
    odd.set_num(1000 * w.pick(1, 5));
    w.b.send(game_cmd::HORSE_ODD, odd);
}

void playSlot(World& w) {
    logic_msg::SlotGetPrize spin;
    spin.set_aid(kA);
    spin.set_bet(100);
    spin.set_coin(900);
    w.a.send(game_cmd::SLOT_GET, spin);
    w.a.send(game_cmd::SLOTMARI_GET, spin);  // refused unless the spin granted a bonus round
}

// Either player at the hundred-player table: door and side bets, following, the bank, a seat, red
// packets sent and grabbed, now and then leaving mid-round and coming back.
void playHundred(World& w) {
    const bool isA = w.pick(0, 1) == 0;
    const int id = isA ? kA : kB;
    TestClient& c = isA ? w.a : w.b;
    // The entry is sent without waiting for its answer, and the deed chosen below follows at once
    // on the same connection.
    if (!w.atHundred[id]) {
        c.send(game_cmd::WAR_ENTER, idValue(id, 0));
        w.atHundred[id] = true;
    }
    // Ten equal chances: three for a door bet, one for each of the cases 3 to 8, and 9 for the
    // default.
    switch (w.pick(0, 9)) {
        case 0:
        case 1:
        case 2: {
            logic_msg::WarOdd odd;
            odd.set_men_id(w.pick(1, 4));
            odd.set_account_id(id);
            static const int64_t kChips[] = {10000, 50000, 100000, 500000};
            odd.set_money(kChips[w.pick(0, 3)]);
            c.send(game_cmd::WAR_ODD, odd);
            break;
        }
        case 3: {
            logic_msg::YaOdd ya;
            ya.set_aid(id);
            ya.set_men_id(w.pick(1, 4));
            ya.set_id(w.pick(1, 6));
            static const int64_t kStakes[] = {50000, 100000, 500000};
            ya.set_coin(kStakes[w.pick(0, 2)]);
            c.send(game_cmd::WAR_YA, ya);
            break;
        }
        case 4:
            c.send(game_cmd::WAR_GEN, idValue(id, id));
            break;
        case 5:
            c.send(w.pick(0, 1) ? game_cmd::WAR_BANKER_UP : game_cmd::WAR_BANKER_DOWN, idValue(0, 0));
            break;
        case 6:
            c.send(w.pick(0, 1) ? game_cmd::WAR_SEAT_UP : game_cmd::WAR_SEAT_DOWN, idValue(id, w.pick(1, 6)));
            break;
        case 7: {
            base::Int64IDValue bag;
            bag.set_id(800000);
            bag.set_value(id);
            c.send(game_cmd::WAR_BAG, bag);
            break;
        }
        case 8:
            // 0 means that no packet has been announced yet. An old or emptied packet may still be
            // asked for, which tests the refusal.
            if (w.lastBag > 0)
                c.send(game_cmd::WAR_BAG_GET, idValue(id, w.lastBag));
            break;
        default:
            // One in three of the default's one in ten, so about every thirtieth call leaves.
            // Clearing the flag makes that player's next turn enter again.
            if (w.pick(0, 2) == 0) {
                c.send(game_cmd::WAR_ENTER, idValue(id, 1));
                w.atHundred[id] = false;
            }
            break;
    }
}

void giveAndPawn(World& w) {
    logic_msg::GiftGiving g;
    const bool fromA = w.pick(0, 1) == 0;
    g.set_aid_from(fromA ? kA : kB);
    g.set_aid_to(w.pick(0, 4) == 0 ? g.aid_from() : (fromA ? kB : kA));  // now and then to oneself
    static const int kGifts[] = {1, 2, 3, 4, 6, 11};
    g.set_props_id(kGifts[w.pick(0, 5)]);
    g.set_num(g.props_id() == 11 ? w.pick(1, 3) : 1);
    (fromA ? w.a : w.b).send(game_cmd::ITEM_GIVING, g);
    // The pawnshop buys one of the own flowers, rings or castles.
    logic_msg::ItemGetList mine;
    mine.set_id_hero(0);
    // The pawning player is the one who did not send the gift, so received items can be sold as
    // well as the starting ones.
    TestClient& c = fromA ? w.b : w.a;
    c.send(game_cmd::ITEM_GET_LIST, mine);
    logic_msg::ItemGetListResp list;
    if (!c.expect(game_cmd::ITEM_GET_LIST_RESP, list))
        return;
    // Sells one piece of the first matching item and stops, so the stock is not emptied in one
    // call.
    for (const base::ItemInfo& item : list.item_list().list())
        if (item.item_num() > 0 && (item.item_id() == 1 || item.item_id() == 2 || item.item_id() == 6)) {
            base::Int32Array sell;
            // The request is an array of 32-bit numbers, so the item's id is cut to its low 32
            // bits; 4294967301, for example, is sent as 5. The item's kind and the amount follow.
            sell.add_array(static_cast<int32_t>(static_cast<uint32_t>(uint64_t(item.id()))));
            sell.add_array(item.item_id());
            sell.add_array(1);
            c.send(game_cmd::ITEM_EXCHANGE, sell);
            break;
        }
}

void rewardsAndRecharge(World& w) {
    w.a.send(game_cmd::INTERFACE_REWARD_GET);
    w.b.send(game_cmd::ONLINE_REWARD_GET);
    w.a.send(game_cmd::MONEY_BROKE_GET);
    base::Int32ID box;
    box.set_id(10000);
    w.b.send(w.pick(0, 1) ? game_cmd::MONEY_TO_BOX : game_cmd::MONEY_TO_BOX_GET, box);
    if (w.pick(0, 19) == 0)
        w.a.send(game_cmd::CAR_BUY, idValue(kA, w.pick(1, 3)));
    // The recharge is credited directly on the server, without a client request, in about one call
    // of ten.
    if (w.pick(0, 9) == 0)
        w.server.creditRecharge(w.pick(0, 1) ? kA : kB, 29800);
}

// Rows are played in this order in every round, and the name appears in the failure message. A
// play function takes its state from World, since plain function pointers cannot carry any.
const struct {
    const char* name;
    void (*play)(World&);
} kGames[] = {
    {"table", playTable},
    {"lottery", playLottery},
    {"match", playMatch},
    {"dice", playDice},
    {"horse", playHorse},
    {"slot", playSlot},
    {"hundred", playHundred},
    {"gifts and pawnshop", giveAndPawn},
    {"rewards and recharge", rewardsAndRecharge},
};

TEST(Ledger, EveryGameMovesMoneyAndMakesNone) {
    // The seed drives both the server and the test's own choices.
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        ServerOptions o;
        auto clock = std::make_shared<ManualClock>();
        o.clock = clock;
        o.seed = seed;
        o.lotterySeconds = 40;
        o.thinkSeconds = 0.5;
        o.log = [](const std::string&) {};
        o.profiles.luckyPercent = 30;
        // Small bot purses, so the house refills them often.
        o.dice.botMoney = 20000;
        o.match.botMoney = 20000;
        o.hundred.bankerCoin = 2000000;  // the players may hold the bank
        o.profiles.startItems = {{1, 3}, {2, 3}, {6, 2}};
        GameServer server(o);
        ASSERT_TRUE(server.start());
        // Taken before the players exist. The check after logging in shows that their 3000000 each
        // came out of an existing balance and did not raise the total.
        const int64_t start = server.ledger().total();
        ASSERT_TRUE(server.addPlayer(kA, "甲", 3000000));
        ASSERT_TRUE(server.addPlayer(kB, "乙", 3000000));
        server.setVip(kA, 1);
        server.setVip(kB, 1);
        TestClient a, b;
        // A fatal failure inside the helper would only end the helper; the wrapper stops the test
        // as well.
        ASSERT_NO_FATAL_FAILURE(test::logIn(a, server.port(), kA));
        ASSERT_NO_FATAL_FAILURE(test::logIn(b, server.port(), kB));
        std::mt19937 rng(static_cast<uint32_t>(seed));
        World w{server, a, b, rng, 0, false, {}, 0, {}};
        EXPECT_EQ(server.ledger().total(), start);
        int64_t moved = 0;
        for (int round = 0; round < 150; ++round) {
            for (const auto& game : kGames) {
                game.play(w);
                w.sync();
                // Compared after every single game while the clock stands still, so a mismatch
                // points to the deed just played and not to a timed settlement.
                const MoneyLedger l = server.ledger();
                ASSERT_EQ(l.total(), start) << game.name << " in round " << round;
            }
            // Moves on by 0.5 to 4 seconds, so 150 rounds cover between 75 and 600 seconds, more
            // than the 40 set for the lottery even at the least. Settlements due in that time are
            // checked separately from the deeds.
            clock->advance(0.5 * w.pick(1, 8));
            w.sync();
            const MoneyLedger l = server.ledger();
            ASSERT_EQ(l.total(), start) << "after the clock in round " << round;
            // Keeps the furthest the house's balance went below zero during the run.
            moved = std::max(moved, -l.house);
        }
        // The games really ran: bots, stakes and rewards went through the house.
        EXPECT_GT(moved, 0);
        // A balanced ledger would also result if every request were refused, so each of these must
        // have succeeded at least once. A command never seen reads as 0 from the map and fails.
        for (int command :
             {game_cmd::TABLE_START_NOTIFY, game_cmd::SSL_PRIZE_NOTIFY, game_cmd::BAOJI_END_NOTIFY,
              game_cmd::DICE_ODD_RESP, game_cmd::DICE_NOTICE_RESULT, game_cmd::HORSE_ODD_RESP,
              game_cmd::SLOT_GET_RESP, game_cmd::WAR_ODD_RESP, game_cmd::WAR_RESULT_NOTIFY,
              game_cmd::WAR_YA_RESULT_NOTIFY, game_cmd::ITEM_GIVING_RESP, game_cmd::ITEM_EXCHANGE_RESP,
              game_cmd::MONEY_TO_BOX_RESP})
            EXPECT_GT(w.done[command], 0) << command;
        const MoneyLedger end = server.ledger();
        // The total alone could hide a game that paid out more than it held, because another
        // balance would offset it.
        for (const auto& row : end.held) EXPECT_GE(row.second, 0) << row.first;
        server.stop();
    }
}

}  // namespace
