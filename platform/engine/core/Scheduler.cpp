/*
 * Runs timed callbacks for targets known only by pointer: a list of per-frame updates, a list of
 * interval timers, and a count of both per target that lets lookups return early. Each removal
 * marks the entry dead and must keep that count in step with the lists. A frame scales the time,
 * holds changes to both lists, walks updates and then timers, and releases the lists last.
 * Callbacks may unschedule during the walk, so a timer's state is checked again after its
 * callback.
 */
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
    // Counts towards delay while useDelay is set, and towards interval afterwards.
    float elapsed = 0.f;
    unsigned calls = 0;
};

Scheduler* Scheduler::create() {
    Scheduler* s = new Scheduler();
    s->autorelease();
    return s;
}

// Defined here, where UpdateEntry and Timer are complete: the unique_ptrs in the lists need the
// full types to destroy them.
Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    if (actionManager_)
        actionManager_->release();
}

bool Scheduler::ByPriority::operator()(const std::unique_ptr<UpdateEntry>& a,
                                       const std::unique_ptr<UpdateEntry>& b) const {
    return a->priority < b->priority;
}

// The new manager is retained before the old one is released, so setting the same manager again
// cannot drop its last reference in between.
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
    // A cross-cast: it yields null for an Updatable that is not also a Ref, and such a target is
    // not retained.
    if (Ref* counted = dynamic_cast<Ref*>(target)) {
        counted->retain();
        // Set only on the stored entry. The temporary that addUpdate builds from is destroyed with
        // held still null, so its destructor releases nothing.
        e->held = counted;
    }
}

void Scheduler::scheduleUpdate(const void* target, std::function<void(float)> fn, int priority, bool paused) {
    addUpdate(target, std::move(fn), priority, paused);
}

Scheduler::UpdateEntry* Scheduler::addUpdate(const void* target, std::function<void(float)> fn, int priority,
                                             bool paused) {
    unscheduleUpdate(target);
    auto owned = std::make_unique<UpdateEntry>(UpdateEntry{target, std::move(fn), priority, paused, false});
    UpdateEntry* e = owned.get();
    updates_.add(std::move(owned));
    own(target);
    return e;
}

void Scheduler::disown(const void* target) {
    auto it = owned_.find(target);
    // A target with two timers and an update counts 3. The key goes at zero because owns() tests
    // only whether the key exists.
    if (it != owned_.end() && --it->second == 0)
        owned_.erase(it);
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (!owns(target))
        return;
    updates_.removeIf([this, target](const std::unique_ptr<UpdateEntry>& e) {
        if (e->target != target)
            return false;
        e->dead = true;
        disown(target);
        return true;
    });
}

bool Scheduler::hasUpdate(const void* target) const {
    // A target with only timers passes owns() too, so the list still has to be searched.
    return owns(target) && updates_.find([target](const std::unique_ptr<UpdateEntry>& e) {
        return e->target == target;
    }) != nullptr;
}

// --- interval schedules ---------------------------------------------------------------------

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    if (!owns(target))
        return nullptr;
    const std::unique_ptr<Timer>* t =
        timers_.find([&](const std::unique_ptr<Timer>& x) { return x->target == target && x->key == key; });
    return t ? t->get() : nullptr;
}

void Scheduler::dropTimer(Timer* t) {
    t->dead = true;
    const void* target = t->target;  // the removal may destroy the timer
    if (timers_.removeFirst([t](const std::unique_ptr<Timer>& x) { return x.get() == t; }))
        disown(target);
}

void Scheduler::schedule(std::function<void(float)> fn, const void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (interval < 0.f)
        interval = 0.f;
    if (delay < 0.f)
        delay = 0.f;
    // For an existing pair the new fn, repeat, delay and paused are dropped, and elapsed time is
    // kept.
    if (Timer* t = findTimer(target, key)) {
        t->interval = interval;  // no second copy; only the interval changes
        return;
    }
    timers_.add(std::make_unique<Timer>(
        Timer{target, key, std::move(fn), interval, repeat, delay, paused, false, delay > 0.f, 0.f, 0}));
    own(target);
}

