/*
 * Serves HTTP/1.0 and 1.1 on the loopback address, with or without TLS, using one IO thread around
 * poll and a pool of worker threads. The IO thread accepts, reads and parses; each complete
 * request goes through the jobs queue to a worker, which runs the handler and puts the response on
 * the done queue. A byte in a pipe then wakes the IO thread to write the answer. Connections
 * belong to the IO thread alone, so the two queues, each under its own mutex, and a few atomics
 * are what the threads share. stop ends the IO thread before the workers, and only then closes the
 * sockets and the pipe.
 */
#include "HttpListener.h"

#include "Codec.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace webservice {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// Deadlines use the steady clock, so a change of the system time neither expires nor prolongs a
// connection.
SteadyTime after(double seconds) {
    return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(seconds));
}

// The accept, read and drain loops below run until a call would block; on a blocking descriptor
// they would stall the IO thread.
void setNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Also serves as the body of the listener's own refusals. A code not listed still gets a phrase,
// so the status line keeps its form.
const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// Converts ASCII letters only, independent of the locale, which is enough to compare header names
// and the Connection value.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

struct Head {
    std::string method;
    std::string target;
    bool keepAlive = true;
    uint64_t length = 0;
};

// False when the head is not a request this server can read.
bool parseHead(const std::string& text, Head& head, int& status) {
    // The answer to any malformed head; only a Transfer-Encoding field changes it, to 411.
    status = 400;
    size_t lineEnd = text.find("\r\n");
    std::string line = text.substr(0, lineEnd);
    size_t a = line.find(' ');
    // The line must hold exactly two spaces. For "GET /a HTTP/1.1" a is 3 and b is 6, so the
    // target is the 2 characters from position 4.
    size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos || line.find(' ', b + 1) != std::string::npos)
        return false;
    head.method = line.substr(0, a);
    head.target = line.substr(a + 1, b - a - 1);
    std::string version = line.substr(b + 1);
    if (head.method.empty() || head.target.empty() || head.target[0] != '/')
        return false;
    if (version == "HTTP/1.1")
        head.keepAlive = true;
    else if (version == "HTTP/1.0")
        head.keepAlive = false;
    else
        return false;
    bool haveLength = false;
    size_t pos = lineEnd + 2;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        std::string field = text.substr(pos, end - pos);
        pos = end + 2;
        if (field.empty())
            break;
        size_t colon = field.find(':');
        if (colon == std::string::npos || colon == 0)
            return false;
        std::string name = lower(field.substr(0, colon));
        std::string value = trim(field.substr(colon + 1));
        if (name == "content-length") {
            // At most 18 digits, so the value fits in 64 bits and stoull cannot throw.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return false;
            uint64_t n = std::stoull(value);
            // A repeated Content-Length is accepted only with the same value; two different ones
            // would leave the end of the body undecided.
            if (haveLength && n != head.length)
                return false;
            head.length = n;
            haveLength = true;
        } else if (name == "transfer-encoding") {
            status = 411;  // bodies come with their length
            return false;
        } else if (name == "connection") {
            // Only a value that is exactly one of these two words overrides the default set by the
            // HTTP version.
            std::string v = lower(value);
            if (v == "close")
                head.keepAlive = false;
            else if (v == "keep-alive")
                head.keepAlive = true;
        }
    }
    return true;
}

}  // namespace

struct HttpListener::Impl {
    // A TLS connection starts in Handshake, a plain one in Reading. A request then goes through
    // Working and Writing and back to Reading; a refusal made by parse goes from Reading straight
    // to Writing.
    enum class State { Handshake, Reading, Working, Writing };

