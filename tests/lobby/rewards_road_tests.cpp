// The economy end to end against the stand-in peers: the sign-in claim moves the purse on the server,
// a hand played completes a mission that is then claimed, a prop and a car are bought (the car put to
// use), and a recharge order reaches the web service.
#include <gtest/gtest.h>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "CardTable.h"
#include "CoreUi.h"
#include "DropCoin.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "MissionLayer.h"
#include "PeersFixture.h"
#include "Tags.h"
#include "WebService.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "engine/ui/ListView.h"
#include "rechargeLayer.h"
#include "roomLayer.h"
#include "shopLayer.h"

namespace {

class RewardsRoadTest : public lobbytest::PeersTest {
protected:
    // Goes to CoreTest::SetUp directly and starts the peers itself, because the options have to be
    // filled in before startPeers takes them. The sub-second bot and turn times let a whole hand
    // finish within a test's wait.
    void SetUp() override {
        CoreTest::SetUp();
        gameserver::ServerOptions gs;
        gs.botsPerTable = 1;
        gs.thinkSeconds = 0.05;
        gs.readySeconds = 0.2;
        gs.turnSeconds = 0.3;
        gs.pauseSeconds = 30;
        gs.log = [](const std::string&) {};
        // A fatal failure inside a helper leaves only that helper; the wrapper makes SetUp stop as
        // well, so the lobby is not entered without running peers.
        ASSERT_NO_FATAL_FAILURE(startPeers(gs));
        // The sign-in panel stays: its claim is tested here.
        ASSERT_NO_FATAL_FAILURE(enterLobby(false));
    }
};

TEST_F(RewardsRoadTest, SignInClaimMovesThePurseOnTheServer) {
    // A new player has not signed in today: the panel opened with the lobby.
    ASSERT_TRUE(pumpUntil([&] { return lobby->getChildByTag(TAG_SIGN_IN) != nullptr; }, 5));
    ASSERT_TRUE(lobby->dayButton()->isVisible());
    // The purse is read rather than assumed, so the checks below hold for whatever sum a new
    // player starts with.
    const int64_t before = serverMoney();
    ASSERT_TRUE(tap(lobby->dayButton()));
    ASSERT_TRUE(pumpUntil([&] { return serverMoney() == before + 1000; }, 10));
    engine::Node* coins = lobby->playerPanel()->getChildByName("Text_3");
    // The server's purse moves before its answer has reached the screen, so the label gets a wait
    // of its own.
    ASSERT_TRUE(pumpUntil([&] { return text(coins) == std::to_string(before + 1000); }, 10));
    auto* overlay = dynamic_cast<DropCoin*>(lobby->getChildByTag(TAG_COIN_OVERLAY));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getCaption(), "恭喜领取1000金币！");
    // One day counted and the mark at 1: the pair that dayView treats as already claimed today.
    EXPECT_EQ(CPlayer::getInstance()->Get_PlayerFlag()->sign_num(), 1);
    EXPECT_EQ(CPlayer::getInstance()->Get_PlayerFlag()->sign_mark(), 1);
    EXPECT_FALSE(lobby->dayButton()->isVisible());
    ASSERT_TRUE(pumpUntil([&] { return lobby->getChildByTag(TAG_SIGN_IN) == nullptr; }, 3));

    // Once a day: a second claim is refused and nothing moves.
    lobby->Show_Day();
    // Called directly because the day button is hidden after the claim. A refusal closes the
    // panel, so the purse is read only once the panel has gone.
    lobby->btn_Day_ok();
    ASSERT_TRUE(pumpUntil([&] { return lobby->getChildByTag(TAG_SIGN_IN) == nullptr; }, 10));
    EXPECT_EQ(serverMoney(), before + 1000);
}

