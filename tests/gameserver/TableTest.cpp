// Rooms and hands over real sockets: bots play among themselves, a person plays a hand.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "Cards.h"
#include "Commands.h"
#include "GameServer.h"
#include "LogicMsg.pb.h"
#include "Table.h"
#include "TestClient.h"

using namespace gameserver;
using gameserver::test::TestClient;

namespace {

constexpr int kMe = 6001;

// One real client at a server whose bots fill the table. There is no SetUp: each test calls start
// itself with the pause between hands that it needs, and has to do so before it uses `client` or
// `server`.
class GameServerRoom : public ::testing::Test {
protected:
    void start(double pauseSeconds) {
        ServerOptions o;
        o.clock = clock;
        // With one second to think, moving the clock in steps of a second lets the bots act bit by
        // bit. The time stands still while a test does not advance it.
        o.thinkSeconds = 1.0;
        o.readySeconds = 5.0;
        // The hand test passes 2 seconds to see many hands in a row. Tests that look at one hand
        // or none pass 1000, which keeps the next hand away while they check.
        o.pauseSeconds = pauseSeconds;
        o.seed = 7;
        o.log = [](const std::string&) {};
        server = std::make_unique<GameServer>(o);
        ASSERT_TRUE(server->start());
        ASSERT_TRUE(server->addPlayer(kMe, "Me", 100000));
        ASSERT_TRUE(client.connect(server->port()));
        ASSERT_TRUE(client.send(cmd::LOGIN, test::loginRequest(kMe)));
        agent_msg::LoginResp resp;
        ASSERT_TRUE(client.expect(cmd::LOGIN_RESP, resp));
        ASSERT_EQ(resp.result(), 0);
    }

    // The method returns a value, so failures are recorded with EXPECT and the caller goes on with
    // an empty info. Callers who depend on the seat or the list check it themselves.
    logic_msg::TableInfo enter(int room) {
        logic_msg::EnterRoom e;
        e.set_room_id(room);
        e.set_friend_room_id(0);
        e.set_friend_table_id(0);
        EXPECT_TRUE(client.send(cmd::PLAYER_ENTER_ROOM, e));
        logic_msg::TableInfo info;
        int code = -1;
        EXPECT_TRUE(client.expect(cmd::PLAYER_ENTER_ROOM_RESP, info, &code));
        EXPECT_EQ(code, 0);
        return info;
    }

