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
#include "HelloWorld.h"
#include "HttpCusClient.h"
#include "Tags.h"
#include "Tips.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "roomLayer.h"
#include "support/PeersFixture.h"

namespace lobbytest {

class PeersTest : public pelorin::test::PeersFixture<coretest::CoreTest> {
protected:
    void startPeers(const gameserver::ServerOptions& gs) {
        pelorin::test::PeerOptions peers;
        peers.game = gs;
        peers.web = true;
        peers.agreed = true;
        PeersFixture::startPeers(peers);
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
    static std::string text(engine::Node* node) {
        auto* t = dynamic_cast<engine::TextBase*>(node);
        return t ? t->getString() : std::string("<none>");
    }
    int64_t serverMoney() { return game->player(me)->money; }
    void hideBox() {
        if (Tips* b = box())
            b->setVisible(false);
    }

    roomLayer* lobby = nullptr;
    int me = 0;
};

}  // namespace lobbytest