// The rename dialog sends the name alone: the server takes it, and the lobby acts on each answer.
TEST_F(RewardsRoadTest, TheLobbysRenameIsTakenByTheServer) {
    lobby->removeChildByTag(TAG_SIGN_IN);
    // A second player, under the neighbouring id, holds the name first, so the first attempt must
    // collide.
    ASSERT_TRUE(game->addPlayer(me + 1, "已有人", 1000));
    lobby->ChangeName();
    engine::Node* dialog = lobby->getChildByTag(TAG_RENAME_DIALOG);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(lobby->renameBox(), nullptr);
    typeInto(lobby->renameBox(), "已有人");
    // Clears any earlier message; otherwise the wait below could end on old text instead of the
    // server's answer.
    hideBox();
    lobby->touchChangeNameEvent(1);
    // Reads as empty while there is no box or it is hidden, so non-empty text means that a message
    // has arrived.
    auto shown = [&] { return box() && box()->isVisible() ? box()->getRichText()->getDumpText() : ""; };
    ASSERT_TRUE(pumpUntil([&] { return !shown().empty(); }, 5));
    EXPECT_EQ(shown(), "该名字已经被占用");
    // The same node as before: a refusal keeps the dialog open and does not rebuild it.
    EXPECT_EQ(lobby->getChildByTag(TAG_RENAME_DIALOG), dialog);
    hideBox();

    // Spaces at the ends and inside the name are all dropped, so the server stores three
    // characters.
    lobby->renameBox()->setText(" 新 名字 ");
    lobby->touchChangeNameEvent(1);
    ASSERT_TRUE(pumpUntil([&] { return lobby->getChildByTag(TAG_RENAME_DIALOG) == nullptr; }, 5));
    EXPECT_EQ(game->player(me)->name, "新名字");
    ASSERT_TRUE(pumpUntil([&] { return CPlayer::getInstance()->Get_PlayerInfo()->name() == "新名字"; }, 5));
}

TEST_F(RewardsRoadTest, AHandPlayedCompletesAMissionThatIsThenClaimed) {
    lobby->removeChildByTag(TAG_SIGN_IN);
    // Panel_4 holds the button tapped next, so it has to be visible first.
    find("root/Panel_1/Panel_4")->setVisible(true);
    ASSERT_TRUE(tap("root/Panel_1/Button_game"));
    ASSERT_TRUE(tap("root/Panel_1/Panel_4/Panel_3/Button_1"));
    // Declared outside the wait because the lambda looks the table up again on each pass and the
    // last result is used afterwards. The table counts as ready once a seat is given (0 means
    // none) and the ready button exists.
    CardTable* table = nullptr;
    ASSERT_TRUE(pumpUntil(
        [&] {
            table = dynamic_cast<CardTable*>(lobby->getChildByTag(TAG_TABLE));
            return table && table->state().mySeatId != 0 && table->view().readyButton;
        },
        10));
    ASSERT_TRUE(tap(table->view().readyButton));
    // The hand runs on the server's timers; the person folds when his turn runs out.
    ASSERT_TRUE(pumpUntil(
        [&] {
            // Asks the server's own count, so the mission dialog opened below finds the hand
            // already recorded.
            auto r = game->missions(me);
            return r.totalCount[gameserver::Deed::Hands] >= 1;
        },
        20));

    auto* missions = MissionLayer::create();
    // Mark 1 says the dialog was opened from a table, where rows offer no go button.
    missions->setMark(1);
    table->addChild(missions, 400, 1205);
    step();
    // Switches to the growth missions; their list is filled by the server's answer, hence the wait
    // for the 12 entries.
    missions->updateBtn(2);
    ASSERT_TRUE(pumpUntil([&] { return missions->growthMissions().list_size() == 12; }, 10));
    // Growth steps run 0 for open, 1 for reached but unclaimed, 2 for claimed. The claim below
    // takes this entry from 1 to 2.
    EXPECT_EQ(missions->growthMissions().list(0).step(), 1);
    engine::Widget* row = missions->missionList()->getItem(0);
    auto* claim = ScreenBase::widgetIn<engine::Button>(row, "Button_1");
    ASSERT_TRUE(claim && claim->isVisible());
    EXPECT_FALSE(ScreenBase::widgetIn(row, "Button_2")->isVisible());
    const int64_t before = serverMoney();
    // The button's tag is the mission's id, counted from 1: row 0 carries 1, the id passed again
    // for the second claim.
    missions->TouchMissionComplete(claim->getTag());
    ASSERT_TRUE(pumpUntil([&] { return serverMoney() == before + 2000; }, 10));
    ASSERT_TRUE(pumpUntil([&] { return missions->growthMissions().list(0).step() == 2; }, 10));
    auto* overlay = dynamic_cast<DropCoin*>(missions->getChildByTag(TAG_COIN_OVERLAY));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getCaption(), "2000");
    ASSERT_TRUE(
        pumpUntil([&] { return CPlayer::getInstance()->Get_PlayerInfo()->money() == serverMoney(); }, 10));

    // A second claim is refused with its text.
    missions->TouchMissionComplete(1);
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && boxText() == "奖励已经领取！"; }, 10)) << boxText();
    EXPECT_EQ(serverMoney(), before + 2000);
}

