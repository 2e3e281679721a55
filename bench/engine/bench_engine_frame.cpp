// One frame over a scene of 2,000 nodes with 500 running actions and 100 schedules: time per frame and
// heap allocations in a steady frame (nothing added or removed), which must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

#include "support/CountingNew.h"

namespace {

// Builds a scene through the Director, warms it up, then times single steps of 1/60 s and counts
// the heap allocations made in them. buildScene fills the tree and hands actions and schedules to
// nodes picked by index arithmetic. The schedules write through a pointer to a counter local to
// BM_SteadyFrame, which resets the director before that counter goes out of scope.
constexpr int kNodes = 2000;
constexpr int kActions = 500;
constexpr int kSchedules = 100;

// Deals four kinds of action in turn by i % 4, so 500 calls give 125 of each. Each is wrapped in
// RepeatForever so that the load does not thin out as actions finish.
engine::Action* makeAction(int i) {
    using namespace engine;
    switch (i % 4) {
        case 0:
            return RepeatForever::create(RotateBy::create(2.5f, 360.f));
        case 1:
            return RepeatForever::create(Sequence::create(
                MoveBy::create(0.5f, Vec2(10, 0)), Delay::create(0.25f), MoveBy::create(0.5f, Vec2(-10, 0))));
        case 2:
            return RepeatForever::create(
                Spawn::create(EaseSineOut(ScaleTo::create(1.f, 1.2f, -1.f)), FadeTo::create(0.75f, 128)));
        default:
            return RepeatForever::create(
                Sequence::create(Blink::create(1.f, 3), CallFunction::create([] {})));
    }
}

void buildScene(unsigned long long* ticks) {
    using namespace engine;
    Director* d = Director::getInstance();
    // Google Benchmark may call the benchmark several times while it settles the iteration count,
    // so each call starts from a reset director.
    d->reset();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    // 20 screens of 99 children each, plus the screens: 2,000 nodes under the scene (20 + 1,980).
    std::vector<Node*> all;
    for (int s = 0; s < 20; ++s) {
        Node* screen = Node::create();
        scene->addChild(screen, s, s);
        all.push_back(screen);
        for (int c = 0; c < (kNodes / 20) - 1; ++c) {
            Node* n = Node::create();
            n->setContentSize(40, 40);
            screen->addChild(n, c % 3, c);
            all.push_back(n);
        }
    }
    // The index peaks at 499 * 3 = 1,497 and does not wrap, so 500 different nodes get one action
    // each. Some are screens: i = 100 picks index 300, and every hundredth entry is a screen.
    for (int i = 0; i < kActions; ++i) all[static_cast<size_t>(i * 3 % kNodes)]->runAction(makeAction(i));
    for (int i = 0; i < kSchedules; ++i) {
        Node* n = all[static_cast<size_t>(i * 17 % kNodes)];
        float interval = i % 2 ? 0.f : 0.5f;
        n->schedule([ticks](float) { ++*ticks; }, "tick" + std::to_string(i), interval);
    }
    // Settle: pools drained, buffers at their working size.
    for (int i = 0; i < 120; ++i) d->step(1.f / 60.f);
}

void BM_SteadyFrame(benchmark::State& state) {
    unsigned long long ticks = 0;
    buildScene(&ticks);
    engine::Director* d = engine::Director::getInstance();
    const long long before = benchalloc::count();
    for (auto _ : state) {
        d->step(1.f / 60.f);
    }
    // Read before the counters are filled in, because adding them allocates too.
    const long long allocs = benchalloc::count() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["nodes"] = kNodes;
    state.counters["actions"] = static_cast<double>(d->getActionManager()->getNumberOfRunningActions());
    state.counters["schedules"] = static_cast<double>(d->getScheduler()->getScheduleCount());
    benchmark::DoNotOptimize(ticks);
    d->reset();
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