    // ssl and fd are raw handles with no destructor behind them. Once a connection is in conns,
    // closeConn is the one place that releases them.
    struct Conn {
        int id = 0;
        int fd = -1;
        uint32_t address = 0;
        SSL* ssl = nullptr;
        State state = State::Reading;
        bool sslWantsWrite = false;  // the TLS layer needs the socket writable to go on
        bool sslWantsRead = false;   // or readable, while writing
        bool started = false;        // the current request's first byte came
        SteadyTime deadline;
        std::string in;
        bool haveHead = false;
        Head head;
        size_t headSize = 0;
        uint64_t discard = 0;  // body bytes of a request too large, read and thrown away
        bool tooLarge = false;
        std::string out;
        size_t outOff = 0;
        bool closeAfter = false;
        bool dead = false;
    };

    // A worker's result, matched to its connection by id, so workers never touch conns.
    struct Done {
        int id;
        HttpResponse response;
        bool keepAlive;
    };

    ListenerLimits limits;
    size_t maxBody;
    Handler handler;
    SSL_CTX* tls = nullptr;

    int listenFd = -1;
    // Pipe that interrupts poll: the IO thread reads wake[0], workers and stop write to wake[1].
    int wake[2] = {-1, -1};
    int boundPort = 0;
    std::thread ioThread;
    std::vector<std::thread> workers;
    std::atomic<bool> running{false};
    std::atomic<size_t> open{0};
    std::atomic<size_t> held{0};  // request bytes in buffers and in the workers' hands
    // Requests up to this size, head included, are read even when the buffer budget is spent, so
    // large uploads cannot block small calls.
    static constexpr size_t kSmallRequest = 64 * 1024;

    std::map<int, Conn> conns;  // the IO thread's alone
    int nextId = 1;

    std::mutex jobMutex;
    std::condition_variable jobCv;
    // Each request travels with its connection id and whether the connection stays open after the
    // answer.
    std::deque<std::pair<HttpRequest, std::pair<int, bool>>> jobs;
    // Guarded by jobMutex, like jobs, so that a worker about to wait cannot miss the change.
    bool workersStop = false;
    std::mutex doneMutex;
    std::deque<Done> done;

    Impl(ListenerLimits l, size_t body, Handler h) : limits(l), maxBody(body), handler(std::move(h)) {}

    void wakeUp() {
        if (wake[1] >= 0) {
            char c = 1;
            ssize_t r = ::write(wake[1], &c, 1);
            (void)r;
        }
    }

