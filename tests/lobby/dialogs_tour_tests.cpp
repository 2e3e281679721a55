// The tour's dialog stops in the program's own client against servers like the embedded ones: a guest
// logs in, then every stop runs in the lobby and closes what it opened.
#include <gtest/gtest.h>

#include "CPlayer.h"
#include "Certificates.h"
#include "Client.h"
#include "GameServer.h"
#include "Peers.h"
#include "RouteServer.h"
#include "Screen.h"
#include "TourDialogs.h"
#include "WebService.h"
#include "engine/engine.h"
#include "loginLayer.h"
#include "roomLayer.h"
#include "support/GuestClient.h"

namespace {

TEST(DialogsTour, EveryStopRunsAgainstTheEmbeddedServers) {
    gameserver::ServerOptions g;
    g.log = [](const std::string&) {};
    gameserver::GameServer game(g);
    ASSERT_TRUE(game.start());
    webservice::WebServiceOptions w;
    w.gamePort = game.port();
    webservice::WebService web(w);
    ASSERT_TRUE(web.start());
    const int second = app::addTourPlayer(web);
    ASSERT_GT(second, 0);
    const std::string dir = app::makeTempDir("pelorin-tour-test");
    ASSERT_FALSE(dir.empty());
    webservice::CertificatePaths certs;
    std::string error;
    ASSERT_TRUE(webservice::makeCertificates(dir, 1, certs, error)) << error;
    webservice::RouteServer route(web.baseUrl());
    ASSERT_TRUE(route.start(certs.serverCert, certs.serverKey));

    app::ClientConfig config;
    config.routeHost = "127.0.0.1:" + std::to_string(route.port());
    config.webHost = web.baseUrl();
    config.caFile = certs.caCert;
    config.quiet = true;
    app::Client client;
    ASSERT_TRUE(pelorin::test::bootAsGuest(client, config));

    EXPECT_TRUE(app::tourSettings(client));
    EXPECT_TRUE(app::tourNotices(client));
    const app::TourPlayer friendly;
    EXPECT_TRUE(app::tourMail(client, &friendly));
    EXPECT_TRUE(app::tourRankings(client));
    EXPECT_TRUE(app::tourMoneyTree(client));
    EXPECT_TRUE(app::tourEggBoard(client));
    // The guest is below VIP 19: the second player wrote, and the guest read it in the box.
    bool read = false;
    for (const auto& m : web.mails(client.tableWatch()->ownAccount()))
        read = read || (m.fromId == second && m.status == 1);
    EXPECT_TRUE(read);
    // From VIP 19 on the box offers the form: the guest writes and the second player reads it.
    CPlayer::getInstance()->Get_PlayerInfo()->set_power(19);
    EXPECT_TRUE(app::tourMail(client, &friendly));
    bool readThere = false;
    for (const auto& m : web.mails(second))
        readThere = readThere || (m.fromId == client.tableWatch()->ownAccount() && m.status == 1);
    EXPECT_TRUE(readThere);
    // Without a named second player the stop makes a guest of the service its partner.
    EXPECT_TRUE(app::tourMail(client));

    client.shutdown();
    route.stop();
    web.stop();
    game.stop();
    app::removeTree(dir);
}

}  // namespace
