#pragma once
// The lobby against the real stand-in peers: a game server and a web service on loopback, the client's
// hosts pointed at them (no route server, so the built-in host stays), and the quick login of a new
// guest through the login screen into the lobby.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "CoreUi.h"
#include "GameServer.h"
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "Tags.h"
#include "Tips.h"
#include "WebService.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "roomLayer.h"

namespace lobbytest {

class PeersTest : public coretest::CoreTest {
protected:
    void startPeers(const gameserver::ServerOptions& gs) {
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
    }
    // In the lobby with its first web answers in; the activities board is closed, and the sign-in
    // panel too unless a test wants it.
    void enterLobby(bool closeSignIn) {
        engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
        step();
        ASSERT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10));
        HttpCusClient::getInstance()->sendQuickLogin();
        ASSERT_TRUE(pumpUntil([] { return CoreUi::lobby() != nullptr; }, 15)) << dump();
        ASSERT_TRUE(pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 10));
        advance(1.0f);
        lobby = CoreUi::lobby();
        lobby->removeChildByTag(TAG_ACTIVITIES);
        if (closeSignIn)
            lobby->removeChildByTag(TAG_SIGN_IN);
        me = CPlayer::getInstance()->Get_PlayerInfo()->account_id();
    }
    void TearDown() override {
        // The client lets go of the connection and its requests before the servers stop.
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
    int64_t serverMoney() { return game->player(me)->money; }
    void hideBox() {
        if (Tips* b = box())
            b->setVisible(false);
    }

    std::unique_ptr<gameserver::GameServer> game;
    std::unique_ptr<webservice::WebService> web;
    roomLayer* lobby = nullptr;
    int me = 0;
};

}  // namespace lobbytest
