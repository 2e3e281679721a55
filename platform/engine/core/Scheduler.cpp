#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/ActionManager.h"

namespace engine {

struct Scheduler::UpdateEntry {
    const void* target;
    std::function<void(float)> fn;
    int priority;
    bool paused;
    bool dead = false;
    Ref* held = nullptr;  // a counted target stays alive while registered
    ~UpdateEntry() {
        if (held)
            held->release();
    }
};

struct Scheduler::Timer {
    const void* target;
    std::string key;
    std::function<void(float)> fn;
    float interval;
    unsigned repeat;  // calls after the first
    float delay;
    bool paused;
    bool dead = false;
    bool useDelay = false;
    float elapsed = 0.f;
    unsigned calls = 0;
};

Scheduler* Scheduler::create() {
    Scheduler* s = new Scheduler();
    s->autorelease();
    return s;
}

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (UpdateEntry* e : updates_) delete e;
    for (UpdateEntry* e : pendingUpdates_) delete e;
    for (Timer* t : timers_) delete t;
    for (Timer* t : pendingTimers_) delete t;
    if (actionManager_)
        actionManager_->release();
}

void Scheduler::setActionManager(ActionManager* manager) {
    if (manager)
        manager->retain();
    if (actionManager_)
        actionManager_->release();
    actionManager_ = manager;
}

// --- per-frame updates ----------------------------------------------------------------------

void Scheduler::scheduleUpdate(Updatable* target, int priority, bool paused) {
    if (!target)
        return;
    UpdateEntry* e = addUpdate(
        target, [target](float dt) { target->update(dt); }, priority, paused);
    if (Ref* counted = dynamic_cast<Ref*>(target)) {
        counted->retain();
        e->held = counted;
    }
}

void Scheduler::scheduleUpdate(const void* target, std::function<void(float)> fn, int priority, bool paused) {
    addUpdate(target, std::move(fn), priority, paused);
}

Scheduler::UpdateEntry* Scheduler::addUpdate(const void* target, std::function<void(float)> fn, int priority,
                                             bool paused) {
    unscheduleUpdate(target);
    auto* e = new UpdateEntry{target, std::move(fn), priority, paused, false};
    if (updating_ > 0) {
        pendingUpdates_.push_back(e);
    } else {
        insertByPriority(e);
    }
    return e;
}

void Scheduler::insertByPriority(UpdateEntry* e) {
    auto pos = std::upper_bound(
        updates_.begin(), updates_.end(), e,
        [](const UpdateEntry* a, const UpdateEntry* b) { return a->priority < b->priority; });
    updates_.insert(pos, e);
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto drop = [&](std::vector<UpdateEntry*>& list) {
        for (UpdateEntry* e : list) {
            if (!e->dead && e->target == target) {
                e->dead = true;
                dirty_ = true;
            }
        }
    };
    drop(updates_);
    drop(pendingUpdates_);
    if (updating_ == 0)
        compact();
}

bool Scheduler::hasUpdate(const void* target) const {
    for (const UpdateEntry* e : updates_)
        if (!e->dead && e->target == target)
            return true;
    for (const UpdateEntry* e : pendingUpdates_)
        if (!e->dead && e->target == target)
            return true;
    return false;
}

// --- interval schedules ---------------------------------------------------------------------

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    for (Timer* t : timers_)
        if (!t->dead && t->target == target && t->key == key)
            return t;
    for (Timer* t : pendingTimers_)
        if (!t->dead && t->target == target && t->key == key)
            return t;
    return nullptr;
}

void Scheduler::schedule(std::function<void(float)> fn, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (interval < 0.f)
        interval = 0.f;
    if (delay < 0.f)
        delay = 0.f;
    if (Timer* t = findTimer(target, key)) {
        t->interval = interval;  // no second copy; only the interval changes
        return;
    }
    auto* t =
        new Timer{target, key, std::move(fn), interval, repeat, delay, paused, false, delay > 0.f, 0.f, 0};
    if (updating_ > 0) {
        pendingTimers_.push_back(t);
    } else {
        timers_.push_back(t);
    }
}

void Scheduler::scheduleOnce(std::function<void(float)> fn, const void* target, const std::string& key,
                             float delay, bool paused) {
    schedule(std::move(fn), target, key, 0.f, 0, delay, paused);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(target, key)) {
        t->dead = true;
        dirty_ = true;
        if (updating_ == 0)
            compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (Timer* t : timers_)
        if (t->target == target && !t->dead)
            t->dead = dirty_ = true;
    for (Timer* t : pendingTimers_)
        if (t->target == target && !t->dead)
            t->dead = dirty_ = true;
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (Timer* t : timers_) t->dead = true;
    for (Timer* t : pendingTimers_) t->dead = true;
    for (UpdateEntry* e : updates_) e->dead = true;
    for (UpdateEntry* e : pendingUpdates_) e->dead = true;
    dirty_ = true;
    if (updating_ == 0)
        compact();
}

