/*
 * Builds protobuf frames for a five-seat table and feeds them, by command number, to a table layer
 * placed on the scene. The layer has to be open before the first frame: open adds it, seated also
 * feeds the room-entry answer, and readyOwn followed by deal brings it into a hand. The static
 * helpers at the end read seats, labels and buttons back for the checks.
 */
#pragma once
// A table on the running scene, fed with frames as the dispatch would, on the injected clock.
#include <string>

#include "CardTable.h"
#include "GameCmd.pb.h"
#include "KingLayer.h"
#include "LogicMsg.pb.h"
#include "core/CoreFixture.h"
#include "engine/engine.h"
#include "gameLayer.h"

namespace tabletest {

class TableTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine::Settings::getInstance()->setStringForKey("jsonhost", "http://127.0.0.1:9");
        // Account 7 is also what table() writes on the own seat, so the two numbers have to change
        // together.
        own = login(7, 100000);
        own->set_name("me");
    }

    template <class T>
    T* open(int room, int tag = 3) {
        T* table = T::create();
        table->openRoom(room);
        scene()->addChild(table, 30, tag);
        return table;
    }

    // Five occupied seats, the own one `mySeat`; seat s is player "P<s>" with account 100 + s.
    static logic_msg::TableInfo table(int mySeat, int state = 10) {
        logic_msg::TableInfo info;
        info.set_table_id(42);
        info.set_state(state);
        info.set_my_seat_id(mySeat);
        info.set_di(100);
        info.set_bi_turn(3);
        info.set_max_turn(30);
        info.set_next_id(mySeat);
        for (int s = 1; s <= 5; ++s) {
            logic_msg::SeatInfo* seat = info.add_list();
            seat->set_seat_id(s);
            // With mySeat 1 the accounts are 7, 102, 103, 104 and 105; with a mySeat outside 1 to
            // 5 no row carries account 7.
            seat->set_account_id(s == mySeat ? 7 : 100 + s);
            seat->set_name("P" + std::to_string(s));
            seat->set_coin(5000);
            seat->set_state(state == 12 ? 12 : 10);
            seat->set_sex(s % 2);
        }
        return info;
    }

    template <class T>
    T* seated(int room = 1, int mySeat = 1) {
        T* t = open<T>(room);
        logic_msg::TableInfo info = table(mySeat);
        feed(game_cmd::PLAYER_ENTER_ROOM_RESP, &info);
        return t;
    }

    // Own seat ready, then the deal with the turn at `turn`.
    static void deal(int turn, int curDi = 100) {
        logic_msg::TableStartInfo start;
        start.set_banker_id(2);
        start.set_next_id(turn);
        start.set_cur_di(curDi);
        start.set_total(500);
        feed(game_cmd::TABLE_START_NOTIFY, &start);
    }
    static void readyOwn(int seat) {
        base::Int32ID id;
        id.set_id(seat);
        feed(game_cmd::TABLE_READY_NOTIFY, &id);
    }

    static engine::Node* part(engine::Node* seat, const char* name) {
        return seat ? seat->getChildByName(name) : nullptr;
    }
    static std::string textOf(engine::Node* n) {
        // The cast gives null for a null node as well, so an absent label compares unequal to the
        // expected text instead of crashing.
        auto* t = dynamic_cast<engine::TextBase*>(n);
        return t ? t->getString() : std::string("<none>");
    }
    static bool on(engine::Widget* w) { return w && w->isBright() && w->isEnabled(); }
    // Not the negation of on: a null widget, or one that is bright but disabled, fails both.
    static bool off(engine::Widget* w) { return w && !w->isBright() && !w->isEnabled(); }
    static int countChildren(engine::Node* n, int tag) {
        int c = 0;
        if (n)
            for (engine::Node* k : n->getChildren()) c += k->getTag() == tag;
        return c;
    }

    base::PlayerInfo* own = nullptr;
};

}  // namespace tabletest
