// The five-seat table entering a room with four other players seated: the answer through the receive
// path, the seats cleared and rebuilt, then one frame. A player meets this on every room entry and
// table change. Then a hand at that table: the deal, a bet and a compare, each with its allocations.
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
#include "support/CountingNew.h"

namespace {

std::string frameOf(int command, const google::protobuf::MessageLite& message) {
    std::string body;
    message.SerializePartialToString(&body);
    char header[MsgFrame::kHeaderSize];
    MsgFrame::writeHeader(header, command, int(body.size()), 0);
    return std::string(header, sizeof header) + body;
}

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

// A new table alone on the scene (the scene and the player made on the first call).
gameLayer* openTable() {
    engine::Director* director = engine::Director::getInstance();
    static const bool started = [director] {
        engine::setLogSink([](const std::string&) {});
        ClientScreens::install();
        engine::FileSystem::getInstance()->setWritablePath("/tmp/pelorin-bench-table");
        auto* me = new base::PlayerInfo();
        me->set_account_id(4321);
        me->set_name("bench");
        me->set_money(150000);
        CPlayer::getInstance()->set_playerInfo(me);
        director->runWithScene(engine::Scene::create());
        director->step(1.f / 60);
        return true;
    }();
    (void)started;
    director->getRunningScene()->removeAllChildren();
    gameLayer* table = gameLayer::create();
    if (!table)
        return nullptr;
    director->getRunningScene()->addChild(table);
    director->step(1.f / 60);
    return table;
}

void BM_TableEntersRoom(benchmark::State& state) {
    if (!openTable()) {
        state.SkipWithError("the table did not build");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const std::string frame = enterFrame();
    CServerMsg* connection = CServerMsg::getInstance();
    for (auto _ : state) {
        connection->feedBytes(frame.data(), int(frame.size()));
        director->step(1.f / 60);
    }
}
BENCHMARK(BM_TableEntersRoom)->Unit(benchmark::kMicrosecond);

// A hand after the entry: the deal to five seats, a follow bet with three chips, then a compare that
// ends the hand (the pot to the winner); the frames between run the moves to their ends.
void BM_TablePlaysAHand(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    gameLayer* table = openTable();
    if (!table) {
        state.SkipWithError("the table did not build");
        return;
    }
    CServerMsg* connection = CServerMsg::getInstance();
    const std::string enter = enterFrame();
    connection->feedBytes(enter.data(), int(enter.size()));
    logic_msg::TableStartInfo start;
    start.set_banker_id(2);
    start.set_next_id(1);
    start.set_cur_di(100);
    start.set_total(500);
    logic_msg::TableHandleInfo bet;
    bet.set_seat_id(2);
    bet.set_next_id(3);
    bet.set_cur_di(100);
    bet.set_turn(1);
    bet.set_coin_out(400);
    bet.set_coin(99600);
    bet.set_coin_table(800);
    bet.set_ya_coin(300);
    logic_msg::TableResultInfo compare;
    compare.set_win_id(2);
    compare.set_lose_id(3);
    compare.set_mark(1);
    for (int seat : {2, 3}) {
        logic_msg::PlayerResultInfo* row = compare.add_list();
        row->set_seat_id(seat);
        row->set_coin(seat == 2 ? 400 : -400);
        for (int c = 0; c < 3; ++c) {
            logic_msg::CardInfo* card = row->add_mylist();
            card->set_type(1 + c);
            card->set_num(3 + c);
        }
    }
    const std::string steps[3] = {frameOf(game_cmd::TABLE_START_NOTIFY, start),
                                  frameOf(game_cmd::TABLE_GENZHU_RESP, bet),
                                  frameOf(game_cmd::TABLE_RESULT_NOTIFY, compare)};
    long long allocs[3] = {};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const long long before = benchalloc::count();
            connection->feedBytes(steps[i].data(), int(steps[i].size()));
            allocs[i] += benchalloc::count() - before;
            for (int f = 0; f < 8; ++f) director->step(0.5f);
        }
    }
    const double n = double(state.iterations());
    state.counters["allocs_per_deal"] = double(allocs[0]) / n;
    state.counters["allocs_per_bet"] = double(allocs[1]) / n;
    state.counters["allocs_per_compare"] = double(allocs[2]) / n;
}
BENCHMARK(BM_TablePlaysAHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
