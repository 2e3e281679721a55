// Table behaviours fed with frames on the injected clock, with what the table sends read back from the
// stand-in game server: a newcomer's car and VIP animation, the look notice, the replayed compare, the
// back button in a private room, the black list and unread marks, the chat panel's sends and the gift
// announcement.
#include <memory>
#include <regex>

#include "FullInfoLayer.h"
#include "TableFixture.h"
#include "support/PeersFixture.h"
#include "tbChatLayer.h"

using namespace tabletest;
using namespace TableTags;

namespace {

class LeftoverTable : public pelorin::test::PeersFixture<TableTest> {
protected:
    void SetUp() override {
        TableTest::SetUp();
        pelorin::test::PeerOptions peers;
        peers.game.log = [](const std::string&) {};
        // A fatal assertion inside startPeers only leaves that function, so the wrapper is what
        // stops SetUp here. The server pointer is taken only after the peers have started.
        ASSERT_NO_FATAL_FAILURE(startPeers(peers));
        server = game.get();
        // Not logged in: the server records what comes and answers nothing.
        ASSERT_TRUE(connectClient());
    }
    // Returns copies of the bodies sent with one command, oldest first. The record covers the
    // whole test so far and is not cleared between steps, so callers index it or compare it with
    // an earlier count.
    std::vector<std::string> bodiesOf(int command) const {
        std::vector<std::string> out;
        for (const auto& r : server->received())
            if (r.frame.command == command)
                out.push_back(r.frame.body);
        return out;
    }
    // atLeast is a running total since the test began, not a number of new frames. To wait for one
    // more send, pass the earlier count plus one; with the default, a frame that has already
    // arrived satisfies it at once.
    bool waitSent(int command, size_t atLeast = 1) {
        return pumpUntil([&] { return bodiesOf(command).size() >= atLeast; }, 5);
    }
    // Gives the newest chat the server got, or a default message when there is none, so wait for
    // the send first. The partial parse tolerates required fields that were left unset.
    logic_msg::TableChatMsgIn lastChat() const {
        logic_msg::TableChatMsgIn out;
        auto all = bodiesOf(game_cmd::TABLE_CHAT);
        if (!all.empty())
            out.ParsePartialFromString(all.back());
        return out;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result is
    // null when no chat layer hangs under the tag, so callers must assert it before use.
    tbChatLayer* openChat(CardTable* t) {
        EXPECT_TRUE(tap(t->view().chatButton));
        return dynamic_cast<tbChatLayer*>(t->getChildByTag(TAG_TABLE_CHAT));
    }
    // Looks only at effects recorded since the last Audio reset and needs the exact path. Tests
    // reset the recorder just before the frame they examine, so that earlier sounds do not count.
    static bool played(const std::string& file) {
        for (const auto& c : engine::Audio::getInstance()->calls())
            if (c.op == "playEffect" && c.file == file)
                return true;
        return false;
    }
    static void blackList(int account) {
        logic_msg::FriendInfoList list;
        auto* f = list.add_list();
        f->set_fid(account);
        f->set_type(1);
        feed(game_cmd::FRIEND_LIST_RESP, &list);
    }
    // Channel 4 is the private case, against channel 1 for a message to all. Account 7 is the
    // player's own, the same id the chat test expects as the sender.
    static void privateMessage(int from) {
        logic_msg::ChatReceiveMsg m;
        m.set_channel(4);
        m.set_from_id(from);
        m.set_aid_to(7);
        m.set_msg("hi");
        feed(game_cmd::CHAT_RECEIVE_MSG, &m);
    }

    // Borrowed from the fixture's game pointer, which keeps ownership; null until SetUp has
    // started the peers.
    gameserver::GameServer* server = nullptr;  // the peers' game server
};

TEST_F(LeftoverTable, NewcomerArrivesByCarWithTheVipTwentyAnimation) {
    gameLayer* t = open<gameLayer>(1);
    logic_msg::TableInfo info = table(1);
    // Rows count from 0 and seats from 1, so index 3 is seat 4. Account 0 marks the seat as empty,
    // which keeps its panel hidden until the enter notice.
    info.mutable_list(3)->set_account_id(0);  // seat 4 free
    feed(game_cmd::PLAYER_ENTER_ROOM_RESP, &info);
    engine::Node* seat = t->seatPanel(4);
    ASSERT_NE(seat, nullptr);
    ASSERT_FALSE(seat->isVisible());
    engine::Audio::getInstance()->reset();
    logic_msg::SeatInfo r;
    r.set_seat_id(4);
    r.set_account_id(204);
    r.set_name("N4");
    r.set_vip(20);
    r.set_car_id(3);
    r.set_coin(9000);
    r.set_coin_out(300);
    feed(game_cmd::TABLE_ENTER_NOTIFY, &r);
    EXPECT_EQ(t->state().seatAccountIds[3], 204);
    EXPECT_EQ(t->state().arrivalCarId, 3);
    EXPECT_TRUE(seat->isVisible());
    engine::Node* car = seat->getChildByTag(TAG_ARRIVAL_CAR);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getLocalZOrder(), 300);
    // The panel's tag, not the seat id, decides which way the car faces. Tags 1 and 2 anchor it at
    // its right edge and mirror it with scale -1, tags 4 and 5 anchor it at the left edge, and
    // others centre it.
    const int tag = seat->getTag();
    const engine::Vec2 anchor = tag == 1 || tag == 2   ? engine::Vec2(1, 0.5f)
                                : tag == 4 || tag == 5 ? engine::Vec2(0, 0.5f)
                                                       : engine::Vec2(0.5f, 0.5f);
    EXPECT_EQ(car->getAnchorPoint(), anchor) << tag;
    EXPECT_FLOAT_EQ(car->getScaleX(), tag == 1 || tag == 2 ? -1.f : 1.f);
    ASSERT_NE(seat->getChildByTag(TAG_ARRIVAL_PUFF), nullptr);
    EXPECT_TRUE(played("audio/EffectCAR_BMW.mp3"));
    engine::Node* icon = part(seat, "Image_icon");
    // While the car is on show the icon and the name stay hidden, yet the VIP animation is already
    // attached to the hidden icon.
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(part(seat, "Label_name")->isVisible());
    engine::Node* vip = icon->getChildByTag(TAG_VIP_ANIMATION);
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->getLocalZOrder(), 11);
    EXPECT_EQ(textOf(part(seat, "Label_money")), "9000");
    // By 2.1 s the arrival is over: the car node is gone and the seat's usual parts are back, now
    // with the small picture for car 3.
    advance(2.1f);
    EXPECT_EQ(seat->getChildByTag(TAG_ARRIVAL_CAR), nullptr);
    for (const char* shown : {"Image_icon", "Label_name", "Label_money", "Image_zuojia", "bigvip"})
        EXPECT_TRUE(part(seat, shown)->isVisible()) << shown;
    EXPECT_FALSE(part(seat, "Label_coin")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Widget*>(part(seat, "Image_zuojia"))->getPictureName(),
              "zuojia/zuojia_3.png");
}

