/*
 * Serves framed TCP connections on loopback from one thread, built around poll. Each round reads
 * frames, passes them through scripted rules to the handler, runs timers and deadlines, sends
 * queued output and removes dead sessions. The mutex guards the sessions, the rules and the log of
 * received frames; it is released during poll, and handler calls run with it held. A session ends
 * in two ways: closing lets its output drain first, dead drops it at the end of the round.
 */
#include "Connections.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "Clock.h"
#include "Timers.h"

namespace gameserver {

namespace {

constexpr size_t kMaxOutput = 1 << 20;  // a client that reads nothing is dropped past this
// With the byte limit below, entries averaging over 1024 bytes, header included, reach the byte
// limit before this count.
constexpr size_t kMaxReceivedLog = 4096;
// Frames before a login may all be full-sized: the log is bounded in bytes too.
constexpr size_t kMaxReceivedLogBytes = 4 << 20;

void setNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

int64_t micros(double seconds) {
    // Truncates to whole microseconds; a limit that comes out zero or negative turns its check off
    // in enforceTimes.
    return static_cast<int64_t>(seconds * 1e6);
}

}  // namespace

Connections::Connections(Handler& handler, Clock& clock, Timers& timers, const ConnectionLimits& limits,
                         Log log)
    : handler_(handler), clock_(clock), timers_(timers), limits_(limits), log_(std::move(log)) {}

Connections::~Connections() {
    // Joins the loop thread before the members it uses go away; does nothing when not running.
    stop();
}

bool Connections::start(uint16_t port) {
    std::lock_guard<std::mutex> lock(mutex);
    // A second start keeps the current port, whatever port is passed.
    if (running_)
        return true;
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0) {
        ::close(fd);
        log_("cannot listen on 127.0.0.1:" + std::to_string(port));
        return false;
    }
    // Reads the port back, since port 0 lets the system choose one.
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    boundPort_ = ntohs(addr.sin_port);
    // acceptAll calls accept until it fails; on a blocking socket that would hang the loop with
    // the mutex held.
    setNonBlocking(fd);
    if (::pipe(wake_) != 0) {
        ::close(fd);
        return false;
    }
    // The read end must not block because the loop drains it until read fails, and the write end
    // must not block whoever calls wakeUp.
    setNonBlocking(wake_[0]);
    setNonBlocking(wake_[1]);
    listenFd_ = fd;
    running_ = true;
    clock_.setWake([this] { wakeUp(); });
    thread_ = std::thread([this] { loop(); });
    return true;
}

void Connections::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!running_)
            return;
        // The lock is released before the join below: the loop needs it to see that running_ is
        // false, so joining under it would deadlock.
        running_ = false;
    }
    // Cleared before the pipe is closed, so a later clock advance cannot write to a descriptor
    // that is closed or reused.
    clock_.setWake({});
    wakeUp();
    if (thread_.joinable())
        thread_.join();
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& kv : sessions_) ::close(kv.second.fd);
    sessions_.clear();
    ::close(listenFd_);
    ::close(wake_[0]);
    ::close(wake_[1]);
    listenFd_ = wake_[0] = wake_[1] = -1;
    cv.notify_all();
}

void Connections::wakeUp() {
    // Takes no lock: ManualClock calls this holding its own mutex, while start takes the two in
    // the opposite order. A failed write on a full pipe does not matter, as the bytes already
    // there wake the loop.
    if (wake_[1] >= 0) {
        char c = 1;
        ssize_t r = ::write(wake_[1], &c, 1);
        (void)r;
    }
}

// ---- output

Session* Connections::session(int id) {
    // The caller holds the mutex. A dead session still in the map counts as gone, so nothing more
    // is queued for it.
    auto it = sessions_.find(id);
    return it == sessions_.end() || it->second.dead ? nullptr : &it->second;
}

void Connections::queueBytes(Session& s, const std::string& bytes) {
    if (s.dead)
        return;
    // Checked before appending: with 1,048,000 bytes waiting, 600 more would pass 1,048,576, so
    // the session is dropped along with its unsent output.
    if (s.out.size() + bytes.size() > kMaxOutput) {
        log_("connection " + std::to_string(s.id) + " does not read; dropped");
        s.dead = true;
        return;
    }
    s.out += bytes;
}

void Connections::sendFrame(int sessionId, int command, int result, const google::protobuf::Message* body) {
    Session* s = session(sessionId);
    if (!s)
        return;
    // A null body sends a frame with an empty one. A body too large skips this answer but leaves
    // the connection open.
    std::string bytes;
    if (body && !serializeBody(*body, bytes)) {
        log_("answer " + std::to_string(command) + " too large for a frame; not sent");
        return;
    }
    queueBytes(*s, encodeFrame(command, result, bytes));
}

