// Schedules: intervals, repeat and delay, key replacement, life with the node, time-scaled schedulers.
#include <cmath>
#include <vector>

#include "scene_fixture.h"

namespace scenetest {
namespace {

using engine::Node;

using ScheduleTest = SceneTest;

// Moves a director through simulated time and counts which scheduled callbacks ran. step() runs
// one frame of a given length, while advance() covers a longer span in which a callback can fire
// several times. Callbacks registered on a node fire only while it is in the running scene, so
// tests add nodes to scene_ and take them out to see schedules pause, resume or vanish. Later
// tests register update objects directly with a scheduler, and chain schedulers so that one drives
// another at its own time scale.
class Ticker : public engine::Node {
public:
    ENGINE_CREATE(Ticker)
    void tick(float) { ++ticks; }
    void other(float) { ++others; }
    int ticks = 0;
    int others = 0;
};

struct TimingCase {
    const char* name;
    float interval;
    // Counts the calls after the first, so a finite value gives repeat + 1 calls: 2 gives three.
    unsigned repeat;
    // When not zero it replaces the first wait: interval 0.5 with delay 1 calls at 1, 1.5 and 2,
    // not first at 1.5.
    float delay;
    // Compared with the director's total time, so a case holds only if the clock stands at zero
    // when the callback is scheduled.
    std::vector<double> expected;  // times of the calls within 3 s
};

class TimingTest : public SceneTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TimingTest, CallTimes) {
    const TimingCase& c = GetParam();
    std::vector<double> calls;
    addNode("n")->schedule([&](float) { calls.push_back(director()->getTotalTime()); }, "k", c.interval,
                           c.repeat, c.delay);
    director()->advance(3.f);
    // Must be an ASSERT: with differing sizes the loop below would index past the end of expected.
    ASSERT_EQ(calls.size(), c.expected.size());
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i], c.expected[i], 1e-3) << "call " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimingTest,
    ::testing::Values(
        TimingCase{"first_call_after_one_interval", 1.f, engine::kRepeatForever, 0.f, {1, 2, 3}},
        TimingCase{"delay_then_interval", 0.5f, 2, 1.f, {1, 1.5, 2}},
        TimingCase{"once_after_delay", 0.f, 0, 0.1f, {0.1}},
        TimingCase{"repeat_counts_calls_after_the_first", 1.f, 1, 0.f, {1, 2}}),
    [](const ::testing::TestParamInfo<TimingCase>& i) { return std::string(i.param.name); });

TEST_F(ScheduleTest, SchedulingARunningKeyOnlyChangesItsInterval) {
    auto* t = Ticker::create();
    scene_->addChild(t);
    t->schedule(&Ticker::tick, 1.f);
    t->schedule(&Ticker::tick, 1.f);   // no second copy
    t->schedule(&Ticker::other, 1.f);  // another member is another key
    director()->advance(1.f);
    // One tick, not two: the second schedule() call found the key in use.
    EXPECT_EQ(t->ticks, 1);
    EXPECT_EQ(t->others, 1);

    // At 1 s the interval halves, so the next second brings calls at 1.5 and 2 and the count goes
    // from 1 to 3.
    t->schedule(&Ticker::tick, 0.5f);
    director()->advance(1.f);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_TRUE(t->isScheduled(&Ticker::tick));

    t->unschedule(&Ticker::tick);
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));
    director()->advance(1.f);
    EXPECT_EQ(t->ticks, 3);
    // Its interval was never touched: calls at 1, 2 and 3 s.
    EXPECT_EQ(t->others, 3);

    // Unschedule then schedule restarts the wait from zero.
    director()->advance(0.5f);
    // Half of the 1 s wait has passed by now. If it were kept, the next call would come at 4 s;
    // started afresh, it comes at 4.5 s.
    t->unschedule(&Ticker::other);
    t->schedule(&Ticker::other, 1.f);
    // Takes the clock to 4.4 s, past the old due time but short of the new one.
    director()->advance(0.9f);
    EXPECT_EQ(t->others, 3);
    director()->advance(0.1f);
    EXPECT_EQ(t->others, 4);
}

// Member keys are built from the pointer's bytes: plain and virtual members each keep their own schedule.
class Mixed : public engine::Node {
public:
    ENGINE_CREATE(Mixed)
    virtual void first(float) { ++firsts; }
    virtual void second(float) { ++seconds; }
    void plain(float) { ++plains; }
    void other(float) { ++others; }
    int firsts = 0, seconds = 0, plains = 0, others = 0;
};

