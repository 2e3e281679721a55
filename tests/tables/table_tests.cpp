// The three-card table on the injected clock: layouts, seats, ready and deal, betting answers,
// compare, result panel, hand end, kicks and money notices.
#include <functional>
#include <string>
#include <vector>

#include "DropCoin.h"
#include "FullInfoLayer.h"
#include "GameCmd.pb.h"
#include "MissionLayer.h"
#include "TableFixture.h"
#include "tbChatLayer.h"

using namespace tabletest;
using namespace TableTags;

// Plays hands of the three-card table by feeding messages in the order a server sends them:
// entering, ready, deal, bets and looks, compare, hand end. After these steps the tests read
// widgets, the state record and recorded sounds. Timed effects are tested just before and just
// after their moment by moving the clock by hand. Two builders supply the result and hand-end
// messages, and tests that open several tables remove one before opening the next, so that its
// handlers and timers stay out. The first tests compare layouts with the widget names the code
// looks up.
TEST(TableLayouts, DeclareEveryWidgetTheTablesLookUp) {
    // The popups the tables load themselves; the tables' own layouts and the chat panel's are checked
    // against their binding tables below.
    for (const LayoutParts& popup : TableParts::popups())
        EXPECT_EQ(engine::LayoutLoader::missingNames(popup.layout, popup.paths), std::vector<std::string>())
            << popup.layout;
    for (const std::string& effect : TableParts::effects()) {
        engine::Timeline* tl = engine::LayoutLoader::createTimeline(effect);
        ASSERT_NE(tl, nullptr) << effect;
        EXPECT_GT(tl->getDuration(), 0) << effect;
    }
}

class ThreeCardTable : public TableTest {};

// Both tables' layouts and the chat panel's hold every widget their binding tables look up.
TEST_F(ThreeCardTable, EachTableLayoutHoldsWhatTheTableDeclares) {
    auto* chat = tbChatLayer::create();
    scene()->addChild(chat, 30, 5);
    // The tables take tags 3 and 4 so that both can stand in the scene at once. The casts give the
    // list one element type.
    for (ScreenBase* t : {static_cast<ScreenBase*>(open<gameLayer>(1, 3)),
                          static_cast<ScreenBase*>(open<KingLayer>(1, 4)), static_cast<ScreenBase*>(chat)}) {
        const std::vector<std::string> paths = t->declaredPaths();
        // An empty list of paths would have no missing names and pass the next check without
        // testing anything, so a minimum length is asked for first.
        EXPECT_GT(paths.size(), t == chat ? 10u : 60u) << t->usedLayout();
        EXPECT_EQ(engine::LayoutLoader::missingNames(t->usedLayout(), paths), std::vector<std::string>())
            << t->usedLayout();
    }
    // Every seat panel holds every part the tables look up on it.
    for (bool swap : {false, true}) {
        const std::vector<std::string> parts = TableParts::seatPartPaths(swap);
        // Five seats with 15 parts make 75. The swap table has one part more on a seat, which
        // makes 80.
        EXPECT_EQ(parts.size(), swap ? 80u : 75u);
        EXPECT_EQ(engine::LayoutLoader::missingNames(swap ? "Game_qianwang.csb" : "Game.csb", parts),
                  std::vector<std::string>());
    }
}

TEST_F(ThreeCardTable, SeatRingPutsEveryOwnSeatAtTheBottom) {
    for (int m = 1; m <= 5; ++m) {
        gameLayer* t = open<gameLayer>(1);
        logic_msg::TableInfo info = table(m);
        feed(game_cmd::PLAYER_ENTER_ROOM_RESP, &info);
        EXPECT_EQ(t->state().mySeatId, m);
        EXPECT_EQ(t->seatPanel(m), t->view().seatPanel3);
        // The panels stay in place and the seats turn around them. With own seat 4, seat 5 is on
        // seatPanel4, seat 2 (4 + 3 wrapped) on seatPanel0 and seat 3 (4 + 4 wrapped) on
        // seatPanel1.
        EXPECT_EQ(t->seatPanel(TableRules::ringSeat(m + 1)), t->view().seatPanel4);
        EXPECT_EQ(t->seatPanel(TableRules::ringSeat(m + 3)), t->view().seatPanel0);
        EXPECT_EQ(textOf(part(t->view().seatPanel3, "Label_name")), "P" + std::to_string(m));
        EXPECT_EQ(textOf(part(t->view().seatPanel1, "Label_name")),
                  "P" + std::to_string(TableRules::ringSeat(m + 4)));
        // The panel keeps its tag of the place whatever seat it shows, in line with the ring in
        // the rules tests.
        EXPECT_EQ(t->view().seatPanel1->getTag(), 2);
        t->removeFromParent();
    }
}

TEST_F(ThreeCardTable, EnteringSendsTheOpenersRoomsAndLeavingDropsEveryHandler) {
    std::vector<size_t> before;
    const int commands[] = {game_cmd::MONEY_CHANGE_NOTIFY, game_cmd::PLAYER_ENTER_ROOM_RESP,
                            game_cmd::TABLE_START_NOTIFY,  game_cmd::TABLE_END_NOTIFY,
                            game_cmd::CHAT_RECEIVE_MSG,    game_cmd::PRIVATE_KICK_NOTIFY};
    // Counts are taken before the table opens because other objects may listen to the same
    // commands. The table has to bring them back to these values, not to zero.
    for (int cmd : commands) before.push_back(EventManger::getInstance()->handlerCount(cmd));
    gameLayer* t = open<gameLayer>(110);
    EXPECT_EQ(EventManger::getInstance()->handlerCount(game_cmd::PLAYER_ENTER_ROOM_RESP), before[1] + 1);
    logic_msg::TableInfo info = table(2);
    // Account 0 marks a free seat, and its panel is hidden.
    info.mutable_list(0)->set_account_id(0);  // seat 1 empty
    feed(game_cmd::PLAYER_ENTER_ROOM_RESP, &info);
    EXPECT_FALSE(t->seatPanel(1)->isVisible());
    EXPECT_TRUE(t->seatPanel(3)->isVisible());
    EXPECT_FALSE(t->view().changeTableButton->isVisible());  // private room
    t->removeFromParent();
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(EventManger::getInstance()->handlerCount(commands[i]), before[i]) << commands[i];
}

TEST_F(ThreeCardTable, ReadyCountdownShowsEachSecondAndHidesAfterZero) {
    gameLayer* t = seated<gameLayer>();
    base::Int32ID secs;
    secs.set_id(10);
    feed(game_cmd::PLAYER_ENTER_READY_RESP, &secs);
    advance(1.0f);
    EXPECT_EQ(textOf(t->view().readyClockText), "9");
    EXPECT_TRUE(t->view().readyClock->isVisible());
    // Ten seconds have passed in all. The zero stays on screen for one more second before clock
    // and text are hidden.
    advance(9.0f);
    EXPECT_EQ(textOf(t->view().readyClockText), "0");
    advance(1.0f);
    EXPECT_FALSE(t->view().readyClock->isVisible());
    EXPECT_FALSE(t->view().readyClockText->isVisible());
}

