/*
 * Runs the request path that the concrete servers share. The listener's workers call handle, which
 * logs a short copy of the request, refuses wrong methods and oversized bodies, and passes the
 * rest to answerWithFaults; that one applies a fault set for the path around the virtual answer
 * and turns the Reply into bytes. Several workers can be in here at once, so the log has its own
 * mutex and answer must do its own locking. stopMutex_ and stopCv_ let stop wake answers that are
 * waiting out a delay.
 */
#include "PeerServer.h"

#include <chrono>
#include <csignal>
#include <cstdio>

namespace webservice {

namespace {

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
            // The signed test comes first, so 7 prints as 7; a double goes through to_string with
            // six decimals, so 0.5 becomes 0.500000.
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
                // With a signed char the bytes of UTF-8 Chinese text would be negative, count as
                // below 0x20 and be escaped one by one.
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

// An estimate, not the exact heap use. logRequest adds and subtracts with this same function on
// unchanged entries, which keeps logBytes_ in step with log_.
size_t entryBytes(const LoggedRequest& e) {
    size_t n = sizeof e + e.method.size() + e.path.size() + e.query.size() + e.body.size();
    for (const auto& kv : e.params) n += kv.first.size() + kv.second.size() + sizeof kv;
    return n;
}

}  // namespace

PeerServer::PeerServer(std::string name, bool logToStdout, ListenerLimits limits)
    : name_(std::move(name)), logToStdout_(logToStdout), limits_(limits) {}

PeerServer::~PeerServer() {
    // Derived classes also call stop in their own destructors: by the time this one runs their
    // answer is gone, and a worker still in it would use destroyed members. A second stop finds no
    // listener and does nothing more.
    stop();
}

bool PeerServer::startServer(int port, SSL_CTX* tls) {
    if (listener_)
        return false;
    // A peer that closes a connection must not kill the process with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        // Cleared before the listener starts, since a worker may reach waitOrStop at once and
        // would cut its delay short on a flag left by an earlier stop.
        stopping_ = false;
    }
    auto listener = std::make_unique<HttpListener>(
        limits_, kMaxBody, [this](HttpRequest& req, HttpResponse& res) { handle(req, res); });
    if (!listener->start(port, tls))
        return false;
    port_ = listener->port();
    listener_ = std::move(listener);
    return true;
}

void PeerServer::stop() {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        // Set and announced before the listener is stopped, because that call lets the workers
        // finish; a worker in a long delay would otherwise hold it up for the whole delay. The
        // mutex keeps the wake-up from falling between a waiter's check and its sleep.
        stopping_ = true;
    }
    stopCv_.notify_all();
    if (listener_)
        listener_->stop();
    listener_.reset();
}

std::vector<LoggedRequest> PeerServer::requests() const {
    std::lock_guard<std::mutex> lock(logMutex_);
    return std::vector<LoggedRequest>(log_.begin(), log_.end());
}

void PeerServer::clearRequests() {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_.clear();
    logBytes_ = 0;
}

bool PeerServer::waitOrStop(int ms) {
    std::unique_lock<std::mutex> lock(stopMutex_);
    // True when the full time passed, false when stop cut it short; the predicate also covers a
    // stop that came before the wait.
    return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

// Bounded in entries and bytes, so that no sender, signed or not, can grow it without end.
void PeerServer::logRequest(const LoggedRequest& entry) {
    LoggedRequest kept;
    kept.method = entry.method;
    kept.path = entry.path;
    kept.query = entry.query;
    kept.params = entry.params;
    kept.body = entry.body.substr(0, kMaxLoggedBody);
    kept.address = entry.address;
    size_t bytes = entryBytes(kept);
    std::lock_guard<std::mutex> lock(logMutex_);
    // Drops the oldest entries until both bounds hold. The empty test ends the loop for an entry
    // that is larger than the byte bound by itself; it is then kept alone.
    while (!log_.empty() && (log_.size() >= kMaxLogged || logBytes_ + bytes > kMaxLoggedBytes)) {
        logBytes_ -= std::min(logBytes_, entryBytes(log_.front()));
        log_.pop_front();
    }
    logBytes_ += bytes;
    log_.push_back(std::move(kept));
}

void PeerServer::handle(HttpRequest& req, HttpResponse& res) {
    LoggedRequest entry;
    entry.method = req.method;
    entry.path = req.path;
    entry.address = req.address;
    size_t q = req.target.find('?');
    if (q != std::string::npos)
        entry.query = req.target.substr(q + 1);
    entry.params = parseQuery(entry.query);
    // Moved, not copied, as a body can be 4 MiB; from here on the body is in entry and no longer
    // in req.
    entry.body = std::move(req.body);
    logRequest(entry);

    if (req.method != "GET" && req.method != "POST") {
        res.status = 405;
        res.body = "method not allowed";
    } else if (req.tooLarge) {
        // Over the limit: refused before any route sees it.
        Reply reply;
        reply.status = 413;
        setError(reply, 413, "请求过大");
        res.status = reply.status;
        res.contentType = reply.contentType;
        res.body = serialise(reply.doc);
    } else {
        answerWithFaults(entry, res);
    }
    // Only the method, the path and the status: queries carry user tokens.
    if (logToStdout_) {
        std::printf("%s %s %s -> %d\n", name_.c_str(), req.method.c_str(), req.path.c_str(), res.status);
        std::fflush(stdout);
    }
}

void PeerServer::answerWithFaults(const LoggedRequest& entry, HttpResponse& res) {
    // DropConnection, Status and a delay cut short return before answer runs, so they change
    // nothing in the derived server. A full delay goes on to the normal answer. The member and
    // malformed faults spoil the text after answer has done its work, so its effects stay.
    std::optional<Fault> fault = faults_.take(entry.path);
    if (fault && fault->kind == FaultKind::DropConnection) {
        res.drop = true;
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
        res.body = "fault";
        res.contentType = "text/plain";
        return;
    }
    Reply reply;
    answer(entry, reply);
    std::string text = reply.body;
    if (reply.isJson) {
        if (fault && (fault->kind == FaultKind::RemoveMember || fault->kind == FaultKind::RetypeMember))
            applyMemberFault(*fault, reply.doc);
        text = serialise(reply.doc);
    }
    if (fault && fault->kind == FaultKind::MalformedJson)
        text = breakJson(text);
    res.status = reply.status;
    res.body = std::move(text);
    res.contentType = reply.contentType;
}

// Starts the document afresh, dropping members added earlier, and copies msg, which may be a
// temporary. The HTTP status is left alone: unless the caller sets it, an error goes out with 200
// and is told by code.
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
