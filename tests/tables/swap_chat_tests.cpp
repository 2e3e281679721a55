// The card-swap table's own steps, chat bubbles, the chat log and panel, and gifts between seats.
#include <algorithm>
#include "GameCmd.pb.h"
#include "TableFixture.h"

#include "CoreConfig.h"
#include "roomLayer.h"
#include "tbChatLayer.h"
#include "webviewLayer.h"

using namespace tabletest;
using namespace TableTags;

// Drives the card-swap table, the chat and the gifts by feeding server messages and tapping
// widgets, then reads the state, the widgets and the recorded sounds. For swaps the order counts:
// the player is seated, readied, dealt to and shown the own cards, then a new own turn opens and a
// card is tapped. That tap leaves a pending card in the swap state, and further swaps wait until
// an answer, good or bad, clears it. Chat and gift tests need just a seated table and let the
// clock run to see bubbles and sprites leave.
class SwapTable : public TableTest {
protected:
    KingLayer* lookedTable() {
        KingLayer* t = seated<KingLayer>(120, 1);
        readyOwn(1);
        deal(1);
        logic_msg::TableLookInfo look;
        look.set_seat_id(1);
        look.set_card_type(1);
        for (int k = 0; k < 3; ++k) {
            auto* c = look.mutable_list()->add_list();
            c->set_type(2);
            c->set_num(k + 5);
        }
        feed(game_cmd::TABLE_LOOK_RESP, &look);
        return t;
    }
    // A new own betting turn, then a tap on swap card `card` (the swap panel opened when closed).
    void askSwap(KingLayer* t, int turn, int card) {
        // Seat 5 follows and passes the turn to seat 1. Callers give a turn number not used before
        // in the hand, because one turn allows one swap.
        logic_msg::TableHandleInfo h;
        h.set_seat_id(5);
        h.set_next_id(1);
        h.set_cur_di(100);
        h.set_turn(turn);
        feed(game_cmd::TABLE_GENZHU_RESP, &h);
        if (!t->swapView().swapPanel->isVisible()) {
            // A failed ASSERT leaves this helper alone, not the test that called it; the calling
            // test would run on with no request pending.
            ASSERT_TRUE(tap(t->swapView().swapButton));
        }
        // Cards are numbered from 1 in the swap state and in the messages, but the widgets are
        // indexed from 0.
        ASSERT_TRUE(tap(t->swapView().swapCards[card - 1]));
        ASSERT_EQ(t->swapState().pendingSwapCard, card);
    }
};

TEST_F(SwapTable, DiffersFromTheThreeCardTableWhereItShould) {
    KingLayer* t = seated<KingLayer>(120, 1);
    EXPECT_EQ(t->getChildByTag(TAG_HORN_BAR)->getPosition(), engine::Vec2(-20, 50));
    EXPECT_EQ(EventManger::getInstance()->handlerCount(game_cmd::TABLE_CHAGNGE_CARD_NOTIFY), 1u);
    readyOwn(1);
    logic_msg::TableStartInfo start;
    start.set_banker_id(1);
    start.set_next_id(2);
    start.set_cur_di(100);
    start.set_total(300);
    start.set_cards(40);
    feed(game_cmd::TABLE_START_NOTIFY, &start);
    EXPECT_EQ(textOf(t->swapView().poolText), "牌库剩余(40)");
    // The bare number is the swap table's form; the three-card table puts a caption before it.
    EXPECT_EQ(textOf(t->view().baseBetLabel), "100");
    EXPECT_EQ(textOf(t->view().compareTurnsLabel), "0/3");
    // Chips keep their size; the centre cards wait for the five deals.
    for (engine::Node* chip : t->view().chipImage->getChildren()) EXPECT_FLOAT_EQ(chip->getScale(), 1.0f);
    // The two steps stand on both sides of 3 seconds after the start notice: at 2.9 the centre
    // cards still show, at 3.1 they are gone.
    advance(2.9f);
    EXPECT_TRUE(t->view().centerCards->isVisible());
    advance(0.2f);
    EXPECT_FALSE(t->view().centerCards->isVisible());
    logic_msg::TableHandleInfo h;
    h.set_seat_id(2);
    h.set_next_id(1);
    h.set_cur_di(100);
    // 1000000 is the first amount that the plain form shortens to 100万. The swap table must print
    // it in full.
    h.set_coin_out(1000000);
    feed(game_cmd::TABLE_GENZHU_RESP, &h);
    EXPECT_EQ(textOf(part(t->seatPanel(2), "Label_coin")), "1000000");
}