TEST_F(ThreeCardTable, ReadyNotificationsAndTheDeal) {
    gameLayer* t = seated<gameLayer>(1, 1);
    base::Int32ID secs;
    // Five seconds less the two that pass next leave 3 on the clock, the number at which the start
    // notice must freeze it.
    secs.set_id(5);
    feed(game_cmd::PLAYER_ENTER_READY_RESP, &secs);
    advance(2.0f);
    // Another seat's ready shows just that seat's mark. The own ready also switches the button off
    // and moves the own seat state to 11; the start notice then takes it to 12.
    readyOwn(3);
    EXPECT_TRUE(part(t->seatPanel(3), "Image_ready")->isVisible());
    readyOwn(1);
    EXPECT_TRUE(off(t->view().readyButton));
    EXPECT_EQ(t->state().mySeatState, 11);

    logic_msg::TableStartInfo start;
    start.set_banker_id(2);
    start.set_next_id(1);
    start.set_cur_di(100);
    start.set_total(500);
    // With this mark the own first turn offers all-in while follow and raise are off, the same
    // buttons as mode 3 in the rules tests.
    start.set_quan_mark(2);
    start.add_list_info()->set_seat_id(4);
    start.mutable_list_info(0)->set_coin_out(-1);  // sits this hand out
    feed(game_cmd::TABLE_START_NOTIFY, &start);
    EXPECT_EQ(textOf(t->view().readyClockText), "3");  // stopped where it was
    advance(2.0f);
    EXPECT_EQ(textOf(t->view().readyClockText), "3");
    EXPECT_EQ(t->state().mySeatState, 12);
    EXPECT_TRUE(t->view().actionBar->isVisible());
    EXPECT_TRUE(on(t->view().allInButton));
    EXPECT_TRUE(off(t->view().followButton));
    EXPECT_TRUE(off(t->view().raiseButton));
    // Seat 4 gets no cards and no chip; the other four seats throw one chip each.
    EXPECT_EQ(t->seatPanel(4)->getChildByTag(TAG_DEALT_CARD), nullptr);
    EXPECT_EQ(t->view().chipImage->getChildrenCount(), 4u);
    engine::Node* own = t->seatPanel(1);
    engine::Node* other = t->seatPanel(2);
    const float ownGap = own->getChildByTag(TAG_DEALT_CARD + 2)->getPositionX() -
                         own->getChildByTag(TAG_DEALT_CARD + 1)->getPositionX();
    const float otherGap = other->getChildByTag(TAG_DEALT_CARD + 2)->getPositionX() -
                           other->getChildByTag(TAG_DEALT_CARD + 1)->getPositionX();
    // The own cards lie side by side, one card width apart. Those of the others overlap, a fifth
    // of a width apart.
    EXPECT_FLOAT_EQ(ownGap, own->getChildByTag(TAG_DEALT_CARD)->getContentSize().width);
    EXPECT_FLOAT_EQ(otherGap, ownGap / 5);
    EXPECT_TRUE(part(t->seatPanel(2), "zhuang")->isVisible());
    EXPECT_EQ(textOf(t->view().baseBetLabel), "底注：100");
    EXPECT_EQ(textOf(t->view().currentBetLabel), "500");
}

// A later deal reads as the first: after the last deal ended, while its cards were still moving, and
// after a seat change moved where the cards go (as a table seated there from the start deals).
TEST_F(ThreeCardTable, ALaterDealReadsAsTheFirst) {
    // Deals and records the five seat panels as text at 0, 0.3 and so on up to 2.1 seconds.
    // Because the clock moves in the loop's step, the first record shows the moment of the deal.
    // Two deals are equal when all eight records match, positions of moving cards included.
    auto watchDeal = [this](gameLayer* t) {
        deal(1);
        std::vector<std::string> frames;
        for (int k = 0; k < 8; ++k, advance(0.3f)) {
            std::string seats;
            for (int s = 1; s <= 5; ++s) seats += pelorin::test::dumpScene(t->seatPanel(s));
            frames.push_back(seats);
        }
        return frames;
    };
    // The reference for seat 3 comes from a table seated there from the start. It is removed
    // before the table under test opens.
    gameLayer* other = seated<gameLayer>(1, 3);
    const std::vector<std::string> fromSeat3 = watchDeal(other);
    other->removeFromParent();

    gameLayer* t = seated<gameLayer>(1, 1);
    const std::vector<std::string> fresh = watchDeal(t);
    // Makes sure that the records really change over time; a still picture would make the
    // comparisons below meaningless.
    ASSERT_NE(fresh.front(), fresh.back());
    EXPECT_EQ(watchDeal(t), fresh);
    // Stops in the middle of a deal, so the following one starts while cards are still on their
    // way.
    deal(1);
    advance(0.7f);
    EXPECT_EQ(watchDeal(t), fresh);
    // The same table object gets a new own seat. Card targets kept from seat 1 would show in the
    // records.
    logic_msg::TableInfo again = table(3);
    feed(game_cmd::PLAYER_ENTER_ROOM_RESP, &again);
    EXPECT_EQ(watchDeal(t), fromSeat3);
}

TEST_F(ThreeCardTable, ThirdCardRevealsTheCardAreaAfterTheDealSequence) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(2);
    engine::Node* area = part(t->seatPanel(3), "Image_card");
    EXPECT_FALSE(area->isVisible());
    advance(2.3f);
    EXPECT_TRUE(area->isVisible());
    EXPECT_TRUE(off(t->view().followButton));  // mode 2: another seat's turn
}

TEST_F(ThreeCardTable, NotReadyAtTheDealWaitsWithReadyOffAndChangeOn) {
    gameLayer* t = seated<gameLayer>();
    // There is no readyOwn() before this deal, which leaves the player out of the hand: ready
    // makes no sense while it runs, but changing the table does.
    deal(2);
    EXPECT_FALSE(t->view().actionBar->isVisible());
    EXPECT_TRUE(t->view().readyPanel->isVisible());
    EXPECT_TRUE(off(t->view().readyButton));
    EXPECT_TRUE(on(t->view().changeTableButton));
}

TEST_F(ThreeCardTable, BetAnswersMoveTheTurnThrowBoundedChipsAndSetTheButtons) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(2);
    const size_t ante = t->view().chipImage->getChildrenCount();
    struct Case {
        int cmd;
        int64_t ya;
        int next;
        int biMark;
        // Chips thrown are the bet divided by the base bet of 100, capped at 15: 300 gives 3, 200
        // gives 2, and 2000000000 would give 20000000 without the cap.
        size_t chips;
        bool compareOn;
    } cases[] = {
        {game_cmd::TABLE_GENZHU_RESP, 300, 1, 1, 3, true},  // follow, own turn, compare allowed
        {game_cmd::TABLE_GENZHU_RESP, 300, 1, 0, 3, false},
        {game_cmd::TABLE_GENZHU_RESP, 2000000000, 1, 1, 15, true},  // absurd amount: capped
        {game_cmd::TABLE_JIAZHU_RESP, 200, 1, 1, 2, false},         // raise never opens compare
        {game_cmd::TABLE_GENZHU_RESP, 300, 3, 1, 3, false},         // someone else's turn
    };
    for (const Case& c : cases) {
        // The pile grows from case to case, so the difference is what belongs to one answer.
        const size_t before = t->view().chipImage->getChildrenCount();
        logic_msg::TableHandleInfo h;
        h.set_seat_id(2);
        h.set_next_id(c.next);
        h.set_cur_di(100);
        h.set_turn(2);
        h.set_coin_table(900);
        h.set_coin_out(300);
        h.set_coin(4700);
        h.set_bi_mark(c.biMark);
        h.set_ya_coin(c.ya);
        feed(c.cmd, &h);
        EXPECT_EQ(t->view().chipImage->getChildrenCount() - before, c.chips) << c.cmd << " ya " << c.ya;
        EXPECT_EQ(on(t->view().compareButton), c.compareOn) << c.cmd << " bi " << c.biMark;
        EXPECT_EQ(t->state().turnSeatId, c.next);
        EXPECT_NE(part(t->seatPanel(c.next), "Image_time")->getChildByTag(TAG_SEAT_RING), nullptr);
        // The label follows coin_out, which is 300 in all cases, and not ya_coin, which changes
        // from row to row.
        EXPECT_EQ(textOf(part(t->seatPanel(2), "Label_coin")), "300");
    }
    EXPECT_GT(t->view().chipImage->getChildrenCount(), ante);
    // An all-in answer throws at most 15 chips; -10 shows the recharge offer.
    logic_msg::TableHandleInfo all;
    all.set_seat_id(3);
    all.set_next_id(1);
    all.set_cur_di(100);
    // 1000000 over a base bet of 100 would be 10000 chips, so the cap applies to all-in answers as
    // well.
    all.set_quan_coin(1000000);
    const size_t before = t->view().chipImage->getChildrenCount();
    feed(game_cmd::TABLE_SUOHA_RESP, &all);
    EXPECT_EQ(t->view().chipImage->getChildrenCount() - before, 15u);
    EXPECT_TRUE(on(t->view().allInButton));
    feed(game_cmd::TABLE_GENZHU_RESP, nullptr, -10);
    EXPECT_EQ(boxText(), "钱币不够");
}

