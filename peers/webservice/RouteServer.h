#pragma once
// Stand-in route server: HTTPS on 127.0.0.1, answers "/dt/mw5" with the web service's address.
#include "PeerServer.h"

#include <string>

namespace webservice {

class RouteServer : public PeerServer {
public:
    // host: the web base address handed out, e.g. "http://127.0.0.1:8080".
    RouteServer(std::string host, bool logToStdout = false, ListenerLimits limits = {});
    ~RouteServer() override;

    bool start(const std::string& certPath, const std::string& keyPath, int port = 0);
    std::string baseUrl() const;  // "https://127.0.0.1:PORT"
    void setHost(const std::string& host);

protected:
    void answer(const LoggedRequest& request, Reply& reply) override;

private:
    std::mutex mutex_;
    std::string host_;
};

}  // namespace webservice
