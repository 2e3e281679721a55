/*
 * Reads milliseconds through a replaceable clock, cuts them to 32 bits and measures the time since
 * the last Start.
 */
#include "ServerTickTime.h"

#include <sys/time.h>

int32_t ServerTickTime::_start_tick = 0;

namespace {

int64_t wallClock() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

ServerTickTime::Clock g_clock = wallClock;

}  // namespace

int32_t ServerTickTime::GetTick() {
    return static_cast<int32_t>(static_cast<uint32_t>(g_clock()));
}

void ServerTickTime::Start() {
    _start_tick = GetTick();
}

int32_t ServerTickTime::Elapsed() {
    // Unsigned: the difference wraps instead of overflowing.
    const uint32_t now = static_cast<uint32_t>(GetTick());
    // A start at 4294967290 and a tick of 4 now give 10.
    return static_cast<int32_t>(now - static_cast<uint32_t>(_start_tick));
}

void ServerTickTime::SetClock(Clock clock) {
    // _start_tick keeps the old clock's value until Start runs again.
    g_clock = clock ? clock : wallClock;
}
