// The friends screen, its chat and the horn bar end to end with two players against the stand-in
// game server: the client as the first, a scripted protocol connection as the second.
#include <gtest/gtest.h>

#include <functional>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "Commands.h"
#include "CoreUi.h"
#include "DaLayer.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "LogicMsg.pb.h"
#include "PeersFixture.h"
#include "PrivateLayer.h"
#include "Tags.h"
#include "TestClient.h"
#include "WebService.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "engine/ui/EditBox.h"
#include "friendLayer.h"
#include "gameLayer.h"
#include "roomLayer.h"

namespace {

using gameserver::test::TestClient;
// These account ids come back as list row tags, as the chat partner id and, for a private room, as
// the owner and friend table id, so the tests compare them with all of these.
constexpr int kOther = 8801;
constexpr int kThird = 8802;

// Brings up the server, the client in its lobby, and two more logged-in players. The client under
// test is driven through its screens; other and third speak the protocol directly, so a test can
// see what the server passes on to them.
class SocialRoadTest : public lobbytest::PeersTest {
protected:
    // The order matters: the peers must run before the lobby can be entered, and game->port() is
    // needed for the scripted log-ins.
    void SetUp() override {
        CoreTest::SetUp();
        gameserver::ServerOptions gs;
        gs.botsPerTable = 1;
        gs.log = [](const std::string&) {};
        // A fatal assertion inside a helper leaves only that helper. The wrapper makes SetUp stop
        // as well, so nothing below runs against a server that did not start.
        ASSERT_NO_FATAL_FAILURE(startPeers(gs));
        ASSERT_NO_FATAL_FAILURE(enterLobby(true));
        // The tuples hold pointers to the members, so the log-in acts on the fixture's own
        // connections and not on copies.
        for (auto [client, account, name] :
             {std::tuple{&other, kOther, "乙"}, std::tuple{&third, kThird, "丙"}}) {
            // The account is added first, because the log-in on the next line uses its id.
            ASSERT_TRUE(game->addPlayer(account, name, 100000));
            ASSERT_NO_FATAL_FAILURE(gameserver::test::logIn(*client, game->port(), account));
        }
    }
    // Sends a friend request to the client's account and waits for the server's answer. When it
    // returns, the server has accepted the request, but the client may not have processed its
    // notice yet, so callers pump until the pending list has grown.
    void ask(TestClient& from, int fromId) {
        logic_msg::FriendAddApply r;
        r.set_id(fromId);
        r.set_aid_from(fromId);
        r.set_aid_to(me);
        r.set_type(1);
        r.set_mark(3);
        ASSERT_TRUE(from.send(game_cmd::FRIEND_ADD, r));
        gameserver::Frame f;
        ASSERT_TRUE(from.expect(game_cmd::FRIEND_ADD_RESP, f));
        ASSERT_EQ(f.result, 0);
    }
    // Sends one chat line without waiting for a reply. The tests use channel 4 with an account id
    // for a private line, and channel 2 with a target of 0 for the horn.
    static void say(TestClient& from, int channel, const std::string& text, int to) {
        logic_msg::ChatSendMsg m;
        m.set_channel(channel);
        m.set_msg(text);
        m.set_aid_to(to);
        ASSERT_TRUE(from.send(game_cmd::CHAT_SEND_MSG, m));
    }
    // The screen is looked up by tag on the lobby because OpenFriend's result is not used. A later
    // lookup by the same tag shows whether the screen has been closed.
    friendLayer* openFriends() {
        lobby->OpenFriend();
        return lobby->getChildByTagAs<friendLayer>(TAG_FRIENDS);
    }
    // The list's rows by tag, in order.
    static std::vector<int> rows(friendLayer* f) {
        std::vector<int> tags;
        for (engine::Widget* row : f->list()->getItems()) tags.push_back(row->getTag());
        return tags;
    }
    // Finds the first row with this tag, or nullptr. Friend rows and request rows both carry the
    // other player's account id, so the tag alone does not tell which kind was found.
    static engine::Widget* row(friendLayer* f, int tag) {
        for (engine::Widget* r : f->list()->getItems())
            if (r->getTag() == tag)
                return r;
        return nullptr;
    }
    // Depth-first search for a text that satisfies pred. A hidden TextBase does not match itself,
    // but its children are still searched; a RichText is matched whether visible or not. A null
    // node gives false, so a poll may start before the node exists.
    static bool anyText(engine::Node* node, const std::function<bool(const std::string&)>& pred) {
        if (!node)
            return false;
        if (auto* t = dynamic_cast<engine::TextBase*>(node); t && t->isVisible() && pred(t->getString()))
            return true;
        if (auto* r = dynamic_cast<engine::RichText*>(node); r && pred(r->getDumpText()))
            return true;
        for (engine::Node* c : node->getChildren())
            if (anyText(c, pred))
                return true;
        return false;
    }

