#pragma once
// Time source of the server: the steady clock for the program, a manual clock that tests advance so
// bot think times and countdowns are deterministic.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace gameserver {

class Clock {
public:
    virtual ~Clock() = default;
    // Microseconds since an arbitrary start.
    virtual int64_t nowMicros() const = 0;
    // A manual clock does not move by itself: the server sleeps until it is advanced.
    virtual bool isManual() const { return false; }
    // Called by the server so an advance wakes its thread; empty function to clear.
    virtual void setWake(std::function<void()>) {}
    double nowSeconds() const { return static_cast<double>(nowMicros()) / 1e6; }
};

class SteadyClock : public Clock {
public:
    int64_t nowMicros() const override;
};

class ManualClock : public Clock {
public:
    int64_t nowMicros() const override { return now_.load(); }
    bool isManual() const override { return true; }
    void setWake(std::function<void()> wake) override;
    // Moves time forward (negative values are ignored) and wakes the server.
    void advance(double seconds);

private:
    std::atomic<int64_t> now_{0};
    std::mutex mutex_;
    std::function<void()> wake_;
};

}  // namespace gameserver
