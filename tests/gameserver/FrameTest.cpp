/*
 * Checks encodeFrame, encodeHeader and FrameReader against literal bytes and against each other.
 * Encoded bytes go into feed(), which returns how many it took, and next() then cuts one frame per
 * call or answers NeedMore or Bad. A caller therefore offers the rest again after a partial feed
 * and calls next() once for each frame waiting.
 */
#include "Frame.h"

#include <gtest/gtest.h>

using namespace gameserver;

TEST(GameServerFrames, HeaderIsLittleEndianCommandLengthResult) {
    std::string f = encodeFrame(111008, -10, "ab");
    ASSERT_EQ(f.size(), 14u);
    // 111008 is 0x0001b1a0, so its low byte a0 comes first; the length 2 and the result -10
    // (0xfffffff6) follow, four bytes each, then the body: 12 + 2 = 14 bytes.
    const unsigned char expected[] = {0xa0, 0xb1, 0x01, 0x00, 0x02, 0x00, 0x00,
                                      0x00, 0xf6, 0xff, 0xff, 0xff, 'a',  'b'};
    EXPECT_EQ(f, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
    EXPECT_TRUE(encodeFrame(111210, 0, std::string(kMaxBodySize + 1, 'x')).empty());
}

TEST(GameServerFrames, HeaderLimits) {
    struct Case {
        int32_t command;
        int32_t length;
        bool valid;
    } cases[] = {
        {10000, 0, true},    {1000000, 10228, true}, {9999, 0, false},
        {1000001, 0, false}, {100010, 10229, false}, {100010, -1, false},
    };
    for (const Case& c : cases) {
        FrameReader reader;
        std::string bytes = encodeHeader(c.command, c.length, 0);
        // A body follows only a header meant to pass; a length of -1 cast to size_t would ask for
        // a huge string.
        if (c.valid)
            bytes += std::string(static_cast<size_t>(c.length), 'z');
        size_t off = 0;
        while (off < bytes.size()) off += reader.feed(bytes.data() + off, bytes.size() - off);
        Frame f;
        auto status = reader.next(f);
        EXPECT_EQ(status, c.valid ? FrameReader::Status::FrameReady : FrameReader::Status::Bad)
            << c.command << " " << c.length;
        if (c.valid)
            EXPECT_EQ(f.body.size(), static_cast<size_t>(c.length));
        else
            EXPECT_TRUE(reader.failed());
    }
}

TEST(GameServerFrames, SplitAndCoalescedFrames) {
    std::string two = encodeFrame(100020, 0, "hello") + encodeFrame(111220, 7, "");
    FrameReader reader;
    Frame f;
    // Byte by byte: nothing is cut until the last byte of each frame arrives.
    size_t frames = 0;
    // 17 bytes and 12 bytes make 29 feeds: next() is ready at the 17th and the 29th and needs more
    // at the other 27.
    for (char c : two) {
        ASSERT_EQ(reader.feed(&c, 1), 1u);
        auto st = reader.next(f);
        if (st == FrameReader::Status::FrameReady) {
            ++frames;
            if (frames == 1) {
                EXPECT_EQ(f.command, 100020);
                EXPECT_EQ(f.body, "hello");
            } else {
                EXPECT_EQ(f.command, 111220);
                EXPECT_EQ(f.result, 7);
                EXPECT_TRUE(f.body.empty());
            }
        } else {
            EXPECT_EQ(st, FrameReader::Status::NeedMore);
        }
    }
    EXPECT_EQ(frames, 2u);
    // Both in one feed.
    FrameReader whole;
    whole.feed(two.data(), two.size());
    ASSERT_EQ(whole.next(f), FrameReader::Status::FrameReady);
    ASSERT_EQ(whole.next(f), FrameReader::Status::FrameReady);
    EXPECT_EQ(whole.next(f), FrameReader::Status::NeedMore);
}

TEST(GameServerFrames, BufferNeverHoldsMoreThanOneFrame) {
    FrameReader reader;
    std::string big = encodeFrame(100010, 0, std::string(kMaxBodySize, 'q'));
    ASSERT_EQ(big.size(), kMaxFrameSize);
    std::string more = big + "extra";
    // Only the full-sized frame is taken; the five bytes of "extra" stay with the caller.
    EXPECT_EQ(reader.feed(more.data(), more.size()), kMaxFrameSize);
    Frame f;
    ASSERT_EQ(reader.next(f), FrameReader::Status::FrameReady);
    EXPECT_EQ(f.body.size(), kMaxBodySize);
    EXPECT_EQ(reader.buffered(), 0u);
}