    TestClient other, third;
};

TEST_F(SocialRoadTest, RequestAgreeChatBothWaysAndTheHornReachesTheOther) {
    ask(other, kOther);
    // The request reaches the client on its own connection, so the pending list is polled before
    // the screen is opened.
    ASSERT_TRUE(pumpUntil([] { return CPlayer::getInstance()->Get_FriendAddList().list_size() == 1; }, 10));
    friendLayer* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    ASSERT_TRUE(pumpUntil(
        [&] {
            return rows(friends) == std::vector<int>{friendLayer::kSystemRow, kOther};
        },
        10));

    // Agreeing on the request row makes the two friends; the other hears of it.
    engine::Widget* request = row(friends, kOther);
    ASSERT_TRUE(tap(ScreenBase::widgetIn<engine::Node>(request, "Button_2")));
    logic_msg::FriendAgree told;
    ASSERT_TRUE(other.expect(game_cmd::FRIEND_ADDAGREE_NOTICE, told, nullptr, 5000));
    // from_id names the player who made the request, not the one who agreed to it.
    EXPECT_EQ(told.from_id(), kOther);
    // This wait has to come before the row check: the tags are the same for a request row and a
    // friend row, so the rows alone would already match before the agreement went through.
    ASSERT_TRUE(pumpUntil([&] { return friends->friends().list_size() == 1; }, 10));
    ASSERT_TRUE(pumpUntil(
        [&] {
            return rows(friends) == std::vector<int>{friendLayer::kSystemRow, kOther};
        },
        10));
    EXPECT_EQ(CPlayer::getInstance()->Get_FriendAddList().list_size(), 0);

    // Chat: open the conversation, send a line; the other gets it, answers, and the panel shows both.
    friends->list()->selectItem(1);
    // Item 0 is the system row, so selecting item 1 opens the conversation with kOther.
    ASSERT_TRUE(friends->isChatLayerVisible());
    EXPECT_EQ(friends->chatPartnerId(), kOther);
    ASSERT_TRUE(pumpUntil([&] { return friends->chatBox() != nullptr; }, 10));
    typeInto(friends->chatBox(), "hi/2/");
    pressReturn(friends->chatBox());
    // Sending empties the box, so the next line starts fresh.
    EXPECT_EQ(friends->chatBox()->getText(), "");
    logic_msg::ChatReceiveMsg got;
    ASSERT_TRUE(other.expect(game_cmd::CHAT_RECEIVE_MSG, got, nullptr, 5000));
    EXPECT_EQ(got.msg(), "hi/2/");
    EXPECT_EQ(got.from_id(), me);
    say(other, 4, "你好", me);
    ASSERT_TRUE(pumpUntil(
        [&] { return anyText(friends->bubbles(), [](const std::string& s) { return s == "你好"; }); }, 10));
    // The whole line "hi/2/" travelled to the other player, but the bubble must hold "hi" as a
    // text of its own, with the /2/ part kept out of it.
    EXPECT_TRUE(anyText(friends->bubbles(), [](const std::string& s) { return s == "hi"; }));
    // Back closes the panel first, then the screen.
    releaseKey(engine::KeyCode::Back);
    EXPECT_FALSE(friends->isChatLayerVisible());
    releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(lobby->getChildByTag(TAG_FRIENDS), nullptr);

    // The horn: without a card the bar says so; with one the other's connection gets the broadcast,
    // and the other's broadcast runs on this lobby's marquee.
    auto* bar = lobby->getChildByTagAs<DaLayer>(TAG_HORN_BAR);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->editBox(), nullptr);
    // r is a local copy; a change to it counts only after setProfile. The same copy is written
    // back below with one card, so it also restores the other fields to what they were here.
    gameserver::ProfileRecord r = game->profile(me);
    r.items[7] = 0;
    game->setProfile(me, r);
    bar->editBox()->setText("大家好");
    // Clears any box left from before, so that the wait below can only be satisfied by the horn's
    // own message.
    hideBox();
    bar->TouchSend(nullptr, engine::Widget::TouchEventType::ENDED);
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && boxText() == "喇叭卡不足，请购买！"; }, 10))
        << boxText();
    r.items[7] = 1;
    game->setProfile(me, r);
    // The text is not set again, yet the broadcast must read "大家好": a send refused for want of a
    // card has to leave the typed line in the box.
    bar->TouchSend(nullptr, engine::Widget::TouchEventType::ENDED);
    logic_msg::ChatReceiveMsg horn;
    // At most five messages are read, so a missing broadcast ends in the channel check below and
    // not in an endless loop.
    for (int i = 0; i < 5 && horn.channel() != 2; ++i)  // his own private line comes back first
        ASSERT_TRUE(other.expect(game_cmd::CHAT_RECEIVE_MSG, horn, nullptr, 5000));
    EXPECT_EQ(horn.channel(), 2);
    EXPECT_EQ(horn.msg(), "大家好");
    gameserver::ProfileRecord theirs = game->profile(kOther);
    theirs.items[7] = 1;
    game->setProfile(kOther, theirs);
    say(other, 2, "乙的喇叭", 0);
    // The comparison is for the full string, so the colon and the message must form one text, with
    // the sender's name outside it.
    ASSERT_TRUE(pumpUntil(
        [&] { return anyText(bar->strip(), [](const std::string& s) { return s == ":乙的喇叭"; }); }, 10));
    // The kept broadcasts, asked for again, queue for the marquee.
    bar->GetMsgFromClient();
    // Two horns have been sent by now, one from each side; the check asks for at least one of them
    // in the queue.
    ASSERT_TRUE(pumpUntil([&] { return bar->queue().size() >= 1; }, 10));
}

