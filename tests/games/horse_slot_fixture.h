#pragma once
// The side games' fixture: the lobby fixture's root scene and player, a bare lobby node at its tag, and a
// connection to the stand-in game server on a manual clock. Without a login the server only records the
// frames it receives; loginOnServer makes it play for the own account.
#include <memory>
#include <string>

#include "Clock.h"
#include "lobby/LobbyFixture.h"
#include "support/PeersFixture.h"

namespace sidegametest {

class SideGameTest : public pelorin::test::PeersFixture<lobbytest::LobbyTest> {
protected:
    static constexpr int kAccount = 4321;

    void SetUp() override {
        LobbyTest::SetUp();
        pelorin::test::PeerOptions peers;
        peers.game.clock = clock;
        peers.game.log = [](const std::string&) {};
        ASSERT_NO_FATAL_FAILURE(startPeers(peers));
        server = game.get();
        ASSERT_TRUE(connectClient());
        lobby = engine::Layer::create();
        root->addChild(lobby, Z_LOBBY, TAG_LOBBY);
    }

    // The server's player for the own account, logged in on this connection.
    bool loginOnServer(int64_t money) {
        server->addPlayer(kAccount, "测试玩家", money);
        agent_msg::Login msg = loginRequest(kAccount);
        const size_t skip = server->receivedCount();
        CServerMsg::getInstance()->SendMsg(100010, &msg);
        if (!server->waitForCommand(100010, 2000, nullptr, skip))
            return false;
        // The login answer comes back before anything sent after it is handled.
        return pumpUntil([] { return false; }, 0.2), true;
    }

    // Frames of `command` the server received after the first `skip`.
    int sentCount(int command, size_t skip = 0) const {
        return static_cast<int>(Peers::sentCount(command, skip));
    }
    template <class M>
    bool lastSent(int command, M& out) const {
        const auto all = server->received();
        for (size_t i = all.size(); i-- > 0;)
            if (all[i].frame.command == command)
                return out.ParsePartialFromString(all[i].frame.body);
        return false;
    }
    // Lets frames in flight arrive at the server.
    void settleSends() {
        pumpUntil([] { return false; }, 0.1);
    }

    template <class T>
    T* open(int tag) {
        T* screen = T::create();
        if (!screen)
            return nullptr;
        lobby->addChild(screen, Z_SIDE_SCREEN, tag);
        step();
        return screen;
    }

    std::shared_ptr<gameserver::ManualClock> clock = std::make_shared<gameserver::ManualClock>();
    gameserver::GameServer* server = nullptr;  // the peers' game server
    engine::Layer* lobby = nullptr;
};

}  // namespace sidegametest