TEST_F(ThreeCardTable, ChipPicturesFollowTheBaseBetOfEachRoomAnswer) {
    gameLayer* t = seated<gameLayer>();
    const int factors[5] = {1, 2, 5, 8, 10};
    // The base bet changes, repeats and goes back, so that pictures left over from an earlier
    // answer would be noticed. For 300 the five chips read 300, 600, 1500, 2400 and 3000.
    for (int di : {100, 300, 300, 100}) {
        logic_msg::TableInfo info = table(1);
        info.set_di(di);
        feed(game_cmd::PLAYER_ENTER_ROOM_RESP, &info);
        for (int i = 0; i < 5; ++i) {
            const std::string amount = std::to_string(di * factors[i]);
            engine::Button* chip = t->view().chipButtons[i];
            EXPECT_EQ(chip->getNormalTextureName(), "chips/chip_" + amount + ".png") << di;
            EXPECT_EQ(chip->getDisabledTextureName(), "chips/chip_" + amount + "_gray.png") << di;
            EXPECT_EQ(chip->getTag(), i + 1);
        }
    }
}

TEST_F(ThreeCardTable, CompareTimelineOnTheInjectedClock) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    advance(2.0f);
    logic_msg::TableResultInfo r;
    r.set_win_id(1);
    r.set_lose_id(2);
    // Mark 0 means that the hand goes on after the compare: the panel closes by itself and the
    // turn passes to seat 3.
    r.set_mark(0);
    r.set_next_id(3);
    r.set_bi_mark(1);
    // Added to the pot in full, while the chips thrown are whole multiples of the base bet: 250
    // over 100 makes 2.
    r.set_outcoin(250);
    for (int s : {1, 2}) {
        auto* row = r.add_list();
        row->set_seat_id(s);
        row->set_account_id(s == 1 ? 7 : 102);
        row->set_coin(s == 1 ? 400 : 300);
    }
    const size_t before = t->view().chipImage->getChildrenCount();
    const long long pot = t->state().potTotal;
    feed(game_cmd::TABLE_RESULT_NOTIFY, &r);
    EXPECT_EQ(t->state().potTotal, pot + 250);
    EXPECT_EQ(t->view().chipImage->getChildrenCount() - before, 2u);
    EXPECT_TRUE(off(t->view().compareButton));
    EXPECT_TRUE(t->view().dealerNode->isVisible());
    EXPECT_FALSE(part(t->seatPanel(1), "Image_card")->isVisible());
    // Two compare rows on the panel, each with three cards and a hidden mark on the right card.
    std::vector<engine::Node*> rows;
    // The compare rows are picked out of the panel's children by their z-order of 100.
    for (engine::Node* n : t->view().dealerNode->getChildren())
        if (n->getLocalZOrder() == 100)
            rows.push_back(n);
    ASSERT_EQ(rows.size(), 2u);
    // The mark sits on the third card of the first row, that of seat 1, the winner. It exists from
    // the start and is just hidden, so this pointer can be taken before it shows.
    engine::Node* mark = rows[0]->getChildByTag(TAG_FACE_CARD + 2)->getChildByTag(999);
    advance(1.2f);
    EXPECT_FALSE(mark->isVisible());
    advance(0.1f);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(mark)->getPictureName(), "bipai/jiesuan_iconwin.png");
    // The own card area returns before the panel closes. At 3.05 seconds both are visible; 0.2
    // seconds later the panel is gone and the time ring has moved to seat 3.
    advance(1.75f);  // 3.05 s
    EXPECT_TRUE(part(t->seatPanel(1), "Image_card")->isVisible());
    EXPECT_TRUE(t->view().dealerNode->isVisible());
    advance(0.2f);
    EXPECT_FALSE(t->view().dealerNode->isVisible());
    EXPECT_NE(part(t->seatPanel(3), "Image_time")->getChildByTag(TAG_SEAT_RING), nullptr);
    bool won = false;
    for (const auto& c : audioCalls()) won |= c.file == "audio/biwin.mp3";
    EXPECT_TRUE(won);
}

namespace {
// A compare that ends the hand, shown by mark 1. Seat 2 wins 800, seats 1 and 3 lose 400 each.
// Card numbers are the seat + 1 and types run from 1 to 3, so the third card of seat 2 is
// card_3_3.
logic_msg::TableResultInfo handOver() {
    logic_msg::TableResultInfo r;
    r.set_win_id(2);
    r.set_lose_id(1);
    r.set_mark(1);
    for (int s : {1, 2, 3}) {
        auto* row = r.add_list();
        row->set_seat_id(s);
        row->set_coin(s == 2 ? 800 : -400);
        row->set_coin_now(1000 * s);
        for (int k = 0; k < 3; ++k) {
            auto* c = row->add_mylist();
            c->set_type(k + 1);
            c->set_num(s + 1);
        }
    }
    return r;
}
}  // namespace

