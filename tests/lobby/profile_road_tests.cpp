// The profiles end to end against the stand-in peers: a rename the lobby follows, coins moved into and
// out of the safe box on the server, and a gift from a table seat's popup that the receiver hears of.
#include <gtest/gtest.h>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "CardTable.h"
#include "CoreUi.h"
#include "FullInfoLayer.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "Tags.h"
#include "TestClient.h"
#include "WebService.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/FileSystem.h"
#include "playerInfoLayer.h"
#include "roomLayer.h"

namespace {

using gameserver::test::TestClient;
constexpr int kReceiver = 8800;

class ProfileRoadTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        gameserver::ServerOptions gs;
        gs.botsPerTable = 1;
        gs.profiles.luckyPercent = 100;
        gs.profiles.luckyWin = 25000;
        gs.log = [](const std::string&) {};
        game = std::make_unique<gameserver::GameServer>(gs);
        ASSERT_TRUE(game->start());
        webservice::WebServiceOptions ws;
        ws.gamePort = game->port();
        web = std::make_unique<webservice::WebService>(ws);
        ASSERT_TRUE(web->start(0));
        auto* settings = engine::Settings::getInstance();
        settings->setStringForKey("cfg.webhost", "http://127.0.0.1:" + std::to_string(web->port()));
        settings->setStringForKey("cfg.routehost", "127.0.0.1:1");
        settings->setBoolForKey("AgreeXieyi", true);
        settings->setBoolForKey("isagree", true);

        engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
        step();
        ASSERT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10));
        HttpCusClient::getInstance()->sendQuickLogin();
        ASSERT_TRUE(pumpUntil([] { return CoreUi::lobby() != nullptr; }, 15)) << dump();
        ASSERT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10));
        advance(1.0f);
        lobby = dynamic_cast<roomLayer*>(CoreUi::lobby());
        lobby->removeChildByTag(TAG_ACTIVITIES);
        lobby->removeChildByTag(TAG_SIGN_IN);
        me = CPlayer::getInstance()->Get_PlayerInfo()->account_id();
    }
    void TearDown() override {
        CServerMsg::getInstance()->disConnect();
        engine::HttpClient::getInstance()->waitForWorkers();
        if (web)
            web->stop();
        if (game)
            game->stop();
        CoreTest::TearDown();
    }
    static std::string text(engine::Node* node) {
        auto* t = dynamic_cast<engine::TextBase*>(node);
        return t ? t->getString() : std::string("<none>");
    }
    playerInfoLayer* openProfile() {
        find("root/Panel_1/Panel_4")->setVisible(false);
        EXPECT_TRUE(tap("root/Panel_1/Button_20"));
        auto* p = lobby->getChildByTagAs<playerInfoLayer>(TAG_OWN_PROFILE);
        EXPECT_TRUE(pumpUntil([&] { return game->received().size() > 0; }, 2));
        return p;
    }

    std::unique_ptr<gameserver::GameServer> game;
    std::unique_ptr<webservice::WebService> web;
    roomLayer* lobby = nullptr;
    int me = 0;
};

TEST_F(ProfileRoadTest, RenameReachesTheServerAndTheLobbyFollows) {
    playerInfoLayer* p = openProfile();
    ASSERT_NE(p, nullptr);
    p->TouchEdit();
    ASSERT_NE(p->nameBox, nullptr);
    p->nameBox->setText("");
    typeInto(p->nameBox, "新 名字");
    p->signBox->setText("");
    typeInto(p->signBox, "你好");
    p->TouchEdit();
    engine::Node* lobbyName = lobby->playerPanel()->getChildByName("Text_1");
    ASSERT_TRUE(pumpUntil([&] { return game->player(me)->name == "新名字"; }, 10));
    ASSERT_TRUE(pumpUntil([&] { return text(lobbyName) == "新名字"; }, 10));
    EXPECT_EQ(game->profile(me).sign, "你好");
    EXPECT_EQ(CPlayer::getInstance()->Get_PlayerInfo()->sign(), "你好");
    EXPECT_EQ(text(p->widget("Panel_1/Panel_3/Text_1")), "新名字");

    // The one rename card is spent: the server refuses the next new name and the profile says so.
    p->TouchEdit();
    p->nameBox->setText("再改");
    p->TouchEdit();
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && boxText() == "改名卡不足！"; }, 10)) << boxText();
    EXPECT_EQ(game->player(me)->name, "新名字");
}

TEST_F(ProfileRoadTest, DepositAndWithdrawMoveCoinsOnTheServer) {
    playerInfoLayer* p = openProfile();
    ASSERT_NE(p, nullptr);
    const int64_t start = game->player(me)->money;
    ASSERT_GE(start, 20000);
    p->TouchSafebox();
    typeInto(p->depositBox, "2");
    p->TouchSafePut();
    ASSERT_TRUE(pumpUntil([&] { return game->profile(me).box == 20000; }, 10));
    EXPECT_EQ(game->player(me)->money, start - 20000);
    ASSERT_TRUE(pumpUntil([&] { return text(p->widget("Panel_1/Panel_safe/Text_2")) == "20000"; }, 10));
    EXPECT_EQ(text(p->widget("Panel_1/Panel_safe/Text_1")), std::to_string(start - 20000));
    EXPECT_EQ(text(p->widget("Panel_1/Panel_safe/Text_3")), std::to_string(start));

    typeInto(p->withdrawBox, "1");
    p->TouchSafeGet();
    ASSERT_TRUE(pumpUntil([&] { return game->profile(me).box == 10000; }, 10));
    EXPECT_EQ(game->player(me)->money, start - 10000);
    ASSERT_TRUE(pumpUntil([&] { return text(p->widget("Panel_1/Panel_safe/Text_2")) == "10000"; }, 10));
    EXPECT_EQ(p->withdrawBox->getText(), "");
    // More than the box holds: the server refuses and nothing moves.
    typeInto(p->withdrawBox, "5");
    p->TouchSafeGet();
    ASSERT_TRUE(pumpUntil([&] { return p->withdrawBox->getText().empty(); }, 10));
    EXPECT_EQ(game->profile(me).box, 10000);
}

