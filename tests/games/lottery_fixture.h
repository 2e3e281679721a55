#pragma once
// The lottery and the prize-match screens on the running scene, fed with frames as the dispatch would,
// on the injected clock; what they send is read back from a stand-in game server on loopback, which
// plays the real lottery and match when the fixture lets it.
#include <memory>
#include <string>

#include "AgentMsg.pb.h"
#include "CClientFunctions.h"
#include "CServerMsg.h"
#include "GameCmd.pb.h"
#include "engine/engine.h"
#include "lobby/LobbyFixture.h"
#include "support/PeersFixture.h"

namespace lotterytest {

constexpr int kOwn = 4321;

inline std::string textOf(engine::Node* n) {
    auto* t = dynamic_cast<engine::TextBase*>(n);
    return t ? t->getString() : std::string("<none>");
}

inline std::string pictureOf(engine::Node* n) {
    auto* w = dynamic_cast<engine::Widget*>(n);
    return w ? w->getPictureName() : std::string("<none>");
}

class LotteryFixture : public pelorin::test::PeersFixture<lobbytest::LobbyTest> {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        pelorin::test::PeerOptions peers;
        peers.game.clock = clock;
        peers.game.lotterySeconds = 30;
        peers.game.log = [](const std::string&) {};
        ASSERT_NO_FATAL_FAILURE(startPeers(peers));
        server = game.get();
        if (!realServer())
            for (int c : {game_cmd::SSL_GET, game_cmd::SSL_ODD, game_cmd::SSL_QUSHI, game_cmd::BAOJI_GETINFO,
                          game_cmd::BAOJI_READY, game_cmd::BAOJI_LEAVE})
                server->onCommand(c, {});
        ASSERT_TRUE(connectClient());
        lobby = engine::Layer::create();
        root->addChild(lobby, Z_LOBBY, TAG_LOBBY);
        if (realServer()) {
            ASSERT_TRUE(server->addPlayer(kOwn, "me", 150000));
            agent_msg::Login l = loginRequest(kOwn);
            const size_t skip = server->receivedCount();
            CClientFunctions::getInstance()->sendMsg(game_cmd::LOGIN, &l);
            ASSERT_TRUE(sentAny(game_cmd::LOGIN, skip));
        }
    }
    virtual bool realServer() const { return false; }

    // Frames of that command the server received after `skip`, once a few client frames have run.
    int sentCount(int command, size_t skip) {
        for (int i = 0; i < 20; ++i) step();
        server->waitForCommand(command, 50, nullptr, skip);
        return static_cast<int>(Peers::sentCount(command, skip));
    }
    // Server time moves on a second at a time while the client runs its frames.
    void play(double seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock->advance(1.0);
            pumpUntil([] { return false; }, 0.02);
            advance(1.f);
        }
    }
    long long money() const { return static_cast<long long>(player()->money()); }

    std::shared_ptr<gameserver::ManualClock> clock = std::make_shared<gameserver::ManualClock>();
    gameserver::GameServer* server = nullptr;  // the peers' game server
    engine::Layer* lobby = nullptr;
};

}  // namespace lotterytest
