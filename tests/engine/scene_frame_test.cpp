// The frame loop: step order, scene replacement, main-thread tasks, mutation while a frame runs.
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/Random.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

using engine::CallFunction;
using engine::Delay;
using engine::Node;
using engine::Sequence;

using FrameTest = SceneTest;

// Not reference counted and used as a local below. Whoever schedules one must unschedule it before
// it goes out of scope.
class Recorder : public engine::Updatable {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void update(float) override { trace().push_back(name); }
    std::string name;
};

// Writes its line when destroyed, which reveals the moment the autorelease pool is drained.
class PoolProbe : public engine::Ref {
public:
    ~PoolProbe() override { trace().push_back("pool"); }
};

TEST_F(FrameTest, OneFrameRunsItsPartsInOrder) {
    engine::Scheduler* s = director()->getScheduler();
    Recorder late("update 1"), early("update -1"), paused("paused");
    // Scheduled before the one with the lower priority, so the expected order must come from
    // priority. The last argument starts a target paused, which is why "paused" never shows up.
    s->scheduleUpdate(&late, 1, false);
    s->scheduleUpdate(&early, -1, false);
    s->scheduleUpdate(&paused, 0, true);
    Node* n = addNode("n");
    n->schedule([](float) { trace().push_back("interval"); }, "k");
    n->runAction(CallFunction::create([] { trace().push_back("action"); }));
    director()->runOnMainThread([] { trace().push_back("task"); });
    // The replacement is requested before the frame, yet the old scene's schedule and action still
    // run in it; the new scene enters after them.
    engine::Scene* next = engine::Scene::create();
    next->addChild(Probe::make("next"));
    director()->replaceScene(next);
    (new PoolProbe())->autorelease();

    director()->step(1.f / 60.f);
    // The pool drains last, so objects autoreleased earlier stay usable for the whole frame.
    EXPECT_EQ(trace(), (std::vector<std::string>{"task", "update -1", "update 1", "interval", "action",
                                                 "next enter", "pool"}));
    // The scheduler still refers to these locals, which are destroyed when the test ends.
    s->unscheduleUpdate(&late);
    s->unscheduleUpdate(&early);
    s->unscheduleUpdate(&paused);
}

TEST_F(FrameTest, ReplaceSceneTakesEffectNextFrameInOrder) {
    scene_->addChild(Probe::make("old"));
    engine::Scene* next = engine::Scene::create();
    next->addChild(Probe::make("new"));
    // Drops the entry line of the old probe, which was written when it joined the running scene.
    trace().clear();

    director()->replaceScene(next);
    EXPECT_EQ(director()->getRunningScene(), scene_);
    EXPECT_TRUE(trace().empty());

    director()->step(1.f / 60.f);
    EXPECT_EQ(director()->getRunningScene(), next);
    // The old scene exits and is cleaned up before the new one enters, but is freed afterwards, so
    // the two overlap in memory for a moment.
    EXPECT_EQ(trace(), (std::vector<std::string>{"old exit", "old cleanup", "new enter", "old gone"}));
    // The old scene is gone, and addNode would use this pointer as the default parent.
    scene_ = next;
}

TEST_F(FrameTest, MainThreadTasksFromOtherThreadsRunInArrivalOrder) {
    std::vector<int> seen;
    std::atomic<int> posted{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 250; ++i) {
                // The vector needs no lock: the workers just queue tasks, which run later on the
                // main thread inside step(). The value encodes its origin, so 2017 is task 17 of
                // worker 2; that works because i stays below 1000.
                director()->runOnMainThread([&seen, w, i] { seen.push_back(w * 1000 + i); });
                ++posted;
            }
        });
    }
    // Joined before the step, so that the whole set of 4 * 250 tasks is in the queue when the
    // frame starts.
    for (auto& t : workers) t.join();
    // A task posted while the queue runs waits for the next frame.
    director()->runOnMainThread([&] { director()->runOnMainThread([&] { seen.push_back(-1); }); });
    director()->step(0.f);
    // Exactly the workers' tasks. The nested one is not among them, so a task that keeps posting
    // itself cannot hold up a frame.
    ASSERT_EQ(seen.size(), 1000u);
    std::vector<int> last(4, -1);
    // Order across workers depends on thread timing, so just the order within each worker is
    // checked. Starting from -1 lets its task 0 pass.
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[static_cast<size_t>(v / 1000)]) << "per-thread order kept";
        last[static_cast<size_t>(v / 1000)] = v % 1000;
    }
    director()->step(0.f);
    EXPECT_EQ(seen.back(), -1);
}