TEST_F(ThreeCardTable, HandOverOpensTheResultPanelWithEachRowsOwnMoney) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    logic_msg::TableResultInfo r = handOver();
    feed(game_cmd::TABLE_RESULT_NOTIFY, &r);
    EXPECT_EQ(t->getChildByTag(TAG_RESULT_PANEL), nullptr);
    // The chips are cleared before the panel opens: at 1.3 seconds the pile is empty and there is
    // no panel yet, at 1.5 seconds it is there.
    advance(1.3f);
    EXPECT_EQ(t->view().chipImage->getChildrenCount(), 0u);
    EXPECT_EQ(t->getChildByTag(TAG_RESULT_PANEL), nullptr);
    advance(0.2f);
    engine::Node* panel = t->getChildByTag(TAG_RESULT_PANEL);
    ASSERT_NE(panel, nullptr);
    // The title speaks for the own seat, which lost, while the winner's row still carries the
    // winning icon.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(panel->findByName("jiesuan_titlewin_3"))->getPictureName(),
              "jiesuan/jiesuan_titleloose.png");
    EXPECT_TRUE(panel->findByName("jiesuan_tx_loose_3")->isVisible());
    // Three players took part, so the row for a fourth stays hidden.
    EXPECT_FALSE(panel->findByName("jiesuan_tx_loose_4")->isVisible());
    engine::Node* winnerRow = panel->findByName("jiesuan_tx_loose_2");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(winnerRow->getChildByName("jiesuan_iconloose"))->getPictureName(),
              "jiesuan/jiesuan_iconwin.png");
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(winnerRow->getChildByName("card_paibei_3"))->getPictureName(),
              "card/card_3_3.png");
    // The seats show coin_now, 1000 times the seat number, and not the win or loss of the hand.
    for (int s : {1, 2, 3}) EXPECT_EQ(textOf(part(t->seatPanel(s), "Label_money")), std::to_string(1000 * s));
    advance(1.0f);
    EXPECT_EQ(textOf(panel->findByName("Text_10")), "5");
    // The panel counts down and closes by itself when nobody presses a button.
    advance(5.1f);
    EXPECT_EQ(t->getChildByTag(TAG_RESULT_PANEL), nullptr);
}

TEST_F(ThreeCardTable, ResultPanelOkReadiesAndBackOnlyResets) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    logic_msg::TableResultInfo r = handOver();
    feed(game_cmd::TABLE_RESULT_NOTIFY, &r);
    advance(1.5f);
    engine::Node* panel = t->getChildByTag(TAG_RESULT_PANEL);
    ASSERT_NE(panel, nullptr);
    // A box still open from before would spoil the check for a box after the press, so it is
    // hidden first.
    if (box())
        box()->setVisible(false);
    ASSERT_TRUE(tap(panel->findByName("Button_1")));
    EXPECT_EQ(t->getChildByTag(TAG_RESULT_PANEL), nullptr);
    // Pressing either button must stop the automatic ready; left scheduled, it would ready the
    // player after a press that meant just going back.
    EXPECT_FALSE(t->isScheduled(&CardTable::ReadyAuto));
    EXPECT_FALSE(boxShowing());  // no ready asked for

    // OK readies: with no server to take it, the ready shows the lost connection.
    feed(111022, &r);
    advance(1.5f);
    panel = t->getChildByTag(TAG_RESULT_PANEL);
    ASSERT_NE(panel, nullptr);
    if (box())
        box()->setVisible(false);
    ASSERT_TRUE(tap(panel->findByName("Button_2")));
    EXPECT_EQ(t->getChildByTag(TAG_RESULT_PANEL), nullptr);
    EXPECT_FALSE(t->isScheduled(&CardTable::ReadyAuto));
    EXPECT_TRUE(boxShowing());
    EXPECT_EQ(boxText(), CServerMsg::kDisconnectText);
}

namespace {
// The default table id 42 is that of the seated table. Mark 1 adds the details of a last compare,
// which is shown before the settlement and so delays the timeline.
logic_msg::PlayerResultInfoList endOfHand(int mark, int tableId = 42) {
    logic_msg::PlayerResultInfoList e;
    e.set_win_id(2);
    e.set_lose_id(1);
    e.set_end_mark(1);
    e.set_mark(mark);
    e.set_table_id(tableId);
    for (int s : {1, 2}) {
        auto* row = e.add_list();
        row->set_seat_id(s);
        row->set_coin(s == 2 ? 1200000 : -500);
        for (int k = 0; k < 3; ++k) {
            auto* c = row->add_mylist();
            c->set_type(1);
            c->set_num(k + 2);
        }
    }
    if (mark == 1) {
        auto* bi = e.mutable_bi_info();
        bi->set_win_id(2);
        bi->set_lose_id(1);
        bi->set_mark(1);
        for (int s : {1, 2}) bi->add_list()->set_seat_id(s);
    }
    return e;
}
// The settlement label is recognised by its z-order of 900. Null means that it has not appeared
// yet or is already gone, and the tests use it in both senses.
engine::Label* settlementLabel(engine::Node* seat) {
    for (engine::Node* n : seat->getChildren())
        if (n->getLocalZOrder() == 900)
            return dynamic_cast<engine::Label*>(n);
    return nullptr;
}
}  // namespace

TEST_F(ThreeCardTable, HandEndTimelinesByMark) {
    struct Case {
        int mark;
        float settle;
        // Seconds after the end notice. A last compare shifts both moments by 3.5 seconds, and in
        // both cases the reset follows 3 seconds after the settlement.
        float reset;
    } cases[] = {{0, 2.2f, 5.2f}, {1, 5.7f, 8.7f}};
    for (const Case& c : cases) {
        gameLayer* t = seated<gameLayer>();
        readyOwn(1);
        deal(1);
        advance(2.0f);
        logic_msg::PlayerResultInfoList e = endOfHand(c.mark);
        feed(game_cmd::TABLE_END_NOTIFY, &e);
        EXPECT_TRUE(t->state().handEnded);
        EXPECT_TRUE(t->state().settlementShowing);
        EXPECT_EQ(t->state().potTotal, 0);  // InitEnd
        // State 10 comes at once with the notice, so the player can ready up while the settlement
        // still runs.
        EXPECT_EQ(t->state().mySeatState, 10);
        advance(c.settle - 0.1f);
        EXPECT_EQ(settlementLabel(t->seatPanel(2)), nullptr) << c.mark;
        EXPECT_GT(t->view().chipImage->getChildrenCount(), 0u);
        advance(0.15f);
        EXPECT_EQ(t->view().chipImage->getChildrenCount(), 0u);
        engine::Label* gain = settlementLabel(t->seatPanel(2));
        engine::Label* loss = settlementLabel(t->seatPanel(1));
        ASSERT_NE(gain, nullptr) << c.mark;
        ASSERT_NE(loss, nullptr);
        // Settlement amounts carry a sign and are printed in full, even at a size that table
        // amounts shorten.
        EXPECT_EQ(gain->getString(), "+1200000");
        EXPECT_EQ(gain->getBMFontFilePath(), "fonts/winfont.fnt");
        EXPECT_EQ(loss->getString(), "-500");
        engine::Node* own = t->seatPanel(1);
        EXPECT_FLOAT_EQ(own->getChildByTag(TAG_FACE_CARD + 1)->getPositionX() -
                            own->getChildByTag(TAG_FACE_CARD)->getPositionX(),
                        own->getChildByTag(TAG_FACE_CARD)->getContentSize().width);
        // Brings the clock to 0.05 seconds before the reset, since the steps so far ended 0.05
        // after the settlement. For mark 0 that is 2.1, 2.25, 5.15 and finally 5.35 seconds.
        advance(c.reset - c.settle - 0.1f);
        EXPECT_TRUE(t->state().settlementShowing);
        EXPECT_NE(own->getChildByTag(TAG_FACE_CARD), nullptr);
        advance(0.2f);
        EXPECT_FALSE(t->state().settlementShowing);
        EXPECT_EQ(own->getChildByTag(TAG_FACE_CARD), nullptr);
        EXPECT_TRUE(t->view().readyPanel->isVisible());
        t->removeFromParent();
    }
}

