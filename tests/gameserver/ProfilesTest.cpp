// Player records over real sockets: renames, the safe box, the inventory and the pawnshop, cars, gifts
// with the VIP rule and the lucky win, kicks, and the best hand really played.
#include <gtest/gtest.h>

#include <algorithm>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "Commands.h"
#include "DB.pb.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "LogicMsg.pb.h"
#include "TestClient.h"

using namespace gameserver;
using gameserver::test::TestClient;

namespace {

// Logs two players in to one server, a as kA and b as kB, and checks their records from both
// sides: the answers and notices the clients read, and the state the server reports through player
// and profile. SetUp only prepares the options; a test changes them first and then calls start,
// because the server takes them when it is built. Requests mostly go through ask, which gives back
// the answer's code, while notices that follow are read separately with expect. Both purses start
// at 100000, the base of the sums below.
constexpr int kA = 7001;
constexpr int kB = 7002;

class ProfilesTest : public ::testing::Test {
protected:
    // Leaves the server unbuilt on purpose, so that each test can still change prices, items or
    // chances before start.
    void SetUp() override {
        ServerOptions o;
        o.clock = clock;
        o.seed = 3;
        // Bots fill the table, which lets a single player play a whole round in the best hand
        // test.
        o.botsPerTable = 2;
        o.log = [](const std::string&) {};
        // A lucky win would add coins to a gift by chance. It is off here so the sums are exact,
        // and the test about it turns it to 100.
        o.profiles.luckyPercent = 0;
        options = o;
    }
    // Changes to options after this call come too late for the server. Both players exist before
    // the logins, so neither client has to create one.
    void start() {
        server = std::make_unique<GameServer>(options);
        ASSERT_TRUE(server->start());
        ASSERT_TRUE(server->addPlayer(kA, "甲", 100000));
        ASSERT_TRUE(server->addPlayer(kB, "乙", 100000));
        for (auto [client, account] : {std::pair{&a, kA}, std::pair{&b, kB}})
            ASSERT_NO_FATAL_FAILURE(test::logIn(*client, server->port(), account));
    }
    // Position carries the meaning: the first entry is the name, the second the phone number and
    // the third the sign, as the notice after a save shows.
    static base::StringArray rename(const std::string& name, const std::string& sign = "") {
        base::StringArray s;
        s.add_array(name);
        s.add_array("13800138000");
        s.add_array(sign);
        s.add_array("0");
        return s;
    }
    // Returns the seat given to the player, which the kick request and the search in the round's
    // result need. It uses EXPECT because ASSERT works only in functions returning void.
    int enter(TestClient& c) {
        logic_msg::EnterRoom e;
        e.set_room_id(1);
        e.set_friend_room_id(0);
        e.set_friend_table_id(0);
        logic_msg::TableInfo info;
        EXPECT_EQ(ask(c, cmd::PLAYER_ENTER_ROOM, e, cmd::PLAYER_ENTER_ROOM_RESP, info), 0);
        return info.my_seat_id();
    }

