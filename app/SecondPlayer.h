#pragma once
// The tour's second player: a plain protocol connection to the game server a guest login named, logged
// in with that login's token (made a player first when the server asks for one), sending frames and
// waiting (bounded) for answers while the client keeps running.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "Frame.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

namespace app {

class SecondPlayer {
public:
    SecondPlayer() = default;
    ~SecondPlayer();
    SecondPlayer(const SecondPlayer&) = delete;
    SecondPlayer& operator=(const SecondPlayer&) = delete;

    // Connects to address:port and logs the account in with the token, creating the player under
    // `name` when the server has none; pump runs between reads. False with the reason.
    bool logIn(const std::string& address, int port, int serverId, int account, const std::string& token,
               const std::string& name, const std::function<void()>& pump, std::string& error);
    // The name the server gave the player.
    const std::string& name() const { return name_; }
    bool send(int command, const google::protobuf::Message* body);
    // The next frame of `command` within the seconds (frames of other commands are kept); pump runs
    // between reads so the client goes on meanwhile.
    bool expect(int command, gameserver::Frame& out, const std::function<void()>& pump, double seconds = 10);
    template <class M>
    bool expect(int command, M& msg, int& result, const std::function<void()>& pump, double seconds = 10) {
        gameserver::Frame f;
        if (!expect(command, f, pump, seconds))
            return false;
        result = f.result;
        return msg.ParsePartialFromString(f.body);
    }

private:
    bool readSome(int waitMs);

    int fd_ = -1;
    std::string name_;
    gameserver::FrameReader reader_;
    std::deque<gameserver::Frame> pending_;
};

}  // namespace app
