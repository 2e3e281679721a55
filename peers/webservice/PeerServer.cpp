#include "PeerServer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace webservice {

namespace {

// httplib hands no socket to a handler; find the connection by its two ports so that a
// "dropped connection" fault can close it before any byte of an answer goes out.
void dropConnection(const httplib::Request& req) {
    long maxFd = ::sysconf(_SC_OPEN_MAX);
    if (maxFd < 0 || maxFd > 65536)
        maxFd = 65536;
    for (int fd = 3; fd < maxFd; ++fd) {
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0)
            continue;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0)
            continue;
        if (local.ss_family != AF_INET || peer.ss_family != AF_INET)
            continue;
        const auto* l = reinterpret_cast<const sockaddr_in*>(&local);
        const auto* p = reinterpret_cast<const sockaddr_in*>(&peer);
        if (ntohs(l->sin_port) == req.local_port && ntohs(p->sin_port) == req.remote_port) {
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

// Written by hand: the library's writer trips the sanitizers on its first push.
void writeValue(const rapidjson::Value& v, std::string& out) {
    switch (v.GetType()) {
        case rapidjson::kNullType:
            out += "null";
            break;
        case rapidjson::kFalseType:
            out += "false";
            break;
        case rapidjson::kTrueType:
            out += "true";
            break;
        case rapidjson::kNumberType:
            if (v.IsInt64())
                out += std::to_string(v.GetInt64());
            else if (v.IsUint64())
                out += std::to_string(v.GetUint64());
            else
                out += std::to_string(v.GetDouble());
            break;
        case rapidjson::kStringType: {
            out += '"';
            const char* s = v.GetString();
            for (rapidjson::SizeType i = 0; i < v.GetStringLength(); ++i) {
                unsigned char c = static_cast<unsigned char>(s[i]);
                if (c == '"' || c == '\\') {
                    out += '\\';
                    out += static_cast<char>(c);
                } else if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
            }
            out += '"';
            break;
        }
        case rapidjson::kArrayType: {
            out += '[';
            for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
                if (i)
                    out += ',';
                writeValue(v[i], out);
            }
            out += ']';
            break;
        }
        case rapidjson::kObjectType: {
            out += '{';
            bool first = true;
            for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
                if (!first)
                    out += ',';
                first = false;
                writeValue(m->name, out);
                out += ':';
                writeValue(m->value, out);
            }
            out += '}';
            break;
        }
    }
}

std::string serialise(const rapidjson::Document& doc) {
    std::string out;
    writeValue(doc, out);
    return out;
}

}  // namespace

PeerServer::PeerServer(std::string name, bool logToStdout)
    : name_(std::move(name)), logToStdout_(logToStdout) {}

PeerServer::~PeerServer() {
    stop();
}

bool PeerServer::startServer(std::unique_ptr<httplib::Server> server, int port) {
    if (thread_.joinable() || !server || !server->is_valid())
        return false;
    // A peer that closes a connection must not kill the process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = false;
    }
    server->set_payload_max_length(kMaxBody + 1);
    server->set_read_timeout(10, 0);
    server->set_write_timeout(10, 0);
    server->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        handle(req, res, req.body, false);
    });
    server->Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res,
                                  const httplib::ContentReader& reader) {
        // Reading the body ourselves keeps it whole: the library's own reading caps form bodies at 8 KiB.
        std::string body;
        bool tooLarge = false;
        reader([&](const char* data, size_t n) {
            if (body.size() + n > kMaxBody) {
                tooLarge = true;
                return false;
            }
            body.append(data, n);
            return true;
        });
        handle(req, res, std::move(body), tooLarge);
    });
    const char* loopback = "127.0.0.1";
    if (port == 0) {
        port_ = server->bind_to_any_port(loopback);
        if (port_ <= 0)
            return false;
    } else {
        if (!server->bind_to_port(loopback, port))
            return false;
        port_ = port;
    }
    server_ = std::move(server);
    httplib::Server* raw = server_.get();
    thread_ = std::thread([raw] { raw->listen_after_bind(); });
    // stop() only reaches a loop that runs: wait for it, or a stop right after start would hang.
    for (int i = 0; i < 5000 && !raw->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return raw->is_running();
}

void PeerServer::stop() {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    if (server_)
        server_->stop();
    if (thread_.joinable())
        thread_.join();
    server_.reset();
}

std::vector<LoggedRequest> PeerServer::requests() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return log_;
}

void PeerServer::clearRequests() {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.clear();
}

bool PeerServer::waitOrStop(int ms) {
    std::unique_lock<std::mutex> lock(stopMutex_);
    return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void PeerServer::handle(const httplib::Request& req, httplib::Response& res, std::string body,
                        bool tooLarge) {
    LoggedRequest entry;
    entry.method = req.method;
    entry.path = req.path;
    size_t q = req.target.find('?');
    if (q != std::string::npos)
        entry.query = req.target.substr(q + 1);
    entry.params = parseQuery(entry.query);
    entry.body = std::move(body);
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        if (log_.size() >= kMaxLogged)
            log_.erase(log_.begin());
        log_.push_back(entry);
    }

    std::optional<Fault> fault = faults_.take(req.path);
    if (fault && fault->kind == FaultKind::DropConnection) {
        dropConnection(req);
        res.status = 500;
        return;
    }
    if (fault && fault->kind == FaultKind::Delay) {
        if (!waitOrStop(fault->delayMs)) {
            res.status = 503;
            return;
        }
    }
    if (fault && fault->kind == FaultKind::Status) {
        res.status = fault->status;
        res.set_content("fault", "text/plain");
    } else {
        Reply reply;
        if (tooLarge) {
            reply.status = 413;
            setError(reply, 413, "请求过大");
        } else {
            answer(entry, reply);
        }
        std::string text = reply.body;
        if (reply.isJson) {
            if (fault && (fault->kind == FaultKind::RemoveMember || fault->kind == FaultKind::RetypeMember)) {
                applyMemberFault(*fault, reply.doc);
            }
            text = serialise(reply.doc);
        }
        if (fault && fault->kind == FaultKind::MalformedJson)
            text = breakJson(text);
        res.status = reply.status;
        res.set_content(text, reply.contentType.c_str());
    }
    // Only the method, the path and the status: queries carry user tokens.
    if (logToStdout_)
        std::printf("%s %s %s -> %d\n", name_.c_str(), req.method.c_str(), req.path.c_str(), res.status);
    if (logToStdout_)
        std::fflush(stdout);
}

void setError(Reply& reply, int code, const std::string& msg) {
    reply.isJson = true;
    reply.doc.SetObject();
    auto& a = reply.doc.GetAllocator();
    reply.doc.AddMember("code", code, a);
    reply.doc.AddMember("msg", rapidjson::Value(msg.c_str(), static_cast<rapidjson::SizeType>(msg.size()), a),
                        a);
}

rapidjson::Document& setOk(Reply& reply) {
    setError(reply, 0, "");
    return reply.doc;
}

}  // namespace webservice