    ServerOptions options;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<GameServer> server;
    TestClient a, b;
};

// With a single rename card, the order of the steps matters: the three refused names must not
// spend it, the fourth request does, and the fifth then fails with 11.
TEST_F(ProfilesTest, RenameCodesAndTheNoticeAfterASave) {
    options.profiles.renameCards = 1;
    start();
    EXPECT_EQ(ask(a, game_cmd::CHANGE_NAME, rename(""), game_cmd::CHANGE_NAME_RESP), 6);
    EXPECT_EQ(ask(a, game_cmd::CHANGE_NAME, rename(std::string(21, 'x')), game_cmd::CHANGE_NAME_RESP), 6);
    // A name in use gives 5 here, whereas creating a player with one gives 6.
    EXPECT_EQ(ask(a, game_cmd::CHANGE_NAME, rename("乙"), game_cmd::CHANGE_NAME_RESP), 5);
    EXPECT_EQ(ask(a, game_cmd::CHANGE_NAME, rename("新甲", "你好"), game_cmd::CHANGE_NAME_RESP), 0);
    base::PlayerInfo info;
    ASSERT_TRUE(a.expect(game_cmd::PLAYER_INFO_CHANGE_NOTIFY, info));
    EXPECT_EQ(info.name(), "新甲");
    EXPECT_EQ(info.sign(), "你好");
    EXPECT_EQ(info.tel(), "13800138000");
    EXPECT_EQ(info.sex(), 0);
    EXPECT_EQ(server->player(kA)->name, "新甲");
    // The one rename card is spent; the texts alone still change.
    EXPECT_EQ(ask(a, game_cmd::CHANGE_NAME, rename("再改"), game_cmd::CHANGE_NAME_RESP), 11);
    // Sending the current name again is no rename, so it works without a card and only the sign
    // changes.
    EXPECT_EQ(ask(a, game_cmd::CHANGE_NAME, rename("新甲", "再见"), game_cmd::CHANGE_NAME_RESP), 0);
    EXPECT_EQ(server->profile(kA).sign, "再见");

    base::Int32IDValue sex;
    sex.set_id(kA);
    sex.set_value(1);
    ASSERT_TRUE(a.send(game_cmd::CHANGE_SEX, sex));
    // This takes the notice still waiting from the last text change; the next one belongs to the
    // change of sex. With a single read, the old notice would be checked and show sex 0.
    ASSERT_TRUE(a.expect(game_cmd::PLAYER_INFO_CHANGE_NOTIFY, info));
    ASSERT_TRUE(a.expect(game_cmd::PLAYER_INFO_CHANGE_NOTIFY, info));
    EXPECT_EQ(info.sex(), 1);
}

TEST_F(ProfilesTest, SafeBoxMovesCoinsBetweenPurseAndBox) {
    start();
    // Rows build on each other, and money and box are the balances after the step. A refused row
    // repeats the balances before it, and the two always add up to 100000. The last row, for
    // instance, moves 70000 of the 80000 in the purse and leaves 10000, while the box grows from
    // 20000 to 90000.
    const struct {
        int command;
        int64_t coins;
        int code;
        int64_t money, box;
    } steps[] = {
        {game_cmd::MONEY_TO_BOX, 0, 3, 100000, 0},
        {game_cmd::MONEY_TO_BOX, 100001, 9, 100000, 0},
        {game_cmd::MONEY_TO_BOX, 30000, 0, 70000, 30000},
        {game_cmd::MONEY_TO_BOX_GET, 30001, 9, 70000, 30000},
        {game_cmd::MONEY_TO_BOX_GET, 10000, 0, 80000, 20000},
        {game_cmd::MONEY_TO_BOX, 70000, 0, 10000, 90000},
    };
    for (const auto& s : steps) {
        base::Int64ID amount;
        amount.set_id(s.coins);
        const int answer = s.command == game_cmd::MONEY_TO_BOX ? game_cmd::MONEY_TO_BOX_RESP
                                                               : game_cmd::MONEY_TO_BOX_GET_RESP;
        EXPECT_EQ(ask(a, s.command, amount, answer), s.code) << s.coins;
        // Only a successful move sends notices. They are read here so that the next row does not
        // find old ones.
        if (s.code == 0) {
            base::Int32ValueChange money;
            ASSERT_TRUE(a.expect(cmd::MONEY_CHANGE_NOTIFY, money));
            // The notice carries the new balance as current, not just the difference.
            EXPECT_EQ(money.current(), s.money);
            base::PlayerInfo info;
            ASSERT_TRUE(a.expect(game_cmd::PLAYER_INFO_CHANGE_NOTIFY, info));
            EXPECT_EQ(info.point_box(), s.box);
        }
        EXPECT_EQ(server->player(kA)->money, s.money) << s.coins;
        EXPECT_EQ(server->profile(kA).box, s.box) << s.coins;
    }
}

TEST_F(ProfilesTest, InventoryPawnshopAndCars) {
    // Pairs of item id and count: two flowers as item 1 and three rings as item 2. Items 6 and 7
    // also appear in the list.
    options.profiles.startItems = {{1, 2}, {2, 3}, {6, 1}, {7, 2}};
    options.profiles.ringPrice = 20000;
    options.profiles.flowerPrice = 2000;
    start();
    logic_msg::ItemGetList mine;
    mine.set_id_hero(0);
    logic_msg::ItemGetListResp list;
    ASSERT_EQ(ask(a, game_cmd::ITEM_GET_LIST, mine, game_cmd::ITEM_GET_LIST_RESP, list), 0);
    // One entry per kind of item, with the pieces in item_num, so eight pieces make four entries.
    ASSERT_EQ(list.item_list().list_size(), 4);
    EXPECT_EQ(list.item_list().list(1).item_id(), 2);
    EXPECT_EQ(list.item_list().list(1).item_num(), 3);
    // The list gives wider ids than the 32-bit array of the sell request can hold, so only the low
    // 32 bits are sent: an id of 0x100000005 would go out as 5.
    const int ringEntry = int(uint32_t(uint64_t(list.item_list().list(1).id())));
    const int flowerEntry = int(uint32_t(uint64_t(list.item_list().list(0).id())));

    // Flowers, rings and castles are pawned (the shop offers all three); other items are not.
    const struct {
        // The refused rows each break one thing: four rings where three are owned, an entry that
        // is not the ring's, and an item that does not belong to the entry. The paid rows are
        // count times price, as in 2 x 20000 = 40000 for the rings.
        int entry, item, count, code, coins;
    } sales[] = {{ringEntry, 2, 4, 3, 0},
                 {ringEntry + 1, 2, 1, 3, 0},
                 {ringEntry, 7, 1, 3, 0},
                 {ringEntry, 2, 2, 0, 40000},
                 {flowerEntry, 1, 2, 0, 4000}};
    for (const auto& s : sales) {
        base::Int32Array sell;
        sell.add_array(s.entry);
        sell.add_array(s.item);
        sell.add_array(s.count);
        base::Int32Array paid;
        EXPECT_EQ(ask(a, game_cmd::ITEM_EXCHANGE, sell, game_cmd::ITEM_EXCHANGE_RESP, paid), s.code)
            << s.item << " x" << s.count;
        if (s.code == 0) {
            ASSERT_EQ(paid.array_size(), 3);
            EXPECT_EQ(paid.array(0), s.item);
            EXPECT_EQ(paid.array(1), s.count);
            EXPECT_EQ(paid.array(2), s.coins);
        }
    }
    // 100000 + 40000 + 4000: the refused sales neither paid coins nor took items, which the ring
    // left over from three confirms.
    EXPECT_EQ(server->player(kA)->money, 144000);
    EXPECT_EQ(server->profile(kA).items[2], 1);
    EXPECT_EQ(server->profile(kA).items[1], 0);

    db::DBCarInfo cars;
    ASSERT_TRUE(a.send(game_cmd::CAR_INFO_GET));
    ASSERT_TRUE(a.expect(game_cmd::CAR_INFO_RESP, cars));
    // The player starts with car 1 but not car 2, so choosing car 2 below is refused with 3 and
    // car 1 is accepted.
    EXPECT_EQ(cars.car_1(), 1);
    EXPECT_EQ(cars.car_2(), 0);
    base::Int32IDValue use;
    use.set_id(kA);
    use.set_value(2);
    base::PlayerFlag flag;
    EXPECT_EQ(ask(a, game_cmd::CAR_USE, use, game_cmd::CAR_USE_RESP, flag), 3);
    use.set_value(1);
    EXPECT_EQ(ask(a, game_cmd::CAR_USE, use, game_cmd::CAR_USE_RESP, flag), 0);
    EXPECT_EQ(flag.car_id(), 1);
}

TEST_F(ProfilesTest, GiftsNeedVipForFairyGrassAndALuckyGiftPaysTheReceiver) {
    // At 100 percent, chance is out of the test: a gift that can win does, so a win of 0 for fairy
    // grass comes from the rule.
    options.profiles.luckyPercent = 100;
    options.profiles.luckyWin = 25000;
    start();
    logic_msg::GiftGiving g;
    g.set_aid_from(kA);
    g.set_aid_to(kB);
    g.set_props_id(11);
    g.set_num(2);
    EXPECT_EQ(ask(a, game_cmd::ITEM_GIVING, g, game_cmd::ITEM_GIVING_RESP), -11);
    // The request is repeated unchanged, so the VIP level alone turns -11 into 0.
    server->setVip(kA, 1);
    base::Int32Array resp;
    EXPECT_EQ(ask(a, game_cmd::ITEM_GIVING, g, game_cmd::ITEM_GIVING_RESP, resp), 0);
    ASSERT_EQ(resp.array_size(), 4);
    EXPECT_EQ(resp.array(0), 0);  // fairy grass is never lucky
    EXPECT_EQ(resp.array(1), kB);
    EXPECT_EQ(resp.array(2), 11);
    // Two units at 10000 each leave the sender and reach the receiver in full, as coins rather
    // than as items.
    EXPECT_EQ(server->player(kA)->money, 80000);
    EXPECT_EQ(server->player(kB)->money, 120000);

    g.set_props_id(1);
    g.set_num(1);
    EXPECT_EQ(ask(a, game_cmd::ITEM_GIVING, g, game_cmd::ITEM_GIVING_RESP, resp), 0);
    // The first value of the answer is the win, the third the item given.
    EXPECT_EQ(resp.array(0), 25000);
    EXPECT_EQ(resp.array(2), 1);
    logic_msg::GiftPrize prize;
    ASSERT_TRUE(b.expect(game_cmd::ITEM_GIVING_WIN_NOTICE, prize));
    EXPECT_EQ(prize.name_from(), "甲");
    EXPECT_EQ(prize.props_name(), "鲜花");
    EXPECT_EQ(prize.win(), 25000);
    // The win goes to the receiver: 120000 after the fairy grass plus 25000.
    EXPECT_EQ(server->player(kB)->money, 145000);
    EXPECT_EQ(server->profile(kB).items[1], options.profiles.startItems[1] + 1);
}

TEST_F(ProfilesTest, KickCodesAndTheTableHearsOfIt) {
    start();
    const int seatA = enter(a);
    const int seatB = enter(b);
    ASSERT_NE(seatA, seatB);
    logic_msg::FriendKick kick;
    kick.set_room_id(1);
    kick.set_table_id(1);
    kick.set_myid(seatA);
    kick.set_target_id(seatB);
    // The seat still names the other player while the account is one's own, so the 7 below comes
    // from the account.
    kick.set_target_account_id(kA);
    EXPECT_EQ(ask(a, game_cmd::TABLE_KICK, kick, game_cmd::TABLE_KICK_RESP), 7);  // oneself
    kick.set_target_account_id(kB);
    // A target with VIP cannot be kicked here and gives 10. The level is set back to 0 at once, or
    // it would hide the card checks that follow.
    server->setVip(kB, 2);
    EXPECT_EQ(ask(a, game_cmd::TABLE_KICK, kick, game_cmd::TABLE_KICK_RESP), 10);
    server->setVip(kB, 0);
    // This is a copy, so the server sees a change only through setProfile, and the other fields go
    // back as they were.
    ProfileRecord none = server->profile(kA);
    none.kickCards = 0;
    server->setProfile(kA, none);
    EXPECT_EQ(ask(a, game_cmd::TABLE_KICK, kick, game_cmd::TABLE_KICK_RESP), 11);
    none.kickCards = 1;
    server->setProfile(kA, none);
    EXPECT_EQ(ask(a, game_cmd::TABLE_KICK, kick, game_cmd::TABLE_KICK_RESP), 0);
    base::StringArray notice;
    ASSERT_TRUE(b.expect(game_cmd::TABLE_KICK_NOTIFY, notice));
    ASSERT_EQ(notice.array_size(), 3);
    EXPECT_EQ(notice.array(0), "1");
    EXPECT_EQ(notice.array(1), std::to_string(seatB));
    EXPECT_EQ(notice.array(2), "甲");
    base::Int32ID quit;
    // The kicker stays at the table and hears of the empty place by seat number, not by account.
    ASSERT_TRUE(a.expect(cmd::TABLE_QUIT_RESP, quit));
    EXPECT_EQ(quit.id(), seatB);
    // The successful kick has spent the one card set above.
    EXPECT_EQ(server->profile(kA).kickCards, 0);
    // Gone from the table: a second kick finds nobody.
    EXPECT_EQ(ask(a, game_cmd::TABLE_KICK, kick, game_cmd::TABLE_KICK_RESP), 7);
}

// Plays one full round against bots, takes the player's three cards from the round's result, and
// compares them with the record the server then gives to another player.
TEST_F(ProfilesTest, BestHandIsTheStrongestReallyPlayed) {
    start();
    base::Int32ID who;
    who.set_id(kA);
    db::DBMaxCardInfo best;
    EXPECT_EQ(ask(a, game_cmd::GET_PLAYER_MAXCARD, who, game_cmd::GET_PLAYER_MAXCARD_RESP, best), 0);
    // A rank of 0 in the first card stands for no hand yet.
    EXPECT_EQ(best.num_1(), 0);  // nothing played yet

    const int seat = enter(a);
    logic_msg::TableReady ready;
    ASSERT_TRUE(a.send(cmd::PLAYER_ENTER_READY, ready));
    Frame end;
    bool ended = false;
    // The round runs on the manual clock, so it is moved in small steps until the end notice
    // comes. The short wait in each pass gives the server time to act on the step before, and 200
    // passes bound the loop if the round never ends.
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = a.expect(cmd::TABLE_END_NOTIFY, end, 20);
        clock->advance(1.0);
    }
    ASSERT_TRUE(ended);
    logic_msg::PlayerResultInfoList result;
    ASSERT_TRUE(result.ParseFromString(end.body));
    // Zeroed so that a rank of 0 afterwards means no row matched the seat, which the check after
    // the loop catches.
    Hand mine{};
    for (const auto& row : result.list())
        if (row.seat_id() == seat)
            for (int i = 0; i < 3; ++i) mine[size_t(i)] = Card{row.mylist(i).type(), row.mylist(i).num()};
    ASSERT_NE(mine[0].rank, 0);
    // The record is expected with its highest rank first, while the result may list the cards in
    // another order.
    std::sort(mine.begin(), mine.end(), [](const Card& x, const Card& y) { return x.rank > y.rank; });