TEST_F(SwapTable, SwapButtonFollowsLookTurnAndOneSwapPerTurn) {
    KingLayer* t = lookedTable();
    EXPECT_FALSE(t->swapView().swapButton->isBright());  // first betting turn
    EXPECT_EQ(t->swapState().myCardFaces[2].num, 7);
    // Seat 3 passes the turn to the own seat in betting turn 2. The cards were already looked at
    // in turn 1, so the later turn is what lights the swap button.
    logic_msg::TableHandleInfo h;
    h.set_seat_id(3);
    h.set_next_id(1);
    h.set_cur_di(100);
    h.set_turn(2);
    feed(game_cmd::TABLE_GENZHU_RESP, &h);
    EXPECT_TRUE(t->swapView().swapButton->isBright());
    EXPECT_TRUE(t->swapView().swapButton->isTouchEnabled());
    ASSERT_TRUE(tap(t->swapView().swapButton));
    EXPECT_TRUE(t->swapView().swapPanel->isVisible());
    EXPECT_EQ(textOf(t->swapView().swapCostText), "本次换牌免费");
    ASSERT_TRUE(tap(t->swapView().swapCards[1]));
    EXPECT_EQ(t->swapState().pendingSwapCard, 2);
    // The tap's own result is left open on purpose; what counts is that card 2 stays the pending
    // one until its answer comes.
    tap(t->swapView().swapCards[0]);
    EXPECT_EQ(t->swapState().pendingSwapCard, 2);  // one request at a time

    logic_msg::TableChangeCardResp resp;
    resp.set_seat_id(1);
    // Card 2 of the message is index 1 in the faces and TAG_FACE_CARD + 1 on the seat. The picture
    // name puts the type before the number, so type 4 and number 13 give card_4_13.
    resp.set_card_id_last(2);
    resp.set_card_num(13);
    resp.set_card_type(4);
    feed(game_cmd::TABLE_CHAGNGE_CARD_RESP, &resp);
    EXPECT_EQ(t->swapState().pendingSwapCard, 0);
    EXPECT_EQ(
        dynamic_cast<engine::Sprite*>(t->seatPanel(1)->getChildByTag(TAG_FACE_CARD + 1))->getPictureName(),
        "card/card_4_13.png");
    EXPECT_EQ(t->swapState().myCardFaces[1].num, 13);
    EXPECT_EQ(textOf(t->swapView().swapCostText), "换牌需要消耗1钻石");
    // Nothing is pending any more, so this tap gets as far as the check for one swap per turn and
    // is refused there with a box.
    tap(t->swapView().swapCards[0]);
    EXPECT_EQ(boxText(), "换牌失败，本轮已经换牌");
    logic_msg::TableHandleInfo bet;  // the own follow answer of this turn
    bet.set_seat_id(1);
    bet.set_next_id(2);
    bet.set_cur_di(100);
    bet.set_turn(2);
    feed(game_cmd::TABLE_GENZHU_RESP, &bet);
    // The swap of this turn is used up as well, yet the text now names the bet, so that reason
    // takes precedence.
    tap(t->swapView().swapCards[0]);
    EXPECT_EQ(boxText(), "换牌失败，下注后不可以换牌");
    // An answer naming a card outside 1..3 changes no card; failures still free the table.
    askSwap(t, 3, 1);
    resp.set_card_id_last(7);
    feed(game_cmd::TABLE_CHAGNGE_CARD_RESP, &resp);
    EXPECT_EQ(t->swapState().pendingSwapCard, 0);
    // The answer naming card 7 still counts as a swap although no face changed, which makes it the
    // second after the one in turn 2.
    EXPECT_EQ(t->swapState().swapCount, 2);
    askSwap(t, 4, 3);
    // An error answer carries no message body, just the code. The pending card must be cleared on
    // this path too, or no later swap could be asked for.
    feed(game_cmd::TABLE_CHAGNGE_CARD_RESP, nullptr, -2);
    EXPECT_EQ(boxText(), "换牌钻石不足");
    EXPECT_EQ(t->swapState().pendingSwapCard, 0);
}

