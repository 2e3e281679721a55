/*
 * Loads a certificate into a TLS context, starts the shared server with it, and answers one path
 * with a host text that setHost can change while requests are running, which is why mutex_ guards
 * it.
 */
#include "RouteServer.h"

#include <openssl/ssl.h>

namespace webservice {

RouteServer::RouteServer(std::string host, bool logToStdout, ListenerLimits limits)
    : PeerServer("route", logToStdout, limits), host_(std::move(host)) {}

RouteServer::~RouteServer() {
    // Stopped here, while answer, mutex_ and host_ still exist for the workers.
    stop();
}

bool RouteServer::start(const std::string& certPath, const std::string& keyPath, int port) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (!ctx)
        return false;
    // Each step runs only if those before it succeeded, so the port is not opened with an unusable
    // certificate or a key that does not belong to it.
    bool ok = SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION) == 1 &&
              SSL_CTX_use_certificate_chain_file(ctx, certPath.c_str()) == 1 &&
              SSL_CTX_use_PrivateKey_file(ctx, keyPath.c_str(), SSL_FILETYPE_PEM) == 1 &&
              SSL_CTX_check_private_key(ctx) == 1 && startServer(port, ctx);
    SSL_CTX_free(ctx);  // the listener holds its own reference
    return ok;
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
