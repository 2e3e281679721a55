#pragma once
// What the web service and the route server share: the listening loop on 127.0.0.1,
// the request log, and the fault modes that tests set.
#include "Codec.h"
#include "Faults.h"

#include <httplib.h>
#include <rapidjson/document.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace webservice {

struct LoggedRequest {
    std::string method;
    std::string path;   // decoded path, without the query
    std::string query;  // raw query text as sent
    Params params;      // decoded query parameters, in order
    std::string body;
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

    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;
    virtual ~PeerServer();

    int port() const { return port_; }
    bool running() const { return thread_.joinable(); }
    FaultTable& faults() { return faults_; }
    std::vector<LoggedRequest> requests() const;
    void clearRequests();
    // Stops listening and waits for the answers in progress (a delayed answer is cut short).
    void stop();

protected:
    explicit PeerServer(std::string name, bool logToStdout);
    // Listens on 127.0.0.1:port (0 = any free port) on a thread of its own.
    bool startServer(std::unique_ptr<httplib::Server> server, int port);
    virtual void answer(const LoggedRequest& request, Reply& reply) = 0;

private:
    void handle(const httplib::Request& req, httplib::Response& res, std::string body, bool tooLarge);
    bool waitOrStop(int ms);

    std::string name_;
    bool logToStdout_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    FaultTable faults_;
    mutable std::mutex logMutex_;
    std::vector<LoggedRequest> log_;
    std::mutex stopMutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
};

// {"code": code, "msg": msg}
void setError(Reply& reply, int code, const std::string& msg);
// {"code": 0, "msg": ""}, returns the document for more members
rapidjson::Document& setOk(Reply& reply);

}  // namespace webservice