TEST_F(SwapTable, TheNextDealAtTheLivePaceStartsFromAFreshSwapState) {
    KingLayer* t = lookedTable();
    logic_msg::TableHandleInfo turn2;
    turn2.set_seat_id(3);
    turn2.set_next_id(1);
    turn2.set_cur_di(100);
    turn2.set_turn(2);
    feed(game_cmd::TABLE_GENZHU_RESP, &turn2);
    ASSERT_TRUE(tap(t->swapView().swapButton));
    ASSERT_TRUE(tap(t->swapView().swapCards[0]));
    logic_msg::TableChangeCardResp resp;
    resp.set_seat_id(1);
    resp.set_card_id_last(1);
    resp.set_card_num(9);
    resp.set_card_type(3);
    feed(game_cmd::TABLE_CHAGNGE_CARD_RESP, &resp);
    // One notice for the own seat and one for another, so that both kinds of panel hold a given-up
    // card which the next deal has to remove.
    for (int s : {1, 3}) {
        logic_msg::TableChangeCardResp given;
        given.set_seat_id(s);
        given.set_card_type_last(2);
        given.set_card_num_last(5);
        feed(game_cmd::TABLE_CHAGNGE_CARD_NOTIFY, &given);
    }
    ASSERT_EQ(t->swapState().swapCount, 1);
    ASSERT_TRUE(part(t->seatPanel(3), "Image_huan")->isVisible());

    logic_msg::PlayerResultInfoList end;  // won by folds
    end.set_win_id(2);
    end.set_end_mark(1);
    end.set_table_id(42);
    feed(game_cmd::TABLE_END_NOTIFY, &end);
    // The next hand starts four seconds after the end notice. On the three-card table the reset
    // after an end without a compare comes at about 5.2 seconds, so the deal itself has to finish
    // the old hand.
    advance(4.0f);
    readyOwn(1);
    deal(1);
    for (int s = 1; s <= 5; ++s) {
        engine::Node* given = part(t->seatPanel(s), "Image_huan");
        EXPECT_FALSE(given->isVisible()) << s;
        EXPECT_EQ(given->getChildrenCount(), 0u) << s;
        EXPECT_EQ(t->swapState().swapHistory.at(s).givenUpCount, 0) << s;
    }
    logic_msg::TableLookInfo look;
    look.set_seat_id(1);
    for (int k = 0; k < 3; ++k) {
        auto* c = look.mutable_list()->add_list();
        c->set_type(1);
        c->set_num(k + 2);
    }
    feed(game_cmd::TABLE_LOOK_RESP, &look);
    // The same message with turn 2 is sent again on purpose: a remembered swap in turn 2 of the
    // last hand would block this one, and a swap count kept at 1 would ask for a diamond.
    feed(game_cmd::TABLE_GENZHU_RESP, &turn2);
    ASSERT_TRUE(tap(t->swapView().swapButton));
    EXPECT_EQ(textOf(t->swapView().swapCostText), "本次换牌免费");
}

TEST_F(SwapTable, ASwapAnswerThatDoesNotParseStillFreesTheNextSwap) {
    KingLayer* t = lookedTable();
    askSwap(t, 2, 2);
    // Both bytes have the continuation bit set and nothing follows, so protobuf cannot finish
    // reading the first field. The error code passed along is 0, which leaves the failed parse as
    // the sole reason to free the swap.
    const char junk[] = {'\xff', '\xff'};
    EventManger::getInstance()->executeCEvent(game_cmd::TABLE_CHAGNGE_CARD_RESP, junk, 2, 0);
    EXPECT_EQ(t->swapState().pendingSwapCard, 0);
}

