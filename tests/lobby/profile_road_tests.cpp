// The profiles end to end against the stand-in peers: a rename the lobby follows, coins moved into and
// out of the safe box on the server, a gift from a table seat's popup that the receiver hears of, and
// the handlers no control reaches, called directly, with the frames they send and the server's answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "CardTable.h"
#include "CoreUi.h"
#include "FullInfoLayer.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "PeersFixture.h"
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

// The fixture runs the real lobby against a game server and a web service. A test acts through the
// screens, then waits with pumpUntil on the server's own state, and last checks what the client
// shows, since the answer still has to travel back after the server has changed.
class ProfileRoadTest : public lobbytest::PeersTest {
protected:
    // The options must be complete before startPeers receives them. A fatal failure inside a
    // helper ends just that helper, so ASSERT_NO_FATAL_FAILURE is what stops SetUp from entering a
    // lobby without servers.
    void SetUp() override {
        CoreTest::SetUp();
        gameserver::ServerOptions gs;
        gs.botsPerTable = 1;
        // With a chance of 100 percent and a fixed win the gift results are predictable: the gift
        // tests below count on a win of exactly 25000.
        gs.profiles.luckyPercent = 100;
        gs.profiles.luckyWin = 25000;
        gs.log = [](const std::string&) {};
        ASSERT_NO_FATAL_FAILURE(startPeers(gs));
        ASSERT_NO_FATAL_FAILURE(enterLobby(true));
    }
    // Frames of `command` the server received after the first `skip`.
    template <class M>
    std::vector<M> sent(int command, size_t skip = 0) const {
        std::vector<M> out;
        // The received frames are copied once, so the loop works on a fixed list even if more
        // frames arrive while it runs.
        const auto frames = game->received();
        for (size_t i = skip; i < frames.size(); ++i)
            if (frames[i].frame.command == command) {
                out.emplace_back();
                // The partial parse accepts a body whose required fields are unset. A body that
                // cannot be parsed fails the test but still leaves an entry, so the size of the
                // result equals the number of matching frames.
                EXPECT_TRUE(out.back().ParsePartialFromString(frames[i].frame.body));
            }
        return out;
    }
    // The commands received after the first `skip`, once `marker` has arrived among them.
    std::vector<int> commandsUntil(int marker, size_t skip) {
        std::vector<int> out;
        // The wait's result is dropped on purpose of the callers: if the marker does not come in
        // time, the returned list lacks it and their check for exactly one marker fails. A marker
        // sent last also makes the absence of another command meaningful, because anything sent
        // before it has already been received.
        pumpUntil([&] { return game->waitForCommand(marker, 0, nullptr, skip); }, 5);
        const auto frames = game->received();
        for (size_t i = skip; i < frames.size(); ++i) out.push_back(frames[i].frame.command);
        return out;
    }
    // The expectations in here do not end the test, so a caller has to assert that the returned
    // profile is not null before using it.
    playerInfoLayer* openProfile() {
        find("root/Panel_1/Panel_4")->setVisible(false);
        EXPECT_TRUE(tap("root/Panel_1/Button_20"));
        auto* p = lobby->getChildByTagAs<playerInfoLayer>(TAG_OWN_PROFILE);
        EXPECT_TRUE(pumpUntil([&] { return game->received().size() > 0; }, 2));
        return p;
    }
};

