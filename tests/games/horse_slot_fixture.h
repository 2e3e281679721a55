#pragma once
// The side games' fixture: the lobby fixture's root scene and player, a bare lobby node at its tag, and a
// connection to the stand-in game server on a manual clock. Without a login the server only records the
// frames it receives; loginOnServer makes it play for the own account.
#include <memory>
#include <string>

#include "AgentMsg.pb.h"
#include "Clock.h"
#include "GameServer.h"
#include "Token.h"
#include "lobby/LobbyFixture.h"

namespace sidegametest {

class SideGameTest : public lobbytest::LobbyTest {
protected:
    static constexpr int kAccount = 4321;

    void SetUp() override {
        LobbyTest::SetUp();
        gameserver::ServerOptions o;
        o.clock = clock;
        o.log = [](const std::string&) {};
        server = std::make_unique<gameserver::GameServer>(o);
        ASSERT_TRUE(server->start());
        ASSERT_EQ(CServerMsg::getInstance()->connect("127.0.0.1", server->port()), 0);
        ASSERT_NE(server->waitForConnection(0, 2000), 0);
        lobby = engine::Layer::create();
        root->addChild(lobby, Z_LOBBY, TAG_LOBBY);
    }
    void TearDown() override {
        CServerMsg::getInstance()->disConnect();
        LobbyTest::TearDown();
        server->stop();
    }

    // The server's player for the own account, logged in on this connection.
    bool loginOnServer(int64_t money) {
        server->addPlayer(kAccount, "测试玩家", money);
        agent_msg::Login msg;
        msg.set_account(std::to_string(kAccount));
        msg.set_partner_id(11);
        msg.set_server_id(1);
        msg.set_timestamp(0);
        msg.set_version("1");
        msg.set_sign(gameserver::loginToken(gameserver::kDefaultTokenSecret, std::to_string(kAccount)));
        const size_t skip = server->receivedCount();
        CServerMsg::getInstance()->SendMsg(100010, &msg);
        if (!server->waitForCommand(100010, 2000, nullptr, skip))
            return false;
        // The login answer comes back before anything sent after it is handled.
        return pumpUntil([] { return false; }, 0.2), true;
    }

    // Frames of `command` the server received after the first `skip`.
    int sentCount(int command, size_t skip = 0) const {
        int n = 0;
        const auto all = server->received();
        for (size_t i = skip; i < all.size(); ++i)
            if (all[i].frame.command == command)
                ++n;
        return n;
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
    std::unique_ptr<gameserver::GameServer> server;
    engine::Layer* lobby = nullptr;
};

}  // namespace sidegametest
