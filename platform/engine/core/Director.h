#pragma once
// The frame loop. One frame, in order: the main-thread task queue (arrival order), the scheduler
// (per-frame updates by priority, then interval schedules, then actions and timelines), a pending scene
// change, the release pool. Tests drive it with step()/advance(); the app with mainLoop()/runFor().
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// The display surface. Headless: a name, a frame size and the design resolution.
class View : public Ref {
public:
    static View* create(const std::string& name);  // autoreleased
    const std::string& getName() const { return name_; }
    void setFrameSize(float w, float h) { frame_ = Size(w, h); }
    const Size& getFrameSize() const { return frame_; }
    // Forwards to the director.
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);

private:
    explicit View(const std::string& name) : name_(name) {}
    std::string name_;
    Size frame_{960.f, 640.f};
};

// Where the real-clock loop reads the time and waits; tests put in a virtual one.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double now() = 0;  // seconds, never going back
    virtual void sleepFor(double seconds) = 0;
};

class Director {
public:
    static Director* getInstance();

    // --- scenes ---
    // The first scene enters at once.
    void runWithScene(Scene* scene);
    // Takes effect in the next frame's scene-change step: the old scene exits and is cleaned up, then
    // the new scene enters, then the old one is released.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    Scene* getPendingScene() const { return next_; }

    // --- display ---
    void setView(View* view);
    View* getView() const { return view_; }
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Exact fit: the design resolution (960 x 640 by default).
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {}; }
    Size getWinSize() const { return design_; }

    // --- frame loop ---
    // While stopped a frame does nothing at all (background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Ends the application: the loop returns after the current frame and the scene is torn down.
    void end();
    bool hasEnded() const { return ended_; }

    // Thread-safe; the task runs on the main thread at the start of the next frame.
    void runOnMainThread(std::function<void()> task);
    size_t getPendingTaskCount() const;

    // Injected clock.
    void step(float dt);
    void advance(float seconds);  // frames of 1/60 s (a shorter last frame for the remainder)
    // Real clock, at most 100 ms per frame, about 60 frames a second. The frames carry on across calls:
    // the first frame of a run takes the time since the last frame of the one before.
    int mainLoop();              // until end()
    void runFor(float seconds);  // real time
    // The real loop's time source (null: the steady clock); not owned.
    void setFrameClock(FrameClock* clock);
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }

    unsigned long long getFrameCount() const { return frames_; }
    float getDeltaTime() const { return lastDt_; }
    double getTotalTime() const { return total_; }  // sum of the dt of the frames run

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }

    // Tears down the scene (exit, cleanup, release), schedules, actions, listeners, tasks and the release
    // pool; restores the defaults (960 x 640, animating, random seed 0). Each test starts clean.
    void reset();

private:
    Director();
    void frame(float dt);
    // Real-clock frames until end(), or until the given seconds have passed.
    void runRealFrames(std::optional<float> seconds);
    void runTasks();
    void changeScene();
    void teardown();

    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    View* view_ = nullptr;
    Size design_{960.f, 640.f};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    bool animating_ = true;
    bool ended_ = false;
    bool purged_ = false;
    float interval_ = 1.f / 60.f;
    unsigned long long frames_ = 0;
    float lastDt_ = 0.f;
    double total_ = 0.0;
    FrameClock* clock_ = nullptr;
    std::optional<double> lastRealFrame_;  // when the real loop last ran a frame
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* dispatcher_ = nullptr;

    mutable std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
    std::vector<std::function<void()>> runningTasks_;
};

}  // namespace engine