void Connections::flush(Session& s) {
    while (!s.out.empty() && !s.dead) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // could end the process.
        ssize_t n = ::send(s.fd, s.out.data(), s.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            s.out.erase(0, static_cast<size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The socket buffer is full; the rest stays in out, which makes the loop ask for
            // POLLOUT.
            return;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            s.dead = true;
        }
    }
    // A scripted close takes effect here, once the replies queued before it are handed to the
    // socket.
    if (s.out.empty() && s.closing)
        s.dead = true;
}

// ---- input

void Connections::dispatch(Session& s, const Frame& f) {
    receivedLog.push_back(ReceivedFrame{s.id, f});
    logBytes += kHeaderSize + f.body.size();
    // The newest frame stays even if it alone passes the byte limit. logBase rises with each entry
    // dropped, so logBase plus an index keeps naming the same frame.
    while (receivedLog.size() > 1 &&
           (receivedLog.size() > kMaxReceivedLog || logBytes > kMaxReceivedLogBytes)) {
        logBytes -= kHeaderSize + receivedLog.front().frame.body.size();
        receivedLog.pop_front();
        ++logBase;
    }
    cv.notify_all();
    for (size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].command != f.command)
            continue;
        // A copy, because the erase below would leave a reference dangling. With times 2 the rule
        // answers two frames and goes; zero or less does not run out. The first rule for a command
        // is the one applied.
        Rule rule = rules[i];
        if (rule.times > 0 && --rules[i].times == 0)
            rules.erase(rules.begin() + static_cast<long>(i));
        runActions(s, rule.actions);
        if (!rule.alsoHandle)
            return;
        break;
    }
    handler_.onFrame(s, f);
}

void Connections::runActions(Session& s, const std::vector<ScriptAction>& actions) {
    for (const ScriptAction& a : actions) {
        switch (a.kind) {
            case ScriptAction::Kind::Reply:
                queueBytes(s, encodeFrame(a.frame.command, a.frame.result, a.frame.body));
                break;
            case ScriptAction::Kind::Raw:
                queueBytes(s, a.bytes);
                break;
            case ScriptAction::Kind::Close:
                // Actions after a Close still run, so a later Reply is queued and sent too; after
                // a Reset, queueBytes ignores them.
                s.closing = true;
                break;
            case ScriptAction::Kind::Reset:
                s.reset = true;
                s.dead = true;
                break;
        }
    }
}

void Connections::readFrom(Session& s) {
    char buf[16384];
    // A bounded number of reads a round, so one busy client cannot hold the others up.
    for (int reads = 0; reads < 64; ++reads) {
        ssize_t n = ::recv(s.fd, buf, sizeof buf, 0);
        if (n == 0) {
            // The peer has ended its side, so answers still queued are dropped.
            s.dead = true;
            return;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                s.dead = true;
            return;
        }
        size_t off = 0;
        while (off < static_cast<size_t>(n) && !s.dead) {
            // The reader may take just part of the bytes; taking out the complete frames makes
            // room for the rest on the next pass.
            off += s.reader.feed(buf + off, static_cast<size_t>(n) - off);
            Frame f;
            for (;;) {
                FrameReader::Status st = s.reader.next(f);
                if (st == FrameReader::Status::NeedMore)
                    break;
                if (st == FrameReader::Status::Bad) {
                    log_("bad frame header on connection " + std::to_string(s.id) + "; closed");
                    // After a bad header the frame boundaries are lost, so the stream cannot be
                    // resumed.
                    s.dead = true;
                    s.out.clear();
                    return;
                }
                // A whole frame arrived, so the unfinished-frame time starts afresh for the bytes
                // after it.
                s.partialSince = -1;
                dispatch(s, f);
                if (s.dead || s.closing)
                    return;
            }
        }
        if (s.closing)
            return;
    }
}

// ---- the loop

