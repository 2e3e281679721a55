/*
 * Runs a second player over its own blocking TCP socket. logIn connects and repeats the login
 * exchange, creating the player in between when needed. send writes whole frames; expect looks
 * through pending_, which readSome fills from the socket, and calls pump between short reads so
 * the rest of the program keeps moving on the same thread. logIn has to come first, since it opens
 * the socket the others use.
 */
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

namespace app {

namespace {

double now() {
    // The steady clock keeps deadlines unaffected by changes to the system time.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SecondPlayer::~SecondPlayer() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SecondPlayer::logIn(const std::string& address, int port, int serverId, int account,
                         const std::string& token, const std::string& name, const std::function<void()>& pump,
                         std::string& error) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    // inet_pton accepts only a numeric IPv4 address here, so a host name ends in this error too.
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        error = "the login answer names no game server address";
        return false;
    }
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // TCP_NODELAY sends small frames at once instead of holding them back to be joined.
    int one = 1;
    if (fd_ < 0 || ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        error = "cannot connect to the game server " + address + ":" + std::to_string(port);
        return false;
    }
    agent_msg::Login l;
    l.set_account(std::to_string(account));
    l.set_partner_id(11);
    l.set_server_id(serverId);
    l.set_sign(token);
    l.set_timestamp(0);
    l.set_ip(address);
    l.set_version("1");
    agent_msg::LoginResp resp;
    int result = -1;
    // A new account is made a player first, as the client does; a name in use takes the account id.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!send(gameserver::cmd::LOGIN, &l) || !expect(gameserver::cmd::LOGIN_RESP, resp, result, pump)) {
            error = "no login answer";
            return false;
        }
        // `result` comes from the frame and resp.result() from the message body; both must be 0.
        if (result == 0 && resp.result() == 0) {
            name_ = resp.player().name();
            return true;
        }
        // Only a login result of 1 leads on to creating a player; any other refusal ends the
        // attempts.
        if (result != 0 || resp.result() != 1)
            break;
        agent_msg::CreatePlayer create;
        create.set_account(std::to_string(account));
        // For account 1234567 later attempts append "4567" to the name.
        create.set_name(attempt == 0 ? name : name + std::to_string(account % 10000));
        create.set_job(1);
        create.set_sex(1);
        create.set_partner_id(11);
        agent_msg::CreatePlayer created;
        if (!send(gameserver::cmd::CREATE_PLAYER, &create) ||
            !expect(gameserver::cmd::CREATE_PLAYER_RESP, created, result, pump)) {
            error = "no answer to making the player";
            return false;
        }
    }
    error = "the login was refused (result " + std::to_string(result) + ", login result " +
            std::to_string(resp.result()) + ")";
    return false;
}

bool SecondPlayer::send(int command, const google::protobuf::Message* body) {
    std::string bytes;
    // A null body is allowed and sends a frame with empty content.
    if (body && !gameserver::serializeBody(*body, bytes))
        return false;
    const std::string frame = gameserver::encodeFrame(command, 0, bytes);
    size_t off = 0;
    while (off < frame.size()) {
        // send may take only part of the frame, so the loop continues from `off`. MSG_NOSIGNAL
        // turns a closed connection into an error return instead of a SIGPIPE that would end the
        // process.
        ssize_t n = ::send(fd_, frame.data() + off, frame.size() - off, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        off += size_t(n);
    }
    return true;
}

bool SecondPlayer::readSome(int waitMs) {
    pollfd p{fd_, POLLIN, 0};
    // Nothing to read within the wait is no failure; the caller's deadline decides when to give
    // up.
    if (::poll(&p, 1, waitMs) <= 0)
        return true;
    char buf[4096];
    // Never reads more than the reader has room for. A return of 0 means the server closed the
    // connection.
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
        // The queue is searched before the deadline is tested, so a frame from the last read still
        // counts. The oldest match wins, even one that arrived before this call.
        for (auto it = pending_.begin(); it != pending_.end(); ++it)
            if (it->command == command) {
                out = *it;
                pending_.erase(it);
                return true;
            }
        // With a quiet server each read waits at most 5 ms, which sets how often pump runs.
        if (now() > deadline || fd_ < 0 || !readSome(5))
            return false;
        if (pump)
            pump();
    }
}

}  // namespace app