void Scheduler::pauseTarget(const void* target) {
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(const void* target) {
    setTargetPaused(target, false);
}

void Scheduler::setTargetPaused(const void* target, bool paused) {
    for (Timer* t : timers_)
        if (t->target == target)
            t->paused = paused;
    for (Timer* t : pendingTimers_)
        if (t->target == target)
            t->paused = paused;
    for (UpdateEntry* e : updates_)
        if (e->target == target)
            e->paused = paused;
    for (UpdateEntry* e : pendingUpdates_)
        if (e->target == target)
            e->paused = paused;
}

bool Scheduler::isTargetPaused(const void* target) const {
    for (const Timer* t : timers_)
        if (!t->dead && t->target == target)
            return t->paused;
    for (const Timer* t : pendingTimers_)
        if (!t->dead && t->target == target)
            return t->paused;
    for (const UpdateEntry* e : updates_)
        if (!e->dead && e->target == target)
            return e->paused;
    for (const UpdateEntry* e : pendingUpdates_)
        if (!e->dead && e->target == target)
            return e->paused;
    return false;
}

size_t Scheduler::getScheduleCount() const {
    size_t n = 0;
    for (const Timer* t : timers_) n += t->dead ? 0 : 1;
    for (const Timer* t : pendingTimers_) n += t->dead ? 0 : 1;
    return n;
}

size_t Scheduler::getUpdateCount() const {
    size_t n = 0;
    for (const UpdateEntry* e : updates_) n += e->dead ? 0 : 1;
    for (const UpdateEntry* e : pendingUpdates_) n += e->dead ? 0 : 1;
    return n;
}

// --- the frame ------------------------------------------------------------------------------

void Scheduler::compact() {
    if (dirty_) {
        auto liveU = [](UpdateEntry* e) {
            if (!e->dead)
                return false;
            delete e;
            return true;
        };
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(), liveU), updates_.end());
        pendingUpdates_.erase(std::remove_if(pendingUpdates_.begin(), pendingUpdates_.end(), liveU),
                              pendingUpdates_.end());
        auto liveT = [](Timer* t) {
            if (!t->dead)
                return false;
            delete t;
            return true;
        };
        timers_.erase(std::remove_if(timers_.begin(), timers_.end(), liveT), timers_.end());
        pendingTimers_.erase(std::remove_if(pendingTimers_.begin(), pendingTimers_.end(), liveT),
                             pendingTimers_.end());
        dirty_ = false;
    }
    if (!pendingUpdates_.empty()) {
        for (UpdateEntry* e : pendingUpdates_) insertByPriority(e);
        pendingUpdates_.clear();
    }
    if (!pendingTimers_.empty()) {
        timers_.insert(timers_.end(), pendingTimers_.begin(), pendingTimers_.end());
        pendingTimers_.clear();
    }
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    ++updating_;

    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        UpdateEntry* e = updates_[i];
        if (!e->dead && !e->paused)
            e->fn(dt);
    }

    for (size_t i = 0, n = timers_.size(); i < n; ++i) {
        Timer* t = timers_[i];
        if (t->dead || t->paused)
            continue;
        t->elapsed += dt;
        if (t->useDelay) {
            if (t->elapsed < t->delay - kTimeEpsilon)
                continue;
            float late = std::max(0.f, t->elapsed - t->delay);
            t->useDelay = false;
            t->elapsed = late;
            ++t->calls;
            t->fn(t->delay + late);
            if (t->dead)
                continue;
            if (t->calls > t->repeat && t->repeat != kRepeatForever) {
                t->dead = dirty_ = true;
                continue;
            }
            if (t->interval <= 0.f)
                t->elapsed = 0.f;
            continue;
        }
        if (t->interval <= 0.f) {
            float run = t->elapsed;
            t->elapsed = 0.f;
            ++t->calls;
            t->fn(run);
        } else {
            // Catch up when a long frame spans several intervals; stop as soon as the timer is gone.
            while (!t->dead && !t->paused && t->elapsed >= t->interval - kTimeEpsilon) {
                t->elapsed = std::max(0.f, t->elapsed - t->interval);
                ++t->calls;
                t->fn(t->interval);
                if (t->repeat != kRepeatForever && t->calls > t->repeat)
                    break;
            }
        }
        if (!t->dead && t->repeat != kRepeatForever && t->calls > t->repeat)
            t->dead = dirty_ = true;
    }

    if (actionManager_)
        actionManager_->update(dt);

    --updating_;
    if (updating_ == 0 && (dirty_ || !pendingUpdates_.empty() || !pendingTimers_.empty()))
        compact();
}

}  // namespace engine