TEST_F(ThreeCardTable, ADealDuringTheLastHandsEndFinishesThatEndFirst) {
    // The server deals again 4 s after the end notice, before the settlement (compare) or its reset.
    for (int mark : {1, 0}) {
        gameLayer* t = seated<gameLayer>();
        readyOwn(1);
        deal(1);
        advance(2.0f);
        logic_msg::PlayerResultInfoList e = endOfHand(mark);
        feed(game_cmd::TABLE_END_NOTIFY, &e);
        advance(4.0f);
        readyOwn(1);
        deal(2);
        for (float upTo : {6.0f, 9.0f}) {
            // Four seconds have gone by already, so these steps reach 6 and 9 seconds after the
            // end notice. Both moments of the old compare timeline, 5.7 and 8.7, lie behind by
            // then; a timer of the old hand still running would have wiped the new cards.
            advance(upTo == 6.0f ? 2.0f : 3.0f);
            // Five chips are the antes of the new hand alone. More would be leftovers of the last
            // pile, fewer would mean that the old settlement had cleared the new one.
            EXPECT_EQ(t->view().chipImage->getChildrenCount(), 5u) << mark << " at " << upTo;
            for (auto& entry : t->view().seatPanels) {
                engine::Node* seat = entry.second;
                // All seats must hold three card backs and no faces, which also proves that the
                // cards shown at the old hand's end were removed.
                for (int k = 0; k < 3; ++k) {
                    engine::Node* back = seat->getChildByTag(TAG_DEALT_CARD + k);
                    ASSERT_NE(back, nullptr) << mark << " seat " << entry.first << " at " << upTo;
                    EXPECT_TRUE(back->isVisible());
                    EXPECT_EQ(seat->getChildByTag(TAG_FACE_CARD + k), nullptr);
                }
                EXPECT_EQ(settlementLabel(seat), nullptr) << mark << " seat " << entry.first;
            }
            EXPECT_FALSE(t->state().settlementShowing) << mark << " at " << upTo;
            EXPECT_FALSE(t->state().handEnded);
            EXPECT_TRUE(t->view().actionBar->isVisible());
            EXPECT_FALSE(t->view().readyPanel->isVisible());
        }
        t->removeFromParent();
    }
}

TEST_F(ThreeCardTable, HandEndForAnotherTableOnlyDimsChangeTable) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    // The table id 77 differs from the seated table's 42. The notice raises the settlement flag
    // but neither ends the running hand nor takes its chips, even 3 seconds later, past the usual
    // settlement at 2.2.
    logic_msg::PlayerResultInfoList e = endOfHand(0, 77);
    feed(game_cmd::TABLE_END_NOTIFY, &e);
    EXPECT_TRUE(off(t->view().changeTableButton));
    EXPECT_TRUE(t->state().settlementShowing);
    EXPECT_FALSE(t->state().handEnded);
    advance(3.0f);
    EXPECT_GT(t->view().chipImage->getChildrenCount(), 0u);
}

TEST_F(ThreeCardTable, KickNoticesNeedThreeTextsAndASeatOfOneToFive) {
    gameLayer* t = seated<gameLayer>();
    struct Case {
        // The second text is the seat and the third the name of whoever kicked. Seats 9, -2 and 0
        // lie outside the ring and must not reach a panel.
        std::vector<std::string> texts;
        bool hidesSeat3;
    } cases[] = {{{}, false},
                 {{"1", "3"}, false},
                 {{"1", "9", "x"}, false},
                 {{"1", "-2", "x"}, false},
                 {{"1", "0", "x"}, false},
                 {{"1", "3", "boss"}, true}};
    for (const Case& c : cases) {
        // Shown again before each notice, so that the check speaks about this one alone.
        t->seatPanel(3)->setVisible(true);
        base::StringArray a;
        for (const auto& s : c.texts) a.add_array(s);
        feed(game_cmd::TABLE_KICK_NOTIFY, &a);
        EXPECT_EQ(!t->seatPanel(3)->isVisible(), c.hidesSeat3) << c.texts.size();
    }
    // Index 2 is seat 3. A kick also clears the account, which marks the seat as free, while seat
    // 2 beside it keeps its own.
    EXPECT_EQ(t->state().seatAccountIds[2], 0);
    EXPECT_NE(t->state().seatAccountIds[1], 0);
    // The own seat: the message and, 0.8 s later, the table goes.
    base::StringArray me;
    me.add_array("1");
    me.add_array("1");
    me.add_array("boss");
    feed(game_cmd::TABLE_KICK_NOTIFY, &me);
    EXPECT_EQ(boxText(), "您已经被boss踢出房间！");
    advance(0.7f);
    // Tag 3 is where the table stands in the scene. It is still there at 0.7 seconds and gone at
    // 0.9.
    EXPECT_EQ(scene()->getChildByTag(3), t);
    advance(0.2f);
    EXPECT_EQ(scene()->getChildByTag(3), nullptr);
}

TEST_F(ThreeCardTable, TableMoneyNoticeNeedsASeatAndItsCoins) {
    gameLayer* t = seated<gameLayer>();
    struct Case {
        // The first value is the seat, the second its coins. The value 1 << 33 | 2 has 2 in its
        // low 32 bits, so cutting it down before the range check would wrongly hit seat 2. The
        // last row needs more than 32 bits for the coins themselves.
        std::vector<int64_t> values;
        std::string seat2;
    } cases[] = {{{}, "5000"},
                 {{2}, "5000"},
                 {{7, 99}, "5000"},
                 {{int64_t(1) << 33 | 2, 99}, "5000"},
                 {{2, 12345678901LL}, "12345678901"}};
    for (const Case& c : cases) {
        base::Int64Array a;
        for (int64_t v : c.values) a.add_array(v);
        feed(game_cmd::TABLE_MONEY_CHANGE_NOTIFY, &a);
        EXPECT_EQ(textOf(part(t->seatPanel(2), "Label_money")), c.seat2);
    }
}

TEST_F(ThreeCardTable, AnAvatarReplacesTheEarlierOne) {
    gameLayer* t = seated<gameLayer>();
    engine::Texture* a = engine::TextureCache::getInstance()->addImage("touxiang1.png");
    ASSERT_NE(a, nullptr);
    t->updateIcon(103, a);
    // The second call for the same account has to replace the picture and not stack another. The
    // hand's reset then leaves the avatar in place.
    t->updateIcon(103, a);
    t->InitAfterEnd();
    engine::Node* icon = part(t->seatPanel(3), "Image_icon");
    EXPECT_EQ(countChildren(icon, TAG_AVATAR), 1);
    t->updateIcon(999, a);  // nobody
    EXPECT_EQ(countChildren(part(t->seatPanel(4), "Image_icon"), TAG_AVATAR), 0);
}

TEST_F(ThreeCardTable, BuyInAboveTheFieldIsRefusedWithTheBox) {
    gameLayer* t = open<gameLayer>(110);
    t->setSuoRoom(1);
    logic_msg::TableInfo info = table(1);
    feed(game_cmd::PLAYER_ENTER_ROOM_RESP, &info);
    // 2 to the power of 40 is far above the buy-in, so the refusal cannot come from a lack of
    // money. It comes from the amount: 214749 * 10000 = 2147490000 does not fit into 32 bits.
    own->set_money(int64_t(1) << 40);
    ASSERT_TRUE(tap(t->view().readyButton));
    // In a room set up like this the ready button first asks for the stake and shows the input
    // panel.
    EXPECT_TRUE(t->buyInView().stakeInputPanel->isVisible());
    typeInto(t->buyInView().stakeEditBox, "214749");
    ASSERT_TRUE(tap(t->buyInView().stakeInputPanel->getChildByName("Button_20")));
    // Refused before anything is sent: a send would have shown the lost-connection text instead.
    EXPECT_EQ(boxText(), "钱币不够");
}

