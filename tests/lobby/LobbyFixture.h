/*
 * Builds the scene tree that the lobby's screens run in and drives them without a server. SetUp
 * hangs the layers under fixed tags, which is how box() finds the message box later, then login()
 * puts a player record into the CPlayer singleton. openLobby() pumps frames until the HTTP queue
 * is empty and clears the box, so a test starts from a quiet lobby. feed() stands in for the
 * socket: it serializes a protobuf message and hands the bytes straight to the event manager.
 */
#pragma once
// A root scene without the login screen (root layer, message box, busy overlay), a logged-in player
// model, no connection, and helpers to open the lobby and feed it frames.
#include <google/protobuf/message.h>

#include <string>

#include "Base.pb.h"
#include "CPlayer.h"
#include "CServerMsg.h"
#include "EventManger.h"
#include "GameCmd.pb.h"
#include "Loading.h"
#include "LogicMsg.pb.h"
#include "SecureSettings.h"
#include "Tags.h"
#include "Tips.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "roomLayer.h"

namespace lobbytest {

class LobbyTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Web requests fail at once: nothing listens on port 1.
        engine::Settings::getInstance()->setStringForKey("jsonhost", "http://127.0.0.1:1");
        root = engine::Layer::create();
        scene()->addChild(root, Z_ROOT_LAYER, TAG_ROOT_LAYER);
        Tips* tips = Tips::create();
        tips->setVisible(false);
        scene()->addChild(tips, Z_MESSAGE_BOX, TAG_MESSAGE_BOX);
        Loading* busy = Loading::create();
        busy->setVisible(false);
        scene()->addChild(busy, Z_BUSY_OVERLAY, TAG_BUSY_OVERLAY);
        login(4321, 150000);
    }

    // Replaces the player record in the model, so a test can call it again before opening a screen
    // to change account, money or VIP level. The level travels in the power field.
    base::PlayerInfo* login(int accountId, int64_t money, int vip = 0) {
        auto* info = new base::PlayerInfo();
        info->set_account_id(accountId);
        info->set_name("测试玩家");
        info->set_money(money);
        info->set_point(77);
        info->set_power(vip);
        CPlayer::getInstance()->set_playerInfo(info);
        return info;
    }
    base::PlayerInfo* player() const { return CPlayer::getInstance()->Get_PlayerInfo(); }

    // Adds the lobby as the login screen does, lets its web requests fail, then clears the message box.
    roomLayer* openLobby() {
        roomLayer* lobby = roomLayer::create();
        if (!lobby)
            return nullptr;
        lobby->setPosition(0, 0);
        root->addChild(lobby, Z_LOBBY, TAG_LOBBY);
        step();
        settleHttp();
        hideBox();
        return lobby;
    }
    bool settleHttp(double seconds = 10.0) {
        // The comma expression runs one extra step() and yields true once the queue has drained;
        // on a timeout && skips it and the result is false.
        return pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, seconds) &&
               (step(), true);
    }

    Tips* box() const { return dynamic_cast<Tips*>(scene()->getChildByTag(TAG_MESSAGE_BOX)); }
    bool boxShowing() const { return box() && box()->isVisible(); }
    std::string boxText() const {
        Tips* b = box();
        return b && b->getRichText() ? b->getRichText()->getDumpText() : std::string();
    }
    void hideBox() {
        if (Tips* b = box()) {
            b->setVisible(false);
            // Empties the text too, so a later boxText() does not return an earlier message.
            b->setTiptext("", 0, 0);
        }
    }

    static void feed(int command, const google::protobuf::Message* body, int result = 0) {
        std::string bytes;
        // A null body is delivered as zero bytes. The partial serializer accepts messages whose
        // required fields are unset.
        if (body) {
            bytes.resize(body->ByteSizeLong());
            body->SerializePartialToArray(bytes.data(), int(bytes.size()));
        }
        EventManger::getInstance()->executeCEvent(command, bytes.data(), int(bytes.size()), result);
    }
    static void blackList(int accountId) {
        logic_msg::FriendInfoList list;
        auto* e = list.add_list();
        e->set_fid(accountId);
        e->set_type(1);
        feed(game_cmd::FRIEND_LIST_RESP, &list);
    }
    static std::string text(engine::Node* node) {
        auto* t = dynamic_cast<engine::TextBase*>(node);
        return t ? t->getString() : std::string("<none>");
    }

    engine::Node* root = nullptr;
};

}  // namespace lobbytest
