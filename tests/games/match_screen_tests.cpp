// The prize match's sign-up screen and table fed with frames: online counts and the own panel, sign-up
// answers, the prize roll's timing and digits, the seat ring, the winners and the ranking (seats, rows and
// cards that are not there are skipped), the lazy sign-up answer, the lottery countdown and the lottery.
#include <gtest/gtest.h>

#include "Base.pb.h"
#include "BjGameLayer.h"
#include "BjLayer.h"
#include "LogicMsg.pb.h"
#include "TipsTwo.h"
#include "lottery_fixture.h"
#include "sslLayer.h"

namespace lotterytest {
namespace {

// Suits run through 1 to 4 and numbers count up from 2, so the third card is suit 3 with number 4,
// and the fifth of a five-card hand is suit 1 again. Only seat 2 gets a vip level, which lets a
// test see that the badge goes to the right seat.
logic_msg::BJseatInfo seat(int seatId, int account, long long coin, int cards = 3) {
    logic_msg::BJseatInfo s;
    s.set_seat_id(seatId);
    s.set_account_id(account);
    s.set_coin(coin);
    s.set_name("p" + std::to_string(seatId));
    s.set_vip(seatId == 2 ? 4 : 0);
    for (int k = 0; k < cards; ++k) {
        logic_msg::CardInfo* c = s.mutable_list()->add_list();
        c->set_type(1 + k % 4);
        c->set_num(2 + k);
    }
    return s;
}

logic_msg::BJstartInfo start(bool withMe) {
    logic_msg::BJstartInfo s;
    s.set_banker(4);
    s.set_ratio(3);
    s.set_lv1(123450000);
    // The first two amounts lie on both sides of the limit of moneyText: 10000000 is shortened to
    // 1000万 and 9999999 is written in full. Seat 2 gets the own account when it takes part; the
    // others get 100 plus their seat number.
    const long long coins[] = {10000000, 9999999, 5, 6, 7};
    for (int i = 1; i <= 5; ++i)
        *s.add_list_info() = seat(i, i == 2 && withMe ? kOwn : 100 + i, coins[i - 1]);
    return s;
}

class MatchScreen : public LotteryFixture {
protected:
    BjGameLayer* openTable() {
        table = ScreenBase::openChildOf<BjGameLayer>(lobby, TAG_MATCH_TABLE, Z_SCREEN);
        // Fee, prize label and level come from the opener. The table shows the first two again
        // when the player wants another match, and sends the level with the new sign-up.
        table->setParam(50000, "2500万", 2);
        step();
        return table;
    }
    engine::Node* w(const std::string& path) const { return table->widget(path); }
    // Set by openTable(), which a test may call twice; w() then looks at the later table only.
    BjGameLayer* table = nullptr;
};

TEST_F(MatchScreen, LayoutsAndPictures) {
    // Both screens' layouts hold every widget their tables declare.
    const std::pair<ScreenBase*, const char*> screens[] = {
        {ScreenBase::openChildOf<BjLayer>(lobby, TAG_MATCH_SIGNUP, Z_SCREEN), BjLayer::kLayout},
        {openTable(), BjGameLayer::kLayout}};
    for (const auto& s : screens) {
        EXPECT_EQ(s.first->usedLayout(), s.second);
        // The lower bound stops the layout check below from passing on an almost empty list.
        EXPECT_GT(s.first->declaredPaths().size(), 20u) << s.second;
        EXPECT_TRUE(pelorin::test::layoutHasNames(s.first->usedLayout(), s.first->declaredPaths()));
    }
    engine::Timeline* spin = engine::LayoutLoader::createTimeline("br_ya_run.csb");
    ASSERT_NE(spin, nullptr);
    EXPECT_GE(spin->getDuration(), 40);
    std::vector<std::string> pictures = {"Game/4x4.png", "baoji/img_lv_1.png", "baoji/img_lv_2.png",
                                         "bigvip/bigvip20.png"};
    // Two digit sets are needed: the hundred pictures for the slots of the prize roll and the room
    // pictures for the lottery countdown.
    for (int d = 0; d <= 9; ++d) {
        pictures.push_back("hundred/t_" + std::to_string(d) + ".png");
        pictures.push_back("room/jiangli_" + std::to_string(d) + ".png");
    }
    for (int r = 1; r <= 5; ++r) pictures.push_back("baoji/t_" + std::to_string(r) + ".png");
    for (int t = 0; t <= 6; ++t) pictures.push_back("bairen/br_" + std::to_string(t) + ".png");
    for (const std::string& p : pictures) EXPECT_NE(engine::Sprite::create(p), nullptr) << p;
    EXPECT_TRUE(engine::Manifest::getInstance()->hasSound("audio/btn2.mp3"));
}

TEST_F(MatchScreen, SignUpScreenCountsLevelsAndOpensTheTableOnAcceptance) {
    // The money covers the fee of level 3, which the test signs up for, and the level 20 chooses
    // the vip picture checked further down.
    login(kOwn, 150000, 20);
    const size_t skip = server->receivedCount();
    BjLayer* signup = ScreenBase::openChildOf<BjLayer>(lobby, TAG_MATCH_SIGNUP, Z_SCREEN);
    step();
    EXPECT_TRUE(sentAny(game_cmd::BAOJI_GETINFO, skip));
    EXPECT_FALSE(signup->widget("Panel_1/Panel_apply")->isVisible());
    base::Int32IDValueArray counts;
    for (int v : {3, 0, 12}) {
        base::Int32IDValue* e = counts.add_array();
        // The ids are all 99 on purpose: the counts are taken by their position in the list, the
        // first for level 1. The list has three entries for five levels, and the remaining levels
        // read 0.
        e->set_id(99);
        e->set_value(v);
    }
    feed(game_cmd::BAOJI_GETINFO_RESP, &counts, 5);  // drawn whatever the result code
    const char* shown[] = {"在线:3", "在线:0", "在线:12", "在线:0", "在线:0"};
    for (int l = 1; l <= 5; ++l)
        EXPECT_EQ(textOf(signup->widget("Panel_1/Panel_xuan/Button_" + std::to_string(l) + "/Text_num")),
                  shown[l - 1]);
    auto* name = dynamic_cast<engine::TextBase*>(signup->widget("Panel_1/Panel_info/Text_1"));
    EXPECT_EQ(name->getString(), "测试玩家");
    EXPECT_EQ(name->getTextColor(), engine::Color3(255, 255, 0));
    EXPECT_EQ(textOf(signup->widget("Panel_1/Panel_info/Text_2")), "ID:4321");
    EXPECT_EQ(pictureOf(signup->widget("Panel_1/Panel_info/bigvip1_2")), "bigvip/bigvip20.png");

    ASSERT_TRUE(tap(signup->widget("Panel_1/Panel_xuan/Button_3")));
    EXPECT_TRUE(signup->widget("Panel_1/Panel_apply")->isVisible());
    EXPECT_EQ(textOf(signup->widget("Panel_1/Panel_apply/Text_coin")), "100000");
    EXPECT_EQ(textOf(signup->widget("Panel_1/Panel_apply/Text_coin_bj")), "5000万");
    const size_t before = server->receivedCount();
    ASSERT_TRUE(tap(signup->widget("Panel_1/Panel_apply/Button_1")));
    base::Int32IDValue ready;
    ASSERT_TRUE(sent(game_cmd::BAOJI_READY, before, ready));
    EXPECT_EQ(ready.id(), 3);
    EXPECT_EQ(ready.value(), kOwn);
    // The button stays disabled from the request until its answer, so an impatient second tap
    // cannot sign up twice. A refusal has to enable it again, or the player could not retry.
    auto* apply = dynamic_cast<engine::Widget*>(signup->widget("Panel_1/Panel_apply/Button_1"));
    EXPECT_FALSE(apply->isEnabled());
    feed(game_cmd::BAOJI_READY_RESP, nullptr, -10);
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(boxText(), "报名失败，金币是否充足？");
    // Code 4 has its own text, while -10 gets the general one about the coins. Neither may open a
    // table.
    feed(game_cmd::BAOJI_READY_RESP, nullptr, 4);
    EXPECT_EQ(boxText(), "请不要重复报名！");
    EXPECT_EQ(lobby->getChildByTag(TAG_MATCH_TABLE), nullptr);

    feed(game_cmd::BAOJI_READY_RESP, nullptr, 0);
    auto* first = dynamic_cast<BjGameLayer*>(lobby->getChildByTag(TAG_MATCH_TABLE));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), Z_SCREEN);
    EXPECT_EQ(first->fee(), 100000);
    EXPECT_EQ(first->label(), "5000万");
    EXPECT_EQ(first->level(), 3);
    // The extra reference keeps the first table alive after it is replaced. Without it the parent
    // check would touch a freed node, and a new table could even be given the same address and
    // look equal.
    first->retain();
    feed(game_cmd::BAOJI_READY_RESP, nullptr, 0);  // a second acceptance replaces the table
    EXPECT_NE(lobby->getChildByTag(TAG_MATCH_TABLE), first);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    // The sign-up screen stays for about a second after the acceptance: it is still there at 0.9 s
    // and gone at 1.1 s.
    advance(0.9f);
    EXPECT_EQ(lobby->getChildByTag(TAG_MATCH_SIGNUP), signup);
    advance(0.2f);
    EXPECT_EQ(lobby->getChildByTag(TAG_MATCH_SIGNUP), nullptr);
}