TEST_F(ProfileRoadTest, RenameReachesTheServerAndTheLobbyFollows) {
    playerInfoLayer* p = openProfile();
    ASSERT_NE(p, nullptr);
    // TouchEdit is a toggle: this first call creates the name and signature boxes, and the second
    // one, after the typing, saves them and leaves edit mode.
    p->TouchEdit();
    ASSERT_NE(p->nameBox(), nullptr);
    p->nameBox()->setText("");
    // The space inside the typed name is deliberate. It is stripped before sending, so the server
    // must end up with the three characters without it.
    typeInto(p->nameBox(), "新 名字");
    p->signBox()->setText("");
    typeInto(p->signBox(), "你好");
    p->TouchEdit();
    engine::Node* lobbyName = lobby->playerPanel()->getChildByName("Text_1");
    ASSERT_TRUE(pumpUntil([&] { return game->player(me)->name == "新名字"; }, 10));
    // The server's copy changes first and the lobby's label follows with the answer, hence two
    // waits. The signature and the profile's own label are then read without waiting, so they must
    // be up to date by the time the lobby's label is.
    ASSERT_TRUE(pumpUntil([&] { return text(lobbyName) == "新名字"; }, 10));
    EXPECT_EQ(game->profile(me).sign, "你好");
    EXPECT_EQ(CPlayer::getInstance()->Get_PlayerInfo()->sign(), "你好");
    EXPECT_EQ(text(p->widget("Panel_1/Panel_3/Text_1")), "新名字");

    // The one rename card is spent: the server refuses the next new name and the profile says so.
    p->TouchEdit();
    p->nameBox()->setText("再改");
    p->TouchEdit();
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && boxText() == "改名卡不足！"; }, 10)) << boxText();
    EXPECT_EQ(game->player(me)->name, "新名字");
}

TEST_F(ProfileRoadTest, DepositAndWithdrawMoveCoinsOnTheServer) {
    playerInfoLayer* p = openProfile();
    ASSERT_NE(p, nullptr);
    const int64_t start = game->player(me)->money;
    // The deposit below is 20000 coins, and the client refuses an amount above the purse before
    // sending anything, so a smaller starting purse would make the test fail for the wrong reason.
    ASSERT_GE(start, 20000);
    p->TouchSafebox();
    // Amounts are typed in units of 10000: "2" moves 20000 coins. The purse drops to start -
    // 20000, the box holds 20000, and the third text, their sum, stays at start.
    typeInto(p->depositBox(), "2");
    p->TouchSafePut();
    ASSERT_TRUE(pumpUntil([&] { return game->profile(me).box == 20000; }, 10));
    EXPECT_EQ(game->player(me)->money, start - 20000);
    ASSERT_TRUE(pumpUntil([&] { return text(p->widget("Panel_1/Panel_safe/Text_2")) == "20000"; }, 10));
    EXPECT_EQ(text(p->widget("Panel_1/Panel_safe/Text_1")), std::to_string(start - 20000));
    EXPECT_EQ(text(p->widget("Panel_1/Panel_safe/Text_3")), std::to_string(start));

    typeInto(p->withdrawBox(), "1");
    p->TouchSafeGet();
    ASSERT_TRUE(pumpUntil([&] { return game->profile(me).box == 10000; }, 10));
    EXPECT_EQ(game->player(me)->money, start - 10000);
    ASSERT_TRUE(pumpUntil([&] { return text(p->widget("Panel_1/Panel_safe/Text_2")) == "10000"; }, 10));
    // The answer to a withdrawal empties its box, which the refused withdrawal below uses as its
    // signal.
    EXPECT_EQ(p->withdrawBox()->getText(), "");
    // More than the box holds: the server refuses and nothing moves.
    typeInto(p->withdrawBox(), "5");
    p->TouchSafeGet();
    // The emptied box shows that the answer has arrived. Without this wait the check for 10000
    // could pass before the server had judged the request for 50000.
    ASSERT_TRUE(pumpUntil([&] { return p->withdrawBox()->getText().empty(); }, 10));
    EXPECT_EQ(game->profile(me).box, 10000);
}