// A request row names its request by id: when the pending list changes between drawing and the tap,
// agreeing acts on that request or on none, never on the one that moved into its place.
TEST_F(SocialRoadTest, RequestRowsKeepTheirRequestAcrossAListChange) {
    ask(other, kOther);
    ask(third, kThird);
    // Each ask waits for its answer, so other's request is entry 0 and third's is entry 1. The
    // shortened list below depends on this order.
    ASSERT_TRUE(pumpUntil([] { return CPlayer::getInstance()->Get_FriendAddList().list_size() == 2; }, 10));
    friendLayer* friends = openFriends();
    // Three rows are the system row and the two requests.
    ASSERT_TRUE(pumpUntil([&] { return rows(friends).size() == 3; }, 10));
    // Both rows are fetched before the list changes, so the taps below land on widgets drawn from
    // the old list.
    engine::Widget* first = row(friends, kOther);
    engine::Widget* second = row(friends, kThird);
    ASSERT_TRUE(first && second);
    // The list as a newer FRIEND_ADDINFO_RESP gives it: the first request is gone.
    logic_msg::FriendAddApplyList shorter;
    *shorter.add_list() = CPlayer::getInstance()->Get_FriendAddList().list(1);
    // Only the client gets this list; the server still holds both requests. Third's request now
    // sits at index 0, where other's was when the rows were drawn.
    feed(game_cmd::FRIEND_ADDINFO_RESP, &shorter);
    ASSERT_TRUE(tap(
        ScreenBase::widgetIn<engine::Node>(first, "Button_2")));  // its request is no longer there: nothing
    ASSERT_TRUE(tap(ScreenBase::widgetIn<engine::Node>(second, "Button_3")));  // refuses the third's request
    ASSERT_TRUE(pumpUntil(
        [&] {
            return game->received().size() > 0 &&
                   CPlayer::getInstance()->Get_FriendAddList().list_size() == 1;
        },
        10));
    // Refusing third's request leaves other's as the one pending on the server, so its row comes
    // back although the fed list had dropped it.
    ASSERT_TRUE(pumpUntil(
        [&] {
            return rows(friends) == std::vector<int>{friendLayer::kSystemRow, kOther};
        },
        10));
    // Had the first row kept an index, its tap would have agreed to entry 0, by then third's
    // request, and a friend would appear here.
    EXPECT_EQ(friends->friends().list_size(), 0);
    EXPECT_EQ(CPlayer::getInstance()->Get_FriendAddList().list(0).aid_from(), kOther);
}