    // Advances the clock a second at a time until a frame of `command` arrives.
    bool advanceUntil(int command, Frame& out, int maxSeconds = 400) {
        // The first try waits a little longer and comes before any step of the clock, so a frame
        // already on its way is found without moving time. After maxSeconds misses the result is
        // false.
        for (int i = 0; i < maxSeconds; ++i) {
            if (client.expect(command, out, i == 0 ? 50 : 20))
                return true;
            clock->advance(1.0);
        }
        return false;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<GameServer> server;
    TestClient client;
};

// The hand starts zeroed and the loop stops at the end of the row, so a row with fewer than three
// cards is read without going out of range.
Hand handOf(const logic_msg::PlayerResultInfo& row) {
    Hand h{};
    for (int i = 0; i < 3 && i < row.mylist_size(); ++i)
        h[static_cast<size_t>(i)] = Card{row.mylist(i).type(), row.mylist(i).num()};
    return h;
}

}  // namespace

TEST_F(GameServerRoom, BotsPlayHandsThatConserveMoneyAndCompareByRank) {
    start(2.0);
    logic_msg::TableInfo info = enter(1);
    // The table has five seats: the person and the four bots counted below.
    ASSERT_EQ(info.list_size(), 5);
    EXPECT_EQ(info.di(), 100);
    EXPECT_EQ(info.bi_turn(), 3);
    EXPECT_EQ(info.max_turn(), 30);
    int mySeat = info.my_seat_id();
    ASSERT_GE(mySeat, 1);
    std::vector<int> bots;
    for (const auto& seat : info.list())
        if (seat.seat_id() != mySeat && seat.account_id() != 0)
            bots.push_back(seat.account_id());
    ASSERT_EQ(bots.size(), 4u);
    // The person does not get ready and so is not dealt in. Money can then move among these four
    // alone, and their sum has to be the same after every hand.
    auto botMoney = [&] {
        int64_t sum = 0;
        for (int id : bots) sum += server->player(id)->money;
        return sum;
    };
    const int64_t botsBefore = botMoney();

    int hands = 0, compares = 0;
    // At least two hands are played, and more, up to eight, until a compare has been seen. Without
    // a compare the check of the winners would have had nothing to check.
    while (hands < 8 && (hands < 2 || compares == 0)) {
        Frame f;
        ASSERT_TRUE(advanceUntil(cmd::TABLE_START_NOTIFY, f));
        logic_msg::TableStartInfo start;
        ASSERT_TRUE(start.ParseFromString(f.body));
        // The test keeps its own books from here on: the pot and each seat's stake are added up
        // from the notices and held against the server's figures.
        int64_t pot = start.total();
        std::map<int, int64_t> stake;
        for (const auto& s : start.list_info()) {
            if (s.seat_id() == mySeat) {
                EXPECT_EQ(s.coin_out(), -1) << "not ready, so not dealt";
            } else {
                stake[s.seat_id()] = s.coin_out();
            }
        }
        // Everyone dealt in has paid the base stake of 100, so four bots make a pot of 400.
        EXPECT_EQ(pot, 100 * static_cast<int64_t>(stake.size()));
        // Follow the hand frame by frame until it ends.
        std::vector<std::pair<int, int>> compared;
        for (;;) {
            Frame g;
            // The clock moves when no frame is waiting, so the notices of one step are worked off
            // before the bots get time for the next.
            if (!client.next(g, 20)) {
                clock->advance(1.0);
                continue;
            }
            if (g.command == cmd::TABLE_GENZHU_RESP || g.command == cmd::TABLE_JIAZHU_RESP ||
                g.command == cmd::TABLE_SUOHA_RESP) {
                logic_msg::TableHandleInfo h;
                ASSERT_TRUE(h.ParseFromString(g.body));
                // `ya_coin` is the single bet, while `coin_table` and `coin_out` are the running
                // sums for the table and the seat. Adding the bet first makes the totals
                // comparable.
                pot += h.ya_coin();
                stake[h.seat_id()] += h.ya_coin();
                EXPECT_EQ(h.coin_table(), pot);
                EXPECT_EQ(h.coin_out(), stake[h.seat_id()]);
                EXPECT_LE(h.turn(), 31);
            } else if (g.command == cmd::TABLE_RESULT_NOTIFY) {
                logic_msg::TableResultInfo r;
                ASSERT_TRUE(r.ParseFromString(g.body));
                // With mark 0 the hand goes on after the compare, and its cost is booked here to
                // the first seat in the list. A deciding compare has mark 1; its cost is booked
                // from the end notice instead, so it is not counted twice.
                if (r.mark() == 0) {
                    pot += r.outcoin();
                    stake[r.list(0).seat_id()] += r.outcoin();
                }
                compared.push_back({r.win_id(), r.lose_id()});
            } else if (g.command == cmd::TABLE_END_NOTIFY) {
                logic_msg::PlayerResultInfoList end;
                ASSERT_TRUE(end.ParseFromString(g.body));
                if (end.mark() == 1 && end.bi_info().list_size() > 0)  // the deciding compare's cost
                    stake[end.bi_info().list(0).seat_id()] += end.bi_info().outcoin();
                if (end.mark() == 1)
                    compared.push_back({end.bi_info().win_id(), end.bi_info().lose_id()});
                std::map<int, Hand> cards;
                int64_t sum = 0, others = 0;
                for (const auto& row : end.list()) {
                    sum += row.coin();
                    cards[row.seat_id()] = handOf(row);
                    // A loser's row is minus his whole stake. The winner's row leaves out his own
                    // stake: if the others put in 300 and 200, he shows 500 and the rows add up to
                    // 0.
                    if (row.seat_id() != end.win_id()) {
                        EXPECT_EQ(row.coin(), -stake[row.seat_id()]);
                        others += stake[row.seat_id()];
                    }
                }
                EXPECT_EQ(sum, 0) << "money changed hands without loss or gain";
                // This needs a second pass because the winner's row may come before those of the
                // losers, when `others` is not yet complete.
                for (const auto& row : end.list()) {
                    if (row.seat_id() == end.win_id()) {
                        EXPECT_EQ(row.coin(), others) << "winner gains the others' stakes";
                    }
                }
                // Players who folded get a row as well, so there are as many rows as stakes.
                EXPECT_EQ(static_cast<size_t>(end.list_size()), stake.size());
                for (const auto& wl : compared) {
                    // Equal hands go against the challenger, so the winner is never the weaker hand.
                    EXPECT_GE(compareHands(cards[wl.first], cards[wl.second]), 0);
                    ++compares;
                }
                break;
            }
        }
        ++hands;
        EXPECT_EQ(botMoney(), botsBefore) << "after hand " << hands;
    }
    EXPECT_GT(compares, 0);
    // The person watched every hand without being dealt in, so his purse is untouched.
    EXPECT_EQ(server->player(kMe)->money, 100000);
}

TEST_F(GameServerRoom, PersonReadiesLooksChatsAndFolds) {
    start(1000.0);
    logic_msg::TableInfo info = enter(2);
    EXPECT_EQ(info.di(), 1000);
    int mySeat = info.my_seat_id();
    ASSERT_TRUE(client.send(cmd::PLAYER_ENTER_READY, logic_msg::TableReady()));
    base::Int32ID seconds, ready;
    int code = -1;
    ASSERT_TRUE(client.expect(cmd::PLAYER_ENTER_READY_RESP, seconds, &code));
    EXPECT_EQ(code, 0);
    // The answer to a ready request carries the ready time from the server options, and the clock
    // is moved by the same 5 seconds below to start the hand.
    EXPECT_EQ(seconds.id(), 5);
    ASSERT_TRUE(client.expect(cmd::TABLE_READY_NOTIFY, ready));
    EXPECT_EQ(ready.id(), mySeat);

    clock->advance(5.0);
    logic_msg::TableStartInfo start;
    ASSERT_TRUE(client.expect(cmd::TABLE_START_NOTIFY, start));
    bool dealt = false;
    for (const auto& s : start.list_info())
        if (s.seat_id() == mySeat) {
            dealt = true;
            // The ante in room 2 is 1000, so a purse of 100000 shows 99000 left. The money notice
            // further down must give the same figure.
            EXPECT_EQ(s.coin_out(), 1000);
            EXPECT_EQ(s.coin(), 99000);
        }
    EXPECT_TRUE(dealt);
    EXPECT_FALSE(start.has_list()) << "no cards before a look";
    base::Int32ValueChange money;
    ASSERT_TRUE(client.expect(cmd::MONEY_CHANGE_NOTIFY, money));
    EXPECT_EQ(money.current(), 99000);

    ASSERT_TRUE(client.send(cmd::TABLE_LOOK, logic_msg::TableLook()));
    logic_msg::TableLookInfo look;
    ASSERT_TRUE(client.expect(cmd::TABLE_LOOK_RESP, look, &code));
    ASSERT_EQ(look.list().list_size(), 3);
    Hand mine{};
    for (int i = 0; i < 3; ++i)
        mine[static_cast<size_t>(i)] = Card{look.list().list(i).type(), look.list().list(i).num()};
    // The type reported by the server must be the one that ranking the three shown cards gives.
    EXPECT_EQ(look.card_type(), static_cast<int>(rankHand(mine).type));
    EXPECT_EQ(look.seat_id(), mySeat);

    // Raises must be one of the chip amounts; the sender, seat and table of a chat line are the server's.
    logic_msg::TableAdd add;
    // 3000 is not one of the chip amounts at this table. The refusal comes back under the
    // command's usual answer, told apart by its code.
    add.set_coin(3000);
    ASSERT_TRUE(client.send(cmd::TABLE_JIAZHU, add));
    logic_msg::TableHandleInfo handle;
    ASSERT_TRUE(client.expect(cmd::TABLE_JIAZHU_RESP, handle, &code));
    EXPECT_EQ(code, kResultRefused);
    logic_msg::TableChatMsgIn line;
    // Sender, seat and table are all false here. The relayed line must carry the real ones, while
    // the text is passed on unchanged.
    line.set_aid_from(1);
    line.set_seat_id(3);
    line.set_table_id(777);
    line.set_msg("Me:hello");
    line.set_chat_id(1);
    line.set_chat_mark(1);
    ASSERT_TRUE(client.send(cmd::TABLE_CHAT, line));
    logic_msg::TableChatMsgIn relayed;
    ASSERT_TRUE(client.expect(cmd::TABLE_CHAT_RESP, relayed));
    EXPECT_EQ(relayed.aid_from(), kMe);
    EXPECT_EQ(relayed.seat_id(), mySeat);
    EXPECT_EQ(relayed.table_id(), info.table_id());
    EXPECT_EQ(relayed.msg(), "Me:hello");

    // The table hears of money from the server's books, not from the client's figure.
    logic_msg::TableMoneyChange change;
    change.set_coin(123456789);
    ASSERT_TRUE(client.send(cmd::TABLE_MONEY_CHANGE, change));
    base::Int64Array seatMoney;
    ASSERT_TRUE(client.expect(cmd::TABLE_MONEY_CHANGE_NOTIFY, seatMoney));
    // The array is a pair of seat and money, and the money is the server's figure, not the
    // 123456789 that was sent.
    ASSERT_EQ(seatMoney.array_size(), 2);
    EXPECT_EQ(seatMoney.array(0), mySeat);
    EXPECT_EQ(seatMoney.array(1), server->player(kMe)->money);

    ASSERT_TRUE(client.send(cmd::TABLE_QIPAI, logic_msg::TableQi()));
    logic_msg::TableQiResp fold;
    // Bots may fold too and their notices use the same command, so the loop below reads on until
    // the person's own seat is named.
    ASSERT_TRUE(client.expect(cmd::TABLE_QIPAI_RESP, fold));
    while (fold.id() != mySeat) ASSERT_TRUE(client.expect(cmd::TABLE_QIPAI_RESP, fold));
    Frame f;
    // The bots finish the hand among themselves, which needs the clock to move.
    ASSERT_TRUE(advanceUntil(cmd::TABLE_END_NOTIFY, f));
    logic_msg::PlayerResultInfoList end;
    ASSERT_TRUE(end.ParseFromString(f.body));
    // If there were no row for the person this would stay 0 and fail below. He paid the ante and
    // nothing else, so the expected value is -1000.
    int64_t myGain = 0;
    for (const auto& row : end.list())
        if (row.seat_id() == mySeat)
            myGain = row.coin();
    EXPECT_EQ(myGain, -1000);
    EXPECT_EQ(server->player(kMe)->money, 99000);

    ASSERT_TRUE(client.send(cmd::SSL_GET));
    logic_msg::SSLInfo lottery;
    ASSERT_TRUE(client.expect(cmd::SSL_GET_RESP, lottery));
    // The lottery countdown must lie between 1 and 300 seconds.
    EXPECT_GT(lottery.time(), 0);
    EXPECT_LE(lottery.time(), 300);

    ASSERT_TRUE(client.send(cmd::TABLE_QUIT, logic_msg::TableQuit()));
    base::Int32ID quit;
    ASSERT_TRUE(client.expect(cmd::TABLE_QUIT_RESP, quit));
    EXPECT_EQ(quit.id(), mySeat);
}

// The clock is not advanced anywhere in this test, so no betting changes the bot's purse between
// the first reading and the last.
TEST_F(GameServerRoom, GiftsCheckTheGiverAndMoveCoins) {
    start(1000.0);
    server->setVip(kMe, 1);  // fairy grass needs VIP 1
    logic_msg::TableInfo info = enter(1);
    int mySeat = info.my_seat_id();
    int botSeat = 0, botAccount = 0;
    // Any bot will do as the receiver; the loop ends with the last one found.
    for (const auto& seat : info.list())
        if (seat.seat_id() != mySeat && seat.account_id() != 0) {
            botSeat = seat.seat_id();
            botAccount = seat.account_id();
        }
    ASSERT_NE(botAccount, 0);
    const int64_t botBefore = server->player(botAccount)->money;

    struct Case {
        int from, num;
        int code;
    } refused[] = {
        {botAccount, 1, 3},  // giving in another's name
        {kMe, 0, 3},
        {kMe, 11, 9},  // 110,000 coins: more than the giver has
    };
    for (const Case& c : refused) {
        logic_msg::GiftGiving g;
        g.set_aid_from(c.from);
        g.set_aid_to(botAccount);
        g.set_props_id(11);
        g.set_num(c.num);
        ASSERT_TRUE(client.send(cmd::ITEM_GIVING, g));
        base::Int32Array resp;
        int code = 0;
        ASSERT_TRUE(client.expect(cmd::ITEM_GIVING_RESP, resp, &code));
        EXPECT_EQ(code, c.code) << c.from << " " << c.num;
    }
    // None of the three refused gifts may have cost anything.
    EXPECT_EQ(server->player(kMe)->money, 100000);

    logic_msg::GiftGiving g;
    g.set_aid_from(kMe);
    g.set_aid_to(botAccount);
    g.set_props_id(11);
    g.set_num(2);
    ASSERT_TRUE(client.send(cmd::ITEM_GIVING, g));
    base::Int32Array resp;
    int code = -1;
    ASSERT_TRUE(client.expect(cmd::ITEM_GIVING_RESP, resp, &code));
    EXPECT_EQ(code, 0);
    // The size is checked first because entries 0 and 2 are read below.
    ASSERT_GE(resp.array_size(), 3);
    EXPECT_EQ(resp.array(0), 0);  // no lucky win for fairy grass
    EXPECT_EQ(resp.array(2), 11);
    base::Int32ValueChange money;
    ASSERT_TRUE(client.expect(cmd::MONEY_CHANGE_NOTIFY, money));
    // The item costs 10000 coins, so two of them take the giver from 100000 to 80000, and the bot
    // gains the same 20000.
    EXPECT_EQ(money.current(), 80000);
    EXPECT_EQ(server->player(botAccount)->money, botBefore + 20000);

    logic_msg::TableGift announce;
    announce.set_seat_id(botSeat);  // a lie the server does not take
    announce.set_target_seat_id(botSeat);
    announce.set_prop_id(resp.array(2));
    ASSERT_TRUE(client.send(cmd::TABLE_GIFT, announce));
    base::Int32Array flight;
    ASSERT_TRUE(client.expect(cmd::TABLE_GIFT_RESP, flight));
    ASSERT_EQ(flight.array_size(), 3);
    // The three entries are giver, receiver and item. The first must be the person's real seat,
    // although the message named the bot's seat as the giver.
    EXPECT_EQ(flight.array(0), mySeat);
    EXPECT_EQ(flight.array(1), botSeat);
    EXPECT_EQ(flight.array(2), 11);

    // Changing tables: a new table in the same room, announced by the table answer alone.
    ASSERT_TRUE(client.send(cmd::TABLE_HUANZHUO, logic_msg::TableHuan()));
    logic_msg::TableInfo changed, entered;
    ASSERT_TRUE(client.expect(cmd::TABLE_HUANZHUO_RESP, changed, &code));
    EXPECT_EQ(code, 0);
    // This passes when nothing arrives, so it takes the whole wait of 300 each time.
    EXPECT_FALSE(client.expect(cmd::PLAYER_ENTER_ROOM_RESP, entered, nullptr, 300));
    EXPECT_NE(changed.table_id(), info.table_id());
    EXPECT_NE(changed.my_seat_id(), 0);
    EXPECT_EQ(changed.di(), 100);
}

TEST_F(GameServerRoom, RoomEntryFollowsTheLobbysCoinRules) {
    start(6.0);
    // The rows sit on both sides of the limits. Room 1 takes 100 but not 99, and turns away 100001
    // as too rich unless the player follows a friend. Following also lowers the entry to room 4:
    // 1000000 is enough there, while 2999999 is too little without a friend.
    struct Case {
        int room;
        int64_t money;
        bool friendFollow;
        int code;
    } cases[] = {
        {1, 100, false, 0},
        {1, 99, false, err::ERROR_MONEY_NOT_ENOUGH},
        {1, 100001, false, err::ERROR_REQUEST_PARAM_ERROR},
        {1, 100001, true, 0},
        {2, 99999, false, err::ERROR_MONEY_NOT_ENOUGH},
        {3, 500000, false, 0},
        {4, 2999999, false, err::ERROR_MONEY_NOT_ENOUGH},
        {4, 1000000, true, 0},
        {4, 999999, true, err::ERROR_MONEY_NOT_ENOUGH},
        {120, 0, false, 0},
    };
    for (const Case& c : cases) {
        server->setMoney(kMe, c.money);
        logic_msg::EnterRoom e;
        e.set_room_id(c.room);
        // The room number in the friend field is what makes the entry a follow; the table number
        // stays 0 in both kinds of row.
        e.set_friend_room_id(c.friendFollow ? c.room : 0);
        e.set_friend_table_id(0);
        ASSERT_TRUE(client.send(cmd::PLAYER_ENTER_ROOM, e));
        logic_msg::TableInfo info;
        int code = -1;
        ASSERT_TRUE(client.expect(cmd::PLAYER_ENTER_ROOM_RESP, info, &code)) << c.room << " " << c.money;
        EXPECT_EQ(code, c.code) << c.room << " " << c.money;
        // A refused entry must not leave the player seated, so a seat number goes together with
        // code 0.
        EXPECT_EQ(info.my_seat_id() != 0, c.code == 0) << c.room << " " << c.money;
        // The player leaves after every row so that the next entry starts without a table. After a
        // refusal there may be no table to quit, so the answer is read if it comes and its absence
        // is not a failure.
        ASSERT_TRUE(client.send(cmd::TABLE_QUIT, logic_msg::TableQuit()));
        Frame quit;
        client.expect(cmd::TABLE_QUIT_RESP, quit, 300);
    }
}

TEST_F(GameServerRoom, UnparsableTableBodiesAreRefused) {
    start(1000.0);
    const int mySeat = enter(2).my_seat_id();
    const std::string truncated = "\xff\xff\xff";  // a varint that never ends
    // These four commands carry a body the server must parse. Each has to answer under its own
    // response command, so that a client waiting for that response is not left hanging.
    const struct {
        int command, answer;
    } cases[] = {{cmd::PLAYER_ENTER_READY, cmd::PLAYER_ENTER_READY_RESP},
                 {cmd::TABLE_JIAZHU, cmd::TABLE_JIAZHU_RESP},
                 {cmd::TABLE_BIPAI, cmd::TABLE_BIPAI_RESP},
                 {cmd::TABLE_CHAGNGE_CARD, cmd::TABLE_CHAGNGE_CARD_RESP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The frame itself is well formed and just the body is broken, so the refusal has to come
        // from parsing the message and not from reading the frame.
        ASSERT_TRUE(client.sendRaw(encodeFrame(c.command, 0, truncated)));
        Frame answer;
        ASSERT_TRUE(client.expect(c.answer, answer));
        EXPECT_EQ(answer.result, kResultRefused);
    }
    // The refused ready left the seat waiting: no ready notice names it.
    Frame notice;
    // Bots may send ready notices of their own, so each one is read and its seat compared. The
    // loop ends once nothing more arrives within 100.
    while (client.expect(cmd::TABLE_READY_NOTIFY, notice, 100)) {
        base::Int32ID seat;
        ASSERT_TRUE(seat.ParseFromString(notice.body));
        EXPECT_NE(seat.id(), mySeat);
    }
}
