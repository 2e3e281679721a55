#include "RouteServer.h"

namespace webservice {

RouteServer::RouteServer(std::string host, bool logToStdout)
    : PeerServer("route", logToStdout), host_(std::move(host)) {}

RouteServer::~RouteServer() {
    stop();
}

bool RouteServer::start(const std::string& certPath, const std::string& keyPath, int port) {
    return startServer(std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str()), port);
}

std::string RouteServer::baseUrl() const {
    return "https://127.0.0.1:" + std::to_string(port());
}

void RouteServer::setHost(const std::string& host) {
    std::lock_guard<std::mutex> lock(mutex_);
    host_ = host;
}

void RouteServer::answer(const LoggedRequest& request, Reply& reply) {
    if (request.path != "/dt/mw5") {
        reply.status = 404;
        setError(reply, 404, "not found");
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto& doc = setOk(reply);
    doc.AddMember(
        "host",
        rapidjson::Value(host_.c_str(), static_cast<rapidjson::SizeType>(host_.size()), doc.GetAllocator()),
        doc.GetAllocator());
}

}  // namespace webservice
