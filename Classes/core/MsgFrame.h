#pragma once
// The game-server frame: three little-endian 32-bit words (command, body length, result code) and a body.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace MsgFrame {

constexpr int kHeaderSize = 12;
constexpr int kMaxFrameSize = 10240;
constexpr int kMaxBodySize = kMaxFrameSize - kHeaderSize;
constexpr int kMinCommand = 10000;
constexpr int kMaxCommand = 1000000;

inline void putWord(char* out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    out[0] = char(v & 0xff);
    out[1] = char((v >> 8) & 0xff);
    out[2] = char((v >> 16) & 0xff);
    out[3] = char((v >> 24) & 0xff);
}

inline int32_t getWord(const char* in) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // One load on a little-endian host (every frame header passes here).
    uint32_t v;
    std::memcpy(&v, in, 4);
    return static_cast<int32_t>(v);
#else
    const unsigned char* p = reinterpret_cast<const unsigned char*>(in);
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
#endif
}

inline void writeHeader(char* out, int command, int bodyLength, int result) {
    putWord(out, command);
    putWord(out + 4, bodyLength);
    putWord(out + 8, result);
}

enum class Cut { NeedMore, Bad, Frame };

struct View {
    int command = 0;
    int bodyLength = 0;
    int result = 0;
    const char* body = nullptr;
    int size = 0;  // header and body
};

inline bool validHeader(int command, int bodyLength) {
    // Each range as one unsigned comparison (a negative value wraps above it).
    return uint32_t(command) - uint32_t(kMinCommand) <= uint32_t(kMaxCommand - kMinCommand) &&
           uint32_t(bodyLength) <= uint32_t(kMaxBodySize);
}

// Looks at the front of the buffered bytes: a complete frame, a bad header, or not enough bytes yet.
inline Cut cut(const char* data, size_t count, View& out) {
    if (count < size_t(kHeaderSize))
        return Cut::NeedMore;
    int command = getWord(data);
    int bodyLength = getWord(data + 4);
    if (!validHeader(command, bodyLength))
        return Cut::Bad;
    if (count < size_t(kHeaderSize) + size_t(bodyLength))
        return Cut::NeedMore;
    out.command = command;
    out.bodyLength = bodyLength;
    out.result = getWord(data + 8);
    out.body = data + kHeaderSize;
    out.size = kHeaderSize + bodyLength;
    return Cut::Frame;
}

}  // namespace MsgFrame
