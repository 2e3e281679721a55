// The prize match's table: opened over the last one (a player meets this on every accepted sign-up),
// and the prize roll with five seats dealt, each followed by one frame; heap allocations per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "BjGameLayer.h"
#include "CPlayer.h"
#include "CServerMsg.h"
#include "ClientScreens.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "MsgFrame.h"
#include "ScreenBase.h"
#include "Tags.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/HttpClient.h"

#include "support/CountingNew.h"

namespace {

// Measures two steps of the match table against one lobby layer that both benchmarks share. The
// static initialiser here sets up the client, the player and the scene on the first call, and
// later calls return the same layer. The first benchmark opens a table under a fixed tag again and
// again; the second opens it once and feeds it the same start message each time through
// CServerMsg. Both remove the table by its tag at the end, so the next run begins without one.
engine::Node* sceneWithLobby() {
    static engine::Node* lobby = [] {
        engine::setLogSink([](const std::string&) {});
        ClientScreens::install();
        engine::FileSystem::getInstance()->setWritablePath("/tmp/pelorin-bench-match");
        // Avatar requests fail at once, without a connection each.
        engine::HttpClient::getInstance()->setOffline(true);
        auto* me = new base::PlayerInfo();
        me->set_account_id(4321);
        me->set_name("bench");
        me->set_money(150000);
        CPlayer::getInstance()->set_playerInfo(me);
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(engine::Scene::create());
        director->step(1.f / 60);
        engine::Node* l = engine::Layer::create();
        director->getRunningScene()->addChild(l, Z_LOBBY, TAG_LOBBY);
        return l;
    }();
    return lobby;
}

// Builds the bytes of one start message as they would arrive: a header that carries the body's
// size, then the serialized body. All five seats hold the same three cards, types 1, 2, 3 with
// numbers 2, 3, 4.
std::string startFrame() {
    logic_msg::BJstartInfo s;
    s.set_banker(4);
    s.set_ratio(3);
    s.set_lv1(123450000);
    for (int i = 1; i <= 5; ++i) {
        logic_msg::BJseatInfo* e = s.add_list_info();
        e->set_seat_id(i);
        // Seat 2 gets the account id that sceneWithLobby gave the local player, so one seat is the
        // player's own; the others become 101, 103, 104 and 105.
        e->set_account_id(i == 2 ? 4321 : 100 + i);
        e->set_coin(100000 * i);
        e->set_name("p" + std::to_string(i));
        e->set_vip(i);
        for (int k = 0; k < 3; ++k) {
            logic_msg::CardInfo* c = e->mutable_list()->add_list();
            c->set_type(1 + k);
            c->set_num(2 + k);
        }
    }
    std::string body;
    s.SerializePartialToString(&body);
    char header[MsgFrame::kHeaderSize];
    MsgFrame::writeHeader(header, game_cmd::BAOJI_START_NOTIFY, int(body.size()), 0);
    // The header's length is passed explicitly because it is binary and may hold zero bytes, at
    // which a plain C string would end.
    return std::string(header, sizeof header) + body;
}

void BM_MatchTableOpensOverTheLast(benchmark::State& state) {
    engine::Node* lobby = sceneWithLobby();
    engine::Director* director = engine::Director::getInstance();
    long long allocs = 0;
    for (auto _ : state) {
        // Counts the opening, setParam and the frame together. The first pass of a run has no
        // earlier table under the tag; the later ones do.
        const long long before = benchalloc::count();
        if (BjGameLayer* t = ScreenBase::openChildOf<BjGameLayer>(lobby, TAG_MATCH_TABLE, Z_SCREEN))
            t->setParam(50000, "2500万", 2);
        director->step(1.f / 60);
        allocs += benchalloc::count() - before;
    }
    state.counters["allocs_per_open"] = double(allocs) / double(state.iterations());
    lobby->removeChildByTag(TAG_MATCH_TABLE);
}
BENCHMARK(BM_MatchTableOpensOverTheLast)->Unit(benchmark::kMicrosecond);

// The roll's frame, then half a second: the slots stop and the seats fill within a few steps.
void BM_MatchPrizeRoll(benchmark::State& state) {
    engine::Node* lobby = sceneWithLobby();
    engine::Director* director = engine::Director::getInstance();
    if (BjGameLayer* t = ScreenBase::openChildOf<BjGameLayer>(lobby, TAG_MATCH_TABLE, Z_SCREEN))
        t->setParam(50000, "2500万", 2);
    director->step(1.f / 60);
    // The table is opened and the message serialized before the loop, so neither is part of the
    // time or the allocations per roll.
    const std::string frame = startFrame();
    CServerMsg* connection = CServerMsg::getInstance();
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = benchalloc::count();
        connection->feedBytes(frame.data(), int(frame.size()));
        // A single step of half a second, not thirty frames, so the count covers one pass through
        // the director.
        director->step(0.5f);
        allocs += benchalloc::count() - before;
    }
    state.counters["allocs_per_roll"] = double(allocs) / double(state.iterations());
    lobby->removeChildByTag(TAG_MATCH_TABLE);
}
BENCHMARK(BM_MatchPrizeRoll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
