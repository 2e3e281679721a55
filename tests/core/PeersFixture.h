#pragma once
// The stand-in game server, web service and route server on loopback, wired into the core's settings.
#include <string>

#include "Certificates.h"
#include "CoreConfig.h"
#include "CoreFixture.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "GameServer.h"
#include "RouteServer.h"
#include "WebService.h"
#include "engine/ui/Button.h"
#include "loginLayer.h"
#include "roomLayer.h"

namespace coretest {

class PeersTest : public CoreTest {
protected:
    virtual gameserver::ServerOptions gameOptions() const { return {}; }
    void SetUp() override {
        CoreTest::SetUp();
        game.reset(new gameserver::GameServer(gameOptions()));
        ASSERT_TRUE(game->start());
        webservice::WebServiceOptions options;
        options.gamePort = game->port();
        web.reset(new webservice::WebService(options));
        ASSERT_TRUE(web->start());
        webservice::CertificatePaths certs;
        std::string error;
        ASSERT_TRUE(webservice::makeCertificates(writableDir(), 2, certs, error)) << error;
        route.reset(new webservice::RouteServer(web->baseUrl()));
        ASSERT_TRUE(route->start(certs.serverCert, certs.serverKey));
        engine::HttpClient::getInstance()->setSslCaFile(certs.caCert);
        auto* s = engine::Settings::getInstance();
        s->setStringForKey(CoreConfig::kRouteHostKey, "127.0.0.1:" + std::to_string(route->port()));
        // The built-in address leads nowhere: only the route answer makes logins work.
        s->setStringForKey(CoreConfig::kWebHostKey, "http://127.0.0.1:9");
    }
    void TearDown() override {
        CoreTest::TearDown();
        route->stop();
        web->stop();
        game->stop();
    }

    // A fresh root scene whose route lookup has been answered.
    void enterLogin() {
        startRoot();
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

    std::unique_ptr<gameserver::GameServer> game;
    std::unique_ptr<webservice::WebService> web;
    std::unique_ptr<webservice::RouteServer> route;
};

}  // namespace coretest