// A room made on the screen with a password; the other enters it only with that password. Then the
// other's room, entered from the screen: refused with a wrong password, seated at his table with the
// right one.
TEST_F(SocialRoadTest, PrivateRoomCreatedAndEnteredWithItsPassword) {
    CPlayer::getInstance()->Get_PlayerFlag()->set_win(20);
    lobby->BTN_enterPrivateRoom(nullptr, roomLayer::TouchType::ENDED);
    auto* rooms = lobby->getChildByTagAs<PrivateLayer>(TAG_PRIVATE_ROOMS);
    ASSERT_NE(rooms, nullptr);
    step();
    ASSERT_NE(rooms->passwordBox(), nullptr);
    EXPECT_TRUE(rooms->passwordBox()->isPassword());
    EXPECT_TRUE(rooms->entryBox()->isPassword());
    typeInto(rooms->passwordBox(), "芝麻");
    // The form's picks: stake 1万, 3 hours.
    rooms->TouchRoomPrice();
    rooms->TouchRoomTime();
    // Each tag leads to a container whose ListView child takes the pick. Items count from 0: item
    // 1 of the stakes must arrive as mincoin 10000, and item 2 of the hours as ntime 3.
    for (auto [tag, item] : {std::pair{PrivateLayer::kTagStakeList, 1}, {PrivateLayer::kTagHoursList, 2}})
        for (engine::Node* c : rooms->layoutRoot()->getChildByTag(tag)->getChildren())
            if (auto* l = dynamic_cast<engine::ListView*>(c))
                l->selectItem(item);
    rooms->CraateTable();
    ASSERT_TRUE(pumpUntil([&] { return rooms->rooms().list_size() == 1; }, 10));
    logic_msg::PRoomCreateInfo asked;
    // Each match overwrites asked, so the last create request is the one examined. The partial
    // parse does not fail on an unset required field; the expectations below check the values that
    // matter.
    for (const auto& f : game->received())
        if (f.frame.command == game_cmd::PRIVATE_CREATE_ROOM) {
            ASSERT_TRUE(asked.ParsePartialFromString(f.frame.body));
        }
    EXPECT_EQ(asked.aid(), me);
    EXPECT_EQ(asked.ntime(), 3);
    EXPECT_EQ(asked.mincoin(), 10000);
    EXPECT_EQ(asked.rname(), CPlayer::getInstance()->Get_PlayerInfo()->name());
    EXPECT_EQ(asked.pwd(), "芝麻");
    // suo is 0 for this room and 1 for the other player's below, whose table must then report
    // isSuoRoom.
    EXPECT_EQ(asked.suo(), 0);
    ASSERT_EQ(rooms->list()->getItemCount(), 1u);
    engine::Widget* item = rooms->list()->getItem(0);
    // A room's row is tagged with its owner's account id, which is how the other player's room is
    // found later on.
    EXPECT_EQ(item->getTag(), me);
    EXPECT_TRUE(ScreenBase::widgetIn<engine::Node>(item, "key")->isVisible());
    // Tries a password from a scripted connection and returns the server's result code. It uses
    // EXPECT because a fatal assertion returns without a value and cannot stand in a lambda that
    // returns one.
    auto enter = [&](TestClient& who, int owner, const std::string& pwd) {
        logic_msg::PRoomCreateInfo r;
        r.set_aid(owner);
        r.set_pwd(pwd);
        EXPECT_TRUE(who.send(game_cmd::PRIVATE_ENTER_ROOM, r));
        gameserver::Frame f;
        EXPECT_TRUE(who.expect(game_cmd::PRIVATE_ENTER_ROOM_RESP, f, 5000));
        return f.result;
    };
    // "芝" is the beginning of the right password "芝麻", so this also shows that a matching prefix
    // is not enough.
    EXPECT_EQ(enter(other, me, "芝"), -2);
    EXPECT_EQ(enter(other, me, "芝麻"), 0);

    // The other's room, from this screen.
    logic_msg::PRoomCreateInfo mine;
    // The same message serves twice: first to create the room, then to enter it, since it already
    // holds the owner and the password.
    mine.set_aid(kOther);
    mine.set_pwd("门");
    mine.set_ntime(2);
    mine.set_mincoin(10000);
    mine.set_rname("乙的房");
    mine.set_suo(1);
    ASSERT_TRUE(other.send(game_cmd::PRIVATE_CREATE_ROOM, mine));
    gameserver::Frame made;
    ASSERT_TRUE(other.expect(game_cmd::PRIVATE_CREATE_ROOM_RESP, made, 5000));
    ASSERT_EQ(made.result, 0);
    // A private room is addressed by room 110 together with the owner's account id as the friend
    // table id.
    logic_msg::EnterRoom sit;
    sit.set_room_id(110);
    sit.set_friend_room_id(110);
    sit.set_friend_table_id(kOther);
    // The other player goes through the password step first and only then asks for a seat. His
    // seat answer gives the table id that the client's own table is compared with at the end.
    ASSERT_TRUE(other.send(game_cmd::PRIVATE_ENTER_ROOM, mine));
    ASSERT_TRUE(other.expect(game_cmd::PRIVATE_ENTER_ROOM_RESP, made, 5000));
    ASSERT_TRUE(other.send(gameserver::cmd::PLAYER_ENTER_ROOM, sit));
    logic_msg::TableInfo his;
    ASSERT_TRUE(other.expect(gameserver::cmd::PLAYER_ENTER_ROOM_RESP, his, nullptr, 5000));
    // The other player made his room over his own connection, so the screen asks for the list
    // again before two rooms are expected.
    rooms->GetRoom();
    ASSERT_TRUE(pumpUntil([&] { return rooms->rooms().list_size() == 2; }, 10));
    rooms->TouchPage(2);
    EXPECT_EQ(rooms->page(), 1);  // two rooms: one page
    // The row is searched for by owner, so the test does not depend on the order of the list. The
    // -1 is caught by the assertion before it can reach selectItem.
    int row = -1;
    for (size_t i = 0; i < rooms->list()->getItemCount(); ++i)
        if (rooms->list()->getItem(ssize_t(i))->getTag() == kOther)
            row = int(i);
    ASSERT_GE(row, 0);
    rooms->list()->selectItem(row);
    ASSERT_TRUE(rooms->prompt()->isVisible());
    typeInto(rooms->entryBox(), "窗");
    rooms->TouchPwdEnter();
    ASSERT_TRUE(pumpUntil([&] { return boxShowing() && boxText() == "进入私人房失败，密码不正确！"; }, 10))
        << boxText();
    // A wrong password closes the prompt and opens no table, so the row has to be selected again
    // for the second try.
    EXPECT_FALSE(rooms->prompt()->isVisible());
    EXPECT_EQ(rooms->getChildByTag(PrivateLayer::kTagTable), nullptr);
    rooms->list()->selectItem(row);
    // Removes what the first try left in the box, so that only "门" is sent.
    rooms->entryBox()->setText("");
    typeInto(rooms->entryBox(), "门");
    rooms->TouchPwdEnter();
    ASSERT_TRUE(pumpUntil([&] { return rooms->getChildByTag(PrivateLayer::kTagTable) != nullptr; }, 10));
    auto* table = rooms->getChildByTagAs<gameLayer>(PrivateLayer::kTagTable);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->state().roomId, 110);
    EXPECT_EQ(table->state().friendTableId, kOther);
    EXPECT_TRUE(table->isSuoRoom());
    // Seated at the other's table: he hears of the new player there.
    ASSERT_TRUE(pumpUntil([&] { return table->state().mySeatId > 0; }, 10));
    // The equal table id shows that both players sit at one table, not merely in rooms with the
    // same number.
    EXPECT_EQ(table->state().tableId, his.table_id());
}

