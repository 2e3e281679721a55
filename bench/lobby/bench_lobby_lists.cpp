// A dialog with a 20,000-row answer opened and closed ten times: the rankings (three lists) and the
// egg board (its ranking and its message board). Reports the process's peak and resident memory after
// the last close, and the growth over the first close; rows that outlived their dialog would show as
// resident memory growing close after close.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CPlayer.h"
#include "ClientScreens.h"
#include "Tags.h"
#include "danLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/HttpClient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Settings.h"
#include "engine/ui/TextureCache.h"
#include "rankLayer.h"

namespace {

// Opens and closes dialogs with very long lists and reads the process's memory after each close.
// cycles does the shared work: it prepares the client, builds the answers once, and lets each
// benchmark pass a function that attaches its dialog to the root and returns it. The difference
// between the last reading and the first is the figure that shows whether rows stay behind. The
// row count comes from BENCH_ROWS if that is set.
const int kRows = std::getenv("BENCH_ROWS") ? std::atoi(std::getenv("BENCH_ROWS")) : 20000;
constexpr int kRounds = 10;

// The second field of statm is the resident size in pages, so 25,600 pages of 4,096 bytes give 100
// MB. If the file cannot be opened or parsed the result is 0.
double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Linux gives ru_maxrss in kilobytes, hence the single division. It is the high-water mark of the
// whole process and does not fall, so a later benchmark reports at least the peak of the earlier
// ones.
double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Every field is a string, numbers included. Row 12 has gid 100012, rank 13, viplevel 2 and value
// 148140. The same document feeds the three rankings and the egg board's ranking.
rapidjson::Document rankRows() {
    rapidjson::Document doc;
    doc.SetArray();
    auto& a = doc.GetAllocator();
    for (int i = 0; i < kRows; ++i) {
        rapidjson::Value row(rapidjson::kObjectType);
        // Passing the allocator makes rapidjson copy the text; without it the value would point
        // into a temporary string that is gone after this statement.
        row.AddMember("gid", rapidjson::Value(std::to_string(100000 + i).c_str(), a), a);
        row.AddMember("rank", rapidjson::Value(std::to_string(i + 1).c_str(), a), a);
        row.AddMember("nick", rapidjson::Value(("玩家" + std::to_string(i)).c_str(), a), a);
        row.AddMember("viplevel", rapidjson::Value(std::to_string(i % 10).c_str(), a), a);
        row.AddMember("value", rapidjson::Value(std::to_string(12345 * i).c_str(), a), a);
        row.AddMember("name", rapidjson::Value(("玩家" + std::to_string(i)).c_str(), a), a);
        row.AddMember("msg", rapidjson::Value("砸出了一等奖", a), a);
        doc.PushBack(row, a);
    }
    return doc;
}

rapidjson::Document messages() {
    rapidjson::Document doc;
    doc.SetArray();
    for (int i = 0; i < kRows; ++i)
        doc.PushBack(
            rapidjson::Value(("玩家" + std::to_string(i) + "砸出了10000金币").c_str(), doc.GetAllocator()),
            doc.GetAllocator());
    return doc;
}

engine::Node* setUp() {
    engine::setLogSink([](const std::string&) {});
    ClientScreens::install();
    engine::FileSystem::getInstance()->setWritablePath("/tmp/pelorin-bench-lobby");
    // Nothing listens on port 1: web requests fail at once.
    engine::Settings::getInstance()->setStringForKey("jsonhost", "http://127.0.0.1:1");
    auto* me = new base::PlayerInfo();
    me->set_account_id(4321);
    me->set_name("bench");
    CPlayer::getInstance()->set_playerInfo(me);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->step(1.f / 60);
    engine::Node* root = engine::Node::create();
    director->getRunningScene()->addChild(root, 0, TAG_ROOT_LAYER);
    return root;
}

// Runs a few frames, waits for the web workers, then steps once more, so that requests started by
// the rows are over before the dialog is closed or the memory is read.
void settle() {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < 3; ++i) director->step(1.f / 60);
    engine::HttpClient::getInstance()->waitForWorkers();
    director->step(1.f / 60);
}

template <class Open>
void cycles(benchmark::State& state, Open open) {
    engine::Node* root = setUp();
    // Both documents outlive every round, so they add the same amount to each reading and cancel
    // out in the growth.
    const rapidjson::Document rows = rankRows();
    const rapidjson::Document lines = messages();
    double afterFirst = 0, last = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            engine::Node* dialog = open(root, rows, lines);
            settle();
            dialog->removeFromParent();
            settle();
            last = residentMb();
            // The first close is the baseline because one-time costs, such as caches filling up,
            // are already in it. The growth therefore covers the nine rounds after it.
            if (round == 0)
                afterFirst = last;
        }
    }
    state.counters["peak_MB"] = peakMb();
    state.counters["end_MB"] = last;
    state.counters["growth_after_first_MB"] = last - afterFirst;
}

void BM_RankingsOpenAndClose(benchmark::State& state) {
    // The callback must attach the dialog and return it, since cycles removes it from its parent.
    // With the default row count the three lists hold 60,000 rows.
    cycles(state, [](engine::Node* root, const rapidjson::Document& rows, const rapidjson::Document&) {
        rankLayer* rank = rankLayer::create();
        root->addChild(rank, 30, TAG_RANKING);
        rank->setRankCharm(rows);
        rank->setRankRich(rows);
        rank->setRankMax(rows);
        return static_cast<engine::Node*>(rank);
    });
}
// One iteration already holds all ten rounds. With more, each would overwrite the baseline and the
// growth would describe just the last one.
BENCHMARK(BM_RankingsOpenAndClose)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every avatar already in the texture cache: each row's request puts its picture at once.
void BM_RankingsWithCachedAvatarsOpenAndClose(benchmark::State& state) {
    // The keys run from 100000 upwards to match the gid values in rankRows. The filling happens
    // before the timed loop, but the textures do count in the memory figures.
    for (int i = 0; i < kRows; ++i) {
        engine::Image image;
        image.initBlank(2, 2);
        engine::TextureCache::getInstance()->addImage(&image, std::to_string(100000 + i));
    }
    BM_RankingsOpenAndClose(state);
}
// Registered after the plain rankings because nothing here empties the texture cache again; in the
// default order the plain run comes first, without these pictures.
BENCHMARK(BM_RankingsWithCachedAvatarsOpenAndClose)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EggBoardOpenAndClose(benchmark::State& state) {
    cycles(state, [](engine::Node* root, const rapidjson::Document& rows, const rapidjson::Document& lines) {
        danLayer* eggs = danLayer::create();
        root->addChild(eggs, 29, TAG_OFFER_SCREEN);
        eggs->setRank(rows);
        eggs->setMsglist(lines);
        return static_cast<engine::Node*>(eggs);
    });
}
BENCHMARK(BM_EggBoardOpenAndClose)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