TEST_F(ThreeCardTable, BackKeyAsksThenFriendsScreenIsClosedFirst) {
    gameLayer* t = seated<gameLayer>();
    ASSERT_TRUE(tap(t->view().moreButton));
    ASSERT_TRUE(tap(t->view().friendsButton));
    ASSERT_NE(t->getChildByTag(TAG_TABLE_FRIENDS), nullptr);
    EXPECT_FALSE(t->view().morePanel->isVisible());
    // One press does one thing: the first closes the friends screen and asks nothing, the second
    // opens the question about leaving. Other keys change nothing.
    releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(t->getChildByTag(TAG_TABLE_FRIENDS), nullptr);
    EXPECT_EQ(t->getChildByTag(TAG_TABLE_LEAVE_CONFIRM), nullptr);
    releaseKey(engine::KeyCode::Back);
    EXPECT_NE(t->getChildByTag(TAG_TABLE_LEAVE_CONFIRM), nullptr);
    releaseKey(engine::KeyCode::DpadDown);
    EXPECT_EQ(countChildren(t, TAG_TABLE_LEAVE_CONFIRM), 1);
}

TEST_F(ThreeCardTable, CountdownsOfTheLotteryAndTheOnlineReward) {
    auto* flag = new base::PlayerFlag();
    flag->set_online_can_get(0);
    CPlayer::getInstance()->set_playerFlag(flag);
    gameLayer* t = gameLayer::create();
    // The online time is set before the table enters the scene, which is why the table is created
    // by hand here. After one second 62 becomes 61, shown as 01:01.
    t->SetOnlineTime(62);
    scene()->addChild(t, 30, 3);
    logic_msg::SSLInfo ssl;
    // One second later 754 are left, which is 12:34, so the first digit is 1 and the last 4.
    ssl.set_time(755);
    feed(game_cmd::SSL_GET_RESP, &ssl);
    advance(1.0f);
    auto picture = [](engine::Node* n) { return dynamic_cast<engine::Widget*>(n)->getPictureName(); };
    EXPECT_EQ(picture(t->view().lotteryDigits[0]), "room/jiangli_1.png");
    EXPECT_EQ(picture(t->view().lotteryDigits[3]), "room/jiangli_4.png");
    EXPECT_EQ(picture(t->view().onlineDigits[1]), "room/jiangli_1.png");  // 01:01
    EXPECT_EQ(picture(t->view().onlineDigits[3]), "room/jiangli_1.png");
    logic_msg::SSLNoticeMsg notice;
    // The notice replaces the running time. Five seconds then pass for a countdown of 2, and it
    // must stop at 0 instead of going below.
    notice.set_timenum(2);
    feed(game_cmd::SSL_NOTICE, &notice);
    advance(5.0f);
    EXPECT_EQ(t->state().lotteryCountdown, 0);
    EXPECT_EQ(picture(t->view().lotteryDigits[3]), "room/jiangli_0.png");
    flag->set_online_can_get(3);
    t->updateOnline();
    EXPECT_FALSE(t->view().onlineRewardButton->isVisible());
    EXPECT_FALSE(t->isScheduled(&CardTable::updateOnlineTime));
}

TEST_F(ThreeCardTable, CompareChoiceMarksOpponentsAndATouchPicksOne) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    advance(2.0f);
    logic_msg::TableHandleInfo h;  // seat 5 followed; own turn, compare allowed, four players in
    h.set_seat_id(5);
    h.set_next_id(1);
    h.set_cur_di(100);
    h.set_turn(4);
    h.set_bi_mark(1);
    // With more than two players in the hand the compare button starts a choice of opponent; with
    // two, nobody is left to choose from.
    h.set_player_in_num(4);
    feed(game_cmd::TABLE_GENZHU_RESP, &h);
    ASSERT_TRUE(on(t->view().compareButton));
    EXPECT_EQ(t->state().compareAllowed, 1);
    // Seat 4 folded earlier: no mark for it.
    part(t->seatPanel(4), "Image_qi")->setVisible(true);
    ASSERT_TRUE(tap(t->view().compareButton));
    EXPECT_TRUE(t->state().choosingCompareTarget);
    auto marked = [&](int s) {
        return part(t->seatPanel(s), "Image_icon")->getChildByTag(TAG_COMPARE_MARK) != nullptr;
    };
    EXPECT_FALSE(marked(1));
    EXPECT_TRUE(marked(2));
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(4));
    EXPECT_TRUE(marked(5));
    touchAt(pelorin::test::worldCenter(part(t->seatPanel(1), "Image_icon")));  // own avatar: nothing
    EXPECT_TRUE(t->state().choosingCompareTarget);
    touchAt(pelorin::test::worldCenter(part(t->seatPanel(3), "Image_icon")));
    EXPECT_EQ(t->state().compareTargetSeatId, 3);
    EXPECT_FALSE(t->state().choosingCompareTarget);
    // The right to compare is used up with the choice, so it cannot be made twice, and the marks
    // leave all seats.
    EXPECT_EQ(t->state().compareAllowed, 0);
    for (int s = 1; s <= 5; ++s) EXPECT_FALSE(marked(s)) << s;
    // With the compare over, an avatar opens that player's profile.
    touchAt(pelorin::test::worldCenter(part(t->seatPanel(2), "Image_icon")));
    auto* popup = dynamic_cast<FullInfoLayer*>(t->getChildByTag(TAG_TABLE_PROFILE));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->opening().mySeat, 1);
    EXPECT_EQ(popup->opening().targetAccountId, 102);
    EXPECT_FALSE(popup->opening().isPrivateRoomOwner);
    EXPECT_EQ(popup->opening().viewerAccountId, 7);
    EXPECT_EQ(popup->opening().targetSeat, 2);
    EXPECT_EQ(t->state().touchedSeatId, 2);
}

TEST_F(ThreeCardTable, ACompareLoserIsNoTargetAndARefusedCompareGivesTheButtonsBack) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    advance(2.0f);
    logic_msg::TableResultInfo lost;  // seat 2 beat seat 3; the own turn next, compare allowed
    lost.set_win_id(2);
    lost.set_lose_id(3);
    lost.set_mark(0);
    lost.set_next_id(1);
    lost.set_bi_mark(1);
    for (int s : {2, 3}) lost.add_list()->set_seat_id(s);
    feed(game_cmd::TABLE_RESULT_NOTIFY, &lost);
    // Long enough for the compare panel to close and for the own turn to open the buttons.
    advance(3.5f);
    ASSERT_TRUE(on(t->view().compareButton));
    ASSERT_TRUE(tap(t->view().compareButton));
    auto marked = [&](int s) {
        return part(t->seatPanel(s), "Image_icon")->getChildByTag(TAG_COMPARE_MARK) != nullptr;
    };
    EXPECT_TRUE(marked(2));
    EXPECT_FALSE(marked(3));
    touchAt(pelorin::test::worldCenter(part(t->seatPanel(3), "Image_icon")));
    EXPECT_TRUE(t->state().choosingCompareTarget);  // the loser cannot be picked
    touchAt(pelorin::test::worldCenter(part(t->seatPanel(4), "Image_icon")));
    EXPECT_EQ(t->state().compareTargetSeatId, 4);
    // While the compare is on its way to the server the betting buttons stay off, so no second
    // action can follow it.
    for (engine::Button* b : {t->view().foldButton, t->view().compareButton, t->view().followButton})
        EXPECT_TRUE(off(b));
    // The refusal has to restore both the buttons and the right to compare; otherwise the player
    // would sit through the own turn without being able to act.
    feed(game_cmd::TABLE_BIPAI_RESP, nullptr, -1);
    EXPECT_TRUE(on(t->view().foldButton));
    EXPECT_TRUE(on(t->view().followButton));
    EXPECT_TRUE(on(t->view().compareButton));
    EXPECT_EQ(t->state().compareAllowed, 1);
    // Heads-up (seats 4 and 5 fold): the press itself sends the compare; nothing stays live until its answer.
    for (int s : {4, 5}) {
        logic_msg::TableQiResp fold;
        fold.set_id(s);
        fold.set_next_id(1);
        fold.set_qi_mark(1);  // the turn stays where it is
        // Seat 4 leaves three players and seat 5 leaves two. At two the next press skips the
        // choice.
        fold.set_player_in_num(s == 4 ? 3 : 2);
        feed(game_cmd::TABLE_QIPAI_RESP, &fold);
    }
    ASSERT_EQ(t->state().playersInHand, 2);
    ASSERT_TRUE(tap(t->view().compareButton));
    for (engine::Button* b : {t->view().foldButton, t->view().compareButton, t->view().followButton})
        EXPECT_TRUE(off(b));
}

