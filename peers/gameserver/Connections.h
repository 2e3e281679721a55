#pragma once
// The server's connections and its loop: one thread polls the listening socket and the clients, cuts
// frames, runs the scripted rules of the tests, hands every other frame to the handler, runs the timers,
// enforces the connection limits and writes what was queued. Everything here runs under `mutex`.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Frame.h"
#include "GameServer.h"
#include "Limits.h"

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

namespace gameserver {

class Clock;
class Timers;

struct Session {
    int id = 0;
    int fd = -1;
    FrameReader reader;
    std::string out;
    bool closing = false;  // close once the output is written
    bool dead = false;     // remove at the end of this round
    bool reset = false;
    int authed = 0;   // account whose sign was checked
    int account = 0;  // account logged in with its player
    uint32_t address = 0;
    // Clock times since the connection has gone without a login and sat on half a frame; -1 while not.
    int64_t loginWaitSince = -1;
    int64_t partialSince = -1;
};

class Connections {
public:
    // What the server does with what the connections bring (called on the loop's thread, under the mutex).
    class Handler {
    public:
        virtual ~Handler() = default;
        // A frame that no scripted rule took (or one whose rule lets it through).
        virtual void onFrame(Session& s, const Frame& f) = 0;
        // The connection is about to close.
        virtual void onClosed(Session& s) = 0;
    };

    using Log = std::function<void(const std::string&)>;
    Connections(Handler& handler, Clock& clock, Timers& timers, const ConnectionLimits& limits, Log log);
    ~Connections();
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    // Binds 127.0.0.1 and starts the loop; false when the port cannot be had. Takes the mutex.
    bool start(uint16_t port);
    // Ends the loop and closes every connection (no handler calls). Takes the mutex.
    void stop();
    bool running() const { return running_; }
    uint16_t port() const { return boundPort_; }
    // Makes the loop look again (output queued from another thread, a clock moved).
    void wakeUp();

    // The live connection with that id, or null.
    Session* session(int id);
    std::map<int, Session>& sessions() { return sessions_; }
    void queueBytes(Session& s, const std::string& bytes);
    // A frame to the connection; a body too large for a frame is not sent.
    void sendFrame(int sessionId, int command, int result, const google::protobuf::Message* body);
    void flush(Session& s);
    // fn(session) for the live connection with that id, or for every live one when connection is 0.
    template <class F>
    void forTargets(int connection, F fn) {
        for (auto& kv : sessions_)
            if (!kv.second.dead && (connection == 0 || kv.first == connection))
                fn(kv.second);
    }

    // Scripting: a rule answers `command` with its actions (times 0: for good).
    struct Rule {
        int32_t command = 0;
        std::vector<ScriptAction> actions;
        int times = 0;
        bool alsoHandle = false;
    };
    std::vector<Rule> rules;

    // Frames received, oldest first, bounded in count and in bytes.
    std::deque<ReceivedFrame> receivedLog;
    size_t logBase = 0;   // sequence number of receivedLog.front()
    size_t logBytes = 0;  // frame bytes held in receivedLog

    mutable std::mutex mutex;
    std::condition_variable cv;  // a connection, a close or a frame arrived

private:
    void loop();
    void acceptAll();
    // Closes connections past their login or frame time; answers microseconds to the next such
    // deadline, -1 when none.
    int64_t enforceTimes();
    void readFrom(Session& s);
    void dispatch(Session& s, const Frame& f);
    void runActions(Session& s, const std::vector<ScriptAction>& actions);
    void reap();

    Handler& handler_;
    Clock& clock_;
    Timers& timers_;
    const ConnectionLimits& limits_;
    Log log_;
    std::map<int, Session> sessions_;
    int nextSession_ = 1;
    std::thread thread_;
    bool running_ = false;
    int listenFd_ = -1;
    int wake_[2] = {-1, -1};
    uint16_t boundPort_ = 0;
};

}  // namespace gameserver