TEST_F(MatchScreen, SignUpScreenOpensTheRechargeAndClosesByTag) {
    BjLayer* signup = ScreenBase::openChildOf<BjLayer>(lobby, TAG_MATCH_SIGNUP, Z_SCREEN);
    step();
    ASSERT_TRUE(tap(signup->widget("Panel_1/Panel_info/Button_1")));
    // The recharge screen opens as a child of the sign-up screen itself, not of the lobby.
    engine::Node* recharge = signup->getChildByTag(TAG_STORE);
    ASSERT_NE(recharge, nullptr);
    EXPECT_STREQ(recharge->getTypeName(), "rechargeLayer");
    signup->removeChildByTag(TAG_STORE);
    ASSERT_TRUE(tap(signup->widget("Panel_1/Panel_xuan/Button_1")));
    ASSERT_TRUE(tap(signup->widget("Panel_1/Panel_apply/Button_close")));
    EXPECT_FALSE(signup->widget("Panel_1/Panel_apply")->isVisible());
    ASSERT_TRUE(tap(signup->widget("Panel_1/Button_close")));
    step();
    EXPECT_EQ(lobby->getChildByTag(TAG_MATCH_SIGNUP), nullptr);
}

// A later roll shows each slot's spinner as the first roll did (the same node, kept between rolls),
// spinning again, and stops it slot by slot as before.
TEST_F(MatchScreen, LaterRollsSpinAsTheFirst) {
    openTable();
    // Slots are numbered from the left, 1 to 6, while the roll stops them from the right.
    auto slot = [this](int i) { return w("Panel_3/Panel_bj/Image_2/Image_" + std::to_string(i)); };
    logic_msg::BJstartInfo s = start(true);
    feed(game_cmd::BAOJI_START_NOTIFY, &s);
    std::vector<engine::Node*> spins;
    std::vector<std::string> fresh;
    for (int i = 1; i <= 6; ++i) {
        spins.push_back(slot(i)->getChildByTag(TAG_MATCH_SPIN));
        ASSERT_NE(spins.back(), nullptr) << i;
        // The first roll's slots are recorded while they spin, as the reference for the second
        // roll.
        fresh.push_back(pelorin::test::dumpScene(slot(i)));
    }
    advance(4.f);  // every slot stopped, the seats shown
    for (int i = 1; i <= 6; ++i) ASSERT_EQ(slot(i)->getChildByTag(TAG_MATCH_SPIN), nullptr) << i;

    // 987640000 holds 98764 ten thousands, which fills the six slots as 0, 9, 8, 7, 6, 4 with a
    // leading zero.
    s.set_lv1(987640000);
    feed(game_cmd::BAOJI_START_NOTIFY, &s);
    for (int i = 1; i <= 6; ++i) {
        engine::Node* spin = slot(i)->getChildByTag(TAG_MATCH_SPIN);
        EXPECT_EQ(spin, spins[size_t(i - 1)]) << i;
        EXPECT_EQ(pelorin::test::dumpScene(slot(i)), fresh[size_t(i - 1)]) << i;
        ASSERT_NE(spin, nullptr);
        // A kept spinner must not collect actions: starting a new spin on top of an old one would
        // leave two running.
        EXPECT_EQ(spin->getNumberOfRunningActions(), 1u) << i;
    }
    // 1.12 s lies between the first stop at 1.1 s and the second at 1.2 s, so slot 6 alone has its
    // digit. The next step reaches 1.62 s, just past the last stop at 1.6 s.
    advance(1.12f);
    EXPECT_EQ(slot(6)->getChildByTag(TAG_MATCH_SPIN), nullptr);
    EXPECT_EQ(pictureOf(slot(6)), "hundred/t_4.png");
    EXPECT_NE(slot(5)->getChildByTag(TAG_MATCH_SPIN), nullptr);
    advance(0.5f);
    const char* digits[] = {"0", "9", "8", "7", "6", "4"};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(pictureOf(slot(i)), std::string("hundred/t_") + digits[i - 1] + ".png");
}