TEST_F(ScheduleTest, EveryKindOfMemberIsItsOwnKey) {
    auto* m = Mixed::create();
    scene_->addChild(m);
    // If two of these keys were equal, the later schedule() would only change the earlier one's
    // interval, and its own counter would stay at 0.
    m->schedule(&Mixed::first, 1.f);
    m->schedule(&Mixed::second, 1.f);
    m->schedule(&Mixed::plain, 1.f);
    m->schedule(&Mixed::other, 1.f);
    director()->advance(1.f);
    EXPECT_EQ(std::vector<int>({m->firsts, m->seconds, m->plains, m->others}),
              std::vector<int>({1, 1, 1, 1}));
    // Takes out one virtual and one plain member, so the checks show that each removal hits its
    // own key and not the other member of the same kind.
    m->unschedule(&Mixed::second);
    m->unschedule(&Mixed::other);
    EXPECT_TRUE(m->isScheduled(&Mixed::first));
    EXPECT_FALSE(m->isScheduled(&Mixed::second));
    EXPECT_TRUE(m->isScheduled(&Mixed::plain));
    EXPECT_FALSE(m->isScheduled(&Mixed::other));
    director()->advance(1.f);
    EXPECT_EQ(std::vector<int>({m->firsts, m->seconds, m->plains, m->others}),
              std::vector<int>({2, 1, 2, 1}));
}

TEST_F(ScheduleTest, SchedulesRunOnlyWhileTheNodeRunsAndEndWithCleanup) {
    auto* t = Ticker::create();
    // The node has no parent yet and advance() drains the pool, so without this reference it would
    // be destroyed before it is used below.
    t->retain();
    // Interval 0 means a call on each frame.
    t->schedule(&Ticker::tick, 0.f);
    director()->advance(0.1f);
    EXPECT_EQ(t->ticks, 0) << "not in the running scene yet";

    scene_->addChild(t);
    director()->step(1.f / 60.f);
    EXPECT_EQ(t->ticks, 1);

    // Without cleanup the schedule stays registered, which is why adding the node again is enough
    // to bring it back.
    t->removeFromParentAndCleanup(false);  // exit pauses
    director()->advance(0.1f);
    EXPECT_EQ(t->ticks, 1);
    scene_->addChild(t);  // enter resumes
    director()->step(1.f / 60.f);
    EXPECT_EQ(t->ticks, 2);

    // Cleanup removes the schedule itself, so entering the scene again has nothing to resume and
    // the count stays at 2.
    t->removeFromParent();  // cleanup drops
    scene_->addChild(t);
    director()->advance(0.1f);
    EXPECT_EQ(t->ticks, 2);
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));
    // Balances the retain() above; the scene's own reference still holds the node.
    t->release();
}

// Pausing, resuming and cleanup find every schedule a node still has, whichever of its others ended.
TEST_F(ScheduleTest, PauseAndCleanupReachTheSchedulesLeftAfterOthersEnded) {
    auto* t = Ticker::create();
    t->retain();
    scene_->addChild(t);
    t->schedule(&Ticker::tick, 0.f);
    t->scheduleOnce(&Ticker::other, 0.f);  // ends after its call
    // Two frames: other runs in the first and its schedule ends, tick runs in both.
    director()->step(1.f / 60.f);
    director()->step(1.f / 60.f);
    EXPECT_EQ(t->others, 1);
    EXPECT_EQ(t->ticks, 2);

    t->removeFromParentAndCleanup(false);  // exit pauses what is left
    director()->advance(0.1f);
    EXPECT_EQ(t->ticks, 2);
    scene_->addChild(t);
    director()->step(1.f / 60.f);
    EXPECT_EQ(t->ticks, 3);

    // The two are now registered in the opposite order, after one ended by itself and one was
    // unscheduled, so cleanup has to find them whatever came before.
    t->unschedule(&Ticker::tick);
    t->schedule(&Ticker::other, 0.f);
    t->schedule(&Ticker::tick, 0.f);
    // No frame has run since the two schedule() calls, so neither counter may have moved.
    t->removeFromParent();  // cleanup drops both
    scene_->addChild(t);
    director()->advance(0.1f);
    EXPECT_EQ(t->ticks, 3);
    EXPECT_EQ(t->others, 1);
    EXPECT_FALSE(t->isScheduled(&Ticker::tick));
    EXPECT_FALSE(t->isScheduled(&Ticker::other));
    // Cleanup does not bar the node from scheduling: a new schedule works at once because the node
    // is running.
    t->schedule(&Ticker::tick, 0.f);
    director()->step(1.f / 60.f);
    EXPECT_EQ(t->ticks, 4);
    t->release();
}