TEST_F(ProfileRoadTest, GiftFromATableSeatPopupReachesTheReceiver) {
    ASSERT_TRUE(game->addPlayer(kReceiver, "收礼人", 100000));
    find("root/Panel_1/Panel_4")->setVisible(true);
    ASSERT_TRUE(tap("root/Panel_1/Button_game"));
    ASSERT_TRUE(tap("root/Panel_1/Panel_4/Panel_3/Button_1"));
    CardTable* table = nullptr;
    // A seat id of 0 means not seated yet. The cast gives null while there is no table, so the
    // condition covers both the screen's opening and the seat's assignment.
    ASSERT_TRUE(pumpUntil(
        [&] {
            table = dynamic_cast<CardTable*>(lobby->getChildByTag(TAG_TABLE));
            return table && table->state().mySeatId != 0;
        },
        10));

    // The receiver is a bare protocol client without screens. It logs in and enters room 1 by
    // itself, and the seat it was given is read from the table information in the answer.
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
    // Seat ids start at 1 and the array at 0, hence seat - 1. The giver's table has to know the
    // newcomer before that seat's gift button can lead to his profile.
    ASSERT_TRUE(pumpUntil([&] { return table->state().seatAccountIds[seat - 1] == kReceiver; }, 10));

    engine::Node* gift = table->seatPanel(seat)->getChildByName("Button_gift");
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(tap(gift));
    auto* popup = table->getChildByTagAs<FullInfoLayer>(TAG_TABLE_PROFILE);
    ASSERT_NE(popup, nullptr);
    engine::Node* panel = popup->getChildByTag(TAG_GIFT_PANEL);
    ASSERT_NE(panel, nullptr);
    // Gift id 1 is sent at once, unlike id 11, which first opens the panel that asks for an
    // amount.
    popup->GiftSend(1);

    // The receiver hears of the lucky gift and sees it fly at the table.
    logic_msg::GiftPrize prize;
    ASSERT_TRUE(receiver.expect(game_cmd::ITEM_GIVING_WIN_NOTICE, prize, nullptr, 5000));
    EXPECT_EQ(prize.aid_from(), me);
    EXPECT_EQ(prize.props_id(), 1);
    EXPECT_EQ(prize.win(), 25000);
    base::Int32Array flight;
    // The short limit of 10 for each try hands control back to pumpUntil, so the giver's client
    // keeps running while the receiver listens.
    pumpUntil([&] { return receiver.expect(game_cmd::TABLE_GIFT_RESP, flight, nullptr, 10); }, 10);
    // This has to be an assertion, since the three entries are indexed right below: the giver's
    // seat, the receiver's seat and the gift id.
    ASSERT_GE(flight.array_size(), 3);
    EXPECT_EQ(flight.array(0), table->state().mySeatId);
    EXPECT_EQ(flight.array(1), seat);
    EXPECT_EQ(flight.array(2), 1);
    EXPECT_EQ(game->profile(kReceiver).items[1], gameserver::ProfileRules().startItems[1] + 1);
    // The win goes to the receiver: 100000 at the start plus 25000.
    EXPECT_EQ(game->player(kReceiver)->money, 125000);
    // The giver's popup celebrates the win in 10,000s.
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && box()->getMode() == 4 && boxText() == "2"; }, 5))
        << boxText();
}

TEST_F(ProfileRoadTest, PhoneBindingAndThePhotoReachTheWebService) {
    playerInfoLayer* p = openProfile();
    ASSERT_NE(p, nullptr);
    typeInto(p->phoneBox(), "13800138000");
    // This code has a valid form, so it passes the client's check and the refusal has to come from
    // the web service, which must then have stored no phone number.
    typeInto(p->codeBox(), "654321");
    p->TouchPhoneBind();
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && boxText() == "验证码错误"; }, 10)) << boxText();
    EXPECT_TRUE(web->account(me)->phone.empty());
    p->codeBox()->setText("123456");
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
    // Choosing the photo saves it locally. The upload is started by this call, made here in the
    // host's place with the path of the saved file.
    root->logPath(saved);
    ASSERT_TRUE(pumpUntil([&] { return !web->account(me)->avatarJpeg.empty(); }, 10));
    // Draining the queue keeps a request from still running when the test ends and the peers go
    // away.
    ASSERT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10));
}

