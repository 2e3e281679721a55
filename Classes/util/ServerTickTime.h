#pragma once
// A millisecond tick that wraps in 32 bits, and one process-wide stopwatch on it.
#include <cstdint>

class ServerTickTime {
public:
    // Milliseconds since the epoch; the wall clock unless replaced.
    using Clock = int64_t (*)();

    // The low 32 bits of the clock's milliseconds, as a signed value.
    static int32_t GetTick();
    static void Start();
    // Ticks since Start, correct across a wrap of the tick.
    static int32_t Elapsed();

    // Null restores the wall clock.
    static void SetClock(Clock clock);

    static int32_t _start_tick;
};
