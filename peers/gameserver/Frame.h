#pragma once
// The game protocol's frame: a 12-byte little-endian header (command, body length, result code)
// followed by the body. Both directions share the same limits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

constexpr size_t kHeaderSize = 12;
constexpr size_t kMaxFrameSize = 10240;
constexpr size_t kMaxBodySize = kMaxFrameSize - kHeaderSize;
constexpr int32_t kMinCommand = 10000;
constexpr int32_t kMaxCommand = 1000000;

struct Frame {
    int32_t command = 0;
    int32_t result = 0;
    std::string body;
};

// Header only, for scripted raw bytes (a length that lies, a command out of range).
std::string encodeHeader(int32_t command, int32_t bodyLength, int32_t result);
// Empty string when the body does not fit one frame.
std::string encodeFrame(int32_t command, int32_t result, const std::string& body);

bool headerValid(int32_t command, int32_t bodyLength);

// Cuts frames from a byte stream. Holds at most one frame's worth of bytes; a bad header puts it
// into the failed state for good (the connection is to be closed).
class FrameReader {
public:
    enum class Status { NeedMore, FrameReady, Bad };

    // Appends bytes; returns how many were taken (the buffer never exceeds one frame).
    size_t feed(const char* data, size_t size);
    // Cuts the next frame if one is complete.
    Status next(Frame& out);
    bool failed() const { return failed_; }
    size_t buffered() const { return buffer_.size(); }
    // Room left before the buffer holds a full frame.
    size_t room() const { return kMaxFrameSize - buffer_.size(); }

private:
    std::string buffer_;
    bool failed_ = false;
};

int32_t readLe32(const char* p);
void appendLe32(std::string& out, int32_t v);

}  // namespace gameserver
