#pragma once
// A bare TCP connection to 127.0.0.1 from a chosen loopback address, for requests cut short, sent
// slowly or never sent.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace webtest {

class RawConnection {
public:
    RawConnection() = default;
    ~RawConnection() { close(); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connect(int port, const char* from = "127.0.0.1") {
        close();
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in src{};
        src.sin_family = AF_INET;
        if (fd_ < 0 || ::inet_pton(AF_INET, from, &src.sin_addr) != 1 ||
            ::bind(fd_, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0)
            return false;
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }

    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    bool send(const std::string& bytes) {
        size_t off = 0;
        while (off < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            off += static_cast<size_t>(n);
        }
        return true;
    }

    // Everything the server writes until it closes, waiting at most timeoutMs; closed tells whether
    // it did close.
    std::string readToClose(int timeoutMs, bool* closed = nullptr) {
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        if (closed)
            *closed = false;
        char buf[4096];
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
            if (left <= 0)
                return out;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0)
                continue;
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) {
                if (closed)
                    *closed = true;
                return out;
            }
            out.append(buf, static_cast<size_t>(n));
        }
    }

    bool closedByPeer(int timeoutMs) {
        bool closed = false;
        readToClose(timeoutMs, &closed);
        return closed;
    }

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// One request on a connection of its own; the whole answer text ("" when none came).
inline std::string rawExchange(int port, const char* from, const std::string& request, int timeoutMs = 5000) {
    RawConnection c;
    if (!c.connect(port, from) || !c.send(request))
        return {};
    return c.readToClose(timeoutMs);
}

inline int statusOf(const std::string& answer) {
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12)
        return -1;
    return std::atoi(answer.substr(9, 3).c_str());
}

inline std::string bodyOf(const std::string& answer) {
    size_t p = answer.find("\r\n\r\n");
    return p == std::string::npos ? std::string() : answer.substr(p + 4);
}

}  // namespace webtest
