#pragma once
// Timer queue of the server thread. While a timer runs, now() is its due time, so a chain of
// timers scheduled from each other keeps its spacing however far a manual clock jumps.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace gameserver {

class Clock;

class Timers {
public:
    using Id = uint64_t;

    explicit Timers(const Clock& clock) : clock_(clock) {}

    // The logical time: the running timer's due time, else the clock's time.
    int64_t nowMicros() const;
    double nowSeconds() const { return static_cast<double>(nowMicros()) / 1e6; }

    Id after(double seconds, std::function<void()> fn);
    void cancel(Id id);
    // Runs every timer due by the clock, in due order (timers added meanwhile included).
    void runDue();
    // Microseconds until the next timer, -1 when none.
    int64_t untilNext() const;
    size_t size() const { return queue_.size(); }

private:
    const Clock& clock_;
    // (due, id) keeps timers due at the same time in scheduling order.
    std::map<std::pair<int64_t, Id>, std::function<void()>> queue_;
    std::map<Id, int64_t> due_;
    Id nextId_ = 1;
    bool running_ = false;
    int64_t runningDue_ = 0;
};

}  // namespace gameserver