TEST_F(FrameTest, ScheduleRemovingASiblingOrItsParentStopsThem) {
    Node* parent = addNode("parent");
    Node* a = addNode("a", 0, parent);
    Node* b = addNode("b", 0, parent);
    Node* c = addNode("c");
    // The lambda captures the node pointers by reference, so clearing b here also makes its next
    // run skip the removal.
    a->schedule(
        [&](float) {
            trace().push_back("a");
            if (b)
                b->removeFromParent();
            b = nullptr;  // gone with the removal
            // Added during the frame: runs from the next frame.
            c->schedule([](float) { trace().push_back("c"); }, "late");
        },
        "k");
    // Scheduled after a, so b would come second in the first frame. Its removal must take effect
    // within that same frame.
    b->schedule([](float) { trace().push_back("b"); }, "k");

    director()->step(1.f / 60.f);
    EXPECT_EQ(trace(), (std::vector<std::string>{"a"}));
    // a asks for "late" on c again, yet c runs once: a key stands for a single schedule on its
    // node.
    director()->step(1.f / 60.f);
    EXPECT_EQ(trace(), (std::vector<std::string>{"a", "a", "c"}));

    // Removing its own parent ends the caller's own schedules and actions.
    trace().clear();
    a->unschedule("k");
    a->schedule(
        [&](float) {
            trace().push_back("a2");
            parent->removeFromParent();
        },
        "k2");
    a->schedule([](float) { trace().push_back("a3"); }, "k3");
    a->runAction(CallFunction::create([] { trace().push_back("action"); }));
    director()->step(1.f / 60.f);
    director()->step(1.f / 60.f);
    // c comes first as its schedule is now the older one. After a2 removes the parent, a3 and the
    // action are dropped in the same frame, and the second frame has c alone.
    EXPECT_EQ(trace(), (std::vector<std::string>{"c", "a2", "c"}));
}

TEST_F(FrameTest, ActionRemovingItsOwnNodeEndsTheSequence) {
    Probe* p = Probe::make("self");
    scene_->addChild(p);
    Node* other = addNode("other");
    p->runAction(Sequence::create(CallFunction::create([&] {
                                      trace().push_back("first");
                                      // Added during the frame: waits a frame.
                                      other->runAction(
                                          CallFunction::create([] { trace().push_back("other"); }));
                                      // Destroys the node whose sequence is executing. The
                                      // sequence has to notice this when the callback returns and
                                      // must not go on to its next step.
                                      p->removeFromParent();
                                  }),
                                  CallFunction::create([] { trace().push_back("never"); })));
    trace().clear();
    director()->step(1.f / 60.f);
    EXPECT_EQ(trace(), (std::vector<std::string>{"first", "self exit", "self cleanup", "self gone"}));
    director()->step(1.f / 60.f);
    // The action added during the first frame was held back, so it could not show up among the
    // removal lines above.
    EXPECT_EQ(trace().back(), "other");
}

TEST_F(FrameTest, AdvanceRunsSixtyFramesASecond) {
    director()->advance(1.f);
    EXPECT_EQ(director()->getFrameCount(), 60u);
    EXPECT_NEAR(director()->getTotalTime(), 1.0, 1e-4);
    // 0.02 s is one frame of 1/60 s plus about 0.0033 s. The remainder gets a frame of its own,
    // which brings the count to 62 and keeps the total time exact.
    director()->advance(0.02f);  // one frame and a short remainder
    EXPECT_EQ(director()->getFrameCount(), 62u);
    EXPECT_NEAR(director()->getTotalTime(), 1.02, 1e-4);
}

