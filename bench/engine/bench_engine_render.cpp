// One screenshot of a full table scene at 960 x 640: the lobby under the table, every node of the table
// and its settlement panel shown, a full-screen decoded background, cards and chips. The frame budget is
// 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

void showAll(Node* n) {
    n->setVisible(true);
    for (Node* c : n->getChildren()) showAll(c);
}

Node* layout(const char* file) {
    Node* n = LayoutLoader::createNode(file);
    if (!n)
        std::fprintf(stderr, "bench: %s did not load\n", file);
    return n;
}

void buildTable(Scene* scene) {
    if (Sprite* bg = Sprite::create("samples/gradient_16x8.jpg")) {
        bg->setAnchorPoint(Vec2());
        bg->setScale(60, 80);
        scene->addChild(bg, -1);
    }
    for (const char* file : {"room30.csb", "Game.csb", "jiesuan.csb", "tip.csb"}) {
        Node* n = layout(file);
        if (!n)
            continue;
        showAll(n);
        scene->addChild(n);
    }
    // What the table adds during a hand: the dealt cards and the chips on the pot.
    Manifest::getInstance()->addPicture("bench/card.png", 50, 70);
    Manifest::getInstance()->addPicture("bench/chip.png", 40, 40);
    for (int i = 0; i < 15; ++i) {
        Sprite* card = Sprite::create("bench/card.png");
        card->setPosition(150.f + 150.f * static_cast<float>(i / 3) + 20.f * static_cast<float>(i % 3), 300);
        card->setRotation(static_cast<float>(i % 3) * 8 - 8);
        scene->addChild(card, 10);
    }
    for (int i = 0; i < 60; ++i) {
        Sprite* chip = Sprite::create("bench/chip.png");
        chip->setPosition(380.f + static_cast<float>((i * 37) % 200),
                          260.f + static_cast<float>((i * 53) % 120));
        scene->addChild(chip, 11);
    }
}

void BM_RenderTableScene(benchmark::State& state) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->runFor(1.0f / 60.0f);
    buildTable(director->getRunningScene());
    render::renderRunningScene();  // fonts and pictures are cached after the first frame
    for (auto _ : state) {
        Image img = render::renderRunningScene();
        benchmark::DoNotOptimize(img.getData().data());
    }
    state.SetLabel(render::Font::getInstance()->path().empty() ? "no font"
                                                               : render::Font::getInstance()->path());
}
BENCHMARK(BM_RenderTableScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