TEST_F(SwapTable, GivenUpCardsKeepTheLastThreeAndFanBySide) {
    KingLayer* t = lookedTable();
    // Four cards are given up, numbers 2 to 5. The count reaches 4 while the list keeps three, so
    // 2 drops out and the entries read 3, 4, 5.
    for (int n = 2; n <= 5; ++n) {
        logic_msg::TableChangeCardResp notice;
        notice.set_seat_id(4);  // own seat 1 + 3: fans to the left
        notice.set_card_type_last(1);
        notice.set_card_num_last(n);
        notice.set_cards(40 - n);
        feed(game_cmd::TABLE_CHAGNGE_CARD_NOTIFY, &notice);
    }
    EXPECT_EQ(t->swapState().swapHistory.at(4).givenUpCount, 4);
    EXPECT_EQ(t->swapState().swapHistory.at(4).givenUpCards[0].num(), 3);
    EXPECT_EQ(t->swapState().swapHistory.at(4).givenUpCards[2].num(), 5);
    engine::Node* huan = part(t->seatPanel(4), "Image_huan");
    ASSERT_EQ(huan->getChildrenCount(), 3u);
    EXPECT_TRUE(huan->isVisible());
    // Cards lie 15 apart, so the third one of a fan to the left stands at -30. Starting from 0 is
    // enough because that fan has no positive positions.
    float minX = 0;
    for (engine::Node* n : huan->getChildren()) minX = std::min(minX, n->getPositionX());
    EXPECT_FLOAT_EQ(minX, -30.f);
    EXPECT_EQ(huan->getChildren().front()->getPositionX(), -30.f);  // the later card lies under
    // Seat 2 is the own seat + 1 and fans to the right, where the second card stands at +15 and is
    // the last child.
    logic_msg::TableChangeCardResp right;
    right.set_seat_id(2);
    right.set_card_type_last(3);
    right.set_card_num_last(9);
    feed(game_cmd::TABLE_CHAGNGE_CARD_NOTIFY, &right);
    engine::Node* huan2 = part(t->seatPanel(2), "Image_huan");
    ASSERT_EQ(huan2->getChildrenCount(), 1u);
    right.set_card_num_last(10);
    feed(game_cmd::TABLE_CHAGNGE_CARD_NOTIFY, &right);
    EXPECT_EQ(huan2->getChildren().back()->getPositionX(), 15.f);  // the later card lies on top
    logic_msg::TableChangeCardResp nobody;
    // No panel exists for seat 9. The notice has to pass without touching one.
    nobody.set_seat_id(9);
    feed(game_cmd::TABLE_CHAGNGE_CARD_NOTIFY, &nobody);
    // The hand's reset empties everything of the swap.
    t->InitAfterEnd();
    EXPECT_EQ(huan->getChildrenCount(), 0u);
    EXPECT_FALSE(huan->isVisible());
    EXPECT_EQ(t->swapState().swapHistory.at(4).givenUpCount, 0);
    EXPECT_FALSE(t->swapView().poolText->isVisible());
    EXPECT_EQ(t->swapState().swapCount, 0);
}

TEST_F(SwapTable, RulesPageOpensOnTheLobbyOnly) {
    KingLayer* t = seated<KingLayer>(120, 1);
    ASSERT_TRUE(tap(t->swapView().rulesPageButton));  // no lobby: nothing opens
    EXPECT_TRUE(webViewUrls().empty());
    // The lobby is placed under the scene by way of tags 1 and 2. The page then opens as a child
    // of the lobby and not of the table.
    engine::Layer* root = engine::Layer::create();
    scene()->addChild(root, 10, 1);
    roomLayer* lobby = roomLayer::create();
    root->addChild(lobby, 10, 2);
    ASSERT_TRUE(tap(t->swapView().rulesPageButton));
    auto* page = dynamic_cast<webviewLayer*>(lobby->getChildByTag(81));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getLocalZOrder(), 40);
    EXPECT_EQ(page->getUrl(), CoreConfig::webHost() + "/role/qianwang");
}

class TableChat : public TableTest {};