TEST_F(LeftoverTable, LookNoticeMarksTheSeatAndSetsTheAllInAmount) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    engine::Audio::getInstance()->reset();
    base::Int32IDValue look;
    look.set_id(3);
    look.set_value(900);
    feed(game_cmd::TABLE_LOOK_NOTIFY, &look);
    EXPECT_EQ(t->state().allInAmount, 900);
    EXPECT_TRUE(part(t->seatPanel(3), "Image_look")->isVisible());
    EXPECT_TRUE(played("audio/male/kanpai.mp3"));  // seat 3's voice
    // The own look: the amount only.
    engine::Audio::getInstance()->reset();
    look.set_id(1);
    // A negative amount shows that the value is stored as it came, with no clamping to zero.
    look.set_value(-5);
    feed(game_cmd::TABLE_LOOK_NOTIFY, &look);
    EXPECT_EQ(t->state().allInAmount, -5);
    EXPECT_FALSE(part(t->seatPanel(1), "Image_look")->isVisible());
    EXPECT_FALSE(played("audio/female/kanpai.mp3") || played("audio/male/kanpai.mp3"));
    // A refused notice changes nothing.
    look.set_id(2);
    look.set_value(77);
    // The last argument is the result code. Anything fed here with 1 counts as refused, so the
    // amount must stay at -5 and not become 77.
    feed(game_cmd::TABLE_LOOK_NOTIFY, &look, 1);
    EXPECT_EQ(t->state().allInAmount, -5);
    EXPECT_FALSE(part(t->seatPanel(2), "Image_look")->isVisible());
}