TEST_F(MatchScreen, PrizeRollStopsRightToLeftThenTheSeatsGoRoundTheOwnSeat) {
    const size_t skip = server->receivedCount();
    openTable();
    // The table asks for the lottery's state on entering, because it shows that countdown too.
    EXPECT_TRUE(sentAny(game_cmd::SSL_GET, skip));
    EXPECT_EQ(textOf(w("Panel_3/Text_1")), "等待匹配中...");
    EXPECT_FALSE(w("Panel_3/Panel_seat")->isVisible());
    logic_msg::BJstartInfo s = start(true);
    feed(game_cmd::BAOJI_START_NOTIFY, &s);
    auto slot = [this](int i) { return w("Panel_3/Panel_bj/Image_2/Image_" + std::to_string(i)); };
    EXPECT_TRUE(w("Panel_3/Panel_bj")->isVisible());
    EXPECT_FALSE(w("Panel_3/Panel_bj/Image_2/tx_ret")->isVisible());
    for (int i = 1; i <= 6; ++i) EXPECT_NE(slot(i)->getChildByTag(TAG_MATCH_SPIN), nullptr) << i;
    advance(1.12f);
    EXPECT_EQ(slot(6)->getChildByTag(TAG_MATCH_SPIN), nullptr);
    EXPECT_EQ(pictureOf(slot(6)), "hundred/t_5.png");
    EXPECT_NE(slot(5)->getChildByTag(TAG_MATCH_SPIN), nullptr);
    advance(0.5f);
    const char* digits[] = {"0", "1", "2", "3", "4", "5"};
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(pictureOf(slot(i)), std::string("hundred/t_") + digits[i - 1] + ".png");
    // At 1.82 s the ratio has appeared, a moment after the last slot stopped. At 3.52 s the roll
    // panel has given way to the seats.
    advance(0.2f);
    EXPECT_TRUE(w("Panel_3/Panel_bj/Image_2/tx_ret")->isVisible());
    EXPECT_EQ(textOf(w("Panel_3/Panel_bj/Image_2/tx_ret")), "3");
    advance(1.7f);
    EXPECT_FALSE(w("Panel_3/Panel_bj")->isVisible());
    EXPECT_TRUE(w("Panel_3/Panel_seat")->isVisible());
    EXPECT_EQ(textOf(w("Panel_3/Text_1")), "结算中...");
    EXPECT_EQ(table->ownSeat(), 2);
    // Own seat 2 at the bottom (Image_seat_3); seat 1 just before it (Image_seat_1).
    const struct {
        int seat;
        const char* widget;
        const char* money;
    } ring[] = {{2, "Image_seat_3", "9999999"},
                {3, "Image_seat_4", "5"},
                {4, "Image_seat_5", "6"},
                {5, "Image_seat_0", "7"},
                {1, "Image_seat_1", "1000万"}};
    // The widgets follow the ring from the own seat 2: seats 2, 3, 4, 5, 1 take the places 3, 4,
    // 5, 0, 1. The banker mark belongs to seat 4 from the start message, and the vip badge to seat
    // 2, the one seat with a level.
    for (const auto& r : ring) {
        engine::Node* n = w(std::string("Panel_3/Panel_seat/") + r.widget);
        EXPECT_EQ(table->seatNode(r.seat), n) << r.seat;
        EXPECT_TRUE(n->isVisible());
        EXPECT_EQ(textOf(n->getChildByName("Label_money")), r.money) << r.seat;
        EXPECT_EQ(n->getChildByName("zhuang")->isVisible(), r.seat == 4) << r.seat;
        EXPECT_EQ(n->getChildByName("bigvip")->isVisible(), r.seat == 2) << r.seat;
        // Cards are tagged from TAG_FACE_CARD upward starting at 0, so plus 2 is the third card
        // and its presence shows that the hand was laid out to the end.
        ASSERT_NE(n->getChildByTag(TAG_FACE_CARD + 2), nullptr) << r.seat;
    }
    engine::Node* own = table->seatNode(2);
    EXPECT_EQ(pictureOf(own->getChildByName("bigvip")), "bigvip/bigvip4.png");
    const engine::Node* slotCard = own->getChildByName("Image_card");
    const engine::Node* third = own->getChildByTag(TAG_FACE_CARD + 2);
    EXPECT_EQ(pictureOf(const_cast<engine::Node*>(third)), "card/card_3_4.png");
    // The third card lies half the placeholder's width to the right of the placeholder.
    EXPECT_FLOAT_EQ(third->getPositionX(), slotCard->getPositionX() + slotCard->getContentSize().width / 2);
    EXPECT_EQ(table->seatAccount(2), kOwn);
    // An avatar arriving for a seated account lands on its seat.
    engine::Image image;
    image.initBlank(50, 25);
    engine::Texture* t = engine::TextureCache::getInstance()->addImage(&image, "bj-103");
    // The icon may already have children, so the test compares against this count and not against
    // a fixed number.
    const size_t icons = table->seatNode(3)->getChildByName("Image_icon")->getChildrenCount();
    table->updateIcon(103, t);
    // No seat holds account 999, so its picture must be dropped; together the two calls add a
    // single child, on the seat of account 103.
    table->updateIcon(999, t);
    EXPECT_EQ(table->seatNode(3)->getChildByName("Image_icon")->getChildrenCount(), icons + 1);
}