TEST_F(ThreeCardTable, FoldAnswersMarkTheSeatAndMoveTheTurnUnlessHeld) {
    struct Case {
        // A next seat of 0 gives the losing mark in place of the fold mark and moves no ring. A qi
        // mark of 1 shows the fold but leaves the turn where it is.
        int seat, next, qiMark;
        bool foldMark, loseMark, ringMoves;
    } cases[] = {{3, 4, 0, true, false, true}, {3, 0, 0, false, true, false}, {3, 4, 1, true, false, false}};
    for (const Case& c : cases) {
        gameLayer* t = seated<gameLayer>();
        readyOwn(1);
        deal(2);
        logic_msg::TableQiResp q;
        q.set_id(c.seat);
        q.set_next_id(c.next);
        q.set_qi_mark(c.qiMark);
        q.set_player_in_num(3);
        feed(game_cmd::TABLE_QIPAI_RESP, &q);
        engine::Node* seat = t->seatPanel(c.seat);
        EXPECT_EQ(part(seat, "Image_qi")->isVisible(), c.foldMark);
        EXPECT_EQ(part(seat, "Image_card")->getChildByTag(TAG_LOSE_MARK) != nullptr, c.loseMark);
        // The dealt cards leave the seat in all three cases.
        EXPECT_EQ(seat->getChildByTag(TAG_DEALT_CARD), nullptr);
        EXPECT_EQ(part(t->seatPanel(4), "Image_time")->getChildByTag(TAG_SEAT_RING) != nullptr, c.ringMoves);
        EXPECT_EQ(t->state().playersInHand, 3);
        t->removeFromParent();
    }
    // The own fold answer brings the ready panel back.
    gameLayer* t = seated<gameLayer>(110);
    readyOwn(1);
    deal(1);
    logic_msg::TableQiResp q;
    q.set_id(1);
    q.set_next_id(2);
    feed(game_cmd::TABLE_QIPAI_RESP, &q);
    EXPECT_FALSE(t->view().actionBar->isVisible());
    EXPECT_TRUE(t->view().readyPanel->isVisible());
    EXPECT_TRUE(off(t->view().readyButton));
    EXPECT_FALSE(t->view().changeTableButton->isVisible());  // room 110
}

TEST_F(ThreeCardTable, LookShowsTheOwnCardsAndTheHandTypeForTwoSeconds) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    logic_msg::TableLookInfo look;
    look.set_seat_id(1);
    look.set_card_type(7);
    for (int k = 0; k < 3; ++k) {
        auto* c = look.mutable_list()->add_list();
        c->set_type(k + 1);
        c->set_num(9);
    }
    feed(game_cmd::TABLE_LOOK_RESP, &look);
    engine::Node* seat = t->seatPanel(1);
    EXPECT_TRUE(t->state().hasLooked);
    EXPECT_TRUE(off(t->view().lookButton));
    EXPECT_EQ(seat->getChildByTag(TAG_DEALT_CARD), nullptr);
    // The third card has type 3 and number 9. Faces take the place of the dealt backs, whose tags
    // are gone by now.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(seat->getChildByTag(TAG_FACE_CARD + 2))->getPictureName(),
              "card/card_3_9.png");
    // Finds the hand-type effect by its z-order of 101 and its name. The cast on the null gives
    // both returns the same type, which the lambda needs to deduce its own.
    auto effect = [&] {
        for (engine::Node* n : seat->getChildren())
            if (n->getLocalZOrder() == 101 && n->getName() == "root")
                return n;
        return static_cast<engine::Node*>(nullptr);
    };
    ASSERT_NE(effect(), nullptr);
    advance(1.9f);
    EXPECT_NE(effect(), nullptr);
    advance(0.2f);
    EXPECT_EQ(effect(), nullptr);
    // A different type is sent, but the hand was already looked at, so neither a new effect nor a
    // second set of faces may appear.
    look.set_card_type(3);
    feed(game_cmd::TABLE_LOOK_RESP, &look);  // a second answer of the hand is ignored
    EXPECT_EQ(countChildren(seat, TAG_FACE_CARD + 2), 1);
}

TEST_F(ThreeCardTable, PrivateKickWaitsLongerDuringTheSettlement) {
    for (bool settling : {false, true}) {
        gameLayer* t = seated<gameLayer>(110);
        if (settling) {
            logic_msg::PlayerResultInfoList end;
            end.set_win_id(2);
            // The id must be that of the seated table for the hand to count as ended here; no seat
            // rows are needed to start the settlement.
            end.set_table_id(42);
            feed(game_cmd::TABLE_END_NOTIFY, &end);
        }
        ASSERT_EQ(t->state().settlementShowing, settling);
        // The extra reference keeps the table alive after it leaves the scene, so that its parent
        // can still be asked for. The release at the end of the round gives it back.
        t->retain();
        feed(game_cmd::PRIVATE_KICK_NOTIFY, nullptr);
        advance(0.75f);
        EXPECT_EQ(t->getParent() != nullptr, true);
        // 0.85 seconds after the kick: a quiet table is gone, one in its settlement still stands
        // and leaves by 5.05 seconds at the latest.
        advance(0.1f);
        EXPECT_EQ(t->getParent() == nullptr, !settling);
        advance(4.2f);
        EXPECT_EQ(t->getParent(), nullptr);
        EXPECT_EQ(boxText(), "您已经从私人房间中踢出！");
        t->release();
    }
}

