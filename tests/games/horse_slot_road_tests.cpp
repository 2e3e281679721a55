// The horse race and the slot machine against the stand-in game server: a race bet paid as the server
// says, and spins paid by the server's lines.
#include <gtest/gtest.h>

#include "GameCmd.pb.h"
#include "HorseLayer.h"
#include "SlotLayer.h"
#include "engine/ui/Text.h"
#include "horse_slot_fixture.h"

namespace {

using sidegametest::SideGameTest;

long long serverMoney(gameserver::GameServer& s, int account) {
    auto p = s.player(account);
    return p ? p->money : -1;
}

long long clientMoney() {
    return CPlayer::getInstance()->Get_PlayerInfo()->money();
}

TEST_F(SideGameTest, HorseBetIsPaidAsTheServerSays) {
    player()->set_money(150000);
    ASSERT_TRUE(loginOnServer(150000));
    HorseLayer* screen = open<HorseLayer>(TAG_HORSE_RACE);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return screen->roundId() == 1; }));
    EXPECT_EQ(screen->state(), HorseLayer::kBetting);
    // A stake on every horse: one of them wins.
    screen->TouchSelectChip(1000);
    for (int h = 1; h <= 5; ++h) screen->TouchOdd(h);
    ASSERT_TRUE(pumpUntil([&] { return screen->ownTotal() == 5000; }));
    ASSERT_TRUE(pumpUntil([&] { return clientMoney() == 145000; }));
    clock->advance(20.5);
    ASSERT_TRUE(pumpUntil([&] { return screen->state() == HorseLayer::kRacing; }));
    const int winner = screen->firstHorse();
    ASSERT_GE(winner, 1);
    EXPECT_EQ(screen->storedResult().coin_win(), 4000);
    clock->advance(25);
    ASSERT_TRUE(pumpUntil([&] { return screen->state() == HorseLayer::kResults; }));
    ASSERT_TRUE(pumpUntil([&] { return clientMoney() == 149000; }));
    EXPECT_EQ(serverMoney(*server, kAccount), clientMoney());
    EXPECT_EQ(screen->widget<engine::Text>("Panel_result/Panel_45/Text_coin")->getString(), "4000");
    EXPECT_EQ(screen->widget<engine::Text>("Panel_yazhu/Text_coin")->getString(), "149000");
    // The trend holds the race's winner.
    screen->TouchQushi();
    ASSERT_TRUE(pumpUntil([&] { return screen->trend().array_size() == 1; }));
    EXPECT_EQ(screen->trend().array(0), winner);
    // The next round: stakes above 1,000,000 in one round are refused with the limit's text.
    clock->advance(10.5);
    ASSERT_TRUE(pumpUntil([&] { return screen->state() == HorseLayer::kBetting; }));
    EXPECT_EQ(screen->ownTotal(), 0);
    server->setMoney(kAccount, 2000000);
    player()->set_money(2000000);
    screen->TouchSelectChip(100000);
    for (int i = 0; i < 10; ++i) screen->TouchOdd(2);
    ASSERT_TRUE(pumpUntil([&] { return screen->ownTotal() == 1000000; }));
    hideBox();
    screen->TouchOdd(3);
    ASSERT_TRUE(pumpUntil([&] { return boxShowing(); }));
    EXPECT_EQ(boxText(), "超过投注最大额度100万！");
    EXPECT_EQ(screen->ownStake(3), 0);
    EXPECT_EQ(serverMoney(*server, kAccount), 1000000);
}

TEST_F(SideGameTest, SpinsArePaidByTheServersLines) {
    player()->set_money(100000);
    ASSERT_TRUE(loginOnServer(100000));
    SlotLayer* screen = open<SlotLayer>(TAG_SLOT_MACHINE);
    ASSERT_NE(screen, nullptr);
    int wins = 0;
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        const long long before = serverMoney(*server, kAccount);
        screen->TouchGetPrize();
        ASSERT_TRUE(pumpUntil([&] { return screen->waiting() == 0; }));
        ASSERT_TRUE(pumpUntil([&] { return screen->spinning() == 0; }, 30));
        pumpUntil([] { return false; }, 0.05);
        const logic_msg::SlotPrizeInfo& a = screen->lastAnswer();
        long long lines = 0;
        for (const auto& l : a.list().list())
            lines += l.nleftcoin() + l.nrightcoin() + l.allcoin() + l.allwcoin() + l.allpcoin();
        EXPECT_EQ(screen->win(), lines);
        long long bonus = 0;
        const long long after = serverMoney(*server, kAccount);
        bonus = after - before + 900 - lines;
        EXPECT_GE(bonus, 0);
        if (a.mari() == 0) {
            EXPECT_EQ(bonus, 0);
        }
        wins += lines > 0;
        ASSERT_TRUE(pumpUntil([&] { return clientMoney() == after; }));
        pumpUntil([] { return false; }, 0.1);  // the roll-up ends on the balance
        step(1.1f);
        EXPECT_EQ(screen->coinLabel()->getString(), std::to_string(after));
    }
    EXPECT_GT(wins, 0);
}

}  // namespace

namespace {

// Spins against the server until one wins (a bonus round included when one comes): on every frame the
// coin label shows no more than the model's balance, and each spin's roll-up ends on it.
TEST_F(SideGameTest, TheRollUpNeverPassesTheBalanceAndEndsOnIt) {
    player()->set_money(100000);
    ASSERT_TRUE(loginOnServer(100000));
    SlotLayer* screen = open<SlotLayer>(TAG_SLOT_MACHINE);
    ASSERT_NE(screen, nullptr);
    auto shown = [&] { return std::stoll(screen->coinLabel()->getString()); };
    long long highest = 0;  // the label's most above the balance
    bool won = false;
    for (int n = 0; n < 40 && !won; ++n) {
        SCOPED_TRACE(n);
        screen->TouchGetPrize();
        const auto watch = [&] {
            highest = std::max(highest, shown() - clientMoney());
            return false;
        };
        ASSERT_TRUE(
            pumpUntil([&] { return watch() || (screen->waiting() == 0 && screen->spinning() == 0); }, 60));
        pumpUntil(watch, 1.5);  // the roll-up's second
        won = screen->win() > 0;
        EXPECT_EQ(clientMoney(), serverMoney(*server, kAccount));
        EXPECT_EQ(shown(), clientMoney());
    }
    EXPECT_TRUE(won);
    EXPECT_EQ(highest, 0);
}

}  // namespace
