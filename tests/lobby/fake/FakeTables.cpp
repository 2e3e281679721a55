#include "CClientFunctions.h"
#include "KingLayer.h"
#include "LogicMsg.pb.h"
#include "gameLayer.h"
#include "roomLayer.h"

namespace {
constexpr int PLAYER_ENTER_ROOM = 111001;

void enterRoom(int room, int friendRoom, int friendTable) {
    logic_msg::EnterRoom msg;
    msg.set_room_id(room);
    msg.set_friend_room_id(friendRoom);
    msg.set_friend_table_id(friendTable);
    CClientFunctions::getInstance()->sendMsg(PLAYER_ENTER_ROOM, &msg, true);
}
}  // namespace

void gameLayer::onEnter() {
    engine::Layer::onEnter();
    enterRoom(roomId, friendRoomId, friendTableId);
}

void gameLayer::Exit_OK() {
    removeFromParent();
    roomLayer::ChangeBGM();
}

void KingLayer::onEnter() {
    engine::Layer::onEnter();
    enterRoom(roomId, friendRoomId, friendTableId);
}
