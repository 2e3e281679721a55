#include "TourSocial.h"

#include <memory>

#include "CPlayer.h"
#include "Client.h"
#include "Commands.h"
#include "DaLayer.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "PrivateLayer.h"
#include "Screen.h"
#include "SecondPlayer.h"
#include "Tags.h"
#include "WebSession.h"
#include "friendLayer.h"
#include "roomLayer.h"

namespace app {

namespace {

const char* const kSecondName = "旅伴";
const char* const kRoomPassword = "芝麻";

// One second player for the whole tour: a second guest of the same servers.
SecondPlayer& second() {
    static SecondPlayer player;
    return player;
}
int secondAccount = 0;

std::function<void()> pumpOf(Tour& t) {
    return [&t] { t.client().pump(0.01); };
}

friendLayer* friends(Tour& t) {
    roomLayer* lobby = t.client().lobby();
    return lobby ? lobby->getChildByTagAs<friendLayer>(TAG_FRIENDS) : nullptr;
}

engine::Widget* rowOf(friendLayer* f, int tag) {
    if (!f || !f->list())
        return nullptr;
    for (engine::Widget* row : f->list()->getItems())
        if (row->getTag() == tag)
            return row;
    return nullptr;
}

bool textBelow(engine::Node* node, const std::string& text) {
    if (!node)
        return false;
    if (auto* t = dynamic_cast<engine::TextBase*>(node); t && t->getString() == text)
        return true;
    if (auto* r = dynamic_cast<engine::RichText*>(node); r && r->getDumpText() == text)
        return true;
    for (engine::Node* c : node->getChildren())
        if (textBelow(c, text))
            return true;
    return false;
}

bool friendRequest(Tour& t) {
    // The second player comes in through the road of the first: a guest login at the web service,
    // then the game server that answer names, with its token.
    WebSession web(t.client());
    std::string error;
    if (!web.login(nullptr, error)) {
        t.failAt("the second player's guest login: " + error);
        return false;
    }
    if (!second().logIn(web.serverAddress(), web.serverPort(), web.serverId(), web.gid(), web.token(),
                        kSecondName, pumpOf(t), error)) {
        t.failAt("the second player's game login: " + error);
        return false;
    }
    secondAccount = web.gid();
    t.say("second player " + second().name() + " (" + std::to_string(secondAccount) +
          ") logged in as a guest");
    logic_msg::FriendAddApply ask;
    ask.set_id(secondAccount);
    ask.set_aid_from(secondAccount);
    ask.set_aid_to(t.ownAccount());
    ask.set_type(1);
    ask.set_mark(3);
    gameserver::Frame f;
    if (!second().send(game_cmd::FRIEND_ADD, &ask) ||
        !second().expect(game_cmd::FRIEND_ADD_RESP, f, pumpOf(t)) || f.result != 0) {
        t.failAt("the second player's friend request");
        return false;
    }
    t.say("the second player asks to be friends");
    roomLayer* lobby = t.client().lobby();
    if (!t.step("the request reaching the client",
                [] { return CPlayer::getInstance()->Get_FriendAddList().list_size() >= 1; }) ||
        !t.tap(lobby, "Button_friend", "friends") ||
        !t.step("the request row", [&] { return rowOf(friends(t), secondAccount) != nullptr; }))
        return false;
    if (!t.tap(rowOf(friends(t), secondAccount), "Button_2", "agree"))
        return false;
    logic_msg::FriendAgree told;
    int result = -1;
    if (!second().expect(game_cmd::FRIEND_ADDAGREE_NOTICE, told, result, pumpOf(t))) {
        t.failAt("the second player hearing of the agreement");
        return false;
    }
    t.say("the second player hears: agreed (result " + std::to_string(result) + ")");
    auto listed = [&] {
        friendLayer* fl = friends(t);
        if (!fl)
            return false;
        for (const auto& fr : fl->friends().list())
            if (fr.fid() == secondAccount)
                return true;
        return false;
    };
    if (!t.step("the friend row", listed))
        return false;
    // The list shows the second player; the agreement the server passed on names him as the asker.
    return t.same("the friend", std::to_string(secondAccount), std::to_string(told.from_id()));
}

bool chat(Tour& t) {
    friendLayer* f = friends(t);
    engine::Widget* row = rowOf(f, secondAccount);
    if (!row || !f->list()) {
        t.failAt("the friend row");
        return false;
    }
    f->list()->selectItem(f->list()->getIndex(row));
    t.say("open the chat with " + second().name());
    if (!t.step("the chat input", [&] { return f->chatBox() != nullptr; }) ||
        !t.type(f->chatBox(), "你好/2/", "a chat line"))
        return false;
    logic_msg::ChatReceiveMsg got;
    int result = -1;
    if (!second().expect(game_cmd::CHAT_RECEIVE_MSG, got, result, pumpOf(t)) ||
        !t.same("the line the second player got", got.msg(), "你好/2/"))
        return false;
    logic_msg::ChatSendMsg reply;
    reply.set_channel(4);
    reply.set_msg("收到");
    reply.set_aid_to(t.ownAccount());
    second().send(game_cmd::CHAT_SEND_MSG, &reply);
    t.say("the second player answers \"收到\"");
    return t.step("the answer in the chat panel", [&] { return textBelow(f->bubbles(), "收到"); });
}

bool horn(Tour& t) {
    if (friendLayer* f = friends(t))
        if (!t.tap(f, "Button_8", "close the friends"))
            return false;
    logic_msg::ChatSendMsg msg;
    msg.set_channel(2);
    msg.set_msg("大家好/3/");
    msg.set_aid_to(0);
    second().send(game_cmd::CHAT_SEND_MSG, &msg);
    t.say("the second player sends a horn broadcast");
    roomLayer* lobby = t.client().lobby();
    auto* bar = lobby ? lobby->getChildByTagAs<DaLayer>(TAG_HORN_BAR) : nullptr;
    if (!bar) {
        t.failAt("the lobby's marquee");
        return false;
    }
    if (t.step("the broadcast on the lobby's marquee", [&] { return textBelow(bar->strip(), ":大家好"); })) {
        t.say("the marquee shows " + second().name() + ":大家好 with face 3");
        return true;
    }
    // A server may refuse the broadcast (no horn card, a VIP level): the sender hears why, and the
    // marquee stays without it.
    logic_msg::ChatReceiveMsg answer;
    int result = 0;
    if (second().expect(game_cmd::CHAT_RECEIVE_MSG, answer, result, pumpOf(t), 3) && result != 0 &&
        !textBelow(bar->strip(), ":大家好")) {
        t.say("the server refused the second player's horn (result " + std::to_string(result) +
              "); the marquee does not show it");
        return true;
    }
    t.failAt("the broadcast on the lobby's marquee");
    return false;
}

bool privateRoom(Tour& t) {
    roomLayer* lobby = t.client().lobby();
    if (!lobby || !t.tap(lobby, "Button_private", "private rooms"))
        return false;
    auto* rooms = lobby->getChildByTagAs<PrivateLayer>(TAG_PRIVATE_ROOMS);
    if (!t.step("the private rooms", [&] { return rooms && rooms->passwordBox(); }) ||
        !t.tap(rooms->widget("Panel_1"), "Button_2", "create a room") ||
        !t.type(rooms->passwordBox(), kRoomPassword, "the room's password") ||
        !t.tap(rooms->layoutRoot(), "Panel_3/Panel_4/Button_4", "create") ||
        !t.step("the room in the list", [&] { return rooms->rooms().list_size() == 1; }))
        return false;
    auto enter = [&](const std::string& pwd) {
        logic_msg::PRoomCreateInfo e;
        e.set_aid(t.ownAccount());
        e.set_pwd(pwd);
        gameserver::Frame f;
        if (!second().send(game_cmd::PRIVATE_ENTER_ROOM, &e) ||
            !second().expect(game_cmd::PRIVATE_ENTER_ROOM_RESP, f, pumpOf(t)))
            return -99;
        t.say("the second player enters with \"" + pwd + "\": result " + std::to_string(f.result));
        return f.result;
    };
    if (enter("错") != -2 || enter(kRoomPassword) != 0) {
        t.failAt("the room's password check");
        return false;
    }
    logic_msg::EnterRoom sit;
    sit.set_room_id(PrivateLayer::kRoomId);
    sit.set_friend_room_id(PrivateLayer::kRoomId);
    sit.set_friend_table_id(t.ownAccount());
    logic_msg::TableInfo table;
    int result = -1;
    if (!second().send(gameserver::cmd::PLAYER_ENTER_ROOM, &sit) ||
        !second().expect(gameserver::cmd::PLAYER_ENTER_ROOM_RESP, table, result, pumpOf(t)) || result != 0) {
        t.failAt("the second player sitting down in the room");
        return false;
    }
    t.say("the second player sits at table " + std::to_string(table.table_id()) + " seat " +
          std::to_string(table.my_seat_id()));
    // The list again: the room shows its key mark and the player the server seated.
    rooms->GetRoom();
    auto rowText = [&](const char* name) -> std::string {
        engine::Widget* item = rooms->list() ? rooms->list()->getItem(0) : nullptr;
        auto* text = item ? dynamic_cast<engine::TextBase*>(findVisible(item, name)) : nullptr;
        return text ? text->getString() : std::string();
    };
    if (!t.step("the room list with the seated player", [&] { return rowText("Text_name") == "1/5"; }))
        return false;
    engine::Widget* item = rooms->list()->getItem(0);
    t.say("the room " + rowText("Text_room_name") + " of " + rowText("Text_player_name") + ": " +
          rowText("Text_name") + ", " + rowText("Text_price") +
          (findVisible(item, "key") ? ", with a password" : ", no password"));
    if (!findVisible(item, "key")) {
        t.failAt("the room's key mark");
        return false;
    }
    // From the screen's own panel: a path from the layout root would end in the room row, which is
    // also named Panel_1.
    if (!t.tap(rooms->widget("Panel_1"), "Button_1", "close the private rooms"))
        return false;
    return t.step("the private rooms closing", [&] { return !lobby->getChildByTag(TAG_PRIVATE_ROOMS); });
}

}  // namespace

std::vector<TourStop> socialStops() {
    return {{"a friend request from a second player", friendRequest},
            {"friend chat both ways", chat},
            {"a horn broadcast on the marquee", horn},
            {"a private room with a password", privateRoom}};
}

}  // namespace app
