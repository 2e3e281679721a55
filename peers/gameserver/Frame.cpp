/*
 * Encodes and decodes the little-endian header and cuts a byte stream into frames. The caller
 * feeds bytes, calls next() until it no longer answers FrameReady, then feeds whatever was not
 * taken. A valid frame is never larger than the buffer's limit, so a full buffer holds either a
 * complete frame or a bad header and cannot stall.
 */
#include "Frame.h"

namespace gameserver {

int32_t readLe32(const char* p) {
    // Unsigned bytes prevent sign extension from 0x80 up. The caller must provide four readable
    // bytes; 10 27 00 00 reads as 10000.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    uint32_t v = uint32_t(u[0]) | (uint32_t(u[1]) << 8) | (uint32_t(u[2]) << 16) | (uint32_t(u[3]) << 24);
    return static_cast<int32_t>(v);
}

void appendLe32(std::string& out, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

std::string encodeHeader(int32_t command, int32_t bodyLength, int32_t result) {
    std::string out;
    out.reserve(kHeaderSize);
    appendLe32(out, command);
    appendLe32(out, bodyLength);
    appendLe32(out, result);
    return out;
}

std::string encodeFrame(int32_t command, int32_t result, const std::string& body) {
    if (body.size() > kMaxBodySize)
        return {};
    std::string out = encodeHeader(command, static_cast<int32_t>(body.size()), result);
    out += body;
    return out;
}

bool headerValid(int32_t command, int32_t bodyLength) {
    return command >= kMinCommand && command <= kMaxCommand && bodyLength >= 0 &&
           static_cast<size_t>(bodyLength) <= kMaxBodySize;
}

size_t FrameReader::feed(const char* data, size_t size) {
    if (failed_)
        return 0;
    size_t take = size < room() ? size : room();
    buffer_.append(data, take);
    return take;
}

FrameReader::Status FrameReader::next(Frame& out) {
    if (failed_)
        return Status::Bad;
    if (buffer_.size() < kHeaderSize)
        return Status::NeedMore;
    int32_t command = readLe32(buffer_.data());
    int32_t length = readLe32(buffer_.data() + 4);
    if (!headerValid(command, length)) {
        // Without a believable length the start of the next frame is unknown, so the remaining
        // bytes are dropped.
        failed_ = true;
        buffer_.clear();
        return Status::Bad;
    }
    size_t total = kHeaderSize + static_cast<size_t>(length);
    if (buffer_.size() < total)
        return Status::NeedMore;
    out.command = command;
    out.result = readLe32(buffer_.data() + 8);
    out.body.assign(buffer_, kHeaderSize, static_cast<size_t>(length));
    // Bytes of a following frame stay for the next call.
    buffer_.erase(0, total);
    return Status::FrameReady;
}

}  // namespace gameserver