TEST_F(TableChat, BubblesPhrasesAndFacesAtTheSpeakersSeat) {
    gameLayer* t = seated<gameLayer>();
    // The mark selects what appears: 1 the text after the name, 2 the quick phrase that the id
    // names, 3 a face. The account defaults to 103, the one on seat 3.
    auto say = [](int seat, int mark, int id, const std::string& msg, int from = 103) {
        logic_msg::TableChatMsgIn in;
        in.set_aid_from(from);
        in.set_seat_id(seat);
        in.set_msg(msg);
        in.set_chat_id(id);
        in.set_chat_mark(mark);
        feed(game_cmd::TABLE_CHAT_RESP, &in);
    };
    say(3, 1, 1, "P3:hello:world");
    engine::Node* bubble = t->seatPanel(3)->getChildByTag(TAG_CHAT_NODE);
    ASSERT_NE(bubble, nullptr);
    ASSERT_EQ(bubble->getChildrenCount(), 1u);
    EXPECT_EQ(textOf(bubble->getChildren()[0]), "hello");
    // A line without a colon has no text part, but a bubble is still made, at the fixed size of 44
    // by 48.
    say(2, 1, 1, "P2");
    engine::Node* empty = t->seatPanel(2)->getChildByTag(TAG_CHAT_NODE);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getContentSize(), engine::Size(44, 48));
    // Phrase ids count from 1, so id 5 is entry 4 of the phrases, and the x in the message is not
    // shown. The voice file carries the id itself, Chat5.
    say(4, 2, 5, "P4:x");
    EXPECT_EQ(textOf(t->seatPanel(4)->getChildByTag(TAG_CHAT_NODE)->getChildren()[0]),
              TableRules::kQuickPhrases[4]);
    bool voice = false;
    for (const auto& c : audioCalls()) voice |= c.file == "audio/female/Chat5.mp3";  // seat 4 has sex 0
    EXPECT_TRUE(voice);
    say(3, 3, 2, "P3:/2");
    EXPECT_EQ(countChildren(t->seatPanel(3), TAG_CHAT_NODE), 1);  // the face replaced the bubble
    say(3, 3, 12, "P3:/12");                                      // not a plain face id: nothing new
    EXPECT_EQ(countChildren(t->seatPanel(3), TAG_CHAT_NODE), 1);
    advance(4.6f);
    EXPECT_EQ(t->seatPanel(4)->getChildByTag(TAG_CHAT_NODE), nullptr);
    EXPECT_EQ(t->seatPanel(2)->getChildByTag(TAG_CHAT_NODE), nullptr);
    // All five messages are logged, the face that showed nothing included.
    EXPECT_EQ(t->state().chatLog.size(), 5u);
}

TEST_F(TableChat, LogKeepsTheLatest21AndThePanelShowsThem) {
    gameLayer* t = seated<gameLayer>();
    ASSERT_TRUE(tap(t->view().chatButton));
    auto* panel = dynamic_cast<tbChatLayer*>(t->getChildByTag(TAG_TABLE_CHAT));
    ASSERT_NE(panel, nullptr);
    // One line more than the log holds, so the first one falls out and P2 leads. The last line
    // comes from account 7, the player's own.
    for (int i = 1; i <= 22; ++i) {
        logic_msg::TableChatMsgIn in;
        in.set_aid_from(i == 22 ? 7 : 103);
        in.set_seat_id(9);  // not at the table: logged, no bubble
        in.set_msg("P" + std::to_string(i) + ":line" + std::to_string(i) + ":tail");
        in.set_chat_mark(1);
        feed(game_cmd::TABLE_CHAT_RESP, &in);
    }
    ASSERT_EQ(t->state().chatLog.size(), 21u);
    EXPECT_EQ(t->state().chatLog.front(), "P2:line2:tail");
    ASSERT_EQ(panel->view().historyView->getChildrenCount(), 21u);
    EXPECT_GT(panel->view().historyView->getChildren()[0]->getPositionY(),
              panel->view().historyView->getChildren()[20]->getPositionY());
    // Both strings are rewritten by isMyself: the name is taken out of the line, and the line
    // keeps the text up to the next colon, so the tail is lost.
    std::string line = "P2:line2:tail", name;
    EXPECT_FALSE(panel->isMyself(line, name));
    EXPECT_EQ(name, "P2");
    EXPECT_EQ(line, "line2");
    line = "me:hi";
    EXPECT_TRUE(panel->isMyself(line, name));
    // A long line is kept whole up to a character boundary.
    std::string wide = "P3:";
    // The prefix P3: takes three bytes and 340 characters take 1020, which fills the limit of 1023
    // exactly.
    for (int i = 0; i < 400; ++i) wide += "中";
    logic_msg::TableChatMsgIn in;
    in.set_seat_id(3);
    in.set_msg(wide);
    in.set_chat_mark(1);
    feed(game_cmd::TABLE_CHAT_RESP, &in);
    EXPECT_EQ(t->state().chatLog.back().size(), 1023u);
}