    // ---- workers
    void workerLoop() {
        for (;;) {
            std::pair<HttpRequest, std::pair<int, bool>> job;
            {
                std::unique_lock<std::mutex> lock(jobMutex);
                // The queue can be empty after the wait only when workersStop is set. Jobs still
                // queued would be run first, which is why stop clears them.
                jobCv.wait(lock, [&] { return workersStop || !jobs.empty(); });
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            HttpResponse res;
            // Read before the handler gets the request, so held falls by exactly the amount parse
            // left counted for this body.
            const size_t bodySize = job.first.body.size();
            try {
                handler(job.first, res);
            } catch (const std::exception&) {
                // A route that throws answers 500; the server goes on.
                res = HttpResponse();
                res.status = 500;
                res.body = reason(500);
            }
            // From here the body no longer counts against bufferBudget, and wakeUp below lets the
            // IO thread look again at large requests that were waiting for room.
            held -= bodySize;
            {
                std::lock_guard<std::mutex> lock(doneMutex);
                done.push_back(Done{job.second.first, std::move(res), job.second.second});
            }
            wakeUp();
        }
    }

    // ---- connections
    void kill(Conn& c) { c.dead = true; }

    void closeConn(Conn& c) {
        // Only bytes still in the buffer are given back here. A body already passed to a worker is
        // subtracted by that worker, or by stop if it was never picked up.
        held -= c.in.size();
        c.in.clear();
        // SSL_free leaves a descriptor given through SSL_set_fd open, so the socket is closed
        // separately.
        if (c.ssl)
            SSL_free(c.ssl);
        c.ssl = nullptr;
        ::close(c.fd);
        c.fd = -1;
    }

    // The oldest connection that holds no answer in the making, of `address` when sameAddress.
    Conn* evictable(bool sameAddress, uint32_t address) {
        // The map is ordered by id and ids only grow, so the first match is the oldest.
        for (auto& kv : conns) {
            Conn& c = kv.second;
            if (c.dead || c.state == State::Working || c.state == State::Writing)
                continue;
            if (!sameAddress || c.address == address)
                return &c;
        }
        return nullptr;
    }

    void acceptAll() {
        for (;;) {
            sockaddr_in addr{};
            socklen_t len = sizeof addr;
            int fd = ::accept(listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
            if (fd < 0)
                return;
            uint32_t address = ntohl(addr.sin_addr.s_addr);
            size_t total = 0, fromAddress = 0;
            // A killed connection stays in the map until loop sweeps it, so dead ones are left
            // out. With a maximum of 2 and ids 4 and 5 idle, a new connection kills 4 and becomes
            // 6; the next one counts 5 and 6 and kills 5.
            for (const auto& kv : conns) {
                if (kv.second.dead)
                    continue;
                ++total;
                if (kv.second.address == address)
                    ++fromAddress;
            }
            // At a bound the oldest connection without an answer in the making gives way.
            Conn* victim = nullptr;
            bool full = false;
            // The bound per address comes first, so an address at its own limit displaces one of
            // its own connections, not another's. A limit of 0 or less switches that bound off.
            if (limits.maxPerAddress > 0 && fromAddress >= static_cast<size_t>(limits.maxPerAddress)) {
                victim = evictable(true, address);
                full = true;
            } else if (limits.maxConnections > 0 && total >= static_cast<size_t>(limits.maxConnections)) {
                victim = evictable(false, address);
                full = true;
            }
            // Every candidate is being answered, so the newcomer is closed without a response.
            if (full && !victim) {
                ::close(fd);
                continue;
            }
            if (victim)
                kill(*victim);
            setNonBlocking(fd);
            int one = 1;
            // Sends small answers at once instead of holding them back to be merged with later
            // data.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            Conn c;
            c.id = nextId++;
            c.fd = fd;
            c.address = address;
            if (tls) {
                c.ssl = SSL_new(tls);
                if (!c.ssl) {
                    ::close(fd);
                    continue;
                }
                SSL_set_fd(c.ssl, fd);
                SSL_set_accept_state(c.ssl);
                // Partial writes let SSL_write report progress before the whole answer is out, and
                // a repeated call need not pass the same buffer address.
                SSL_set_mode(c.ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
                c.state = State::Handshake;
                c.deadline = after(limits.handshakeSeconds);
            } else {
                c.state = State::Reading;
                c.deadline = after(limits.idleSeconds);
            }
            conns.emplace(c.id, std::move(c));
        }
    }

    // One TLS call's outcome: true to go on, false when the connection is over.
    bool sslProgress(Conn& c, int r, bool& wouldBlock) {
        // Any result other than the two WANT codes ends the connection, including an orderly close
        // by the peer.
        int e = SSL_get_error(c.ssl, r);
        c.sslWantsWrite = e == SSL_ERROR_WANT_WRITE;
        c.sslWantsRead = e == SSL_ERROR_WANT_READ;
        wouldBlock = e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE;
        // The OpenSSL error queue belongs to the thread, and all connections share this one. An
        // entry left behind could make SSL_get_error misjudge the next connection.
        ERR_clear_error();
        return wouldBlock;
    }

    void handshake(Conn& c) {
        int r = SSL_do_handshake(c.ssl);
        if (r == 1) {
            c.sslWantsWrite = false;
            c.state = State::Reading;
            c.deadline = after(limits.idleSeconds);
            // The first request may have arrived with the end of the handshake and already sit in
            // the TLS layer, where poll cannot see it.
            readSome(c);
            return;
        }
        bool wouldBlock = false;
        if (!sslProgress(c, r, wouldBlock))
            kill(c);
    }

    // How many more bytes the current request may take into the buffer.
    size_t room(const Conn& c) const {
        // Before the head is complete the buffer may grow to maxHead, so the read can also pick up
        // body bytes or the start of a following request.
        if (!c.haveHead)
            return c.in.size() < limits.maxHead ? limits.maxHead - c.in.size() : 0;
        if (c.discard > 0)
            return static_cast<size_t>(std::min<uint64_t>(c.discard, 16384));
        // A 200 byte head with a 70000 byte body wants 70200 bytes, which is above kSmallRequest
        // and therefore subject to the budget.
        size_t want = c.headSize + static_cast<size_t>(c.head.length);
        if (c.in.size() >= want)
            return 0;
        // Large bodies wait while the budget is spent; their time runs on.
        if (want > kSmallRequest && held.load() >= limits.bufferBudget)
            return 0;
        return want - c.in.size();
    }

    void readSome(Conn& c) {
        char buf[16384];
        // At most 64 reads of 16 KiB, 1 MiB in all, before the other connections get their turn.
        for (int reads = 0; reads < 64 && !c.dead && c.state == State::Reading; ++reads) {
            size_t want = std::min(room(c), sizeof buf);
            if (want == 0) {
                // No room means either a complete request or a spent budget. parse settles the
                // first; if there is still no room afterwards, loop stops watching the socket for
                // now.
                parse(c);
                if (c.dead || c.state != State::Reading || room(c) == 0)
                    return;
                continue;
            }
            ssize_t n;
            if (c.ssl) {
                int r = SSL_read(c.ssl, buf, static_cast<int>(want));
                if (r <= 0) {
                    bool wouldBlock = false;
                    if (!sslProgress(c, r, wouldBlock))
                        kill(c);
                    return;
                }
                c.sslWantsWrite = c.sslWantsRead = false;
                n = r;
            } else {
                n = ::recv(c.fd, buf, want, 0);
                if (n == 0) {
                    kill(c);
                    return;
                }
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    if (errno != EAGAIN && errno != EWOULDBLOCK)
                        kill(c);
                    return;
                }
            }
            // Set once, at the first byte of a request. Later bytes do not extend it, so a peer
            // that sends slowly still has to finish within requestSeconds.
            if (!c.started) {
                c.started = true;
                c.deadline = after(limits.requestSeconds);
            }
            // room never asks for more than discard, so these bytes all belong to the refused
            // body; they enter neither the buffer nor held.
            if (c.discard > 0)
                c.discard -= std::min<uint64_t>(c.discard, static_cast<uint64_t>(n));
            else {
                c.in.append(buf, static_cast<size_t>(n));
                held += static_cast<size_t>(n);
            }
            parse(c);
        }
    }

    void answerAndClose(Conn& c, int status) {
        HttpResponse res;
        res.status = status;
        res.body = reason(status);
        queueResponse(c, res, false);
    }

    void parse(Conn& c) {
        if (c.state != State::Reading || c.dead)
            return;
        if (!c.haveHead) {
            size_t end = c.in.find("\r\n\r\n");
            if (end == std::string::npos) {
                // room allows no read beyond maxHead, so a head without its blank line by now
                // could never be completed.
                if (c.in.size() >= limits.maxHead)
                    answerAndClose(c, 431);
                return;
            }
            int status = 400;
            if (!parseHead(c.in.substr(0, end + 4), c.head, status)) {
                answerAndClose(c, status);
                return;
            }
            c.haveHead = true;
            c.headSize = end + 4;
            c.tooLarge = c.head.length > maxBody;
            if (c.tooLarge) {
                // The body is read and thrown away, so the peer gets to read the refusal.
                uint64_t buffered = c.in.size() - c.headSize;
                held -= c.in.size() - c.headSize;
                c.in.resize(c.headSize);
                // With a length of 5000 and 1200 body bytes already buffered, 3800 remain to be
                // discarded. The min keeps the unsigned subtraction from wrapping.
                c.discard = c.head.length - std::min<uint64_t>(buffered, c.head.length);
            }
        }
        if (c.discard > 0)
            return;
        // A request too large is still handed to the handler, with an empty body and tooLarge set,
        // and the handler chooses the answer.
        size_t want = c.headSize + (c.tooLarge ? 0 : static_cast<size_t>(c.head.length));
        if (c.in.size() < want)
            return;
        HttpRequest req;
        req.method = c.head.method;
        req.target = c.head.target;
        size_t q = req.target.find('?');
        // The query is cut off before decoding, so only a literal question mark in the target ends
        // the path. target itself keeps the query.
        req.path = percentDecode(req.target.substr(0, q));
        if (c.in.size() == want) {
            // The usual case, nothing pipelined behind: the buffer becomes the body without a copy.
            c.in.erase(0, c.headSize);
            req.body = std::move(c.in);
            // A moved-from string has no guaranteed content, and closeConn subtracts the buffer's
            // size from held, so it must be truly empty.
            c.in = std::string();
        } else {
            req.body = c.in.substr(c.headSize, want - c.headSize);
            // What follows this request stays buffered; writeSome parses it once the answer is
            // out.
            c.in.erase(0, want);
        }
        req.address = c.address;
        req.tooLarge = c.tooLarge;
        held -= c.headSize;  // the body stays held until answered
        c.haveHead = false;
        c.tooLarge = false;
        // Nothing more is read or parsed until the answer has been written, so a connection has
        // one request in work at a time and its answers keep their order.
        c.state = State::Working;
        {
            std::lock_guard<std::mutex> lock(jobMutex);
            jobs.emplace_back(std::move(req), std::make_pair(c.id, c.head.keepAlive));
        }
        jobCv.notify_one();
    }

    void queueResponse(Conn& c, const HttpResponse& res, bool keepAlive) {
        // Ends the connection without sending a single byte of an answer, not even a status line.
        if (res.drop) {
            ::shutdown(c.fd, SHUT_RDWR);
            kill(c);
            return;
        }
        std::string out =
            "HTTP/1.1 " + std::to_string(res.status) + " " + reason(res.status) +
            "\r\nContent-Type: " + res.contentType +
            "\r\nContent-Length: " + std::to_string(res.body.size()) +
            (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
        c.out = std::move(out);
        c.out += res.body;
        c.outOff = 0;
        c.closeAfter = !keepAlive;
        c.state = State::Writing;
        // One deadline for the whole answer; progress in writeSome does not extend it.
        c.deadline = after(limits.writeSeconds);
        // Tried at once, since the socket usually has room; what does not fit waits for poll. This
        // call may also finish the answer and parse the next request, so the state can have
        // changed again on return.
        writeSome(c);
    }

    void writeSome(Conn& c) {
        while (c.outOff < c.out.size() && !c.dead) {
            size_t left = c.out.size() - c.outOff;
            if (c.ssl) {
                // Capped at 1 MiB per call because SSL_write takes an int length.
                int r = SSL_write(c.ssl, c.out.data() + c.outOff,
                                  static_cast<int>(std::min<size_t>(left, 1 << 20)));
                if (r <= 0) {
                    bool wouldBlock = false;
                    if (!sslProgress(c, r, wouldBlock))
                        kill(c);
                    return;
                }
                c.sslWantsWrite = c.sslWantsRead = false;
                c.outOff += static_cast<size_t>(r);
            } else {
                // Without MSG_NOSIGNAL, sending to a peer that has gone would raise SIGPIPE, which
                // by default ends the process.
                ssize_t n = ::send(c.fd, c.out.data() + c.outOff, left, MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                    return;
                if (n <= 0) {
                    kill(c);
                    return;
                }
                c.outOff += static_cast<size_t>(n);
            }
        }
        if (c.dead)
            return;
        c.out.clear();
        c.outOff = 0;
        if (c.closeAfter) {
            // Sends the TLS close notice without waiting for the peer's, so the IO thread is not
            // held up.
            if (c.ssl)
                SSL_shutdown(c.ssl);
            ::shutdown(c.fd, SHUT_RDWR);
            kill(c);
            return;
        }
        c.state = State::Reading;
        // Buffered bytes mean the next request has already begun, so it gets the request deadline
        // and not the idle one.
        c.started = !c.in.empty();
        c.deadline = after(c.started ? limits.requestSeconds : limits.idleSeconds);
        // A pipelined request may be complete already; no further socket event would announce it.
        parse(c);
        // Bytes the TLS layer already holds raise no poll event.
        if (c.ssl && c.state == State::Reading && SSL_pending(c.ssl) > 0)
            readSome(c);
    }

    void takeDone() {
        std::deque<Done> ready;
        {
            std::lock_guard<std::mutex> lock(doneMutex);
            // Swapping keeps the lock short: workers can add results while the answers are being
            // written.
            ready.swap(done);
        }
        for (Done& d : ready) {
            auto it = conns.find(d.id);
            if (it == conns.end() || it->second.dead)
                continue;
            queueResponse(it->second, d.response, d.keepAlive);
        }
    }

    void loop() {
        std::vector<pollfd> fds;
        std::vector<int> ids;
        while (running.load()) {
            fds.clear();
            ids.clear();
            // The first two slots are fixed, the listening socket and the wake pipe; connections
            // follow from slot 2.
            fds.push_back(pollfd{listenFd, POLLIN, 0});
            fds.push_back(pollfd{wake[0], POLLIN, 0});
            // Upper bound of about a second on each sleep, shortened below by the nearest
            // deadline.
            SteadyTime next = after(1.0);
            for (auto& kv : conns) {
                Conn& c = kv.second;
                short events = 0;
                switch (c.state) {
                    case State::Handshake:
                        // TLS may need the opposite direction to the one the state suggests, so
                        // its last wish decides what is watched, here and in the other states.
                        events = c.sslWantsWrite ? POLLOUT : POLLIN;
                        break;
                    case State::Reading:
                        if (room(c) > 0 || c.sslWantsWrite)
                            events = c.sslWantsWrite ? POLLOUT : POLLIN;
                        break;
                    case State::Working:
                        break;
                    case State::Writing:
                        events = c.sslWantsRead ? POLLIN : POLLOUT;
                        break;
                }
                // A connection whose answer is in the making is not watched: a hang-up would wake us
                // over and over.
                fds.push_back(pollfd{events == 0 ? -1 : c.fd, events, 0});
                // Every connection gets a slot, watched or not, so ids[i - 2] belongs to fds[i].
                // poll ignores an entry whose descriptor is -1.
                ids.push_back(kv.first);
                // No deadline applies while a worker has the request, so a slow handler does not
                // cost the connection.
                if (c.state != State::Working)
                    next = std::min(next, c.deadline);
            }
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                next - std::chrono::steady_clock::now());
            // The cast drops fractions, so one is added: with 2.6 ms left poll waits 3 ms, where 2
            // would wake it too early and make it spin. A deadline already past gives 0.
            int timeoutMs = static_cast<int>(std::max<int64_t>(wait.count() + 1, 0));
            int n = ::poll(fds.data(), fds.size(), timeoutMs);
            if (n < 0 && errno != EINTR)
                break;
            if (!running.load())
                break;
            // The pipe is drained before takeDone. A result added later writes a new byte and
            // wakes the next poll; in the opposite order that byte could be swallowed while its
            // result stayed queued.
            if (fds[1].revents & POLLIN) {
                char drain[64];
                while (::read(wake[0], drain, sizeof drain) > 0) {
                }
            }
            takeDone();
            for (size_t i = 2; i < fds.size(); ++i) {
                auto it = conns.find(ids[i - 2]);
                // A connection that takeDone has just moved out of Working had no descriptor in
                // this poll, so its revents is 0. Errors and hang-ups do set revents, and the read
                // or write that follows finds out what happened.
                if (it == conns.end() || it->second.dead || fds[i].revents == 0)
                    continue;
                Conn& c = it->second;
                switch (c.state) {
                    case State::Handshake:
                        handshake(c);
                        break;
                    case State::Reading:
                        readSome(c);
                        break;
                    case State::Working:
                        break;
                    case State::Writing:
                        writeSome(c);
                        break;
                }
            }
            if (fds[0].revents & POLLIN)
                acceptAll();
            SteadyTime now = std::chrono::steady_clock::now();
            // kill only marks a connection; the loop erases it here and nowhere else, so
            // references held further up the call chain stay valid until their work is done.
            for (auto it = conns.begin(); it != conns.end();) {
                Conn& c = it->second;
                if (!c.dead && c.state != State::Working && now >= c.deadline)
                    kill(c);
                if (c.dead) {
                    closeConn(c);
                    it = conns.erase(it);
                } else {
                    ++it;
                }
            }
            // A copy of the count for openConnections, which other threads may call while conns is
            // in use here.
            open.store(conns.size());
        }
    }
};

HttpListener::HttpListener(ListenerLimits limits, size_t maxBody, Handler handler)
    : impl_(std::make_unique<Impl>(limits, maxBody, std::move(handler))) {}

// The threads use impl_, so they must have ended before it goes. stop also frees the SSL objects
// before the context is released.
HttpListener::~HttpListener() {
    stop();
    if (impl_->tls)
        SSL_CTX_free(impl_->tls);
}

bool HttpListener::start(int port, SSL_CTX* tls) {
    Impl& m = *impl_;
    if (m.running.load() || port < 0 || port > 65535)
        return false;
    if (tls && !m.tls) {
        // The listener takes its own reference, released in the destructor, so the caller may free
        // its own.
        SSL_CTX_up_ref(tls);
        m.tls = tls;
    }
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    int one = 1;
    // Lets a restart bind the same port while old connections are still in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 128) != 0) {
        ::close(fd);
        return false;
    }
    socklen_t len = sizeof addr;
    // Port 0 lets the system choose one, so the real number has to be read back for port().
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (::pipe(m.wake) != 0) {
        ::close(fd);
        return false;
    }
    setNonBlocking(fd);
    setNonBlocking(m.wake[0]);
    // The write end must not block either: with a full pipe the byte is dropped, which does no
    // harm because the pipe is already readable.
    setNonBlocking(m.wake[1]);
    m.listenFd = fd;
    m.boundPort = ntohs(addr.sin_port);
    m.workersStop = false;
    // Set before the IO thread starts, since loop would otherwise return at once.
    m.running.store(true);
    int count = std::max(1, m.limits.workers);
    for (int i = 0; i < count; ++i) m.workers.emplace_back([&m] { m.workerLoop(); });
    m.ioThread = std::thread([&m] { m.loop(); });
    return true;
}

int HttpListener::port() const {
    return impl_->boundPort;
}

// The count as of the end of the IO thread's last pass, so it can lag behind for a moment.
size_t HttpListener::openConnections() const {
    return impl_->open.load();
}

// Waits for handlers that are still running and must not be called from one, since a worker cannot
// join itself. A second call, or one without a start, returns at once.
void HttpListener::stop() {
    Impl& m = *impl_;
    if (!m.ioThread.joinable())
        return;
    m.running.store(false);
    m.wakeUp();
    // Once the IO thread has ended nobody queues new jobs or touches conns, so both can be cleared
    // from here.
    m.ioThread.join();
    {
        std::lock_guard<std::mutex> lock(m.jobMutex);
        m.workersStop = true;
        // No worker will run these jobs, so their bodies are taken off held here.
        for (auto& job : m.jobs) m.held -= job.first.body.size();
        m.jobs.clear();
    }
    m.jobCv.notify_all();
    // The workers must be gone before the pipe is closed below, as wakeUp writes to it after each
    // job.
    for (std::thread& t : m.workers) t.join();
    m.workers.clear();
    for (auto& kv : m.conns) m.closeConn(kv.second);
    m.conns.clear();
    m.open.store(0);
    {
        // Answers finished during the shutdown are dropped; their connections are already closed.
        std::lock_guard<std::mutex> lock(m.doneMutex);
        m.done.clear();
    }
    ::close(m.listenFd);
    ::close(m.wake[0]);
    ::close(m.wake[1]);
    m.listenFd = m.wake[0] = m.wake[1] = -1;
}

}  // namespace webservice
