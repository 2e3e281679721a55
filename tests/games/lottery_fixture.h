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
#include "GameServer.h"
#include "Token.h"
#include "engine/engine.h"
#include "lobby/LobbyFixture.h"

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

class LotteryFixture : public lobbytest::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        gameserver::ServerOptions o;
        o.clock = clock;
        o.lotterySeconds = 30;
        o.log = [](const std::string&) {};
        server = std::make_unique<gameserver::GameServer>(o);
        ASSERT_TRUE(server->start());
        if (!realServer())
            for (int c : {game_cmd::SSL_GET, game_cmd::SSL_ODD, game_cmd::SSL_QUSHI, game_cmd::BAOJI_GETINFO,
                          game_cmd::BAOJI_READY, game_cmd::BAOJI_LEAVE})
                server->onCommand(c, {});
        ASSERT_EQ(CServerMsg::getInstance()->connect("127.0.0.1", server->port()), 0);
        ASSERT_NE(server->waitForConnection(0, 2000), 0);
        lobby = engine::Layer::create();
        root->addChild(lobby, Z_LOBBY, TAG_LOBBY);
        if (realServer()) {
            ASSERT_TRUE(server->addPlayer(kOwn, "me", 150000));
            agent_msg::Login l;
            l.set_account(std::to_string(kOwn));
            l.set_partner_id(11);
            l.set_server_id(1);
            l.set_sign(gameserver::loginToken(gameserver::kDefaultTokenSecret, std::to_string(kOwn)));
            l.set_timestamp(0);
            l.set_ip("127.0.0.1");
            l.set_version("1");
            const size_t skip = server->receivedCount();
            CClientFunctions::getInstance()->sendMsg(game_cmd::LOGIN, &l);
            ASSERT_TRUE(sentAny(game_cmd::LOGIN, skip));
        }
    }
    void TearDown() override {
        CServerMsg::getInstance()->disConnect();
        LobbyTest::TearDown();
        server->stop();
    }
    virtual bool realServer() const { return false; }

    // The next frame of that command the server received after `skip` frames.
    template <class M>
    bool sent(int command, size_t skip, M& out) {
        for (int i = 0; i < 200; ++i) {
            step();
            gameserver::ReceivedFrame f;
            if (server->waitForCommand(command, 10, &f, skip))
                return out.ParseFromString(f.frame.body);
        }
        return false;
    }
    bool sentAny(int command, size_t skip) {
        for (int i = 0; i < 20; ++i) step();
        return server->waitForCommand(command, 100, nullptr, skip);
    }
    int sentCount(int command, size_t skip) {
        for (int i = 0; i < 20; ++i) step();
        server->waitForCommand(command, 50, nullptr, skip);
        int n = 0;
        const std::vector<gameserver::ReceivedFrame> all = server->received();
        const size_t base = server->receivedCount() - all.size();
        for (size_t i = 0; i < all.size(); ++i)
            if (base + i >= skip && all[i].frame.command == command)
                ++n;
        return n;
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
    std::unique_ptr<gameserver::GameServer> server;
    engine::Layer* lobby = nullptr;
};

}  // namespace lotterytest
