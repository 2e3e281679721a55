#include "SecondPlayer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <google/protobuf/message.h>

#include "AgentMsg.pb.h"
#include "Commands.h"
#include "GameServer.h"
#include "Token.h"

namespace app {

namespace {

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SecondPlayer::~SecondPlayer() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SecondPlayer::logIn(uint16_t port, int account, const std::function<void()>& pump) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return false;
    agent_msg::Login l;
    l.set_account(std::to_string(account));
    l.set_partner_id(11);
    l.set_server_id(1);
    l.set_sign(gameserver::loginToken(gameserver::kDefaultTokenSecret, std::to_string(account)));
    l.set_timestamp(0);
    l.set_ip("127.0.0.1");
    l.set_version("1");
    agent_msg::LoginResp resp;
    int result = -1;
    return send(gameserver::cmd::LOGIN, &l) && expect(gameserver::cmd::LOGIN_RESP, resp, result, pump) &&
           resp.result() == 0;
}

bool SecondPlayer::send(int command, const google::protobuf::Message* body) {
    std::string bytes;
    if (body && !gameserver::serializeBody(*body, bytes))
        return false;
    const std::string frame = gameserver::encodeFrame(command, 0, bytes);
    size_t off = 0;
    while (off < frame.size()) {
        ssize_t n = ::send(fd_, frame.data() + off, frame.size() - off, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        off += size_t(n);
    }
    return true;
}

bool SecondPlayer::readSome(int waitMs) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0)
        return true;
    char buf[4096];
    ssize_t n = ::recv(fd_, buf, std::min(sizeof buf, reader_.room()), 0);
    if (n <= 0)
        return false;
    reader_.feed(buf, size_t(n));
    gameserver::Frame f;
    while (reader_.next(f) == gameserver::FrameReader::Status::FrameReady) pending_.push_back(f);
    return !reader_.failed();
}

bool SecondPlayer::expect(int command, gameserver::Frame& out, const std::function<void()>& pump,
                          double seconds) {
    const double deadline = now() + seconds;
    for (;;) {
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->command == command) {
                out = *it;
                pending_.erase(it);
                return true;
            }
        if (now() > deadline || fd_ < 0 || !readSome(5))
            return false;
        if (pump)
            pump();
    }
}

}  // namespace app
