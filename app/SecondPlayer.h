#pragma once
// The tour's second player: a plain protocol connection to the embedded game server, logged in with
// the server's token, sending frames and waiting (bounded) for answers while the client keeps running.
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

    // Connects to 127.0.0.1:port and logs the account in; pump runs between reads.
    bool logIn(uint16_t port, int account, const std::function<void()>& pump);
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
    gameserver::FrameReader reader_;
    std::deque<gameserver::Frame> pending_;
};

}  // namespace app
