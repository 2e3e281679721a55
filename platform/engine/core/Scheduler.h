#pragma once
// Time-driven callbacks. One frame of a scheduler: per-frame updates by priority (lower first, then
// arrival), then interval schedules (in arrival order), then the action manager it drives. Entries
// removed during the frame do not run again; entries added run from the next frame.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SafeList.h"

namespace engine {

class ActionManager;

// Schedules that never stop on their own.
constexpr unsigned kRepeatForever = 0xffffffffu;
// Frame times are float sums (60 x 1/60 falls short of 1): deadlines this close count as reached.
constexpr float kTimeEpsilon = 1e-4f;

// A non-node object updated every frame.
class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void update(float dt) = 0;
};

class Scheduler : public Ref, public Updatable {
public:
    static Scheduler* create();  // autoreleased
    Scheduler();
    ~Scheduler() override;

    // Scales the time that reaches everything this scheduler drives.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Advances by dt * time scale.
    void update(float dt) override;

    // --- per-frame updates ---
    // Scheduling a target again replaces its entry. A target that is also a Ref (a scheduler, an action
    // manager) is retained while registered; any other must be unscheduled before it is destroyed.
    void scheduleUpdate(Updatable* target, int priority, bool paused);
    void scheduleUpdate(const void* target, std::function<void(float)> fn, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool hasUpdate(const void* target) const;

    // --- interval schedules keyed by (target, key) ---
    // First call after `interval` (or after `delay` when it is above zero), then every interval;
    // repeat = calls after the first (kRepeatForever for no end). When (target, key) already exists only
    // its interval changes. interval 0 = every frame.
    void schedule(std::function<void(float)> fn, const void* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void scheduleOnce(std::function<void(float)> fn, const void* target, const std::string& key, float delay,
                      bool paused = false);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Removes the target's interval schedules and its per-frame update.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Pausing covers both kinds of entries of the target.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Actions driven by this scheduler after its schedules (the director's pair; retained).
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const { return actionManager_; }

    size_t getScheduleCount() const;  // live interval schedules
    size_t getUpdateCount() const;    // live per-frame updates

private:
    struct UpdateEntry;
    struct Timer;
    struct ByPriority {
        bool operator()(const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) const;
    };
    // Replaces the target's update; the new entry joins after a running frame.
    UpdateEntry* addUpdate(const void* target, std::function<void(float)> fn, int priority, bool paused);
    void setTargetPaused(const void* target, bool paused);
    Timer* findTimer(const void* target, const std::string& key) const;
    void dropTimer(Timer* t);
    // Live timers and updates per target: most nodes have none, and entering, leaving and cleaning
    // them up then costs no walk over every schedule.
    bool owns(const void* target) const { return owned_.count(target) > 0; }
    void own(const void* target) { ++owned_[target]; }
    void disown(const void* target);

    float timeScale_ = 1.f;
    SafeList<std::unique_ptr<UpdateEntry>, ByPriority> updates_;  // by priority then arrival
    SafeList<std::unique_ptr<Timer>> timers_;                     // in arrival order
    ActionManager* actionManager_ = nullptr;
    std::unordered_map<const void*, size_t> owned_;
};

}  // namespace engine
