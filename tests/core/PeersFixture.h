/*
 * Starts the three loopback peers on top of the core set-up and gives tests short ways to the
 * login screen's widgets and to the login frames the game server received. SetUp reads the virtual
 * gameOptions(), so a subclass shapes the server by overriding it. enterLogin() comes first in a
 * test, because the widget helpers give null while there is no login layer.
 */
#pragma once
// The stand-in game server, web service and route server on loopback, the client finding the web service
// through the route answer.
#include <string>

#include "Certificates.h"
#include "CoreConfig.h"
#include "CoreFixture.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "engine/ui/Button.h"
#include "loginLayer.h"
#include "roomLayer.h"
#include "support/PeersFixture.h"

namespace coretest {

class PeersTest : public pelorin::test::PeersFixture<CoreTest> {
protected:
    virtual gameserver::ServerOptions gameOptions() const { return {}; }
    void SetUp() override {
        CoreTest::SetUp();
        pelorin::test::PeerOptions peers;
        peers.game = gameOptions();
        peers.web = true;
        peers.route = true;
        ASSERT_NO_FATAL_FAILURE(startPeers(peers));
    }

    // A fresh root scene whose route lookup has been answered.
    void enterLogin() {
        startRoot();
        // The jsonhost setting turning into the web peer's address is the sign that the route
        // answer was handled; settleHttp() then lets requests begun after it finish.
        ASSERT_TRUE(pumpUntil(
            [&] { return engine::Settings::getInstance()->getStringForKey("jsonhost") == web->baseUrl(); },
            10));
        settleHttp();
    }
    loginLayer* login() const { return TMSystem::getLoginLayer(); }
    engine::Node* panel(const char* name) const {
        return login() ? login()->getLayoutRoot()->getChildByName(name) : nullptr;
    }
    engine::Button* button(const char* panelName, const char* name) const {
        // A null panelName looks directly under the layout root.
        engine::Node* p = panelName ? panel(panelName) : (login() ? login()->getLayoutRoot() : nullptr);
        return p ? dynamic_cast<engine::Button*>(p->getChildByName(name)) : nullptr;
    }
    bool waitLobby(double seconds = 15) {
        return pumpUntil([] { return CoreUi::lobby() != nullptr; }, seconds);
    }
    std::vector<int> loginCommands() const {
        std::vector<int> out;
        for (const auto& r : game->received()) {
            int c = r.frame.command;
            if (c == game_cmd::LOGIN || c == game_cmd::CREATE_PLAYER || c == game_cmd::PLAYER_FLAG_GET)
                out.push_back(c);
        }
        return out;
    }
};

}  // namespace coretest