TEST_F(TableChat, VipTabNeedsAVipLevel) {
    gameLayer* t = seated<gameLayer>();
    ASSERT_TRUE(tap(t->view().chatButton));
    auto* panel = dynamic_cast<tbChatLayer*>(t->getChildByTag(TAG_TABLE_CHAT));
    ASSERT_NE(panel, nullptr);
    tap(panel->view().vipFaceTab);
    EXPECT_EQ(boxText(), "VIP等级不够！");
    EXPECT_FALSE(panel->view().vipFacePanel->isVisible());
    // The power of the own player serves as the VIP level here. Changing it is enough; the next
    // tap reads it anew.
    own->set_power(3);
    tap(panel->view().vipFaceTab);
    EXPECT_TRUE(panel->view().vipFacePanel->isVisible());
    EXPECT_FALSE(panel->view().historyPanel->isVisible());
    EXPECT_EQ(panel->view().vipFacePanel->getChildren()[0]->getTag(), 11);
}

TEST_F(TableChat, GiftsFlyFromGiverToReceiverAndHit) {
    gameLayer* t = seated<gameLayer>();
    base::Int32Array gift;
    // The three values are giver seat, receiver seat and gift. The sprite hangs on the receiver's
    // panel from the start of the flight, which is why seat 4 is searched.
    gift.add_array(2);
    gift.add_array(4);
    gift.add_array(1);
    feed(game_cmd::TABLE_GIFT_RESP, &gift);
    engine::Node* sprite = t->seatPanel(4)->getChildByTag(TAG_GIFT_SPRITE);
    ASSERT_NE(sprite, nullptr);
    advance(0.65f);
    bool rose = false;
    for (const auto& c : audioCalls()) rose |= c.file == "audio/gift-rose.mp3";
    EXPECT_TRUE(rose);
    advance(2.0f);
    EXPECT_EQ(t->seatPanel(4)->getChildByTag(TAG_GIFT_SPRITE), nullptr);
    // Without the third value there is no gift to show, so the notice is dropped.
    base::Int32Array shortArray;
    shortArray.add_array(2);
    shortArray.add_array(4);
    feed(game_cmd::TABLE_GIFT_RESP, &shortArray);
    EXPECT_EQ(t->seatPanel(4)->getChildByTag(TAG_GIFT_SPRITE), nullptr);
    feed(game_cmd::ITEM_GIVING_RESP, nullptr, -11);
    EXPECT_EQ(boxText(), "赠送失败，赠送仙草要求至少VIP1。");
}

TEST_F(TableChat, EachGiftFliesItsOwnPictureAndStrikesWithItsSound) {
    gameLayer* t = seated<gameLayer>();
    struct Case {
        int prop;
        const char* frame;  // from a frame sheet, or empty for a picture
        const char* picture;
        const char* sound;  // null: no gift sound
    };
    const Case cases[] = {
        {1, "gift/rose/rose1.png", "", "audio/gift-rose.mp3"},
        {2, "", "props/ring.png", "audio/gift-ring.mp3"},
        {3, "gift/brick/brick-4.png", "", "audio/gift-brick.mp3"},
        {4, "bomb-3.png", "", "audio/gift-bomb.mp3"},
        {6, "", "props/castle.png", "audio/gift-castle.mp3"},
        {11, "", "props/my_icon11.png", "audio/gift-11.mp3"},
        {7, "", "props/my_icon7.png", nullptr},
    };
    for (const Case& c : cases) {
        base::Int32Array gift;
        for (int v : {2, 4, c.prop}) gift.add_array(v);
        feed(game_cmd::TABLE_GIFT_RESP, &gift);
        auto* sprite = dynamic_cast<engine::Sprite*>(t->seatPanel(4)->getChildByTag(TAG_GIFT_SPRITE));
        ASSERT_NE(sprite, nullptr) << c.prop;
        if (*c.frame)
            EXPECT_EQ(sprite->getSpriteFrameName(), c.frame) << c.prop;
        else
            EXPECT_EQ(sprite->getPictureName(), c.picture) << c.prop;
        // The recorded calls pile up over all cases, so just those added after this point belong
        // to the current gift. The prefix test below keeps other table sounds out of the
        // comparison.
        const size_t before = audioCalls().size();
        advance(1.0f);
        std::vector<std::string> sounds;
        for (size_t i = before; i < audioCalls().size(); ++i)
            if (audioCalls()[i].file.rfind("audio/gift-", 0) == 0)
                sounds.push_back(audioCalls()[i].file);
        EXPECT_EQ(sounds, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{}) << c.prop;
        // Clears the sprite so that the next round's lookup by tag cannot find this one.
        t->seatPanel(4)->removeChildByTag(TAG_GIFT_SPRITE);
    }
}
