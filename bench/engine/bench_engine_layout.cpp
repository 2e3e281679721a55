// Screens built from their layouts and taken down again: a table layout built into the running scene
// and removed (parse once, then nodes from the kept document), and a dialog of 200 touchable nodes
// opened and closed over a scene that already holds 2,000 listeners (a removal must not walk them all).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/engine.h"
#include "support/CountingNew.h"

namespace {

using namespace engine;

Scene* freshScene() {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->step(1.0f / 60.0f);
    return director->getRunningScene();
}

void listen(Node* node) {
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [](Touch*, Event*) { return false; };
    Director::getInstance()->getEventDispatcher()->addListenerWithNode(l, node);
}

void BM_BuildAndRemoveLayout(benchmark::State& state, const char* file) {
    Scene* scene = freshScene();
    if (Node* first = LayoutLoader::createNode(file)) {
        scene->addChild(first);
        scene->removeChild(first);
    } else {
        state.SkipWithError("layout did not load");
        return;
    }
    const long long before = benchalloc::count();
    for (auto _ : state) {
        Node* n = LayoutLoader::createNode(file);
        scene->addChild(n);
        scene->removeChild(n);
        ReleasePool::instance().drain();
    }
    state.counters["allocs_per_build"] = benchmark::Counter(
        static_cast<double>(benchalloc::count() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK_CAPTURE(BM_BuildAndRemoveLayout, table, "Game.csb")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildAndRemoveLayout, lobby, "room30.csb")->Unit(benchmark::kMicrosecond);

void BM_OpenAndCloseDialog(benchmark::State& state) {
    Scene* scene = freshScene();
    for (int i = 0; i < 2000; ++i) {
        Node* n = Node::create();
        scene->addChild(n);
        listen(n);
    }
    const long long before = benchalloc::count();
    for (auto _ : state) {
        Node* dialog = Node::create();
        for (int i = 0; i < 200; ++i) {
            Node* n = Node::create();
            dialog->addChild(n);
            listen(n);
        }
        scene->addChild(dialog, 1, 77);
        scene->removeChildByTag(77);
        ReleasePool::instance().drain();
    }
    state.counters["allocs_per_dialog"] = benchmark::Counter(
        static_cast<double>(benchalloc::count() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OpenAndCloseDialog)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
