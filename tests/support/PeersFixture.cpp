/*
 * Starts up to three servers on loopback and points the client's settings at them. The order
 * follows the addresses: the game server's port goes into the web service's options, and the web
 * service's base URL goes either straight into the settings or to the route server. The first step
 * that fails ends the start with its message, and whatever runs by then is left to stopPeers.
 */
#include "support/PeersFixture.h"

#include "CServerMsg.h"
#include "Certificates.h"
#include "CoreConfig.h"
#include "Token.h"
#include "engine/engine.h"

namespace pelorin {
namespace test {

const PeerOptions& Peers::defaults() {
    static const PeerOptions options;
    return options;
}

// The first call decides the options; later ones get the existing server back and their options
// are ignored.
gameserver::GameServer& Peers::makeGame(const gameserver::ServerOptions& options) {
    if (!game)
        game = std::make_unique<gameserver::GameServer>(options);
    return *game;
}

::testing::AssertionResult Peers::startPeers(const PeerOptions& options, const std::string& certDir) {
    if (!makeGame(options.game).start())
        return ::testing::AssertionFailure() << "the game server did not start";
    auto* settings = engine::Settings::getInstance();
    if (options.agreed) {
        settings->setBoolForKey("AgreeXieyi", true);
        settings->setBoolForKey("isagree", true);
    }
    if (!options.web)
        return ::testing::AssertionSuccess();
    webservice::WebServiceOptions w = options.webOptions;
    // The port is read after the game server has started, and it replaces any gamePort the caller
    // set.
    w.gamePort = game->port();
    web = std::make_unique<webservice::WebService>(w);
    if (!web->start())
        return ::testing::AssertionFailure() << "the web service did not start";
    if (!options.route) {
        settings->setStringForKey(CoreConfig::kWebHostKey, web->baseUrl());
        // Nothing listens there: the route lookup fails and the built-in web host stays.
        settings->setStringForKey(CoreConfig::kRouteHostKey, "127.0.0.1:1");
        return ::testing::AssertionSuccess();
    }
    webservice::CertificatePaths certs;
    std::string error;
    if (!webservice::makeCertificates(certDir, 2, certs, error))
        return ::testing::AssertionFailure() << error;
    route = std::make_unique<webservice::RouteServer>(web->baseUrl());
    if (!route->start(certs.serverCert, certs.serverKey))
        return ::testing::AssertionFailure() << "the route server did not start";
    engine::HttpClient::getInstance()->setSslCaFile(certs.caCert);
    settings->setStringForKey(CoreConfig::kRouteHostKey, "127.0.0.1:" + std::to_string(route->port()));
    // The built-in address leads nowhere: only the route answer makes logins work.
    settings->setStringForKey(CoreConfig::kWebHostKey, "http://127.0.0.1:9");
    return ::testing::AssertionSuccess();
}

// Requests in flight are waited for while their servers still run. The pointers are tested because
// a start that ended early leaves some of them null.
void Peers::stopPeers() {
    CServerMsg::getInstance()->disConnect();
    engine::HttpClient::getInstance()->waitForWorkers();
    if (route)
        route->stop();
    if (web)
        web->stop();
    if (game)
        game->stop();
}

::testing::AssertionResult Peers::connectClient() {
    // The two calls report in opposite senses: connect gives 0 on success, waitForConnection gives
    // 0 when none came.
    if (CServerMsg::getInstance()->connect("127.0.0.1", game->port()) != 0)
        return ::testing::AssertionFailure() << "the client did not connect";
    if (game->waitForConnection(0, 2000) == 0)
        return ::testing::AssertionFailure() << "the game server took no connection";
    return ::testing::AssertionSuccess();
}

agent_msg::Login Peers::loginRequest(int accountId) {
    agent_msg::Login l;
    l.set_account(std::to_string(accountId));
    l.set_partner_id(11);
    l.set_server_id(1);
    // The token is made from the same account text as set_account above.
    l.set_sign(gameserver::loginToken(gameserver::kDefaultTokenSecret, std::to_string(accountId)));
    l.set_timestamp(0);
    l.set_ip("127.0.0.1");
    l.set_version("1");
    return l;
}

size_t Peers::sentCount(int command, size_t skip) const {
    size_t n = 0;
    for (const gameserver::ReceivedFrame& r : game->received(skip)) n += r.frame.command == command;
    return n;
}

}  // namespace test
}  // namespace pelorin
