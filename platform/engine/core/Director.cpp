/*
 * Drives the program frame by frame and holds the running scene, the queued next scene and the
 * view by retain and release. Real-time runs and advance() both go through step() into frame(),
 * which runs posted tasks, updates the scheduler, swaps scenes and drains the release pool, in
 * that order. A scene queued or an end requested during the update thus takes effect after the
 * scheduler has finished. The mutex guards the queue of posted tasks, not the rest of the state.
 */
#include "engine/core/Director.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {
constexpr float kFrame = 1.f / 60.f;
constexpr float kMaxRealFrame = 0.1f;

class SteadyClock : public FrameClock {
public:
    double now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void sleepFor(double seconds) override {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

FrameClock& steadyClock() {
    static SteadyClock clock;
    return clock;
}
}  // namespace

View* View::create(const std::string& name) {
    View* v = new View(name);
    v->autorelease();
    return v;
}

void View::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    Director::getInstance()->setDesignResolutionSize(w, h, policy);
}

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    scheduler_->setActionManager(actionManager_);
    dispatcher_ = new EventDispatcher();
}

void Director::runWithScene(Scene* scene) {
    if (!scene)
        return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    running_ = scene;
    purged_ = false;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    if (!running_ && !next_) {
        runWithScene(scene);
        return;
    }
    // Retained before the queued one is released, so queuing the same scene twice cannot destroy
    // it in between.
    scene->retain();
    if (next_)
        next_->release();  // a second request in the same frame wins
    next_ = scene;
}

void Director::changeScene() {
    if (!next_)
        return;
    Scene* old = running_;
    Scene* incoming = next_;
    // Cleared before the callbacks run, so a replaceScene() from onExit() or onEnter() stays
    // queued for the next frame. The reference taken there passes on to running_.
    next_ = nullptr;
    if (old) {
        if (old->isRunning())
            old->onExit();
        old->cleanup();
    }
    running_ = incoming;
    incoming->onEnter();
    if (old)
        old->release();
}

void Director::setView(View* view) {
    if (view)
        view->retain();
    if (view_)
        view_->release();
    view_ = view;
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
    if (w <= 0.f || h <= 0.f)
        return;
    design_ = Size(w, h);
    policy_ = policy;
}

void Director::end() {
    ended_ = true;
}

void Director::runOnMainThread(std::function<void()> task) {
    if (!task)
        return;
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

size_t Director::getPendingTaskCount() const {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    return tasks_.size();
}

void Director::runTasks() {
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        if (tasks_.empty())
            return;
        // Swapped under the lock but run outside it, so a task can call runOnMainThread() without
        // locking the mutex again.
        runningTasks_.swap(tasks_);  // both keep their capacity
    }
    // Tasks posted while these run wait for the next frame.
    for (auto& task : runningTasks_) task();
    runningTasks_.clear();
}

void Director::frame(float dt) {
    if (dt < 0.f)
        dt = 0.f;
    lastDt_ = dt;
    total_ += dt;
    ++frames_;
    runTasks();
    scheduler_->update(dt);
    changeScene();
    ReleasePool::instance().drain();
    if (ended_ && !purged_)
        teardown();
}

void Director::step(float dt) {
    if (ended_) {
        if (!purged_)
            teardown();
        return;
    }
    // With animation off, posted tasks, scheduler and engine time all stand still, though an end
    // request is still honoured above.
    if (!animating_)
        return;
    frame(dt);
}

void Director::advance(float seconds) {
    // Whole frames, then the remainder as one short frame.
    if (seconds <= 0.f)
        return;
    // The small addition keeps float rounding from losing a whole frame. 0.04 s gives two frames
    // of 1/60 s and a rest of about 0.0067 s.
    auto frames = static_cast<long>(seconds / kFrame + 1e-3f);
    float rest = seconds - static_cast<float>(frames) * kFrame;
    for (long i = 0; i < frames; ++i) step(kFrame);
    if (rest > kTimeEpsilon)
        step(rest);
}

int Director::mainLoop() {
    runRealFrames(std::nullopt);
    // The last frame normally tears down by itself; this covers an end() called before the loop
    // began.
    if (!purged_)
        teardown();
    return 0;
}

void Director::runFor(float seconds) {
    runRealFrames(seconds);
}

void Director::setFrameClock(FrameClock* clock) {
    clock_ = clock;
    // Readings of two clocks cannot be compared, so the first frame on the new one has length
    // zero.
    lastRealFrame_.reset();
}

void Director::runRealFrames(std::optional<float> seconds) {
    // No comparison with NaN is ever true: such a length would never end the loop.
    if (seconds && std::isnan(*seconds))
        return;
    FrameClock& clock = clock_ ? *clock_ : steadyClock();
    const double start = clock.now();
    while (!ended_) {
        const double now = clock.now();
        if (seconds && now - start >= double(*seconds))
            break;
        // From the last frame, also when that was in an earlier run: short runs keep engine time whole.
        float dt = lastRealFrame_ ? float(now - *lastRealFrame_) : 0.f;
        lastRealFrame_ = now;
        // A long stall is not caught up: after 2 s without a frame the engine moves on by 0.1 s.
        if (dt > kMaxRealFrame)
            dt = kMaxRealFrame;
        step(dt);
        const double spent = clock.now() - now;
        // Waits out what is left of the interval: at 1/60 s with 5 ms spent, about 11.7 ms.
        if (spent < double(interval_))
            clock.sleepFor(double(interval_) - spent);
    }
}

void Director::teardown() {
    // Marked first, so a step() made from the scene's exit callbacks after end() does not tear
    // down again.
    purged_ = true;
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (Scene* old = running_) {
        running_ = nullptr;
        if (old->isRunning())
            old->onExit();
        old->cleanup();
        old->release();
    }
    ReleasePool::instance().drain();
}

void Director::reset() {
    // The scene leaves first, while the scheduler, actions and listeners still hold their entries.
    teardown();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    scheduler_->setTimeScale(1.f);
    dispatcher_->removeAllListeners();
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks_.clear();
    }
    // Objects released by the teardown may autorelease others.
    ReleasePool::instance().drain();
    ReleasePool::instance().drain();
    setView(nullptr);
    design_ = Size(960.f, 640.f);
    policy_ = ResolutionPolicy::ExactFit;
    animating_ = true;
    ended_ = false;
    purged_ = false;
    interval_ = kFrame;
    frames_ = 0;
    lastDt_ = 0.f;
    total_ = 0.0;
    lastRealFrame_.reset();
    randomSeed(0);
}

}  // namespace engine