TEST_F(ProfileRoadTest, OwnGiftPanelGivesToThePlayerHimselfAndTheServerAnswers) {
    playerInfoLayer* p = openProfile();
    ASSERT_NE(p, nullptr);
    // The close button at the end removes the profile from the lobby. This reference keeps the
    // object alive until the test returns.
    engine::RefPtr<playerInfoLayer> hold(p);
    p->showGiftLayer();
    engine::Node* panel = p->getChildByTag(TAG_GIFT_PANEL);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), Z_GIFT_PANEL);
    EXPECT_FALSE(p->widget("Panel_1")->isVisible());
    ASSERT_NE(p->giftPanel().amountBox(), nullptr);
    EXPECT_EQ(p->giftPanel().amountBox()->getText(), "1");
    // Six digits allow at most 999999 units, which is 9999990000 coins, more than 32 bits can
    // hold.
    EXPECT_EQ(p->giftPanel().amountBox()->getMaxLength(), 6);

    const int flowers = game->profile(me).items[1];
    ASSERT_TRUE(tap(p->widgetIn(panel, "Panel_1/Button_1")));
    ASSERT_TRUE(pumpUntil([&] { return game->profile(me).items[1] == flowers + 1; }, 10));
    // No frames are skipped, so this counts the gifts sent since the start of the test: one now,
    // and two after the fairy grass.
    const auto gifts = sent<logic_msg::GiftGiving>(game_cmd::ITEM_GIVING);
    ASSERT_EQ(gifts.size(), 1u);
    EXPECT_EQ(gifts[0].aid_from(), me);
    EXPECT_EQ(gifts[0].aid_to(), me);
    EXPECT_EQ(gifts[0].props_id(), 1);
    EXPECT_EQ(gifts[0].num(), 1);
    // Every gift wins in this fixture: the player hears of his own lucky flower.
    ASSERT_TRUE(pumpUntil([&] { return boxShowing(); }, 10));
    box()->setVisible(false);

    // Fairy grass: the amount panel, the purse check on the client, the VIP rule on the server.
    engine::Node* amount = p->giftPanel().amountPanel();
    ASSERT_TRUE(tap(p->widgetIn(panel, "Panel_1/Button_6")));
    EXPECT_TRUE(amount->isVisible());
    // The client checks against its own copy of the purse, so the units come from there and not
    // from the server. At least one is needed, because an amount of 0 sends nothing.
    const int64_t units = CPlayer::getInstance()->Get_PlayerInfo()->money() / 10000;
    ASSERT_GE(units, 1);
    p->giftPanel().amountBox()->setText(std::to_string(units + 1));
    p->TouchCaoSend();
    EXPECT_EQ(boxText(), "钱币不够");
    EXPECT_EQ(box()->getMode(), 1);
    box()->setVisible(false);
    p->giftPanel().amountBox()->setText(std::to_string(units));
    ASSERT_TRUE(tap(p->widgetIn(amount, "Button_8")));
    ASSERT_TRUE(pumpUntil([&] { return boxText() == "赠送失败，赠送仙草要求至少VIP1。"; }, 10)) << boxText();
    const auto grass = sent<logic_msg::GiftGiving>(game_cmd::ITEM_GIVING);
    // Two frames in all prove that the attempt with units + 1 was stopped on the client. The
    // second frame carries the amount the purse could pay, which the server refused because of the
    // VIP level.
    ASSERT_EQ(grass.size(), 2u);
    EXPECT_EQ(grass[1].props_id(), 11);
    EXPECT_EQ(grass[1].num(), units);
    ASSERT_TRUE(tap(p->widgetIn(amount, "Button_7")));
    EXPECT_FALSE(amount->isVisible());

    // Closing the panel of the own profile removes the whole profile, unlike in another player's
    // popup, where TouchCloseGift brings the window back.
    ASSERT_TRUE(tap(p->widgetIn(panel, "Panel_1/Button_close")));
    step();
    EXPECT_EQ(lobby->getChildByTag(TAG_OWN_PROFILE), nullptr);
}