TEST_F(LeftoverTable, ReplayedCompareStrikesFromTheHandsWinnerAndMarksByTheCompare) {
    gameLayer* t = seated<gameLayer>();
    readyOwn(1);
    deal(1);
    advance(2.0f);
    engine::Audio::getInstance()->reset();
    // The two winners are set against each other on purpose: seat 2 wins the hand, seat 1 wins the
    // compare. Each later check can then tell which of the two fields the table used.
    logic_msg::PlayerResultInfoList e;
    e.set_win_id(2);  // the hand's winner: the right side strikes
    e.set_lose_id(1);
    e.set_end_mark(1);
    e.set_mark(1);
    e.set_table_id(42);
    for (int s : {1, 2}) {
        auto* row = e.add_list();
        row->set_seat_id(s);
        row->set_coin(s == 2 ? 1000 : -1000);
    }
    auto* bi = e.mutable_bi_info();
    bi->set_win_id(1);  // the compare's own winner: the marks and the sound
    bi->set_lose_id(2);
    bi->set_outcoin(5000);
    for (int s : {1, 2}) bi->add_list()->set_seat_id(s);
    // Read before the end notice, so that the final check can show the compare's 5000 was not
    // taken from the seat.
    const std::string coin1 = textOf(part(t->seatPanel(1), "Label_coin"));
    feed(game_cmd::TABLE_END_NOTIFY, &e);
    engine::Node* left =
        engine::LayoutLoader::findByPath(t->view().dealerNode, "Panel_1/Panel_2/seat_1/touxiang");
    engine::Node* right =
        engine::LayoutLoader::findByPath(t->view().dealerNode, "Panel_1/Panel_2/seat_2/touxiang");
    ASSERT_TRUE(left && right);
    // The starting points must be read before the clock moves, because the strike is measured as
    // an offset of 200 from them.
    const engine::Vec2 leftStart = left->getPosition(), rightStart = right->getPosition();
    std::vector<engine::Node*> rows;
    // The compare's rows are found by their z-order of 100 among the dealer node's children;
    // exactly two are expected, seat 1's first.
    for (engine::Node* n : t->view().dealerNode->getChildren())
        if (n->getLocalZOrder() == 100)
            rows.push_back(n);
    ASSERT_EQ(rows.size(), 2u);
    // The mark is a sprite tagged 999 on the row's face card with offset 2. An empty string means
    // that no such sprite is there.
    auto markOf = [](engine::Node* row) {
        auto* m = dynamic_cast<engine::Sprite*>(row->getChildByTag(TAG_FACE_CARD + 2)->getChildByTag(999));
        return m ? m->getPictureName() : std::string();
    };
    EXPECT_EQ(markOf(rows[0]), "bipai/jiesuan_iconwin.png");
    EXPECT_EQ(markOf(rows[1]), "bipai/jiesuan_iconloose.png");
    // 0.3 s lies between the two durations: the right side has finished its 200 to the left, while
    // the left side is still short of its 200 to the right.
    advance(0.3f);
    // The winner comes home in 0.25 s, the loser in 0.5 s.
    EXPECT_EQ(right->getPosition(), rightStart - engine::Vec2(200, 0));
    EXPECT_NE(left->getPosition(), leftStart + engine::Vec2(200, 0));
    advance(2.0f);
    EXPECT_TRUE(played("audio/biwin.mp3"));
    EXPECT_FALSE(played("audio/bilose.mp3"));
    EXPECT_EQ(textOf(part(t->seatPanel(1), "Label_coin")), coin1);  // no cost in the replay
}

TEST_F(LeftoverTable, ResultPanelOkSendsTheReady) {
    gameLayer* t = seated<gameLayer>(3);
    readyOwn(1);
    deal(1);
    logic_msg::TableResultInfo r;
    r.set_win_id(2);
    r.set_lose_id(1);
    r.set_mark(1);
    for (int s : {1, 2}) {
        auto* row = r.add_list();
        row->set_seat_id(s);
        row->set_coin(s == 2 ? 800 : -400);
    }
    feed(game_cmd::TABLE_RESULT_NOTIFY, &r);
    // The panel is looked up only after 1.5 s, since the result is not shown as a panel straight
    // away.
    advance(1.5f);
    engine::Node* panel = t->getChildByTag(TAG_RESULT_PANEL);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tap(panel->findByName("Button_2")));
    ASSERT_TRUE(waitSent(game_cmd::PLAYER_ENTER_READY));
    logic_msg::TableReady ready;
    ASSERT_TRUE(ready.ParsePartialFromString(bodiesOf(game_cmd::PLAYER_ENTER_READY)[0]));
    EXPECT_EQ(ready.room_id(), 3);
    EXPECT_EQ(t->getChildByTag(TAG_RESULT_PANEL), nullptr);
}