TEST_F(FrameTest, RunForANaNLengthReturnsAtOnce) {
    // Should the loop start after all, the third frame ends it, so the test fails instead of hanging.
    addNode("n")->schedule(
        [this](float) {
            if (director()->getFrameCount() >= 3)
                director()->end();
        },
        "stop");
    // NaN compares false with every number, so a check such as length <= 0 does not catch it.
    director()->runFor(std::nanf(""));
    EXPECT_EQ(director()->getFrameCount(), 0u);
    // Tells an immediate return from a loop that was ended by the guard above.
    EXPECT_FALSE(director()->hasEnded());
}

// Time that only moves when the loop waits.
class VirtualClock : public engine::FrameClock {
public:
    double now() override { return t; }
    // Waiting moves the clock at once, so the runs take no real time and give the same readings
    // each time.
    void sleepFor(double seconds) override { t += seconds; }
    // Starting away from zero exposes code that takes the absolute reading for elapsed time.
    double t = 100.0;
};

TEST_F(FrameTest, ShortRealRunsKeepEngineTimeWithTheClock) {
    VirtualClock clock;
    // The director is given a pointer to a local clock, so it is taken away again below before the
    // clock is destroyed.
    director()->setFrameClock(&clock);
    std::vector<double> frames;  // the clock at each frame
    addNode("m")->schedule([&](float) { frames.push_back(clock.t); }, "frames");
    for (int i = 0; i < 10; ++i) {
        director()->runFor(1.f / 30.f);
        clock.t += 0.004;  // the caller's own work between runs counts too
    }
    director()->setFrameClock(nullptr);
    // Ten runs of 1/30 s hold at least two frames each.
    ASSERT_GE(frames.size(), 20u);
    // The first frame has nothing before it to measure from, so engine time equals the span from
    // the first frame to the last.
    EXPECT_NEAR(director()->getTotalTime(), frames.back() - frames.front(), 1e-4);
    // Ten runs and the nine pauses between them; the tenth pause comes after the last frame. One
    // frame is subtracted because the last frame starts 1/60 s before its run ends: 0.3333 + 0.036
    // - 0.0167 = 0.3527.
    EXPECT_NEAR(director()->getTotalTime(), 10.0 / 30.0 + 9 * 0.004 - 1.0 / 60.0, 1e-3);
}

TEST_F(FrameTest, StoppedAnimationRunsNothingAndEndTearsTheSceneDown) {
    scene_->addChild(Probe::make("p"));
    int calls = 0;
    addNode("n")->schedule([&](float) { ++calls; }, "k");
    director()->stopAnimation();
    director()->advance(0.5f);
    EXPECT_EQ(calls, 0);
    director()->startAnimation();
    director()->step(1.f / 60.f);
    // One call for one step: the half second that passed while stopped is not made up for.
    EXPECT_EQ(calls, 1);

    // Ending from inside a frame: that frame completes, then the scene goes.
    trace().clear();
    // Tasks run first in a frame, so the end is requested before the schedules have their turn.
    // The call count still rises to 2.
    director()->runOnMainThread([] { director()->end(); });
    director()->step(1.f / 60.f);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(trace(), (std::vector<std::string>{"p exit", "p cleanup", "p gone"}));
    EXPECT_EQ(calls, 2);
    // After the end a step does nothing, even though the test may go on calling it.
    director()->step(1.f / 60.f);
    EXPECT_EQ(calls, 2);
}

TEST_F(FrameTest, ResetRestoresDefaultsAndSeededRandomRepeats) {
    director()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(480, 320));
    director()->reset();
    // 960 x 640 is the default that reset() brings back, not the size set above.
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(960, 640));
    EXPECT_EQ(director()->getRunningScene(), nullptr);

    engine::randomSeed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(engine::randomInt(5, 10));
    engine::randomSeed(7);
    for (int i = 0; i < 20; ++i) {
        // Swapped bounds must give the same numbers for the same seed, so the order of the
        // arguments affects neither the range nor the position in the random sequence. Both 5 and
        // 10 are allowed results.
        EXPECT_EQ(engine::randomInt(10, 5), first[static_cast<size_t>(i)]);
        EXPECT_GE(first[static_cast<size_t>(i)], 5);
        EXPECT_LE(first[static_cast<size_t>(i)], 10);
    }
    // The upper end is excluded, so scaling the result by a count gives a usable index.
    float f = engine::random01();
    EXPECT_GE(f, 0.f);
    EXPECT_LT(f, 1.f);
}

}  // namespace
}  // namespace scenetest