TEST_F(ProfileRoadTest, OwnSafeTabOpensTheBoxOnceAndNothingAsksForAGiftLog) {
    playerInfoLayer* p = openProfile();
    ASSERT_NE(p, nullptr);
    engine::Node* safe = p->widget("Panel_1/Panel_safe");
    p->TouchSafeTab();
    ASSERT_TRUE(safe->isVisible());
    ASSERT_NE(p->depositBox(), nullptr);
    typeInto(p->depositBox(), "2");
    p->TouchSafeTab();  // already open: the box keeps what was typed
    EXPECT_EQ(p->depositBox()->getText(), "2");
    ASSERT_TRUE(tap(p->widget("Panel_1/Panel_safe/Button_4")));
    EXPECT_FALSE(safe->isVisible());
    p->TouchSafeTab();
    EXPECT_TRUE(safe->isVisible());
    // Closing and opening again starts with an empty box, whereas the repeated tab touch above
    // kept the typed amount.
    EXPECT_EQ(p->depositBox()->getText(), "");
    EXPECT_EQ(text(p->widget("Panel_1/Panel_safe/Text_1")),
              std::to_string(CPlayer::getInstance()->Get_PlayerInfo()->money()));

    // The edit-box events reach the profile from no box; the return handler keeps a box's text.
    p->TouchEdit();
    for (engine::EditBox* b : {p->nameBox(), p->signBox(), p->telBox(), p->phoneBox(), p->codeBox(),
                               p->depositBox(), p->withdrawBox()}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getDelegate(), nullptr);
    }
    typeInto(p->signBox(), "签名");
    p->editBoxReturn(p->signBox());
    EXPECT_EQ(p->signBox()->getText(), "签名");

    const size_t before = game->receivedCount();
    // This call must send nothing. TouchGift follows because silence cannot be waited for, while
    // its item list request can.
    p->GetGiftLog();
    p->TouchGift();  // its item list marks the end of what was sent
    const std::vector<int> commands = commandsUntil(game_cmd::ITEM_GET_LIST, before);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), game_cmd::ITEM_GET_LIST), 1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), game_cmd::ITEM_GIVING_LOG), 0);
}

TEST_F(ProfileRoadTest, PopupHandlersNoControlBinds) {
    ASSERT_TRUE(game->addPlayer(kReceiver, "收礼人", 100000));
    // The level is set before the popup opens, so that the full information it receives already
    // contains it.
    game->setVip(kReceiver, 3);
    FullInfoLayer* popup = FullInfoLayer::create();
    ASSERT_NE(popup, nullptr);
    popup->open({kReceiver, me});
    lobby->addChild(popup, Z_SCREEN, 999);
    ASSERT_TRUE(pumpUntil([&] { return popup->hasFullInfo(); }, 10));
    EXPECT_EQ(popup->GetThisVip(), 3);

    // A request typed by the touched button's tag, unmarked: tag 1 asks for friendship, tag 0 is refused.
    popup->TouchApplyFriend(popup->widget("Panel_1/Button_9"));
    ASSERT_TRUE(pumpUntil([&] { return boxText() == "已提交好友申请，请等待对方通过！"; }, 10)) << boxText();
    popup->TouchApplyFriend(popup->widget("Panel_1/Button_8"));
    ASSERT_TRUE(pumpUntil([&] { return boxText() == "添加好友失败"; }, 10)) << boxText();
    const auto applies = sent<logic_msg::FriendAddApply>(game_cmd::FRIEND_ADD);
    ASSERT_EQ(applies.size(), 2u);
    // The applications were made with tag 1 first and tag 0 second, so the expected type is 1 - i.
    // The mark must be present and 0: a field left unset would also read as 0, which is why
    // has_mark is checked.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(applies[i].type(), 1 - i);
        EXPECT_TRUE(applies[i].has_mark());
        EXPECT_EQ(applies[i].mark(), 0);
        EXPECT_EQ(applies[i].aid_from(), me);
        EXPECT_EQ(applies[i].aid_to(), kReceiver);
    }

    // The closers: nothing at the log panel's place; the gift panel goes and the window comes back,
    // and the fairy grass of a closed panel sends nothing.
    popup->showGiftLayer();
    popup->TouchCloseLog();
    ASSERT_NE(popup->getChildByTag(TAG_GIFT_PANEL), nullptr);
    // Id 11 opens the amount panel and sends no gift. Closing the gift panel then drops the amount
    // box too, and TouchCaoSend has to cope with that missing box.
    popup->GiftSend(11);
    popup->TouchCloseGift();
    EXPECT_EQ(popup->getChildByTag(TAG_GIFT_PANEL), nullptr);
    EXPECT_TRUE(popup->widget("Panel_1")->isVisible());
    EXPECT_EQ(popup->giftPanel().amountBox(), nullptr);
    const size_t before = game->receivedCount();
    popup->TouchCaoSend();
    popup->TouchItems(1);
    const std::vector<int> commands = commandsUntil(game_cmd::ITEM_GET_LIST, before);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), game_cmd::ITEM_GET_LIST), 1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), game_cmd::ITEM_GIVING), 0);
    // None of the closers may have removed the popup itself.
    EXPECT_EQ(popup->getParent(), lobby);
}

}  // namespace
