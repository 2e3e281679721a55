// End to end against the stand-in peers on loopback: a guest logs in through the web service and the
// game server, the lobby shows his record, a table of room 1 is entered from the lobby and left again.
#include <gtest/gtest.h>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "LogicMsg.pb.h"
#include "PeersFixture.h"
#include "SecureSettings.h"
#include "Tags.h"
#include "WebService.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "gameLayer.h"
#include "playerInfoLayer.h"
#include "roomLayer.h"

namespace {

class LobbyRoadTest : public lobbytest::PeersTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        gameserver::ServerOptions gs;
        gs.startMoney = 50000;
        ASSERT_NO_FATAL_FAILURE(startPeers(gs));
    }
};

TEST_F(LobbyRoadTest, LoginEndsInTheLobbyWhichLeadsToARoomAndBack) {
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
    step();
    ASSERT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10));
    HttpCusClient::getInstance()->sendQuickLogin();
    ASSERT_TRUE(pumpUntil([] { return CoreUi::lobby() != nullptr; }, 15)) << dump();
    roomLayer* lobby = CoreUi::lobby();
    ASSERT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10));
    step();

    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    ASSERT_NE(info, nullptr);
    const auto record = game->player(info->account_id());
    ASSERT_TRUE(record.has_value());
    engine::Node* panel = lobby->playerPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel->getChildByName("Text_1")), record->name);
    EXPECT_EQ(text(panel->getChildByName("Text_2")), "ID:" + std::to_string(record->accountId));
    EXPECT_EQ(text(panel->getChildByName("Text_3")), std::to_string(record->money));
    EXPECT_EQ(text(panel->getChildByName("Text_4")), std::to_string(record->point));
    // The login screen goes 0.8 s after the lobby came.
    advance(1.0f);
    EXPECT_EQ(CoreUi::rootLayer()->getChildByTag(TAG_LOGIN_SCREEN), nullptr);

    lobby->removeChildByTag(TAG_ACTIVITIES);
    const size_t seen = game->received().size();
    ASSERT_TRUE(tap("root/Panel_1/Button_game"));
    ASSERT_TRUE(tap("root/Panel_1/Panel_4/Panel_3/Button_1"));
    auto* table = lobby->getChildByTagAs<gameLayer>(TAG_TABLE);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->state().roomId, 1);
    gameserver::ReceivedFrame entered;
    bool asked = false;
    pumpUntil([&] { return asked = game->waitForCommand(game_cmd::PLAYER_ENTER_ROOM, 10, &entered, seen); },
              10);
    ASSERT_TRUE(asked);
    logic_msg::EnterRoom body;
    ASSERT_TRUE(body.ParseFromString(entered.frame.body));
    EXPECT_EQ(body.room_id(), 1);
    EXPECT_EQ(body.friend_room_id(), 0);
    EXPECT_EQ(body.friend_table_id(), 0);
    // The server seats the player at a table of room 1.
    ASSERT_TRUE(pumpUntil([&] { return table->state().mySeatId != 0 && table->state().tableId != 0; }, 10))
        << dump();
    // The table's menu button is not covered by the horn bar the table carries.
    ASSERT_NE(table->view().dropMenu, nullptr);
    EXPECT_FALSE(table->view().dropMenu->isVisible());
    ASSERT_TRUE(tap(table->view().menuButton));
    EXPECT_TRUE(table->view().dropMenu->isVisible());

    // Back from the table: the lobby answers its controls again.
    engine::Audio::getInstance()->stopBackgroundMusic();
    const size_t beforeLeaving = game->received().size();
    table->Exit_OK();
    step();
    EXPECT_EQ(lobby->getChildByTag(TAG_TABLE), nullptr);
    EXPECT_TRUE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    bool quit = false;
    pumpUntil([&] { return quit = game->waitForCommand(game_cmd::TABLE_QUIT, 10, nullptr, beforeLeaving); },
              10);
    EXPECT_TRUE(quit);
    find("root/Panel_1/Panel_4")->setVisible(false);
    ASSERT_TRUE(tap("root/Panel_1/Button_20"));
    EXPECT_NE(lobby->getChildByTagAs<playerInfoLayer>(TAG_OWN_PROFILE), nullptr);
}

}  // namespace
