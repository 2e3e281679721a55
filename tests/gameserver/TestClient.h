#pragma once
// A plain blocking client of the game protocol for the tests: connect to 127.0.0.1, send frames,
// read frames with a bounded wait.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <string>

#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "AgentMsg.pb.h"
#include "Base.pb.h"
#include "Commands.h"
#include "Frame.h"
#include "GameServer.h"

namespace gameserver {
namespace test {

// LOGIN as the client sends it, signed with the token of the secret.
inline agent_msg::Login loginRequest(int account, const std::string& secret = kDefaultTokenSecret) {
    agent_msg::Login l;
    l.set_account(std::to_string(account));
    l.set_partner_id(11);
    l.set_server_id(1);
    l.set_sign(loginToken(secret, std::to_string(account)));
    l.set_timestamp(0);
    l.set_ip("127.0.0.1");
    l.set_version("1");
    return l;
}

// Milliseconds from now to the deadline (negative once past).
inline int msLeft(std::chrono::steady_clock::time_point deadline) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count());
}

class TestClient {
public:
    TestClient() = default;
    ~TestClient() { close(); }

    // from: the source address, another one of 127.0.0.0/8 for a second sender.
    bool connect(uint16_t port, const char* from = nullptr) {
        close();
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (from) {
            sockaddr_in src{};
            src.sin_family = AF_INET;
            if (::inet_pton(AF_INET, from, &src.sin_addr) != 1 ||
                ::bind(fd_, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0)
                return false;
        }
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }

    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

    bool sendRaw(const std::string& bytes) {
        size_t off = 0;
        while (off < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            off += static_cast<size_t>(n);
        }
        return true;
    }

    bool send(int32_t command, const google::protobuf::Message& body) {
        std::string bytes;
        serializeBody(body, bytes);
        return sendRaw(encodeFrame(command, 0, bytes));
    }

    bool send(int32_t command) { return sendRaw(encodeFrame(command, 0, "")); }

    // Next frame of any command, waiting at most timeoutMs.
    bool next(Frame& out, int timeoutMs = 2000) {
        if (!pending_.empty()) {
            out = pending_.front();
            pending_.pop_front();
            return true;
        }
        return readFrame(out, timeoutMs);
    }

    // Next frame of `command`; frames of other commands are kept for later.
    bool expect(int32_t command, Frame& out, int timeoutMs = 2000) {
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->command == command) {
                out = *it;
                pending_.erase(it);
                return true;
            }
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            int left = msLeft(deadline);
            if (left <= 0)
                return false;
            Frame f;
            if (!readFrame(f, left))
                return false;
            if (f.command == command) {
                out = f;
                return true;
            }
            pending_.push_back(f);
        }
    }

    template <class M>
    bool expect(int32_t command, M& msg, int* result = nullptr, int timeoutMs = 2000) {
        Frame f;
        if (!expect(command, f, timeoutMs))
            return false;
        if (result)
            *result = f.result;
        return msg.ParsePartialFromString(f.body);
    }

    // Frames already read but not yet taken.
    std::deque<Frame>& pending() { return pending_; }

    // True when the server closed the connection (orderly or by reset) within the wait.
    bool closedByPeer(int timeoutMs, bool* reset = nullptr) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        char buf[4096];
        for (;;) {
            int left = msLeft(deadline);
            if (left <= 0)
                return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, left) <= 0)
                continue;
            ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n == 0)
                return true;
            if (n < 0) {
                if (reset)
                    *reset = errno == ECONNRESET;
                return true;
            }
        }
    }

    // Reads whatever arrives within the wait, without cutting frames.
    std::string readBytes(size_t want, int timeoutMs) {
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        char buf[4096];
        while (out.size() < want) {
            int left = msLeft(deadline);
            if (left <= 0)
                break;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, left) <= 0)
                continue;
            ssize_t n = ::recv(fd_, buf, std::min(sizeof buf, want - out.size()), 0);
            if (n <= 0)
                break;
            out.append(buf, static_cast<size_t>(n));
        }
        return out;
    }

private:
    bool readFrame(Frame& out, int timeoutMs) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (reader_.next(out) == FrameReader::Status::FrameReady)
                return true;
            if (reader_.failed())
                return false;
            int left = msLeft(deadline);
            if (left <= 0)
                return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, left) <= 0)
                continue;
            char buf[4096];
            ssize_t n = ::recv(fd_, buf, std::min(sizeof buf, reader_.room()), 0);
            if (n <= 0)
                return false;
            reader_.feed(buf, static_cast<size_t>(n));
        }
    }

    int fd_ = -1;
    FrameReader reader_;
    std::deque<Frame> pending_;
};

// Connects to the server's port and logs in as the account (the server must know it).
inline void logIn(TestClient& c, uint16_t port, int account) {
    ASSERT_TRUE(c.connect(port));
    ASSERT_TRUE(c.send(cmd::LOGIN, loginRequest(account)));
    agent_msg::LoginResp resp;
    ASSERT_TRUE(c.expect(cmd::LOGIN_RESP, resp));
    ASSERT_EQ(resp.result(), 0);
}

// Sends a request and waits for its answer: the answer's result code, -99 when none came.
template <class M>
int ask(TestClient& c, int command, const google::protobuf::Message& body, int answer, M& out) {
    EXPECT_TRUE(c.send(command, body));
    int code = -99;
    EXPECT_TRUE(c.expect(answer, out, &code)) << command;
    return code;
}
inline int ask(TestClient& c, int command, const google::protobuf::Message& body, int answer) {
    base::Int32Array ignored;
    return ask(c, command, body, answer, ignored);
}

}  // namespace test
}  // namespace gameserver
