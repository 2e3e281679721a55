/*
 * Keeps callbacks in order of due time and runs those the clock has reached. Two maps stay in
 * step: one sorted by due time and id, the other giving each id its due time, so a cancel can
 * rebuild the sort key.
 */
#include "Timers.h"

#include "Clock.h"

namespace gameserver {

int64_t Timers::nowMicros() const {
    return running_ ? runningDue_ : clock_.nowMicros();
}

Timers::Id Timers::after(double seconds, std::function<void()> fn) {
    if (seconds < 0)
        seconds = 0;
    // Counts from the logical time, so a 1 s timer that ran late at 5 s but was due at 2 s
    // schedules its successor for 3 s.
    int64_t due = nowMicros() + static_cast<int64_t>(seconds * 1e6 + 0.5);
    Id id = nextId_++;
    queue_.emplace(std::make_pair(due, id), std::move(fn));
    due_[id] = due;
    return id;
}

void Timers::cancel(Id id) {
    auto it = due_.find(id);
    if (it == due_.end())
        return;
    queue_.erase(std::make_pair(it->second, id));
    due_.erase(it);
}

void Timers::runDue() {
    int64_t limit = clock_.nowMicros();
    while (!queue_.empty()) {
        auto it = queue_.begin();
        if (it->first.first > limit)
            break;
        int64_t due = it->first.first;
        Id id = it->first.second;
        std::function<void()> fn = std::move(it->second);
        queue_.erase(it);
        // Both entries go before the callback runs, so it can cancel its own id harmlessly or add
        // timers.
        due_.erase(id);
        bool wasRunning = running_;
        int64_t wasDue = runningDue_;
        running_ = true;
        runningDue_ = due;
        fn();
        running_ = wasRunning;
        runningDue_ = wasDue;
    }
}

int64_t Timers::untilNext() const {
    if (queue_.empty())
        return -1;
    int64_t d = queue_.begin()->first.first - clock_.nowMicros();
    return d < 0 ? 0 : d;
}

}  // namespace gameserver
