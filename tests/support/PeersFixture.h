#pragma once
// The stand-in peers on loopback for a client under test: the game server, the web service on it and the
// route server in front of the web service as a fixture asks, the client's own config keys pointed at
// them, and what the game server received read back. A fixture derives from PeersFixture<its base>
// (an EngineTest), starts the peers in its SetUp and leaves the stopping to this TearDown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AgentMsg.pb.h"
#include "GameServer.h"
#include "RouteServer.h"
#include "WebService.h"
#include "support/EngineTest.h"

namespace pelorin {
namespace test {

struct PeerOptions {
    gameserver::ServerOptions game;
    bool web = false;                          // the web service, knowing the game server's port
    webservice::WebServiceOptions webOptions;  // its gamePort is set to the game server's
    // The route server over HTTPS with a CA made for the test (needs web). With it the client finds the
    // web service through the route answer; without it the built-in web host is the web service.
    bool route = false;
    bool agreed = false;  // the terms agreed to, as after a first launch
};

class Peers {
public:
    Peers() = default;
    Peers(const Peers&) = delete;
    Peers& operator=(const Peers&) = delete;

    // The game server, made with these options if it is not made yet (for a fixture that holds it from
    // its construction on); startPeers then starts this one.
    gameserver::GameServer& makeGame(const gameserver::ServerOptions& options = defaults().game);
    // Starts what the options ask for and points the client's config keys at it; certDir holds the route
    // server's certificates.
    ::testing::AssertionResult startPeers(const PeerOptions& options, const std::string& certDir);
    // The client lets go of its connection and its requests, then the route server, the web service and
    // the game server stop.
    void stopPeers();
    // The client's game connection, without a login (the server records what comes and answers nothing
    // but the scripted rules), taken by the server.
    ::testing::AssertionResult connectClient();
    // LOGIN as the client sends it for that account, signed with the game server's default secret.
    static agent_msg::Login loginRequest(int accountId);

    // Frames of `command` the game server received after the first `skip` (as receivedCount() counts).
    size_t sentCount(int command, size_t skip = 0) const;
    // The same, parsed (a body that does not parse stays a default message).
    template <class M>
    std::vector<M> sent(int command, size_t skip = 0) const {
        std::vector<M> out;
        for (const gameserver::ReceivedFrame& r : game->received(skip))
            if (r.frame.command == command) {
                out.emplace_back();
                out.back().ParsePartialFromString(r.frame.body);
            }
        return out;
    }

    // The game server alone, with its default options.
    static const PeerOptions& defaults();

    std::unique_ptr<gameserver::GameServer> game;
    std::unique_ptr<webservice::WebService> web;
    std::unique_ptr<webservice::RouteServer> route;
};

template <class Base>
class PeersFixture : public Base, public Peers {
protected:
    void startPeers(const PeerOptions& options = defaults()) {
        ASSERT_TRUE(Peers::startPeers(options, this->writableDir()));
    }
    void TearDown() override {
        stopPeers();
        Base::TearDown();
    }
    using Peers::sent;
    // Runs client frames until the game server has a frame of `command` after `skip`; parses it.
    template <class M>
    bool sent(int command, size_t skip, M& out) {
        for (int i = 0; i < 200; ++i) {
            this->step();
            gameserver::ReceivedFrame f;
            if (game->waitForCommand(command, 10, &f, skip))
                return out.ParseFromString(f.frame.body);
        }
        return false;
    }
    // Runs a few client frames; true when the game server then has a frame of `command` after `skip`.
    bool sentAny(int command, size_t skip) {
        for (int i = 0; i < 20; ++i) this->step();
        return game->waitForCommand(command, 100, nullptr, skip);
    }
};

}  // namespace test
}  // namespace pelorin