TEST_F(RewardsRoadTest, APropAndACarBoughtOnTheServerAndTheCarPutToUse) {
    lobby->removeChildByTag(TAG_SIGN_IN);
    game->setPoint(me, 100);
    lobby->OpenShop();
    auto* shop = lobby->getChildByTagAs<shopLayer>(TAG_STORE);
    ASSERT_NE(shop, nullptr);
    step();
    // Product 8 is one ring, held under items[2], at 20 points: 100 becomes 80 and the ring count
    // grows by one.
    const int rings = game->profile(me).items[2];
    shop->TouchBuy(8);
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && boxText() == "购买成功！"; }, 10)) << boxText();
    EXPECT_EQ(game->player(me)->point, 80);
    EXPECT_EQ(game->profile(me).items[2], rings + 1);
    ASSERT_TRUE(pumpUntil([&] { return CPlayer::getInstance()->Get_PlayerInfo()->point() == 80; }, 10));

    // Taken after the prop, which was paid in points, so the difference below is the car's price
    // alone.
    const int64_t before = serverMoney();
    shop->TouchCar();
    engine::Node* row = shop->widget("Panel_1/Panel_4/ScrollView_1/Panel_2");
    ASSERT_TRUE(tap(ScreenBase::widgetIn(row, "Button_buy")));
    ASSERT_TRUE(pumpUntil([&] { return game->profile(me).carInUse == 2; }, 10));
    // Cars are counted from 1 but stored from 0, so car 2 sits at index 1.
    EXPECT_EQ(game->profile(me).cars[1], 1);
    EXPECT_EQ(serverMoney(), before - 10000);
    ASSERT_TRUE(pumpUntil([&] { return CPlayer::getInstance()->Get_PlayerFlag()->car_id() == 2; }, 10));
    EXPECT_FALSE(ScreenBase::widgetIn(row, "Button_buy")->isVisible());

    // The same car again: "已经拥有！" and nothing spent.
    hideBox();
    // The row's buy button is hidden by now, so the handler is called directly to let the server
    // refuse.
    shop->TouchBuyCar(2);
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && boxText() == "已经拥有！"; }, 10)) << boxText();
    EXPECT_EQ(serverMoney(), before - 10000);
    // The purchases count for the missions.
    EXPECT_EQ(game->missions(me).dailyCount[gameserver::Deed::Purchases], 2);
}

TEST_F(RewardsRoadTest, ARechargeOrderReachesTheWebService) {
    lobby->removeChildByTag(TAG_SIGN_IN);
    // The order is filed under the account stored here, and it is looked up below under the same
    // id.
    engine::Settings::getInstance()->setIntegerForKey(rechargeLayer::kAccountKey, me);
    auto* recharge = ScreenBase::openChildOf<rechargeLayer>(lobby, TAG_STORE, Z_SCREEN);
    step();
    recharge->TouchCoin();
    ASSERT_TRUE(tap(recharge->widget("Panel_1/ScrollView_3/Button_2")));
    ASSERT_TRUE(pumpUntil([&] { return !web->ordersOf(me).empty(); }, 10));
    // Tag 2 gives this id in both the coin and the diamond list, so the check does not tell the
    // two lists apart.
    EXPECT_EQ(web->ordersOf(me).front().product, "hkpay_price488");
    EXPECT_FALSE(web->ordersOf(me).front().paid);
}

}  // namespace
