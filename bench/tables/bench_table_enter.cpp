// The five-seat table entering a room with four other players seated: the answer through the receive
// path, the seats cleared and rebuilt, then one frame. A player meets this on every room entry and
// table change.
#include <benchmark/benchmark.h>

#include <string>

#include "CPlayer.h"
#include "CServerMsg.h"
#include "ClientScreens.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"
#include "MsgFrame.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/FileSystem.h"
#include "gameLayer.h"

namespace {

std::string enterFrame() {
    logic_msg::TableInfo table;
    table.set_table_id(7);
    table.set_state(11);
    table.set_player_num(5);
    table.set_my_seat_id(1);
    table.set_di(100);
    table.set_max_turn(20);
    for (int seat = 1; seat <= 5; ++seat) {
        logic_msg::SeatInfo* s = table.add_list();
        s->set_seat_id(seat);
        s->set_state(11);
        s->set_coin(100000 + seat);
        s->set_name("玩家" + std::to_string(seat));
        s->set_sex(seat % 2);
        s->set_vip(seat);
    }
    std::string body;
    table.SerializePartialToString(&body);
    char header[MsgFrame::kHeaderSize];
    MsgFrame::writeHeader(header, game_cmd::PLAYER_ENTER_ROOM_RESP, int(body.size()), 0);
    return std::string(header, sizeof header) + body;
}

void BM_TableEntersRoom(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    ClientScreens::install();
    engine::FileSystem::getInstance()->setWritablePath("/tmp/pelorin-bench-table");
    auto* me = new base::PlayerInfo();
    me->set_account_id(4321);
    me->set_name("bench");
    me->set_money(150000);
    CPlayer::getInstance()->set_playerInfo(me);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    director->step(1.f / 60);
    gameLayer* table = gameLayer::create();
    if (!table) {
        state.SkipWithError("the table did not build");
        return;
    }
    director->getRunningScene()->addChild(table);
    director->step(1.f / 60);
    const std::string frame = enterFrame();
    CServerMsg* connection = CServerMsg::getInstance();
    for (auto _ : state) {
        connection->feedBytes(frame.data(), int(frame.size()));
        director->step(1.f / 60);
    }
}
BENCHMARK(BM_TableEntersRoom)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