// A later round's seats (the cards kept and given new pictures) read as a fresh table's after the same
// round, and a card whose picture does not load leaves no card from the last round behind.
TEST_F(MatchScreen, ALaterRoundsSeatsReadAsOnAFreshTable) {
    openTable();
    logic_msg::BJstartInfo first = start(true);
    feed(game_cmd::BAOJI_START_NOTIFY, &first);
    // 3.6 s is past the moment at which the seats are shown, so the cards of this round exist
    // before the next one starts.
    advance(3.6f);
    logic_msg::BJstartInfo later = start(true);
    for (logic_msg::BJseatInfo& e : *later.mutable_list_info()) {
        // Adding 1 pushes seat 2 from 9999999 to 10000000, so its text has to change from the full
        // number to 1000万. The numbers 2, 3, 4 of the cards become 12, 11, 10.
        e.set_coin(e.coin() + 1);
        for (logic_msg::CardInfo& c : *e.mutable_list()->mutable_list()) c.set_num(14 - c.num());
    }
    // List index 2 is seat 3 and card index 1 its second card. The third card after it must still
    // be laid, so a picture that fails to load may not end the hand.
    later.mutable_list_info(2)->mutable_list()->mutable_list(1)->set_num(99);  // no such picture
    feed(game_cmd::BAOJI_START_NOTIFY, &later);
    advance(3.6f);
    const std::string kept = pelorin::test::dumpScene(w("Panel_3/Panel_seat"));
    EXPECT_EQ(table->seatNode(3)->getChildByTag(TAG_FACE_CARD + 1), nullptr);
    ASSERT_NE(table->seatNode(3)->getChildByTag(TAG_FACE_CARD + 2), nullptr);
    EXPECT_EQ(pictureOf(table->seatNode(2)->getChildByTag(TAG_FACE_CARD + 2)), "card/card_3_10.png");

    // The fresh table gets only the later round. An equal dump means that positions, texts and
    // pictures on the reused seats carry nothing over.
    openTable();
    feed(game_cmd::BAOJI_START_NOTIFY, &later);
    advance(3.6f);
    EXPECT_EQ(pelorin::test::dumpScene(w("Panel_3/Panel_seat")), kept);
}