    logic_msg::PlayerFullInfo full;
    EXPECT_EQ(ask(b, game_cmd::GET_PLAYER_FULL_INFO, who, game_cmd::GET_PLAYER_FULL_INFO_RESP, full), 0);
    EXPECT_EQ(full.cardinfo().num_1(), mine[0].rank);
    // In the record type_1 is the suit of the first card, while max_type below is the kind of the
    // whole hand.
    EXPECT_EQ(full.cardinfo().type_1(), mine[0].suit);
    EXPECT_EQ(full.cardinfo().num_3(), mine[2].rank);
    EXPECT_EQ(full.cardinfo().max_type(), int(rankHand(mine).type));
    EXPECT_EQ(full.carinfo().car_1(), 1);
    EXPECT_EQ(full.info().name(), "甲");
}

}  // namespace

namespace {

// A gift is paid by its sender (items may go to oneself, coins not); the pawnshop pays less than a gift
// costs, so giving and pawning in turn only spends coins.
TEST_F(ProfilesTest, AGiftIsPaidByItsSenderAndPawningItBringsLess) {
    start();
    // Without VIP, fairy grass would be refused with -11 before the cases below could show their
    // own codes.
    server->setVip(kA, 1);
    // The test changes no prices in the options, so a default set of rules holds the prices the
    // server uses.
    const ProfileRules rules;
    // paid is what the sender's purse loses, 0 for a refused row. All rows draw on the same purse,
    // so the castle has to cost more than what the first ring leaves.
    const struct {
        int to, prop, num, code;
        int64_t paid;
    } gifts[] = {
        {kA, 2, 1, 0, rules.giftPrice.at(2)},      // a ring for oneself, paid
        {kA, 11, 1, 3, 0},                         // fairy grass to oneself
        {kB, 6, 1, 9, 0},                          // a castle costs more than the purse
        {kB, 5, 1, 3, 0},                          // an item that is no gift
        {kB, 2, 1, 0, rules.giftPrice.at(2)},      // a ring
        {kB, 11, 2, 0, 2 * rules.fairyGrassUnit},  // coins to the receiver
    };
    int64_t spent = 0;
    for (const auto& c : gifts) {
        logic_msg::GiftGiving g;
        g.set_aid_from(kA);
        g.set_aid_to(c.to);
        g.set_props_id(c.prop);
        g.set_num(c.num);
        EXPECT_EQ(ask(a, game_cmd::ITEM_GIVING, g, game_cmd::ITEM_GIVING_RESP), c.code) << c.prop;
        spent += c.paid;
        // Compared after every row, so a refused gift that still took coins shows up at that row.
        EXPECT_EQ(server->player(kA)->money, 100000 - spent) << c.prop;
    }
    // One ring more for each: the sender from the gift to oneself, the receiver from the other.
    EXPECT_EQ(server->profile(kA).items[2], rules.startItems.at(2) + 1);
    EXPECT_EQ(server->profile(kB).items[2], rules.startItems.at(2) + 1);
    // Only the fairy grass adds coins; the ring arrived as an item.
    EXPECT_EQ(server->player(kB)->money, 100000 + 2 * rules.fairyGrassUnit);

    // The receiver pawns the ring: the pair is poorer than before the gift.
    logic_msg::ItemGetList mine;
    mine.set_id_hero(0);
    logic_msg::ItemGetListResp list;
    ASSERT_EQ(ask(b, game_cmd::ITEM_GET_LIST, mine, game_cmd::ITEM_GET_LIST_RESP, list), 0);
    int ringEntry = 0;
    // Searched by item id, so the test does not depend on where the ring stands in the list.
    for (const auto& item : list.item_list().list())
        if (item.item_id() == 2)
            ringEntry = int(uint32_t(uint64_t(item.id())));
    base::Int32Array sell;
    sell.add_array(ringEntry);
    sell.add_array(2);
    sell.add_array(1);
    base::Int32Array paid;
    ASSERT_EQ(ask(b, game_cmd::ITEM_EXCHANGE, sell, game_cmd::ITEM_EXCHANGE_RESP, paid), 0);
    EXPECT_LT(paid.array(2), rules.giftPrice.at(2));
    // Together they began with 200000. Fairy grass only moves coins between the two, so the loss
    // comes from the rings: two were paid for and one was pawned for less than its price.
    EXPECT_LT(server->player(kA)->money + server->player(kB)->money, 200000);
    // A castle pawned brings less than one given.
    EXPECT_LT(rules.castlePrice, rules.giftPrice.at(kItemCastle));
}

}  // namespace
