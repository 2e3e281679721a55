#pragma once
// What the web service and the route server share: the listening loop on 127.0.0.1,
// the request log, and the fault modes that tests set.
#include "Codec.h"
#include "Faults.h"
#include "HttpListener.h"

#include <rapidjson/document.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace webservice {

struct LoggedRequest {
    std::string method;
    std::string path;      // decoded path, without the query
    std::string query;     // raw query text as sent
    Params params;         // decoded query parameters, in order
    std::string body;      // whole for the answer; the log keeps its first kMaxLoggedBody bytes
    uint32_t address = 0;  // the sender's IPv4 address, host order
};

struct Reply {
    int status = 200;
    bool isJson = true;
    rapidjson::Document doc;  // the answer when isJson
    std::string body;         // the answer otherwise
    std::string contentType = "application/json";
};

class PeerServer {
public:
    static constexpr size_t kMaxBody = 4 * 1024 * 1024;
    static constexpr size_t kMaxLogged = 2000;
    static constexpr size_t kMaxLoggedBody = 256;
    static constexpr size_t kMaxLoggedBytes = 8 * 1024 * 1024;  // of all entries together

    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;
    virtual ~PeerServer();

    int port() const { return port_; }
    bool running() const { return listener_ != nullptr; }
    FaultTable& faults() { return faults_; }
    // The newest requests first come last; bodies cut short.
    std::vector<LoggedRequest> requests() const;
    void clearRequests();
    // Stops listening and waits for the answers in progress (a delayed answer is cut short).
    void stop();

protected:
    PeerServer(std::string name, bool logToStdout, ListenerLimits limits);
    // Listens on 127.0.0.1:port (0 = any free port); TLS with tls.
    bool startServer(int port, SSL_CTX* tls = nullptr);
    virtual void answer(const LoggedRequest& request, Reply& reply) = 0;

private:
    void handle(HttpRequest& req, HttpResponse& res);
    void logRequest(const LoggedRequest& entry);
    void answerWithFaults(const LoggedRequest& entry, HttpResponse& res);
    bool waitOrStop(int ms);

    std::string name_;
    bool logToStdout_;
    ListenerLimits limits_;
    std::unique_ptr<HttpListener> listener_;
    int port_ = 0;
    FaultTable faults_;
    mutable std::mutex logMutex_;
    std::deque<LoggedRequest> log_;
    size_t logBytes_ = 0;
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
};

// {"code": code, "msg": msg}
void setError(Reply& reply, int code, const std::string& msg);
// {"code": 0, "msg": ""}, returns the document for more members
rapidjson::Document& setOk(Reply& reply);

}  // namespace webservice