TEST_F(ThreeCardTable, MenuButtonsOpenTheirScreensAtTheirTags) {
    gameLayer* t = seated<gameLayer>();
    struct Case {
        // A function, so that the widget is looked up at the moment of the press; it also lets
        // widgets of different types share one column.
        std::function<engine::Node*()> button;
        int tag, z;
        const char* type;
    } cases[] = {
        {[t] { return t->view().settingsButton; }, TAG_TABLE_SETTINGS, 100, "setLayer"},
        {[t] { return t->view().shopButton; }, TAG_TABLE_SHOP, 20, "shopLayer"},
        {[t] { return t->view().taskButton; }, TAG_TABLE_MISSIONS, 400, "MissionLayer"},
        {[t] { return t->view().lotteryButton; }, TAG_TABLE_LOTTERY, 400, "sslLayer"},
        {[t] { return t->view().quickRechargeButton; }, TAG_QUICK_RECHARGE, 30, "fastLayer"},
        {[t] { return t->view().chatButton; }, TAG_TABLE_CHAT, 20, "tbChatLayer"},
        {[t] { return t->view().rulesButton; }, TAG_TABLE_RULES, 20, nullptr},
    };
    for (const Case& c : cases) {
        engine::Node* b = c.button();
        // Some buttons live inside menus that start closed, and a tap needs them visible. The
        // press must close both menus again, which is checked below.
        if (b->getParent() == t->view().dropMenu)
            t->view().dropMenu->setVisible(true);
        if (b->getParent() == t->view().morePanel)
            t->view().morePanel->setVisible(true);
        ASSERT_TRUE(tap(b)) << c.tag;
        engine::Node* screen = t->getChildByTag(c.tag);
        ASSERT_NE(screen, nullptr) << c.tag;
        EXPECT_EQ(screen->getLocalZOrder(), c.z) << c.tag;
        // The rules open as a plain panel without a screen class of their own, so that row names
        // no type to compare.
        if (c.type) {
            EXPECT_STREQ(screen->getTypeName(), c.type);
        }
        EXPECT_FALSE(t->view().dropMenu->isVisible());
        EXPECT_FALSE(t->view().morePanel->isVisible());
        // The full-screen dialogs cover the table's buttons: out of the way for the next press.
        if (c.tag != TAG_TABLE_RULES && c.tag != TAG_TABLE_CHAT)
            screen->setVisible(false);
    }
    EXPECT_EQ(dynamic_cast<MissionLayer*>(t->getChildByTag(TAG_TABLE_MISSIONS))->getMark(), 1);
    t->removeChildByTag(TAG_TABLE_LOTTERY);  // the lottery covers the table
    ASSERT_TRUE(tap(t->view().rulesPanel->findByName("Button_1")));
    EXPECT_EQ(t->getChildByTag(TAG_TABLE_RULES), nullptr);
    tap(t->view().chatButton);  // a second chat panel replaces the first
    EXPECT_EQ(countChildren(t, TAG_TABLE_CHAT), 1);
}

TEST_F(ThreeCardTable, MoneyNoticesAndTheOnlineReward) {
    gameLayer* t = seated<gameLayer>();
    base::Int32ValueChange change;  // the player model takes it in first
    change.set_current(777);
    change.set_changed(-10);
    feed(game_cmd::MONEY_CHANGE_NOTIFY, &change);
    // The label takes the current amount of 777, not the change of -10, and the coins kept for the
    // bet check follow.
    EXPECT_EQ(textOf(part(t->seatPanel(1), "Label_money")), "777");
    EXPECT_EQ(t->state().myTableCoins, 777);
    logic_msg::OnLineGetInfo reward;
    reward.set_coin(500);
    feed(game_cmd::ONLINE_REWARD_GET_RESP, &reward);
    auto* coins = dynamic_cast<DropCoin*>(t->getChildByTag(TAG_COIN_OVERLAY));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getCaption(), "500金币");
    EXPECT_EQ(coins->getLocalZOrder(), 101);
    // A second reward while the first overlay is running replaces it.
    feed(game_cmd::ONLINE_REWARD_GET_RESP, &reward);
    EXPECT_EQ(countChildren(t, TAG_COIN_OVERLAY), 1);
}

TEST_F(ThreeCardTable, ALaterOnlineRewardsOverlayReadsAsTheFirst) {
    gameLayer* t = seated<gameLayer>();
    auto reward = [t](int coin) {
        logic_msg::OnLineGetInfo msg;
        msg.set_coin(coin);
        feed(game_cmd::ONLINE_REWARD_GET_RESP, &msg);
        return dynamic_cast<DropCoin*>(t->getChildByTag(TAG_COIN_OVERLAY));
    };
    // The dump comes in by value, so the recorded text stays whole for the later comparisons.
    auto withCaption = [](std::string dump, const std::string& from, const std::string& to) {
        const size_t at = dump.find(from);
        if (at != std::string::npos)
            dump.replace(at, from.size(), to);
        return dump;
    };
    DropCoin* first = reward(500);
    ASSERT_NE(first, nullptr);
    const std::string fresh = pelorin::test::dumpScene(first);
    // If the caption were not part of the dump, the swap of captions would do nothing and the
    // comparison would say little.
    ASSERT_NE(fresh.find("500金币"), std::string::npos);
    // Replaced while running, then again after the last one left.
    for (float wait : {1.0f, 5.0f}) {
        advance(wait);
        DropCoin* later = reward(800);
        ASSERT_NE(later, nullptr) << wait;
        EXPECT_EQ(pelorin::test::dumpScene(later), withCaption(fresh, "500金币", "800金币")) << wait;
        EXPECT_EQ(later->getCaption(), "800金币");
        EXPECT_EQ(later->getLocalZOrder(), 101);
        EXPECT_EQ(countChildren(t, TAG_COIN_OVERLAY), 1);
        advance(5.0f);
        EXPECT_EQ(t->getChildByTag(TAG_COIN_OVERLAY), nullptr) << wait;
        first = reward(500);
        EXPECT_EQ(pelorin::test::dumpScene(first), fresh) << wait;
    }
}

TEST_F(ThreeCardTable, ProfilePopupKnowsThePrivateRoomOwner) {
    struct Case {
        // Ownership needs both conditions: the private room 110 and a table id equal to the own
        // account 7. Table 8 fails the second, room 1 the first.
        int room, tableId;
        bool owner;
    } cases[] = {{110, 7, true}, {110, 8, false}, {1, 7, false}};
    for (const Case& c : cases) {
        gameLayer* t = open<gameLayer>(c.room);
        logic_msg::TableInfo info = table(1);
        info.set_table_id(c.tableId);
        feed(game_cmd::PLAYER_ENTER_ROOM_RESP, &info);
        t->AddIconInfo(4);
        auto* popup = dynamic_cast<FullInfoLayer*>(t->getChildByTag(TAG_TABLE_PROFILE));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->opening().isPrivateRoomOwner, c.owner) << c.room << " " << c.tableId;
        EXPECT_EQ(popup->opening().targetAccountId, 104);
        EXPECT_EQ(t->state().profileSeatId, 4);
        // Opening the profile again replaces the popup and does not add a second one.
        t->AddIconInfo(4);
        EXPECT_EQ(countChildren(t, TAG_TABLE_PROFILE), 1);
        t->removeFromParent();
    }
}

TEST_F(ThreeCardTable, GiftButtonsFollowTheStoredSetting) {
    for (bool hidden : {false, true}) {
        // Stored before the table opens, so that its seats are set up with this value. The flag's
        // sense is inverted: true hides the gift buttons.
        engine::Settings::getInstance()->setBoolForKey("isdiandangoff", hidden);
        gameLayer* t = seated<gameLayer>();
        auto* gift = dynamic_cast<engine::Button*>(part(t->seatPanel(2), "Button_gift"));
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->isVisible(), !hidden);
        // The button's tag is the seat number, which tells a press whom the gift is for.
        EXPECT_EQ(gift->getTag(), 2);
        EXPECT_FALSE(part(t->seatPanel(1), "Button_gift")->isVisible());  // never on the own seat
        t->removeFromParent();
    }
}
