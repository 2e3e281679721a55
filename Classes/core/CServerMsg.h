#pragma once
// The game-server connection: framing, send, and the per-frame receive poll.
#include <memory>

#include "MsgFrame.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"
#include "tmCurl.h"

class EventManger;

namespace google {
namespace protobuf {
class Message;
}
}  // namespace google

class CServerMsg : public engine::Ref, public engine::Updatable {
public:
    static CServerMsg* getInstance();

    int connect(const char* host, int port);
    void disConnect();
    bool isConnect() const;
    bool isGameConnect() const { return isConnect(); }

    // 0 when the frame went out; 1 when it was refused (too large), or the connection is down.
    int SendMsg(int command, google::protobuf::Message* body, bool unused = false);
    void RecvMsgThread();
    int RecvMsgProc(const char* bytes, int count);

    void update(float dt) override;
    // Puts the poll on the director's current scheduler when it is not there yet.
    void attachToScheduler();

    int bufferedBytes() const { return m_fill; }
    // Bytes as if one read had returned them (what fits), then the frames they complete; the receive
    // path without the socket, for fuzzing and benchmarks.
    void feedBytes(const char* bytes, int count);
    void discardBuffered() {
        m_fill = 0;
        ++m_generation;
    }

    static const char* const kDisconnectText;

private:
    CServerMsg();
    void showDisconnected();
    void dispatchBuffered();
    // A bad header: the connection goes and the buffered bytes with it.
    void dropBad();

    EventManger* const m_events;  // the command handlers (they live as long as the program)
    std::unique_ptr<tmCurl> m_socket;
    char m_buffer[MsgFrame::kMaxFrameSize];
    int m_fill = 0;
    unsigned m_generation = 0;  // bumps whenever the buffered bytes are discarded
    engine::Scheduler* m_scheduler = nullptr;
};