TEST_F(LeftoverTable, BackButtonInAPrivateRoomAsksForTheRoomList) {
    // Room 110 is the private case and room 1 the ordinary one, run through the same steps for
    // comparison.
    for (int room : {110, 1}) {
        gameLayer* t = seated<gameLayer>(room);
        // Both rounds write to the same server record, so counts are taken before the tap and only
        // the growth is checked.
        const size_t quits = bodiesOf(game_cmd::TABLE_QUIT).size();
        const size_t lists = bodiesOf(game_cmd::PRIVATE_GET_ROOM).size();
        ASSERT_TRUE(tap(t->view().menuButton));
        ASSERT_TRUE(tap(t->view().backButton));
        ASSERT_TRUE(waitSent(game_cmd::TABLE_QUIT, quits + 1)) << room;
        // The predicate is never true, so this pumps for the full 0.2 s. A stray room list request
        // gets time to arrive; without the wait, its absence in room 1 would prove nothing.
        pumpUntil([] { return false; }, 0.2);
        EXPECT_EQ(bodiesOf(game_cmd::PRIVATE_GET_ROOM).size(), lists + (room == 110 ? 1 : 0)) << room;
        step();
        EXPECT_EQ(scene()->getChildByTag(3), nullptr);
    }
}

TEST_F(LeftoverTable, BlackListedSpeakersAreNotHeardAtTheTable) {
    gameLayer* t = seated<gameLayer>();
    blackList(103);
    logic_msg::TableChatMsgIn in;
    in.set_aid_from(103);
    in.set_seat_id(3);
    in.set_msg("P3:hello");
    in.set_chat_mark(1);
    feed(game_cmd::TABLE_CHAT_RESP, &in);
    EXPECT_TRUE(t->state().chatLog.empty());
    EXPECT_EQ(t->seatPanel(3)->getChildByTag(TAG_CHAT_NODE), nullptr);
    // His private message leaves the table's marks as they were.
    privateMessage(103);
    EXPECT_FALSE(t->view().friendsUnreadMark->isVisible());
    EXPECT_FALSE(t->view().moreUnreadMark->isVisible());
    // The text and mark are reused, and only the speaker and the seat change. That leaves the
    // black list as the reason the first message was dropped and this one is heard.
    in.set_aid_from(104);
    in.set_seat_id(4);
    feed(game_cmd::TABLE_CHAT_RESP, &in);
    EXPECT_EQ(t->state().chatLog.size(), 1u);
    EXPECT_NE(t->seatPanel(4)->getChildByTag(TAG_CHAT_NODE), nullptr);
}

TEST_F(LeftoverTable, PrivateMessagesShowTheUnreadMarks) {
    gameLayer* t = seated<gameLayer>();
    EXPECT_FALSE(t->view().friendsUnreadMark->isVisible());
    // A message to all comes first and must leave the mark hidden, so the private one after it is
    // what turns the marks on.
    logic_msg::ChatReceiveMsg world;
    world.set_channel(1);
    world.set_from_id(555);
    world.set_msg("all");
    feed(game_cmd::CHAT_RECEIVE_MSG, &world);
    EXPECT_FALSE(t->view().friendsUnreadMark->isVisible());
    privateMessage(555);
    EXPECT_TRUE(t->view().friendsUnreadMark->isVisible());
    EXPECT_TRUE(t->view().moreUnreadMark->isVisible());
}