// A roll that arrives while the last one still turns restarts the roll: from then on the table reads, step by
// step, as a fresh table given only the later roll (no slot stops, ratio or seats from the earlier one).
TEST_F(MatchScreen, ARollDuringTheLastReadsAsTheOnlyRollOnAFreshTable) {
    logic_msg::BJstartInfo first = start(true), later = start(true);
    later.set_lv1(987640000);
    // Prize, ratio and the coins of seat 1 all differ from the first roll, so a leftover of any of
    // them would be visible in the dumps.
    later.set_ratio(7);
    later.mutable_list_info(0)->set_coin(42);
    // Just before the first slot stops, after three, before and after the ratio, before and after the seats.
    const float steps[] = {1.05f, 0.3f, 0.4f, 0.1f, 1.6f, 0.15f};
    auto run = [&](bool interrupted) {
        openTable();
        if (interrupted) {
            feed(game_cmd::BAOJI_START_NOTIFY, &first);
            // Half a second in, no slot has stopped yet. A timer left over from the first roll
            // would run 0.5 s ahead: its first stop, due at 1.1 s, would come 0.6 s into the later
            // roll and be caught by the first look.
            advance(0.5f);
        }
        feed(game_cmd::BAOJI_START_NOTIFY, &later);
        std::vector<std::string> seen;
        for (float dt : steps) {
            advance(dt);
            // The whole of Panel_3 is dumped, so the roll, the seats and the status text are
            // compared together.
            seen.push_back(pelorin::test::dumpScene(w("Panel_3")));
        }
        return seen;
    };
    // The fresh run comes last, so table now points to the fresh table and the two checks at the
    // end read from that one. They hold for the interrupted table through the equality above them.
    const std::vector<std::string> interrupted = run(true), fresh = run(false);
    ASSERT_EQ(interrupted.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(interrupted[i], fresh[i]) << "step " << i;
    EXPECT_EQ(textOf(w("Panel_3/Panel_bj/Image_2/tx_ret")), "7");
    EXPECT_EQ(textOf(table->seatNode(1)->getChildByName("Label_money")), "42");
}

TEST_F(MatchScreen, AStartWithoutTheOwnAccountShowsTheRollButNoSeat) {
    openTable();
    // Seat 2 belongs to account 102 here. Without an own seat there is no place to start the ring
    // from, so no seat can be given a widget, yet the roll and the status text must still run to
    // their end.
    logic_msg::BJstartInfo s = start(false);
    feed(game_cmd::BAOJI_START_NOTIFY, &s);
    advance(3.6f);
    EXPECT_TRUE(w("Panel_3/Panel_seat")->isVisible());
    EXPECT_EQ(textOf(w("Panel_3/Text_1")), "结算中...");
    for (const char* n : {"Image_seat_0", "Image_seat_1", "Image_seat_3", "Image_seat_4", "Image_seat_5"})
        EXPECT_FALSE(w(std::string("Panel_3/Panel_seat/") + n)->isVisible()) << n;
}

TEST_F(MatchScreen, EndMarksTheWinnersAndRanksSkippingWhatIsNotThere) {
    openTable();
    logic_msg::BJstartInfo s = start(true);
    feed(game_cmd::BAOJI_START_NOTIFY, &s);
    advance(3.6f);
    logic_msg::BJendInfo end;
    end.set_win1(9);  // no such seat
    end.set_win2(3);
    const int ranks[] = {3, 1, 2, 7, 5};  // rank 7 has no row
    for (int i = 1; i <= 5; ++i) {
        logic_msg::BJseatInfo e =
            seat(i, i == 2 ? kOwn : 100 + i, 1, i == 1 ? 5 : 3);  // five cards on seat 1
        e.set_rank(ranks[i - 1]);
        // Ranks 1 and 2 win money and the others get 0, which the ranking shows by hiding the
        // amount instead of writing a zero.
        e.set_win(ranks[i - 1] == 1 ? 175000 : ranks[i - 1] == 2 ? 75000 : 0);
        e.set_ntype(i + 1);
        *end.mutable_list()->add_list() = e;
    }
    feed(game_cmd::BAOJI_END_NOTIFY, &end);
    // The second winner sits on seat 3 and gets the level 2 badge on its icon. The first winner's
    // seat 9 does not exist; it is passed over without stopping the second from being marked.
    engine::Node* winner2 = table->seatNode(3)->getChildByName("Image_icon")->getChildByTag(TAG_MATCH_BADGE);
    ASSERT_NE(winner2, nullptr);
    EXPECT_EQ(pictureOf(winner2), "baoji/img_lv_2.png");
    for (int st = 1; st <= 5; ++st) {
        if (st != 3) {
            EXPECT_EQ(table->seatNode(st)->getChildByName("Image_icon")->getChildByTag(TAG_MATCH_BADGE),
                      nullptr);
        }
    }
    // The result panel opens between 3.4 and 3.6 s after the end message, which leaves time to see
    // the badge on the table first.
    advance(3.4f);
    EXPECT_FALSE(w("Panel_3/Panel_result")->isVisible());
    advance(0.2f);
    EXPECT_TRUE(w("Panel_3/Panel_result")->isVisible());
    // The large picture shows the own rank: the own account is on seat 2, which came first.
    EXPECT_EQ(pictureOf(w("Panel_3/Panel_result/Image_2/Image_lv")), "baoji/t_1.png");
    const std::string rows = "Panel_3/Panel_result/Image_2/Panel_rank/Image_";
    // Rows are filled by rank and not by the order of the list: seat 2 has rank 1, seat 3 rank 2
    // and seat 1 rank 3.
    EXPECT_EQ(textOf(w(rows + "1/Text_name")), "p2");
    EXPECT_EQ(textOf(w(rows + "1/Text_coin")), "175000");
    EXPECT_EQ(textOf(w(rows + "2/Text_coin")), "75000");
    EXPECT_FALSE(w(rows + "3/Text_coin")->isVisible());
    EXPECT_EQ(textOf(w(rows + "3/Text_name")), "p1");
    // Seat 1 was sent ntype 2 and shows br_1, so the picture's number is one lower than the type.
    EXPECT_EQ(pictureOf(w(rows + "3/Image_type")), "bairen/br_1.png");
    // This seat sent five cards for three places. The third place shows its third card, and the
    // two cards beyond it must be ignored.
    EXPECT_EQ(pictureOf(w(rows + "3/Image_card3")), "card/card_3_4.png");
    // Seat 4 has rank 7 and so nobody has rank 4; its row stays without a name.
    EXPECT_EQ(textOf(w(rows + "4/Text_name")), "");
    advance(0.5f);  // the badge is gone after about 3.8 s
    EXPECT_EQ(table->seatNode(3)->getChildByName("Image_icon")->getChildByTag(TAG_MATCH_BADGE), nullptr);
}

TEST_F(MatchScreen, PlayingAgainRegistersTheAnswerOnceAndLeavingAsks) {
    openTable();
    feed(game_cmd::BAOJI_READY_RESP, nullptr, -10);
    EXPECT_FALSE(boxShowing());  // not registered yet
    // Counts the entries instead of only looking for one, so that a double registration would be
    // seen as 2.
    auto registered = [this] {
        int n = 0;
        for (int c : table->registeredCommands()) n += c == game_cmd::BAOJI_READY_RESP;
        return n;
    };
    EXPECT_EQ(registered(), 0);
    // The result panel is shown by hand, which spares the test a full round before the play-again
    // button can be tapped.
    w("Panel_3/Panel_result")->setVisible(true);
    ASSERT_TRUE(tap(w("Panel_3/Panel_result/Button_game")));
    EXPECT_TRUE(w("Panel_3/Panel_apply")->isVisible());
    EXPECT_EQ(textOf(w("Panel_3/Panel_apply/Text_coin")), "50000");
    EXPECT_EQ(textOf(w("Panel_3/Panel_apply/Text_coin_bj")), "2500万");
    ASSERT_TRUE(tap(w("Panel_3/Panel_apply/Button_close")));
    EXPECT_FALSE(w("Panel_3/Panel_apply")->isVisible());
    // The play-again button is tapped a second time to show that opening the sign-up panel twice
    // still leaves a single registration.
    ASSERT_TRUE(tap(w("Panel_3/Panel_result/Button_game")));
    EXPECT_EQ(registered(), 1);
    const size_t skip = server->receivedCount();
    ASSERT_TRUE(tap(w("Panel_3/Panel_apply/Button_1")));
    base::Int32IDValue ready;
    ASSERT_TRUE(sent(game_cmd::BAOJI_READY, skip, ready));
    EXPECT_EQ(ready.id(), 2);
    EXPECT_EQ(ready.value(), kOwn);
    feed(game_cmd::BAOJI_READY_RESP, nullptr, 3);
    EXPECT_EQ(boxText(), "报名失败，金币是否充足？");
    // After a refusal the result stays open so that the player can try again or leave; the
    // acceptance closes it and returns the table to waiting.
    EXPECT_TRUE(w("Panel_3/Panel_result")->isVisible());
    feed(game_cmd::BAOJI_READY_RESP, nullptr, 0);
    EXPECT_FALSE(w("Panel_3/Panel_result")->isVisible());
    EXPECT_EQ(textOf(w("Panel_3/Text_1")), "等待匹配中...");

    // Entering again keeps the answer registered.
    table->retain();
    table->removeFromParentAndCleanup(false);
    // Registrations end when the table leaves the scene and have to be made anew on entering. This
    // answer is not registered on a first entry, so the table must remember that it had been.
    EXPECT_EQ(registered(), 0);
    lobby->addChild(table, Z_SCREEN, TAG_MATCH_TABLE);
    table->release();
    step();
    EXPECT_EQ(registered(), 1);
    w("Panel_3/Panel_result")->setVisible(true);
    feed(game_cmd::BAOJI_READY_RESP, nullptr, 0);
    EXPECT_FALSE(w("Panel_3/Panel_result")->isVisible());
    // ...and the lottery countdown runs again.
    logic_msg::SSLNoticeMsg n;
    n.set_timenum(30);
    feed(game_cmd::SSL_NOTICE, &n);
    advance(2.f);
    // Two seconds after a notice of 30 the count is 28. A countdown left stopped by the removal
    // would still read 30, and one started twice would be lower.
    EXPECT_EQ(table->countdown(), 28);

    ASSERT_TRUE(tap(w("Panel_3/btn_close")));
    auto* box = dynamic_cast<TipsTwo*>(table->getChildByTag(TAG_MATCH_LEAVE_CONFIRM));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), Z_CONFIRM_BOX);
    // Cancelling takes away the question and leaves the player at the table, where the result
    // panel's own button then leaves without asking.
    table->Exit_Cancel();
    EXPECT_EQ(table->getChildByTag(TAG_MATCH_LEAVE_CONFIRM), nullptr);
    w("Panel_3/Panel_result")->setVisible(true);
    const size_t before = server->receivedCount();
    ASSERT_TRUE(tap(w("Panel_3/Panel_result/Button_quit")));  // leaves without telling the server
    step();
    EXPECT_EQ(lobby->getChildByTag(TAG_MATCH_TABLE), nullptr);
    EXPECT_FALSE(sentAny(game_cmd::BAOJI_LEAVE, before));
}