TEST_F(ScheduleTest, NodeUpdateAndUpdatablesByPriority) {
    class Updating : public engine::Node {
    public:
        void update(float dt) override {
            trace().push_back("node");
            total += dt;
        }
        float total = 0.f;
    };
    // These objects live on the stack and are registered by address, so they have to be
    // unscheduled before the test returns.
    struct Obj : engine::Updatable {
        std::string name;
        void update(float) override { trace().push_back(name); }
    } first, last;
    first.name = "first";
    last.name = "last";
    engine::Scheduler* s = director()->getScheduler();
    // The arguments are target, priority and paused. Lower priorities run first, and registering
    // 10 before -10 shows that priority decides, not order of registration.
    s->scheduleUpdate(&last, 10, false);
    auto* u = new Updating();
    u->autorelease();
    scene_->addChild(u);
    u->scheduleUpdate();
    s->scheduleUpdate(&first, -10, false);
    director()->step(0.25f);
    EXPECT_EQ(trace(), (std::vector<std::string>{"first", "node", "last"}));
    EXPECT_FLOAT_EQ(u->total, 0.25f);

    // A paused entry keeps its place but does not run; rescheduling replaces the entry.
    trace().clear();
    // Replaces the entry at -10 instead of adding a second one; a leftover would still put "first"
    // in the trace.
    s->scheduleUpdate(&first, 20, true);
    director()->step(0.25f);
    EXPECT_EQ(trace(), (std::vector<std::string>{"node", "last"}));
    s->unscheduleUpdate(&first);
    s->unscheduleUpdate(&last);
    u->unscheduleUpdate();
    trace().clear();
    director()->step(0.25f);
    EXPECT_TRUE(trace().empty());
}

TEST_F(ScheduleTest, TimeScaledSchedulerDrivesItsOwnActionManager) {
    // Two pairs as the client builds them: each scheduler on the main one, its manager on it.
    engine::Scheduler* a = engine::Scheduler::create();
    engine::Scheduler* b = engine::Scheduler::create();
    engine::ActionManager* am = engine::ActionManager::create();
    engine::ActionManager* bm = engine::ActionManager::create();
    engine::Scheduler* main = director()->getScheduler();
    // A scheduler is itself updated by another one: main drives a, and a drives am, so time scaled
    // in a scheduler also reaches its action manager.
    main->scheduleUpdate(a, 0, false);
    main->scheduleUpdate(b, 0, false);
    a->scheduleUpdate(am, 0, false);
    b->scheduleUpdate(bm, 0, false);
    b->setTimeScale(0.5f);

    auto makeNode = [&](engine::Scheduler* s, engine::ActionManager* m) {
        auto* t = Ticker::create();
        // The pair is set before schedule() and runAction(), so that both register with it and not
        // with the director's own.
        t->setScheduler(s);
        t->setActionManager(m);
        scene_->addChild(t);
        t->schedule(&Ticker::tick, 1.f);
        t->runAction(engine::MoveBy::create(1.f, engine::Vec2(100, 0)));
        return t;
    };
    Ticker* fast = makeNode(a, am);
    Ticker* slow = makeNode(b, bm);

    director()->advance(1.f);
    EXPECT_EQ(fast->ticks, 1);
    EXPECT_NEAR(fast->getPositionX(), 100.f, 1e-3f);
    // One second at scale 0.5 is half a second for b: too short for the 1 s tick, and half of the
    // 100 unit move.
    EXPECT_EQ(slow->ticks, 0);
    EXPECT_NEAR(slow->getPositionX(), 50.f, 0.1f);
    director()->advance(1.f);
    EXPECT_EQ(fast->ticks, 2);
    EXPECT_EQ(slow->ticks, 1);
    // The tolerance is tighter than halfway through because a finished move ends on its target,
    // while a point in between depends on how the frames add up.
    EXPECT_NEAR(slow->getPositionX(), 100.f, 1e-3f);

    // Exit still pauses a node bound to its own pair.
    slow->retain();
    // The 2 s that follow are one scaled second, enough for another tick if the node were not
    // paused.
    slow->removeFromParentAndCleanup(false);
    director()->advance(2.f);
    EXPECT_EQ(slow->ticks, 1);
    scene_->addChild(slow);
    // The scene holds the node again, so the extra reference can go.
    slow->release();
    director()->advance(2.f);
    EXPECT_EQ(slow->ticks, 2);

    // Takes both schedulers off the main one, so its later updates no longer reach this test's
    // pairs.
    main->unscheduleUpdate(a);
    main->unscheduleUpdate(b);
}

}  // namespace
}  // namespace scenetest
