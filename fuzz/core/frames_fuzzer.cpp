// Frames through the receive path of the connection, to the handlers of the player model, the login
// screen, the lobby and one group of screens (FRAMES_SCREENS, one target per group). The first byte
// picks the form of the rest:
// - even: a raw byte stream, cut into 1 to 32-byte reads (framing, cutting, bad headers);
// - odd: records of (command pick, result, body length, body), each sent as a whole frame to a command
//   that has a handler, so every handler is reached whatever the bytes.
// FUZZ_REACH=1 prints, at the end, how many of the commands registered at the start a whole frame
// reached.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzCore.h"
#include "MsgFrame.h"

namespace {

// Kept to the end of the process: the report runs among the exit handlers.
std::set<int>& reached() {
    static auto* commands = new std::set<int>();
    return *commands;
}

size_t registeredAtStart = 0;

void report() {
    const size_t registered = registeredAtStart;
    std::fprintf(stderr, "frames fuzzer: %zu of %zu registered commands reached\n", reached().size(),
                 registered);
}

void sendFrame(int command, int result, const uint8_t* body, size_t length) {
    // Kept between calls: a stack array this size costs its redzones' poisoning on every frame.
    static char frame[MsgFrame::kMaxFrameSize];
    if (length > size_t(MsgFrame::kMaxBodySize))
        length = size_t(MsgFrame::kMaxBodySize);
    MsgFrame::writeHeader(frame, command, int(length), result);
    std::memcpy(frame + MsgFrame::kHeaderSize, body, length);
    CServerMsg::getInstance()->feedBytes(frame, int(MsgFrame::kHeaderSize + length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool counting = [] {
        fuzzcore::startOnce(fuzzcore::Screens::FRAMES_SCREENS);
        const bool on = std::getenv("FUZZ_REACH") != nullptr;
        if (on)
            std::atexit(report);
        return on;
    }();
    static const std::vector<int> commands = fuzzcore::registeredCommands();
    registeredAtStart = commands.size();
    if (size == 0 || commands.empty())
        return 0;
    CServerMsg* connection = CServerMsg::getInstance();
    if (data[0] % 2 == 0) {
        // The first byte seeds the read sizes, so one input always cuts the same way.
        uint32_t state = data[0];
        size_t pos = 1;
        while (pos < size) {
            state = state * 1103515245u + 12345u;
            size_t chunk = 1 + (state >> 16) % 32;
            if (chunk > size - pos)
                chunk = size - pos;
            connection->feedBytes(reinterpret_cast<const char*>(data + pos), int(chunk));
            pos += chunk;
        }
    } else {
        size_t pos = 1;
        while (pos + 3 <= size) {
            const int command = commands[data[pos] % commands.size()];
            const int result = int(int8_t(data[pos + 1]));
            size_t length = data[pos + 2];
            pos += 3;
            if (length > size - pos)
                length = size - pos;
            if (counting)
                reached().insert(command);
            sendFrame(command, result, data + pos, length);
            pos += length;
        }
    }
    // The frame step runs every open screen's actions and schedules, which cost more than most inputs'
    // frames: one input in eight steps, as the answers target does.
    fuzzcore::resetAfterInput(fuzzcore::oneInEight(data, size));
    return 0;
}