void Scheduler::scheduleOnce(std::function<void(float)> fn, const void* target, const std::string& key,
                             float delay, bool paused) {
    // With repeat 0 the first call already makes calls (1) exceed repeat, so update drops the
    // timer after it.
    schedule(std::move(fn), target, key, 0.f, 0, delay, paused);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(target, key))
        dropTimer(t);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    if (!owns(target))
        return;
    timers_.removeIf([this, target](const std::unique_ptr<Timer>& t) {
        if (t->target != target)
            return false;
        t->dead = true;
        disown(target);
        return true;
    });
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    // The assignment is deliberate in effect: it marks the entry dead and yields true, so every
    // entry is removed.
    timers_.removeIf([](const std::unique_ptr<Timer>& t) { return t->dead = true; });
    updates_.removeIf([](const std::unique_ptr<UpdateEntry>& e) { return e->dead = true; });
    owned_.clear();
}

void Scheduler::pauseTarget(const void* target) {
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(const void* target) {
    setTargetPaused(target, false);
}

void Scheduler::setTargetPaused(const void* target, bool paused) {
    if (!owns(target))
        return;
    timers_.forAll([&](std::unique_ptr<Timer>& t) {
        if (t->target == target)
            t->paused = paused;
    });
    updates_.forAll([&](std::unique_ptr<UpdateEntry>& e) {
        if (e->target == target)
            e->paused = paused;
    });
}

bool Scheduler::isTargetPaused(const void* target) const {
    if (!owns(target))
        return false;
    // The first match answers for the target, timers before the update; entries scheduled with
    // differing paused flags can disagree until the next pause or resume.
    if (const std::unique_ptr<Timer>* t =
            timers_.find([target](const std::unique_ptr<Timer>& x) { return x->target == target; }))
        return (*t)->paused;
    if (const std::unique_ptr<UpdateEntry>* e =
            updates_.find([target](const std::unique_ptr<UpdateEntry>& x) { return x->target == target; }))
        return (*e)->paused;
    return false;
}

size_t Scheduler::getScheduleCount() const {
    return timers_.size();
}

size_t Scheduler::getUpdateCount() const {
    return updates_.size();
}

// --- the frame ------------------------------------------------------------------------------

void Scheduler::update(float dt) {
    dt *= timeScale_;
    // What the frame's callbacks add runs from the next frame on, whichever list they add to.
    updates_.holdChanges();
    timers_.holdChanges();

    updates_.forEach([dt](std::unique_ptr<UpdateEntry>& e) {
        if (!e->paused)
            e->fn(dt);
    });

    timers_.forEach([this, dt](std::unique_ptr<Timer>& owned) {
        Timer* t = owned.get();
        if (t->dead || t->paused)
            return;
        t->elapsed += dt;
        if (t->useDelay) {
            if (t->elapsed < t->delay - kTimeEpsilon)
                return;
            // With delay 0.5 and elapsed 0.55, late is 0.05: the callback receives 0.55 and the
            // first interval starts with 0.05 already counted.
            float late = std::max(0.f, t->elapsed - t->delay);
            t->useDelay = false;
            t->elapsed = late;
            ++t->calls;
            t->fn(t->delay + late);
            if (t->dead)
                return;
            // Repeat 2 gives three calls: only at the third does calls exceed repeat.
            if (t->calls > t->repeat && t->repeat != kRepeatForever) {
                dropTimer(t);
                return;
            }
            // The callback was already given the late part, so an every-frame timer must not
            // report it again.
            if (t->interval <= 0.f)
                t->elapsed = 0.f;
            return;
        }
        if (t->interval <= 0.f) {
            float run = t->elapsed;
            // Cleared before the call, so the next run reports only time gathered after this one.
            t->elapsed = 0.f;
            ++t->calls;
            t->fn(run);
        } else {
            // Catch up when a long frame spans several intervals; stop as soon as the timer is gone.
            while (!t->dead && !t->paused && t->elapsed >= t->interval - kTimeEpsilon) {
                // With interval 0.1 and elapsed 0.25, two calls run and about 0.05 carries over.
                // The clamp covers a deadline reached within the epsilon, where the difference
                // would be slightly negative.
                t->elapsed = std::max(0.f, t->elapsed - t->interval);
                ++t->calls;
                t->fn(t->interval);
                // Checked after each call so that a long frame cannot exceed the allowed number;
                // the timer itself is dropped below the loop.
                if (t->repeat != kRepeatForever && t->calls > t->repeat)
                    break;
            }
        }
        // A timer that its own callback unscheduled is already dead and uncounted, so it is not
        // dropped again.
        if (!t->dead && t->repeat != kRepeatForever && t->calls > t->repeat)
            dropTimer(t);
    });

    if (actionManager_)
        actionManager_->update(dt);
    updates_.releaseChanges();
    timers_.releaseChanges();
}

}  // namespace engine
