/*
 * Brings up three servers that depend on each other: the constructor starts the game server, since
 * the web service is built with its port, and start() makes the certificates and then starts the
 * web service and the route server, which is given the web address. Call args() only after start()
 * has returned true. The destructor stops them in reverse order and deletes the certificate
 * folder.
 */
#pragma once
// A game server, web service and route server of the test's own, for the program to be pointed at with
// --route/--web/--ca: the options say how they differ from the embedded ones.
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "Certificates.h"
#include "GameServer.h"
#include "RouteServer.h"
#include "WebService.h"

namespace pelorin::test {

struct TestServers {
    TestServers(const gameserver::ServerOptions& g, webservice::WebServiceOptions w = {}) {
        game = std::make_unique<gameserver::GameServer>(g);
        ok = game->start();
        w.gamePort = game->port();
        web = std::make_unique<webservice::WebService>(w);
    }
    TestServers(const TestServers&) = delete;
    TestServers& operator=(const TestServers&) = delete;
    bool start() {
        char tmpl[] = "/tmp/pelorin-apptest-certs-XXXXXX";
        if (const char* made = ::mkdtemp(tmpl))
            dir = made;
        std::string error;
        // A game server that failed in the constructor is reported here, through ok.
        if (!ok || dir.empty() || !web->start() || !webservice::makeCertificates(dir, 1, certs, error))
            return false;
        route = std::make_unique<webservice::RouteServer>(web->baseUrl());
        return route->start(certs.serverCert, certs.serverKey);
    }
    std::vector<std::string> args() const {
        return {"--route", route->baseUrl(), "--web", web->baseUrl(), "--ca", certs.caCert};
    }
    ~TestServers() {
        // The route server does not exist when start() was not called or gave up early.
        if (route)
            route->stop();
        web->stop();
        game->stop();
        for (const auto& f : {certs.caCert, certs.serverCert, certs.serverKey}) ::unlink(f.c_str());
        if (!dir.empty())
            ::rmdir(dir.c_str());
    }
    bool ok = false;
    std::unique_ptr<gameserver::GameServer> game;
    std::unique_ptr<webservice::WebService> web;
    std::unique_ptr<webservice::RouteServer> route;
    webservice::CertificatePaths certs;
    std::string dir;
};

}  // namespace pelorin::test
