// One screenshot of a full table scene at 960 x 640: the lobby under the table, every node of the table
// and its settlement panel shown, a full-screen decoded background, cards and chips. The frame budget is
// 16.7 ms. After the benchmarks it prints the scene's cost as a ratio to one full-screen blend pass (a
// see-through colour over every pixel), the two measured in turns within one run, median of the rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/Canvas.h"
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

void sceneOnce() {
    static bool built = false;
    if (built)
        return;
    built = true;
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->runFor(1.0f / 60.0f);
    buildTable(director->getRunningScene());
    render::renderRunningScene();  // fonts and pictures are cached after the first frame
}

// One see-through colour blended over every pixel of a screen-sized image.
void blendPass(Image& img) {
    render::Canvas canvas(img.data().data(), img.getWidth(), img.getHeight());
    canvas.fillRect(Affine(), static_cast<float>(img.getWidth()), static_cast<float>(img.getHeight()),
                    render::Rgba{40, 90, 160, 128});
}

void BM_FullScreenBlend(benchmark::State& state) {
    Image img;
    img.initBlank(960, 640);
    for (auto _ : state) {
        blendPass(img);
        benchmark::DoNotOptimize(img.data().data());
    }
}
BENCHMARK(BM_FullScreenBlend)->Unit(benchmark::kMillisecond);

void BM_RenderTableScene(benchmark::State& state) {
    sceneOnce();
    for (auto _ : state) {
        Image img = render::renderRunningScene();
        benchmark::DoNotOptimize(img.getData().data());
    }
    state.SetLabel(render::Font::getInstance()->path().empty() ? "no font"
                                                               : render::Font::getInstance()->path());
}
BENCHMARK(BM_RenderTableScene)->Unit(benchmark::kMillisecond);

template <class Fn>
double millisOf(Fn fn, int times) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) fn();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / times;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The scene against one blend pass, in turns round after round, so that a change in the machine's
// load falls on both.
void printRatio() {
    constexpr int kRounds = 21;
    sceneOnce();
    Image img;
    img.initBlank(960, 640);
    std::vector<double> pass, scene;
    for (int r = 0; r < kRounds; ++r) {
        pass.push_back(millisOf([&] { blendPass(img); }, 20));
        scene.push_back(millisOf(
            [] {
                Image shot = render::renderRunningScene();
                benchmark::DoNotOptimize(shot.getData().data());
            },
            5));
    }
    const double p = median(pass), s = median(scene);
    std::printf(
        "table scene %.2f ms = %.2f full-screen blend passes (one pass %.3f ms), median of %d rounds\n", s,
        s / p, p, kRounds);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatio();
    return 0;
}
