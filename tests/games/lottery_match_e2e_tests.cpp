// The lottery and the prize match played against the stand-in game server: bets across a draw paid as the
// server says, and a match signed up, played and ended with the server's ranking and prizes.
#include <gtest/gtest.h>

#include "BjGameLayer.h"
#include "BjLayer.h"
#include "lottery_fixture.h"
#include "sslLayer.h"

namespace lotterytest {
namespace {

// Returning true makes SetUp keep the server's own handlers, add the player with 150000 and log in
// before the test body runs.
class AgainstTheServer : public LotteryFixture {
protected:
    bool realServer() const override { return true; }
};

// Follows the balance through one round: 150000 less 60000 staked is 90000, and the 60000 prize
// brings it back to 150000.
TEST_F(AgainstTheServer, BetsAcrossADrawArePaidAsTheServerSays) {
    sslLayer* lottery = ScreenBase::openChildOf<sslLayer>(lobby, TAG_TABLE_LOTTERY, sslLayer::kZ);
    // More than five seconds must remain, so that the taps below land while betting is still open.
    ASSERT_TRUE(pumpUntil([&] { return lottery->countdown() > 5; }, 5));
    ASSERT_TRUE(pumpUntil([&] { return money() == 150000; }, 5));
    // Set before the round ends so the outcome is known: two eights and a three make a pair, which
    // the checks below expect as type 1, the bet behind Button_1.
    server->fixNextLotteryDraw({gameserver::Card{1, 8}, gameserver::Card{2, 8}, gameserver::Card{3, 3}});
    for (const char* b : {"Button_1", "Button_1", "Button_6"}) ASSERT_TRUE(tap(lottery->widget(b)));
    ASSERT_TRUE(pumpUntil([&] { return lottery->ownStake() == 60000; }, 5));
    EXPECT_EQ(lottery->betCount(1), 2);
    EXPECT_EQ(lottery->betCount(6), 1);
    EXPECT_EQ(lottery->poolCoin(), 60000);
    // The balance is waited for on its own, as the screen may show the stake before the new
    // balance arrives.
    ASSERT_TRUE(pumpUntil([&] { return money() == 90000; }, 5));
    EXPECT_EQ(server->player(kOwn)->money, 90000);

    // The fixture sets rounds of 30 seconds, so 31 one-second steps carry the server past the end
    // of betting.
    play(31);
    EXPECT_EQ(server->lotteryMark(), 2);
    EXPECT_EQ(CPlayer::getInstance()->get_ssl_mark(), 2);
    engine::Node* back = lottery->widget("Panel_2/card_paibei_2");
    ASSERT_NE(back->getChildByTag(TAG_LOTTERY_DRAWN_CARD), nullptr);
    EXPECT_EQ(pictureOf(back->getChildByTag(TAG_LOTTERY_DRAWN_CARD)), "card/card_1_8.png");
    // Clears a box that may still be open, so the text read below comes from this tap.
    hideBox();
    ASSERT_TRUE(tap(lottery->widget("Button_1")));  // drawing: refused on the spot
    EXPECT_EQ(boxText(), "等待开奖，暂时不允许投注！");

    // Seven more seconds take the server through the payout, after which the finished draw can be
    // read.
    play(7);
    const gameserver::Lottery::Draw draw = server->lastLotteryDraw();
    EXPECT_EQ(draw.type, 1);
    ASSERT_EQ(draw.prizes.count(kOwn), 1u);
    const int64_t prize = draw.prizes.at(kOwn);
    EXPECT_EQ(prize, 60000);  // the only winning bets take the pool
    ASSERT_TRUE(pumpUntil([&] { return money() == 90000 + prize; }, 5));
    EXPECT_EQ(server->player(kOwn)->money, 90000 + prize);
    // The new round: the last draw and its prize as the server reports them.
    ASSERT_TRUE(pumpUntil([&] { return lottery->lastPrizeType() == 1 && lottery->ownStake() == 0; }, 5));
    EXPECT_EQ(lottery->lastCoin(), draw.paid);
    EXPECT_EQ(textOf(lottery->widget("Text_1")), "对子");
    // The label counts in units of ten thousand: 60000 reads as 6w.
    EXPECT_EQ(textOf(lottery->widget("Text_prize")->getChildren().at(0)), "6w");
    // The drawn card seen earlier on this same node must be gone once the new round starts.
    EXPECT_EQ(back->getChildByTag(TAG_LOTTERY_DRAWN_CARD), nullptr);
    EXPECT_EQ(lottery->betCount(1), 0);
}

// The balance shows the entry cost: 150000 falls to 140000 on signing up, and the own win is added
// to that at the end.
TEST_F(AgainstTheServer, AMatchSignedUpPlayedAndEndedWithTheServersRanking) {
    BjLayer* signup = ScreenBase::openChildOf<BjLayer>(lobby, TAG_MATCH_SIGNUP, Z_SCREEN);
    // The online count is awaited before the first tap, so the signup screen is already filled in.
    ASSERT_TRUE(pumpUntil(
        [&] { return textOf(signup->widget("Panel_1/Panel_xuan/Button_1/Text_num")) == "在线:0"; }, 5));
    ASSERT_TRUE(tap(signup->widget("Panel_1/Panel_xuan/Button_1")));
    ASSERT_TRUE(tap(signup->widget("Panel_1/Panel_apply/Button_1")));
    BjGameLayer* table = nullptr;
    // The assignment inside the condition is intended: the cast gives null until the table screen
    // is added under the lobby, and the pointer is then kept for the rest of the test.
    ASSERT_TRUE(pumpUntil(
        [&] { return (table = dynamic_cast<BjGameLayer*>(lobby->getChildByTag(TAG_MATCH_TABLE))); }, 5));
    EXPECT_EQ(table->level(), 1);
    ASSERT_TRUE(pumpUntil([&] { return money() == 140000; }, 5));
    play(4);  // bots fill the level
    play(4);  // the roll
    EXPECT_TRUE(table->widget("Panel_3/Panel_seat")->isVisible());
    EXPECT_GE(table->ownSeat(), 1);
    play(5);  // the end notice
    // Moves the client alone; unlike play, it leaves the server's clock where it is.
    advance(4.f);
    ASSERT_TRUE(table->widget("Panel_3/Panel_result")->isVisible());
    const std::optional<gameserver::Match::Result> r = server->lastMatch(kOwn);
    // Stops the test here if the server has no finished match for this player, since r is
    // dereferenced below.
    ASSERT_TRUE(r.has_value());
    const std::string rows = "Panel_3/Panel_result/Image_2/Panel_rank/Image_";
    int ownRank = 0;
    int64_t ownWin = 0;
    for (int s = 0; s < 5; ++s) {
        // Ranks, accounts and wins share the index s, while the result rows are named by rank. If
        // index 3 holds rank 1, its name is looked for in Image_1.
        const int rank = r->ranks[size_t(s)];
        EXPECT_EQ(textOf(table->widget(rows + std::to_string(rank) + "/Text_name")),
                  server->player(r->accounts[size_t(s)])->name)
            << rank;
        // Coin texts are compared just for the first two ranks.
        if (rank <= 2) {
            EXPECT_EQ(textOf(table->widget(rows + std::to_string(rank) + "/Text_coin")),
                      std::to_string(r->wins[size_t(s)]));
        }
        // Remembers the player's own place and win for the checks after the loop; if the account
        // were in none of the five entries, ownRank would stay 0 and the picture check would look
        // for t_0.
        if (r->accounts[size_t(s)] == kOwn) {
            ownRank = rank;
            ownWin = r->wins[size_t(s)];
        }
    }
    EXPECT_EQ(pictureOf(table->widget("Panel_3/Panel_result/Image_2/Image_lv")),
              "baoji/t_" + std::to_string(ownRank) + ".png");
    EXPECT_EQ(table->endInfo().win1(), r->win1);
    // A win of 0 leaves the expected balance at 140000, so the wait also holds for a losing place.
    ASSERT_TRUE(pumpUntil([&] { return money() == 140000 + ownWin; }, 5));
    EXPECT_EQ(server->player(kOwn)->money, 140000 + ownWin);
}

}  // namespace
}  // namespace lotterytest