TEST_F(SocialRoadTest, SearchAsksOthersButNeverOneself) {
    friendLayer* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    step();
    friends->openSearch();
    ASSERT_NE(friends->searchBox(), nullptr);
    // Counts the friend requests the server has received from any connection. The scripted players
    // send none in this test, so the figure belongs to the client alone.
    auto asks = [&] {
        size_t n = 0;
        for (const auto& f : game->received()) n += f.frame.command == game_cmd::FRIEND_ADD;
        return n;
    };
    // None of these may send a request: the player's own id, zero, a negative number, and "12a",
    // which only begins like a number.
    for (const std::string& typed :
         {std::to_string(me), std::string("0"), std::string("-5"), std::string("12a")}) {
        friends->searchBox()->setText(typed);
        friends->TouchAdd();
    }
    friends->searchBox()->setText(std::to_string(kOther));
    friends->TouchAdd();
    logic_msg::FriendAddApply notice;
    ASSERT_TRUE(other.expect(game_cmd::FRIEND_ADD_NOTICE, notice, nullptr, 5000));
    EXPECT_EQ(notice.aid_from(), me);
    // The valid request was sent after the four bad inputs. Once its notice has arrived, a request
    // from one of them would have been received too, so a count of 1 shows that they sent nothing.
    EXPECT_EQ(asks(), 1u);
    ASSERT_TRUE(
        pumpUntil([&] { return boxShowing() && boxText() == "已提交好友申请，请等待对方通过！"; }, 10));
    // Reads the newest frame with this command into out. The search runs over one copy of the
    // received frames from the end; i-- > 0 visits index 0 and stops before the unsigned counter
    // could wrap. It gives false when no frame matches or parsing fails.
    auto lastOf = [&](int command, google::protobuf::Message& out) {
        const auto all = game->received();
        for (size_t i = all.size(); i-- > 0;)
            if (all[i].frame.command == command)
                return out.ParsePartialFromString(all[i].frame.body);
        return false;
    };
    logic_msg::FriendAddApply sent;
    ASSERT_TRUE(lastOf(game_cmd::FRIEND_ADD, sent));
    // With no kind box touched, the request goes out as type 1 and mark 3.
    EXPECT_EQ(std::pair(sent.type(), sent.mark()), std::pair(1, 3));
    // With the request-kind box 2 checked, the request carries its kind and mark 1.
    auto* kind = engine::CheckBox::create();
    // The box is never added to the screen; the handler is called directly, and tag 2 is what must
    // turn up as the request's type.
    kind->setTag(2);
    friends->selectedEvent(kind, engine::CheckBox::EventType::SELECTED);
    friends->searchBox()->setText(std::to_string(kThird));
    friends->TouchAdd();
    ASSERT_TRUE(pumpUntil([&] { return asks() == 2; }, 10));
    ASSERT_TRUE(lastOf(game_cmd::FRIEND_ADD, sent));
    EXPECT_EQ(std::pair(sent.type(), sent.mark()), std::pair(2, 1));
    EXPECT_EQ(sent.aid_to(), kThird);

    // The unbound refresh asks the current page; the unbound chat buttons open their tag's log.
    auto count = [&](int command) {
        size_t n = 0;
        for (const auto& f : game->received()) n += f.frame.command == command;
        return n;
    };
    // Taken just before the refresh, so that requests made while the screen opened do not count;
    // exactly one more is expected.
    const size_t pages = count(game_cmd::FRIEND_LIST);
    friends->TouchFresh(nullptr, friendLayer::TouchType::ENDED);
    ASSERT_TRUE(pumpUntil([&] { return count(game_cmd::FRIEND_LIST) == pages + 1; }, 10));
    // Button and unread sprite share one parent, and opening the chat from the button must hide
    // that sprite. The button's name supplies the title and its tag the partner's account id.
    engine::Node* holder = engine::Node::create();
    friends->addChild(holder);
    auto* chatButton = engine::Button::create();
    chatButton->setName("乙");
    chatButton->setTag(kOther);
    holder->addChild(chatButton);
    auto* unread = engine::Sprite::create();
    unread->setName("Sprite_unread");
    holder->addChild(unread);
    auto* title = friends->widget<engine::TextBase>("Panel_1/Panel_2/Text_title");
    ASSERT_NE(title, nullptr);
    // Both handlers open the same panel for the same partner; they differ in the title, which
    // TouchChat shows with the button's name and TouchZiXun hides.
    for (bool titled : {true, false}) {
        // Read afresh in each round, so each opening must add exactly one log request of its own.
        const size_t logs = count(game_cmd::CHAT_LOG);
        if (titled)
            friends->TouchChat(chatButton, friendLayer::TouchType::ENDED);
        else
            friends->TouchZiXun(chatButton, friendLayer::TouchType::ENDED);
        EXPECT_TRUE(friends->isChatLayerVisible());
        EXPECT_EQ(friends->chatPartnerId(), kOther);
        EXPECT_FALSE(unread->isVisible());
        EXPECT_EQ(title->isVisible(), titled);
        if (titled) {
            EXPECT_EQ(title->getString(), "乙");
        }
        ASSERT_TRUE(pumpUntil([&] { return count(game_cmd::CHAT_LOG) == logs + 1; }, 10));
        base::Int32IDValue asked;
        ASSERT_TRUE(lastOf(game_cmd::CHAT_LOG, asked));
        // The log request carries the partner in id and the player's own account in value;
        // swapping them would ask for the wrong side.
        EXPECT_EQ(std::pair(asked.id(), asked.value()), std::pair(kOther, me));
    }
}

}  // namespace