TEST_F(LeftoverTable, ChatPanelSendsRollFacesAndVipFaces) {
    gameLayer* t = seated<gameLayer>();
    own->set_power(2);
    tbChatLayer* panel = openChat(t);
    ASSERT_NE(panel, nullptr);
    typeInto(panel->view().inputBox, "/roll");
    ASSERT_TRUE(tap(panel->view().historyPanel->findByName("Button_6_12")));
    ASSERT_TRUE(waitSent(game_cmd::TABLE_CHAT));
    logic_msg::TableChatMsgIn out = lastChat();
    std::smatch m;
    // The match results hold iterators into the string, so it needs a name and must outlive them;
    // a temporary would not do.
    const std::string roll = out.msg();
    ASSERT_TRUE(std::regex_match(roll, m, std::regex("me:我掷出了([0-9]+)点\\(0-100\\)"))) << roll;
    const int n = std::stoi(m[1]);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 100);
    EXPECT_EQ(out.chat_id(), 1);
    EXPECT_EQ(out.chat_mark(), 1);
    EXPECT_EQ(out.aid_from(), 7);
    EXPECT_EQ(out.seat_id(), 1);
    // Sending closes the panel, which is why the loop below opens it again for each face.
    EXPECT_EQ(t->getChildByTag(TAG_TABLE_CHAT), nullptr);

    // Each case names the tab, the button's tag and the expected mark. {3, 12, 4} taps button 12
    // on the VIP tab and expects the text "me:/12", chat id 12 and mark 4.
    struct Case {
        int tab;  // 2 faces, 3 VIP faces
        int tag;
        int mark;
    } cases[] = {{2, 2, 3}, {3, 12, 4}};
    // The roll was the first chat sent, so the loop waits for totals of 2 and then 3.
    size_t sent = 1;
    for (const Case& c : cases) {
        panel = openChat(t);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(tap(c.tab == 2 ? panel->view().faceTab : panel->view().vipFaceTab));
        engine::Node* faces = c.tab == 2 ? panel->view().facePanel : panel->view().vipFacePanel;
        engine::Node* button = faces->getChildByTag(c.tag);
        ASSERT_NE(button, nullptr) << c.tag;
        ASSERT_TRUE(tap(button));
        ASSERT_TRUE(waitSent(game_cmd::TABLE_CHAT, ++sent));
        out = lastChat();
        EXPECT_EQ(out.msg(), "me:/" + std::to_string(c.tag));
        EXPECT_EQ(out.chat_id(), c.tag);
        EXPECT_EQ(out.chat_mark(), c.mark);
        EXPECT_EQ(t->getChildByTag(TAG_TABLE_CHAT), nullptr);
    }
}

TEST_F(LeftoverTable, OnlyAGiftGivenFromTheTablesPopupIsAnnounced) {
    gameLayer* t = seated<gameLayer>();
    // The same answer is fed in every step below, so only what the popup did beforehand can change
    // the outcome. It carries account 103, who sits at seat 3, and prop 3.
    base::Int32Array given;
    given.add_array(0);
    given.add_array(103);
    given.add_array(3);
    ASSERT_TRUE(tap(part(t->seatPanel(3), "Button_gift")));
    auto* popup = dynamic_cast<FullInfoLayer*>(t->getChildByTag(TAG_TABLE_PROFILE));
    ASSERT_NE(popup, nullptr);
    // The popup is open but gave nothing: the answer is another screen's gift.
    feed(game_cmd::ITEM_GIVING_RESP, &given);
    pumpUntil([] { return false; }, 0.2);
    EXPECT_TRUE(bodiesOf(game_cmd::TABLE_GIFT).empty());
    // A gift from the popup: its answer is announced once.
    popup->GiftSend(3);
    ASSERT_TRUE(waitSent(game_cmd::ITEM_GIVING));
    feed(game_cmd::ITEM_GIVING_RESP, &given);
    ASSERT_TRUE(waitSent(game_cmd::TABLE_GIFT));
    logic_msg::TableGift gift;
    ASSERT_TRUE(gift.ParseFromString(bodiesOf(game_cmd::TABLE_GIFT)[0]));
    EXPECT_EQ(gift.target_seat_id(), 3);
    EXPECT_EQ(gift.prop_id(), 3);
    EXPECT_EQ(gift.seat_id(), 1);
    // A repeat of the same answer finds no gift waiting, so the count of announcements stays at 1.
    feed(game_cmd::ITEM_GIVING_RESP, &given);
    pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(bodiesOf(game_cmd::TABLE_GIFT).size(), 1u);
    // A refused gift settles its own answer: the next one from elsewhere is not announced.
    popup->GiftSend(3);
    // The refusal has a code of -11 and no body, and still uses up the pending gift. If it did
    // not, the next answer would raise the count to 2.
    feed(game_cmd::ITEM_GIVING_RESP, nullptr, -11);
    feed(game_cmd::ITEM_GIVING_RESP, &given);
    pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(bodiesOf(game_cmd::TABLE_GIFT).size(), 1u);
}

}  // namespace