TEST_F(ProfileRoadTest, GiftFromATableSeatPopupReachesTheReceiver) {
    ASSERT_TRUE(game->addPlayer(kReceiver, "收礼人", 100000));
    find("root/Panel_1/Panel_4")->setVisible(true);
    ASSERT_TRUE(tap("root/Panel_1/Button_game"));
    ASSERT_TRUE(tap("root/Panel_1/Panel_4/Panel_3/Button_1"));
    CardTable* table = nullptr;
    ASSERT_TRUE(pumpUntil(
        [&] {
            table = dynamic_cast<CardTable*>(lobby->getChildByTag(TAG_TABLE));
            return table && table->mySeatId != 0;
        },
        10));

    TestClient receiver;
    ASSERT_TRUE(receiver.connect(game->port()));
    ASSERT_TRUE(receiver.send(game_cmd::LOGIN, gameserver::test::loginRequest(kReceiver)));
    agent_msg::LoginResp login;
    ASSERT_TRUE(receiver.expect(game_cmd::LOGIN_RESP, login));
    logic_msg::EnterRoom enter;
    enter.set_room_id(1);
    enter.set_friend_room_id(0);
    enter.set_friend_table_id(0);
    ASSERT_TRUE(receiver.send(game_cmd::PLAYER_ENTER_ROOM, enter));
    logic_msg::TableInfo info;
    ASSERT_TRUE(receiver.expect(game_cmd::PLAYER_ENTER_ROOM_RESP, info));
    const int seat = info.my_seat_id();
    ASSERT_TRUE(pumpUntil([&] { return table->seatAccountIds[seat - 1] == kReceiver; }, 10));

    engine::Node* gift = table->seatPanels[seat]->getChildByName("Button_gift");
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(tap(gift));
    auto* popup = table->getChildByTagAs<FullInfoLayer>(TAG_TABLE_PROFILE);
    ASSERT_NE(popup, nullptr);
    engine::Node* panel = popup->getChildByTag(TAG_GIFT_PANEL);
    ASSERT_NE(panel, nullptr);
    popup->GiftSend(1);

    // The receiver hears of the lucky gift and sees it fly at the table.
    logic_msg::GiftPrize prize;
    ASSERT_TRUE(receiver.expect(game_cmd::ITEM_GIVING_WIN_NOTICE, prize, nullptr, 5000));
    EXPECT_EQ(prize.aid_from(), me);
    EXPECT_EQ(prize.props_id(), 1);
    EXPECT_EQ(prize.win(), 25000);
    base::Int32Array flight;
    pumpUntil([&] { return receiver.expect(game_cmd::TABLE_GIFT_RESP, flight, nullptr, 10); }, 10);
    ASSERT_GE(flight.array_size(), 3);
    EXPECT_EQ(flight.array(0), table->mySeatId);
    EXPECT_EQ(flight.array(1), seat);
    EXPECT_EQ(flight.array(2), 1);
    EXPECT_EQ(game->profile(kReceiver).items[1], gameserver::ProfileRules().startItems[1] + 1);
    EXPECT_EQ(game->player(kReceiver)->money, 125000);
    // The giver's popup celebrates the win in 10,000s.
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && box()->getMode() == 4 && boxText() == "2"; }, 5))
        << boxText();
}

TEST_F(ProfileRoadTest, PhoneBindingAndThePhotoReachTheWebService) {
    playerInfoLayer* p = openProfile();
    ASSERT_NE(p, nullptr);
    typeInto(p->phoneBox, "13800138000");
    typeInto(p->codeBox, "654321");
    p->TouchPhoneBind();
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && boxText() == "验证码错误"; }, 10)) << boxText();
    EXPECT_TRUE(web->account(me)->phone.empty());
    p->codeBox->setText("123456");
    p->TouchPhoneBind();
    ASSERT_TRUE(pumpUntil([&] { return web->account(me)->phone == "13800138000"; }, 10));
    ASSERT_TRUE(pumpUntil([&] { return boxText() == "绑定成功"; }, 10)) << boxText();

    // The chooser hands over a picture; the profile stores it as a JPEG and the host's report of the
    // saved photo uploads it.
    engine::Settings::getInstance()->setIntegerForKey("accountId", me);
    p->onPhotoChosen(std::string(PELORIN_SOURCE_DIR) + "/resources/samples/gradient_16x8.jpg");
    const std::string saved =
        engine::FileSystem::getInstance()->getWritablePath() + std::to_string(me) + ".jpg";
    ASSERT_TRUE(engine::FileSystem::getInstance()->isFileExist(saved));
    auto* root = dynamic_cast<HelloWorld*>(CoreUi::rootLayer());
    ASSERT_NE(root, nullptr);
    root->logPath(saved);
    ASSERT_TRUE(pumpUntil([&] { return !web->account(me)->avatarJpeg.empty(); }, 10));
    ASSERT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10));
}

}  // namespace