TEST_F(MatchScreen, LotteryCountdownImagesAndTheLotteryOnTop) {
    openTable();
    logic_msg::SSLInfo info;
    info.set_time(755);
    feed(game_cmd::SSL_GET_RESP, &info);
    // Unlike the lottery screen, which shows a new time at once, the table keeps its countdown
    // images hidden until the first tick.
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(w("ssltime/txt" + std::to_string(i))->isVisible());
    advance(1.f);
    EXPECT_EQ(table->countdown(), 754);
    // 754 s is 12:34, so image 1 shows a 1, image 2 a 2 and so on up to 4. The fifth image carries
    // no digit but appears together with them.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(pictureOf(w("ssltime/txt" + std::to_string(i))),
                  "room/jiangli_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(w("ssltime/txt" + std::to_string(i))->isVisible());
    logic_msg::SSLNoticeMsg n;
    // The table takes over even a small time such as 3, whereas the lottery screen left its
    // countdown alone on a notice of 10.
    n.set_timenum(3);
    feed(game_cmd::SSL_NOTICE, &n);
    EXPECT_EQ(table->countdown(), 3);
    ASSERT_TRUE(tap(w("Button_ssl")));
    // The lottery opens as a child of the table, so it lies over the match without ending it.
    engine::Node* lottery = table->getChildByTag(TAG_TABLE_LOTTERY);
    ASSERT_NE(lottery, nullptr);
    EXPECT_STREQ(lottery->getTypeName(), "sslLayer");
    EXPECT_EQ(lottery->getLocalZOrder(), BjGameLayer::kLotteryZ);
}

// Playing again: a double tap on sign-up sends one BAOJI_READY; the button is back with the answer.
TEST_F(MatchScreen, ADoubleTapOnSignUpSendsOnce) {
    openTable();
    w("Panel_3/Panel_result")->setVisible(true);
    ASSERT_TRUE(tap(w("Panel_3/Panel_result/Button_game")));
    const size_t skip = server->receivedCount();
    auto* apply = dynamic_cast<engine::Button*>(w("Panel_3/Panel_apply/Button_1"));
    ASSERT_TRUE(tap(apply));
    // The result of this tap is deliberately not asserted: a disabled button may refuse it, and
    // what counts is the number of requests sent.
    tap(apply);
    EXPECT_EQ(sentCount(game_cmd::BAOJI_READY, skip), 1);
    EXPECT_FALSE(apply->isEnabled());
    // The button has to look disabled as well as refuse taps, so both states are checked.
    EXPECT_FALSE(apply->isBright());
    feed(game_cmd::BAOJI_READY_RESP, nullptr, 0);
    EXPECT_TRUE(apply->isEnabled());
    // An accepted sign-up brings no message; the box is for refusals.
    EXPECT_FALSE(boxShowing());
}

}  // namespace
}  // namespace lotterytest