void Connections::acceptAll() {
    for (;;) {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        int fd = ::accept(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        if (fd < 0)
            return;
        uint32_t address = ntohl(addr.sin_addr.s_addr);
        // Rebuilt for each accept, since the previous one may have added or evicted a session.
        std::vector<OpenConnection> open;
        for (const auto& kv : sessions_)
            if (!kv.second.dead)
                open.push_back(OpenConnection{kv.first, kv.second.address, kv.second.account != 0});
        Admission a = admitConnection(limits_, open, address);
        if (!a.admit) {
            ::close(fd);
            log_("connection refused: too many connections");
            continue;
        }
        // When evict names no live session, session() gives null and nobody is closed.
        if (Session* old = session(a.evict)) {
            log_("connection " + std::to_string(old->id) + " without a login closed for a new one");
            old->dead = true;
        }
        setNonBlocking(fd);
        int one = 1;
        // Sends small frames at once instead of holding them back to be merged.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        Session s;
        s.id = nextSession_++;
        s.fd = fd;
        s.address = address;
        s.loginWaitSince = clock_.nowMicros();
        sessions_.emplace(s.id, std::move(s));
        cv.notify_all();
    }
}

// Marks sessions past their login or frame time as dead and returns the microseconds to the
// nearest remaining deadline, or -1 for none. With a 10-second bound and 7 seconds waited, that is
// 3,000,000.
int64_t Connections::enforceTimes() {
    const int64_t now = clock_.nowMicros();
    const int64_t loginBound = micros(limits_.loginSeconds);
    const int64_t frameBound = micros(limits_.frameSeconds);
    int64_t next = -1;
    auto consider = [&](Session& s, int64_t since, int64_t bound, const char* what) {
        if (since < 0 || bound <= 0 || s.dead)
            return;
        int64_t left = since + bound - now;
        if (left <= 0) {
            log_("connection " + std::to_string(s.id) + " " + what + "; closed");
            s.dead = true;
        } else if (next < 0 || left < next) {
            next = left;
        }
    };
    for (auto& kv : sessions_) {
        Session& s = kv.second;
        // A session whose account goes back to 0 gets a new login wait, counted from now.
        if (s.account != 0)
            s.loginWaitSince = -1;
        else if (s.loginWaitSince < 0)
            s.loginWaitSince = now;
        // The start is kept while the frame stays incomplete, so sending it byte by byte does not
        // extend the time.
        if (s.reader.buffered() == 0)
            s.partialSince = -1;
        else if (s.partialSince < 0)
            s.partialSince = now;
        consider(s, s.loginWaitSince, loginBound, "did not log in in time");
        consider(s, s.partialSince, frameBound, "left a frame unfinished");
    }
    return next;
}

void Connections::reap() {
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        Session& s = it->second;
        if (!s.dead) {
            ++it;
            continue;
        }
        // Called while the session is still in the map and its socket open. Frames the handler
        // queues for others here go out in the next round.
        handler_.onClosed(s);
        if (s.reset) {
            // Linger on with zero seconds makes close send a reset and discard unsent data, in
            // place of an orderly end.
            linger l{1, 0};
            setsockopt(s.fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        } else {
            ::shutdown(s.fd, SHUT_RDWR);
        }
        ::close(s.fd);
        it = sessions_.erase(it);
        cv.notify_all();
    }
}

void Connections::loop() {
    std::vector<pollfd> fds;
    std::vector<int> ids;
    int64_t untilDeadline = -1;  // of a connection's login or frame time
    for (;;) {
        int timeoutMs;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!running_)
                break;
            fds.clear();
            ids.clear();
            fds.push_back(pollfd{listenFd_, POLLIN, 0});
            fds.push_back(pollfd{wake_[0], POLLIN, 0});
            for (auto& kv : sessions_) {
                short events = POLLIN;
                if (!kv.second.out.empty())
                    events |= POLLOUT;
                fds.push_back(pollfd{kv.second.fd, events, 0});
                // ids[i] belongs to fds[i + 2], after the listening socket and the pipe. Ids are
                // kept, not pointers, since sessions can change before they are used.
                ids.push_back(kv.first);
            }
            // Steady waits round up, so poll does not return just before a timer is due: 1500
            // microseconds become 2 ms, with 1000 ms at most. On a manual clock poll waits for a
            // socket or a wake, unless a timer is due already.
            int64_t until = timers_.untilNext();
            if (until < 0)
                timeoutMs = clock_.isManual() ? -1 : 1000;
            else if (clock_.isManual())
                timeoutMs = until == 0 ? 0 : -1;
            else
                timeoutMs = static_cast<int>(std::min<int64_t>((until + 999) / 1000, 1000));
            // A manual clock wakes the loop when it moves; the steady one needs the deadline.
            if (!clock_.isManual() && untilDeadline >= 0)
                timeoutMs = static_cast<int>(
                    std::min<int64_t>(timeoutMs, std::max<int64_t>((untilDeadline + 999) / 1000, 1)));
        }
        // Waits without the mutex, so other threads can work on the sessions meanwhile.
        int n = ::poll(fds.data(), fds.size(), timeoutMs);
        if (n < 0 && errno != EINTR)
            break;
        std::lock_guard<std::mutex> lock(mutex);
        if (!running_)
            break;
        if (fds[1].revents & POLLIN) {
            char drain[64];
            while (::read(wake_[0], drain, sizeof drain) > 0) {
            }
        }
        if (fds[0].revents & POLLIN)
            acceptAll();
        for (size_t i = 2; i < fds.size(); ++i) {
            Session* s = session(ids[i - 2]);
            if (!s)
                continue;
            // A hang-up or error is read too: recv then reports it and the session is marked dead.
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                readFrom(*s);
        }
        // The order matters: input comes first so a login just read counts against the deadline,
        // and flush follows the timers so their output leaves in this round. reap comes last and
        // collects what the earlier steps marked dead.
        timers_.runDue();
        untilDeadline = enforceTimes();
        for (auto& kv : sessions_)
            if (!kv.second.dead)
                flush(kv.second);
        reap();
    }
}

}  // namespace gameserver
