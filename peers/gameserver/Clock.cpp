/*
 * Reads the steady clock in microseconds, and moves the manual clock forward before calling its
 * wake function.
 */
#include "Clock.h"

#include <chrono>

namespace gameserver {

int64_t SteadyClock::nowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::setWake(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(mutex_);
    wake_ = std::move(wake);
}

void ManualClock::advance(double seconds) {
    if (seconds > 0)
        now_.fetch_add(static_cast<int64_t>(seconds * 1e6 + 0.5));
    // The callback runs under mutex_, so after setWake({}) returns the old one cannot run; it must
    // not call setWake or advance.
    std::lock_guard<std::mutex> lock(mutex_);
    if (wake_)
        wake_();
}

}  // namespace gameserver
