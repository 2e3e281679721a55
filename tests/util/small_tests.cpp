// Ids from two halves, the wrapping millisecond tick and the bounded random number.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "Int64IDGenerate.h"
#include "ServerTickTime.h"
#include "SystemFunc.h"

namespace {

// The halves are joined as by a bitwise OR after the low half is sign-extended to 64 bits. A
// negative low therefore sets all upper bits whatever high is: {1, -1} gives -1, where an addition
// would give 4294967295.
TEST(Int64IDGenerateTest, HighHalfAboveLowHalfWithTheLowSignSpread) {
    struct Case {
        int high, low;
        int64_t want;
    };
    const Case cases[] = {
        {1, 2, (int64_t{1} << 32) + 2},
        {1, -1, -1},
        {0, 0, 0},
        {0, INT_MAX, INT_MAX},
        {5, INT_MIN, static_cast<int64_t>(0xFFFFFFFF80000000ull)},
        {-1, 0, static_cast<int64_t>(0xFFFFFFFF00000000ull)},
        {INT_MIN, 7, static_cast<int64_t>(0x8000000000000007ull)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Int64IDGenerate::NewID(c.high, c.low), c.want) << c.high << "," << c.low;
}

// SetClock() is given a plain function, which cannot capture anything, so the time it reports
// lives at namespace scope and tests set it before each reading.
int64_t g_fakeMillis = 0;
int64_t fakeClock() {
    return g_fakeMillis;
}

class ServerTickTimeTest : public ::testing::Test {
protected:
    void SetUp() override { ServerTickTime::SetClock(fakeClock); }
    void TearDown() override {
        // A null clock brings back the wall clock. The clock and _start_tick are static, so both
        // are put back to keep one test from affecting the next.
        ServerTickTime::SetClock(nullptr);
        ServerTickTime::_start_tick = 0;
    }
};

// The upper 32 bits are dropped and the rest is read as signed: 2^32 + 5 gives 5, and 0x80000000
// turns into INT32_MIN.
TEST_F(ServerTickTimeTest, TickIsTheLowThirtyTwoBitsOfTheMilliseconds) {
    const std::pair<int64_t, int32_t> cases[] = {
        {5, 5},
        {(int64_t{1} << 32) + 5, 5},
        {int64_t{0x7FFFFFFF}, INT32_MAX},
        {int64_t{0x80000000}, INT32_MIN},
        {int64_t{0xFFFFFFFF}, -1},
        {int64_t{1767000000000}, static_cast<int32_t>(static_cast<uint32_t>(int64_t{1767000000000}))},
    };
    for (const auto& c : cases) {
        g_fakeMillis = c.first;
        EXPECT_EQ(ServerTickTime::GetTick(), c.second) << c.first;
    }
}

// The difference has to be taken modulo 2^32. From 0x7FFFFFFE to 0x80000003 the signed tick jumps
// from 2147483646 to -2147483645, yet the elapsed time is 5. The last case is the longest span a
// signed 32-bit result can hold, a little under 25 days.
TEST_F(ServerTickTimeTest, ElapsedIsRightAcrossAWrapOfTheTick) {
    struct Case {
        int64_t start, now;
        int32_t want;
    };
    const Case cases[] = {
        {1000, 1000, 0},
        {1000, 1007, 7},
        {int64_t{0x7FFFFFFE}, int64_t{0x80000003}, 5},   // through the signed limit
        {int64_t{0xFFFFFFFE}, int64_t{0x100000002}, 4},  // through zero
        {int64_t{0x7FFFFFFF}, int64_t{0x7FFFFFFF} + INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        g_fakeMillis = c.start;
        ServerTickTime::Start();
        EXPECT_EQ(ServerTickTime::_start_tick, ServerTickTime::GetTick());
        g_fakeMillis = c.now;
        EXPECT_EQ(ServerTickTime::Elapsed(), c.want) << c.start << " -> " << c.now;
    }
}

TEST_F(ServerTickTimeTest, WallClockTickLiesBetweenReadingsAroundIt) {
    ServerTickTime::SetClock(nullptr);
    auto millis = [] {
        timeval now{};
        gettimeofday(&now, nullptr);
        return static_cast<uint32_t>(static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000);
    };
    const uint32_t before = millis();
    const uint32_t tick = static_cast<uint32_t>(ServerTickTime::GetTick());
    const uint32_t after = millis();
    // Unsigned distances from the first reading stay right if the counter wraps between readings.
    // A tick earlier than before would become a huge number and fail.
    EXPECT_LE(tick - before, after - before);
}

// The maximum comes first in the call. A minimum that is not below it is replaced by 0, so {5, 5}
// and {5, 10} both draw from 0 to 5. If the maximum is then negative, as in {-3, 0}, the range is
// empty and the result is 0.
TEST(SystemFuncTest, GetRandomStaysInItsRange) {
    struct Case {
        int max, min, lo, hi;
    };
    const Case cases[] = {
        {10, 5, 5, 10}, {5, 5, 0, 5}, {5, 10, 0, 5}, {0, 0, 0, 0}, {-3, 0, 0, 0}, {-3, -5, -5, -3},
    };
    srand48(11);
    for (const Case& c : cases) {
        bool sawLo = false, sawHi = false;
        // The ranges hold at most six values, so 2000 draws reach both ends with near certainty,
        // and the fixed seed makes each run repeat the same draws.
        for (int i = 0; i < 2000; ++i) {
            const int v = SystemFunc::GetRandom(c.max, c.min);
            ASSERT_GE(v, c.lo) << c.max << "," << c.min;
            ASSERT_LE(v, c.hi) << c.max << "," << c.min;
            sawLo |= v == c.lo;
            sawHi |= v == c.hi;
        }
        EXPECT_TRUE(sawLo && sawHi) << c.max << "," << c.min;
    }
}

// The span of the widest ranges does not fit an int.
TEST(SystemFuncTest, GetRandomCoversRangesUpToIntMax) {
    srand48(12);
    // The starting values fail the final checks by themselves, so only drawn numbers can satisfy
    // them.
    int top = 0, lowest = 0, highest = INT_MIN;
    for (int i = 0; i < 200; ++i) {
        const int v = SystemFunc::GetRandom(INT_MAX, 0);
        ASSERT_GE(v, 0);
        top = std::max(top, v);
        const int w = SystemFunc::GetRandom(INT_MAX, INT_MIN);
        lowest = std::min(lowest, w);
        highest = std::max(highest, w);
    }
    EXPECT_GT(top, INT_MAX / 2);
    EXPECT_LT(lowest, INT_MIN / 2);
    EXPECT_GT(highest, INT_MIN / 2);
}

// The second number after the seed is noted first. After reseeding, GetRandom() must use up the
// first one even though it returns 0, so that the next lrand48() yields the noted number.
TEST(SystemFuncTest, GetRandomDrawsOnceEvenForAnEmptyRange) {
    srand48(3);
    lrand48();
    const long second = lrand48();
    srand48(3);
    EXPECT_EQ(SystemFunc::GetRandom(-3, 0), 0);
    EXPECT_EQ(lrand48(), second);
}

}  // namespace
