/*
 * Runs the connection to the game server and turns its byte stream into commands. The scheduler
 * calls update(), which reads new bytes in behind those left over, cuts off the complete frames
 * and hands them to their handlers. No thread is started, so handlers run inside that call.
 * feedBytes() does the same for bytes the caller already has, mostly without buffering them. A
 * handler may reconnect in the middle of this, so m_generation rises with each successful connect
 * and each dropped stream, and the dispatch loops stop when it has changed.
 */
#include "CServerMsg.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <cstring>

#include "CClientFunctions.h"
#include "CoreUi.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace {

// The cuts of a read are mostly a few dozen bytes: those are copied inline, in overlapping words.
inline void copyShort(char* to, const char* from, size_t n) {
    if (n > 32) {
        std::memcpy(to, from, n);
    } else if (n >= 16) {
        // Two fixed copies cover any length from 16 to 32. For n = 20 they write bytes 0 to 15 and
        // 4 to 19; bytes 4 to 15 are written twice with the same values.
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        // Covers 1 to 3 bytes without a loop: n = 3 writes 0, 1 and 2, n = 2 writes 0, 1 and 1,
        // and n = 1 writes byte 0 three times.
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

}  // namespace

const char* const CServerMsg::kDisconnectText = "客官，您与服务器断开连接，请重新登录！";

CServerMsg* CServerMsg::getInstance() {
    // The poll joins the scheduler once here and again on each connect (a new director may have come).
    static CServerMsg* instance = [] {
        auto* msg = new CServerMsg();
        msg->attachToScheduler();
        return msg;
    }();
    return instance;
}

CServerMsg::CServerMsg() : m_events(EventManger::getInstance()) {
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void CServerMsg::attachToScheduler() {
    engine::Scheduler* s = engine::Director::getInstance()->getScheduler();
    if (!s)
        return;
    // The scheduler is asked too, because the same scheduler may no longer hold the entry.
    if (s == m_scheduler && s->hasUpdate(this))
        return;
    s->scheduleUpdate(static_cast<engine::Updatable*>(this), 0, false);
    m_scheduler = s;
}

void CServerMsg::update(float) {
    RecvMsgThread();
}

// Returns 0 on success and 1 on failure, after which no socket is left.
int CServerMsg::connect(const char* host, int port) {
    attachToScheduler();
    m_socket.reset(new tmCurl());
    if (m_socket->Init(host, port) != 0) {
        m_socket.reset();
        return 1;
    }
    // Bytes left from the former connection must not be joined to the new stream. The raised
    // generation stops a dispatch loop whose handler called this.
    m_fill = 0;
    ++m_generation;
    return 0;
}

void CServerMsg::disConnect() {
    if (m_socket)
        m_socket->Uninit();
}

bool CServerMsg::isConnect() const {
    return m_socket && m_socket->getCennect();
}

void CServerMsg::showDisconnected() {
    CoreUi::showTip(kDisconnectText, 2);
}

// Builds header and body in one stack buffer and sends them with a single call. Returns 0 when
// sent and 1 otherwise. A null body sends a bare header with length 0, and a body over the limit
// is refused before it is written, since the frame has no room for it.
int CServerMsg::SendMsg(int command, google::protobuf::Message* body, bool) {
    if (!isConnect()) {
        showDisconnected();
        return 1;
    }
    char frame[MsgFrame::kMaxFrameSize];
    size_t size = body ? body->ByteSizeLong() : 0;
    if (size > size_t(MsgFrame::kMaxBodySize)) {
        engine::log("CServerMsg: body of command %d is %zu bytes, not sent", command, size);
        return 1;
    }
    MsgFrame::writeHeader(frame, command, int(size), 0);
    // The partial form does not insist on required fields, so a message that lacks some is still
    // sent.
    if (body && size > 0 && !body->SerializePartialToArray(frame + MsgFrame::kHeaderSize, int(size))) {
        engine::log("CServerMsg: body of command %d did not serialise", command);
        return 1;
    }
    if (m_socket->SendBuf(frame, unsigned(MsgFrame::kHeaderSize + size)) != 0) {
        showDisconnected();
        return 1;
    }
    return 0;
}

void CServerMsg::RecvMsgThread() {
    if (!isConnect())
        return;
    // A full buffer is not read into, but it is still dispatched below, which makes room again.
    if (m_fill < MsgFrame::kMaxFrameSize) {
        unsigned got = 0;
        int rc = m_socket->RecvBuf(m_buffer + m_fill, unsigned(MsgFrame::kMaxFrameSize - m_fill), got);
        if (rc == tmCurl::RECV_OK)
            m_fill += int(got);
        // Found lost here: told at once, not at the player's next tap.
        if (rc == tmCurl::RECV_FAILED && !isConnect()) {
            showDisconnected();
            return;
        }
    }
    dispatchBuffered();
}

// Finishes a frame begun earlier, then dispatches whole frames directly from the caller's memory
// and keeps the rest. The caller's bytes must therefore stay valid while the handlers run.
__attribute__((flatten)) void CServerMsg::feedBytes(const char* bytes, int count) {
    if (!bytes || count <= 0)
        return;
    const int room = MsgFrame::kMaxFrameSize - m_fill;
    if (count > room)
        count = room;
    const unsigned generation = m_generation;
    // Straight to the handlers: the dispatch front only forwards there.
    EventManger* events = m_events;
    const char* at = bytes;
    const char* const end = bytes + count;
    if (m_fill > 0) {
        // A frame begun in an earlier read: its header, then only as much body as the header says.
        if (m_fill < MsgFrame::kHeaderSize) {
            const int take = std::min(MsgFrame::kHeaderSize - m_fill, count);
            copyShort(m_buffer + m_fill, at, size_t(take));
            m_fill += take;
            at += take;
            if (m_fill < MsgFrame::kHeaderSize)
                return;
        }
        const int command = MsgFrame::getWord(m_buffer), bodyLength = MsgFrame::getWord(m_buffer + 4);
        // The length decides how much is copied next, so it is checked first. After a bad header
        // nothing tells where the next frame starts, so the connection is dropped.
        if (!MsgFrame::validHeader(command, bodyLength)) {
            dropBad();
            return;
        }
        const int want = MsgFrame::kHeaderSize + bodyLength;
        // Takes no more than this frame lacks. With want at 100, 60 bytes kept and 500 at hand, it
        // takes 40 and leaves 460 for the loop below.
        const int take = std::min(want - m_fill, int(end - at));
        copyShort(m_buffer + m_fill, at, size_t(take));
        m_fill += take;
        at += take;
        if (m_fill < want)
            return;
        events->executeCEvent(command, m_buffer + MsgFrame::kHeaderSize, bodyLength,
                              MsgFrame::getWord(m_buffer + 8));
        // After a reconnect or a drop, m_fill belongs to the new state and the remaining bytes to
        // the old stream, so neither may be touched.
        if (generation != m_generation)
            return;
        // Reset only now, because the body given to the handler lay in this buffer.
        m_fill = 0;
    }
    // Whole frames straight from the read; only the start of an unfinished one is kept.
    while (end - at >= MsgFrame::kHeaderSize) {
        const int command = MsgFrame::getWord(at), bodyLength = MsgFrame::getWord(at + 4);
        if (!MsgFrame::validHeader(command, bodyLength)) {
            dropBad();
            return;
        }
        const char* body = at + MsgFrame::kHeaderSize;
        if (end - body < bodyLength)
            break;
        events->executeCEvent(command, body, bodyLength, MsgFrame::getWord(at + 8));
        if (generation != m_generation)
            return;
        at = body + bodyLength;
    }
    // m_fill is 0 here, so the rest lands at the start of the buffer, where the next call looks
    // for the header.
    if (at < end) {
        copyShort(m_buffer + m_fill, at, size_t(end - at));
        m_fill += int(end - at);
    }
}

// Gives up the stream: closes it and forgets the kept bytes. The raised generation also stops an
// outer loop whose handler led here.
void CServerMsg::dropBad() {
    disConnect();
    m_fill = 0;
    ++m_generation;
}

void CServerMsg::dispatchBuffered() {
    // Dispatch every complete frame; a handler may reconnect or a bad frame may discard the bytes.
    const unsigned generation = m_generation;
    CClientFunctions* functions = CClientFunctions::getInstance();
    int offset = 0;
    while (offset < m_fill) {
        MsgFrame::View frame;
        const MsgFrame::Cut cut = MsgFrame::cut(m_buffer + offset, size_t(m_fill - offset), frame);
        if (cut == MsgFrame::Cut::Bad) {
            dropBad();
            return;
        }
        if (cut == MsgFrame::Cut::NeedMore)
            break;
        functions->MsgParserProcess(frame.command, frame.body, frame.bodyLength, frame.result);
        if (generation != m_generation)
            return;
        offset += frame.size;
    }
    if (offset == m_fill) {
        m_fill = 0;
    } else if (offset > 0) {
        // Moved once, after the loop. With 300 bytes and frames of 120 and 100, offset is 220, so
        // the last 80 bytes go to the front and m_fill becomes 80. The two ranges may overlap,
        // hence memmove.
        std::memmove(m_buffer, m_buffer + offset, size_t(m_fill - offset));
        m_fill -= offset;
    }
}

// Handles at most one frame and returns the bytes it used, so the caller can step on and call
// again. An incomplete frame and a bad one both give 0, but the bad one also closes the
// connection.
int CServerMsg::RecvMsgProc(const char* bytes, int count) {
    if (count <= 0)
        return 0;
    MsgFrame::View frame;
    switch (MsgFrame::cut(bytes, size_t(count), frame)) {
        case MsgFrame::Cut::NeedMore:
            return 0;
        case MsgFrame::Cut::Bad:
            dropBad();
            return 0;
        case MsgFrame::Cut::Frame:
            break;
    }
    CClientFunctions::getInstance()->MsgParserProcess(frame.command, frame.body, frame.bodyLength,
                                                      frame.result);
    return frame.size;
}
