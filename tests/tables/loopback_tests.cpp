// Whole hands against the stand-in game server on loopback: the server's clock is stepped by hand, the
// client's frames run on the injected clock, and what the client sends is read back from the server.
#include <memory>

#include "AgentMsg.pb.h"
#include "DaLayer.h"
#include "FullInfoLayer.h"
#include "GameCmd.pb.h"
#include "TableFixture.h"
#include "TipsTwo.h"
#include "roomLayer.h"
#include "support/PeersFixture.h"
#include "tbChatLayer.h"

using namespace tabletest;
using namespace TableTags;

namespace {

// Takes the server's login answer into the player model, as the login screen would.
class LoginCatcher : public engine::Ref, public EventID {
public:
    // Leaves done false on an error result, a refused login or an answer without a player, so the
    // wait in SetUp runs into its bound and fails there. done is set after the player model is
    // filled, so a test that gets past SetUp has its player.
    void LoginResp(const char* body, int length, int result, void*) {
        if (result != 0)
            return;
        agent_msg::LoginResp resp;
        resp.ParsePartialFromArray(body, length);
        if (resp.result() != 0 || !resp.has_player())
            return;
        CPlayer::getInstance()->set_playerInfo(new base::PlayerInfo(resp.player()));
        done = true;
    }
    bool done = false;
};

// Joins the table fixture to a real game server with bots. Two clocks are at work: the server
// moves when drive advances its manual clock, the client when frames are pumped. A wait that needs
// the server's time to pass, such as a bot's turn, has to use drive; pumpUntil alone leaves the
// server clock standing.
class LiveTable : public pelorin::test::PeersFixture<TableTest> {
protected:
    static constexpr int kAccount = 7001;

    void SetUp() override {
        TableTest::SetUp();
        clock = std::make_shared<gameserver::ManualClock>();
        pelorin::test::PeerOptions peers;
        peers.game.clock = clock;
        // Bot count and seed are members, so a derived fixture can set them before it calls this
        // SetUp.
        peers.game.botsPerTable = bots;
        peers.game.readySeconds = 2;
        peers.game.seed = seed;
        peers.game.log = [](const std::string&) {};
        // startPeers returns void and asserts inside itself; without this wrapper a fatal failure
        // there would end that function alone and SetUp would go on to use the server.
        ASSERT_NO_FATAL_FAILURE(startPeers(peers));
        server = game.get();
        ASSERT_TRUE(server->addPlayer(kAccount, "me", 100000));  // room 1 seats at most 100,000
        ASSERT_TRUE(connectClient());
        catcher = new LoginCatcher();
        // Registered before the login goes out, so the answer cannot arrive unheard.
        catcher->registerCmdEvent(game_cmd::LOGIN_RESP, &LoginCatcher::LoginResp);
        agent_msg::Login login = loginRequest(kAccount);
        CServerMsg::getInstance()->SendMsg(game_cmd::LOGIN, &login);
        ASSERT_TRUE(pumpUntil([&] { return catcher->done; }, 10));
    }
    void TearDown() override {
        // Still null when SetUp stopped early. The handlers are taken off before the reference is
        // given up, and both happen before the peers stop.
        if (catcher) {
            catcher->unRegisterAllCmdEvents();
            catcher->release();
        }
        PeersFixture::TearDown();
    }

    // Runs server time in small steps, with client frames between, until cond holds.
    bool drive(const std::function<bool()>& cond, double serverSeconds = 30) {
        // Each round moves the server by 0.1 s and gives the client at most 0.03 s of real time.
        // The default 30 server seconds are therefore about 300 rounds, or some 9 real seconds
        // when cond does not come true.
        for (double t = 0; t < serverSeconds; t += 0.1) {
            if (cond())
                return true;
            clock->advance(0.1);
            pumpUntil(cond, 0.03);
        }
        // The last round may have made cond true after its check at the top.
        return cond();
    }
    // This name hides the sent templates of the base fixture within this class and the tests on
    // it.
    size_t sent(int command) const { return sentCount(command); }
    // Counts from the start of the connection, not from this call. To wait for one more frame,
    // pass the earlier count plus one. The server clock does not move meanwhile.
    bool waitSent(int command, size_t atLeast = 1) {
        return pumpUntil([&] { return sent(command) >= atLeast; }, 5);
    }
    template <class T>
    T* sitDown(int room) {
        T* t = open<T>(room);
        // An EXPECT, since a function that returns a value cannot use ASSERT; on a timeout the
        // caller still gets the table.
        EXPECT_TRUE(drive(
            [t] {
                return t->state().mySeatId != 0 && t->seatPanel(t->state().mySeatId) &&
                       t->seatPanel(t->state().mySeatId)->isVisible();
            },
            5));
        return t;
    }
    bool readyAndDeal(CardTable* t) {
        // False at once when nothing claims the tap. Otherwise server time runs through the ready
        // countdown until the own seat is in state 12, that is, dealt in.
        if (!tap(t->view().readyButton))
            return false;
        return drive([t] { return t->state().mySeatState == 12; }, 30);
    }
    // The turn id alone is not enough: it can name the own seat while the buttons are still dark.
    // At least one of the three must be live, but which one is left for the test to check.
    static bool ownTurn(CardTable* t) {
        return t->state().turnSeatId == t->state().mySeatId &&
               (on(t->view().followButton) || on(t->view().compareButton) || on(t->view().allInButton));
    }
    int botSeat(CardTable* t) const {
        // Gives the lowest occupied seat other than the own one, or 0 when there is none. Seats
        // count from 1 and the account array from 0, hence s - 1.
        for (int s = 1; s <= 5; ++s)
            if (s != t->state().mySeatId && t->state().seatAccountIds[s - 1] != 0)
                return s;
        return 0;
    }

    int bots = 2;
    uint64_t seed = 8;
    std::shared_ptr<gameserver::ManualClock> clock;
    gameserver::GameServer* server = nullptr;  // the peers' game server
    LoginCatcher* catcher = nullptr;
};

}  // namespace

// Plays one action per own turn so that a single hand covers them all: follow, raise, then look
// and compare. After that it waits through the settlement and checks that the table is ready for a
// second hand.
TEST_F(LiveTable, FullHandOnTheThreeCardTable) {
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_GT(t->state().tableInfo.list_size(), 0);
    logic_msg::EnterRoom enter;
    for (const auto& r : server->received())
        if (r.frame.command == game_cmd::PLAYER_ENTER_ROOM)
            enter.ParsePartialFromString(r.frame.body);
    EXPECT_EQ(enter.room_id(), 1);
    // Presence is checked apart from the value: an unset field would also read as 0.
    EXPECT_TRUE(enter.has_friend_room_id() && enter.has_friend_table_id());
    EXPECT_EQ(enter.friend_room_id(), 0);
    EXPECT_EQ(enter.friend_table_id(), 0);
    EXPECT_EQ(t->state().baseBet, 100);
    ASSERT_TRUE(readyAndDeal(t));
    EXPECT_GE(t->view().chipImage->getChildrenCount(), 2u);  // antes
    advance(2.0f);
    int turns = 0;
    bool followed = false, raised = false, looked = false, compared = false;
    // The bound on turns ends the loop even if the hand does not; the four flags checked
    // afterwards then tell which action was not reached.
    while (!t->state().handEnded && turns < 12) {
        if (!drive([t] { return ownTurn(t) || t->state().handEnded; }, 40))
            break;
        // The wait also succeeds when the hand ends, so the two outcomes are told apart here
        // before a button is tapped.
        if (t->state().handEnded)
            break;
        ++turns;
        if (!followed && on(t->view().followButton)) {
            ASSERT_TRUE(tap(t->view().followButton));
            ASSERT_TRUE(waitSent(game_cmd::TABLE_GENZHU));
            followed = true;
        } else if (!raised && on(t->view().raiseButton)) {
            ASSERT_TRUE(tap(t->view().raiseButton));
            ASSERT_TRUE(t->view().chipPanel->isVisible());
            engine::Button* chip = nullptr;
            // Takes the first live chip, since some stakes in the panel may be dark.
            for (engine::Node* n : t->view().chipPanel->getChildren())
                if (!chip && on(dynamic_cast<engine::Widget*>(n)))
                    chip = dynamic_cast<engine::Button*>(n);
            ASSERT_NE(chip, nullptr);
            ASSERT_TRUE(tap(chip));
            ASSERT_TRUE(waitSent(game_cmd::TABLE_JIAZHU));
            raised = true;
        } else {
            if (!looked) {
                ASSERT_TRUE(tap(t->view().lookButton));
                ASSERT_TRUE(drive([t] { return t->state().hasLooked; }, 2));
                // Looking replaces the dealt cards: the third face card must be there and the
                // dealt one gone.
                EXPECT_NE(t->seatPanel(t->state().mySeatId)->getChildByTag(TAG_FACE_CARD + 2), nullptr);
                EXPECT_EQ(t->seatPanel(t->state().mySeatId)->getChildByTag(TAG_DEALT_CARD), nullptr);
                looked = true;
            }
            if (on(t->view().compareButton)) {
                ASSERT_TRUE(tap(t->view().compareButton));
                // With two players left the tap on the button is enough. With more, the possible
                // opponents are marked and the compare goes out after one of their pictures is
                // touched.
                if (t->state().playersInHand != 2) {
                    int target = 0;
                    for (auto& e : t->view().seatPanels)
                        if (!target &&
                            e.second->getChildByName("Image_icon")->getChildByTag(TAG_COMPARE_MARK))
                            target = e.first;
                    ASSERT_NE(target, 0);
                    ASSERT_TRUE(touchAt(
                        pelorin::test::worldCenter(t->seatPanel(target)->getChildByName("Image_icon"))));
                }
                ASSERT_TRUE(waitSent(game_cmd::TABLE_BIPAI));
                compared = true;
                break;
            }
            // The compare is not open yet, so another follow passes the turn. The first follow
            // already counts as one, hence the 2.
            if (on(t->view().followButton)) {
                ASSERT_TRUE(tap(t->view().followButton));
                ASSERT_TRUE(waitSent(game_cmd::TABLE_GENZHU, 2));
            }
        }
    }
    // The seed of the fixture gives a hand long enough for every action.
    EXPECT_TRUE(followed);
    EXPECT_TRUE(raised);
    EXPECT_TRUE(looked);
    EXPECT_TRUE(compared);
    // The other seats may still have to play the hand out, which takes far more server time than a
    // single turn.
    ASSERT_TRUE(drive([t] { return t->state().handEnded; }, 120));
    EXPECT_TRUE(t->state().settlementShowing);
    // Settlement, then the reset for the next hand.
    ASSERT_TRUE(drive([t] { return !t->state().settlementShowing; }, 15));
    EXPECT_EQ(t->view().chipImage->getChildrenCount(), 0u);
    EXPECT_TRUE(t->view().readyPanel->isVisible());
    EXPECT_EQ(t->seatPanel(t->state().mySeatId)->getChildByTag(TAG_FACE_CARD), nullptr);
    EXPECT_TRUE(on(t->view().readyButton));
    EXPECT_EQ(t->state().potTotal, 0);
    // The next hand can be readied again.
    ASSERT_TRUE(readyAndDeal(t));
}

// Follows until a swap is possible, swaps the first card, then gives up the hand to see the swap
// state cleared with it.
TEST_F(LiveTable, SwapOnTheCardSwapTable) {
    KingLayer* t = sitDown<KingLayer>(120);
    ASSERT_TRUE(readyAndDeal(t));
    EXPECT_TRUE(t->swapView().poolText->isVisible());
    bool swapped = false;
    for (int turns = 0; turns < 10 && !t->state().handEnded && !swapped; ++turns) {
        if (!drive([t] { return ownTurn(t) || t->state().handEnded; }, 40) || t->state().handEnded)
            break;
        if (!t->state().hasLooked) {
            ASSERT_TRUE(tap(t->view().lookButton));
            ASSERT_TRUE(drive([t] { return t->state().hasLooked; }, 2));
        }
        if (t->state().turnNumber > 1 && t->swapView().swapButton->isBright()) {
            // Packs number and type into one value to compare the card before and after: number 13
            // of type 4 gives 134.
            const int before = t->swapState().myCardFaces[0].num * 10 + t->swapState().myCardFaces[0].type;
            ASSERT_TRUE(tap(t->swapView().swapButton));
            ASSERT_TRUE(t->swapView().swapPanel->isVisible());
            ASSERT_TRUE(tap(t->swapView().swapCards[0]));
            // The pending card returns to 0 when the answer has been handled, so the new face can
            // be read from here on.
            ASSERT_TRUE(drive([t] { return t->swapState().pendingSwapCard == 0; }, 3));
            EXPECT_EQ(t->swapState().swapCount, 1);
            // The label gives the price of the next swap, 1 diamond, now that one has been used.
            EXPECT_EQ(textOf(t->swapView().swapCostText), "换牌需要消耗1钻石");
            const int after = t->swapState().myCardFaces[0].num * 10 + t->swapState().myCardFaces[0].type;
            EXPECT_NE(after, before);
            EXPECT_TRUE(t->swapState().swappedThisTurn);
            swapped = true;
            break;
        }
        ASSERT_TRUE(tap(t->view().followButton));
        // Waits for the turn to move on; otherwise the next round could take the same turn for a
        // new one and tap again.
        ASSERT_TRUE(drive([t] { return !ownTurn(t) || t->state().handEnded; }, 3));
    }
    ASSERT_TRUE(swapped);
    // Give the hand up and see the swap state cleared by the reset.
    ASSERT_TRUE(drive([t] { return ownTurn(t) || t->state().handEnded; }, 40));
    // The hand may have ended during the wait, and then there is nothing to fold.
    if (!t->state().handEnded) {
        ASSERT_TRUE(tap(t->view().foldButton));
    }
    ASSERT_TRUE(drive([t] { return t->state().handEnded; }, 120));
    ASSERT_TRUE(drive([t] { return !t->state().settlementShowing; }, 15));
    EXPECT_EQ(t->swapState().swapCount, 0);
    EXPECT_FALSE(t->swapView().poolText->isVisible());
}

TEST_F(LiveTable, FoldBringsTheReadyPanelBack) {
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_TRUE(readyAndDeal(t));
    ASSERT_TRUE(drive([t] { return ownTurn(t) || t->state().handEnded; }, 40));
    ASSERT_FALSE(t->state().handEnded);
    ASSERT_TRUE(tap(t->view().foldButton));
    ASSERT_TRUE(waitSent(game_cmd::TABLE_QIPAI));
    // The own seat is back to state 10, the one it had before it was ready, although the others
    // are still playing.
    EXPECT_EQ(t->state().mySeatState, 10);
    ASSERT_TRUE(drive([t] { return !t->view().actionBar->isVisible(); }, 3));
    EXPECT_TRUE(t->view().readyPanel->isVisible());
    // After a fold the player may move to another table but cannot get ready while this hand runs.
    EXPECT_TRUE(off(t->view().readyButton));
    EXPECT_TRUE(on(t->view().changeTableButton));
}

class HeadsUp : public LiveTable {
protected:
    void SetUp() override {
        // Set before the base SetUp, which copies both values into the server's options; a later
        // change would have no effect.
        bots = 1;
        seed = 3;  // a deal in which the bot stays in until the compare turns are past
        LiveTable::SetUp();
    }
};

// Follows turn by turn until the all-in button lights up. allInCalled must be 1 once the request
// is out and back to 0 when the hand is over.
TEST_F(HeadsUp, AllInAgainstTheLastOpponent) {
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_TRUE(readyAndDeal(t));
    bool allIn = false;
    for (int turns = 0; turns < 12 && !t->state().handEnded; ++turns) {
        if (!drive([t] { return ownTurn(t) || t->state().handEnded; }, 40) || t->state().handEnded)
            break;
        if (on(t->view().allInButton)) {
            ASSERT_TRUE(tap(t->view().allInButton));
            ASSERT_TRUE(waitSent(game_cmd::TABLE_SUOHA));
            EXPECT_EQ(t->state().allInCalled, 1);
            EXPECT_TRUE(off(t->view().lookButton));
            allIn = true;
            break;
        }
        // Follow is what keeps the own seat in the hand and brings the next turn; the wait after
        // it keeps one turn from being counted twice.
        ASSERT_TRUE(tap(t->view().followButton));
        ASSERT_TRUE(drive([t] { return !ownTurn(t) || t->state().handEnded; }, 3));
    }
    // Two players left: the all-in opens on the own turn; the seed keeps the bot in the hand till then.
    EXPECT_TRUE(allIn);
    ASSERT_TRUE(drive([t] { return t->state().handEnded; }, 120));
    EXPECT_EQ(t->state().allInCalled, 0);
}

// The frame holds three strings: a flag, the seat and a text. Flag 1 empties another seat and the
// table stays; flag 0 with the own seat shows the text and closes the table.
TEST_F(LiveTable, KicksPutAnotherSeatOrTheOwnTableOut) {
    gameLayer* t = sitDown<gameLayer>(1);
    const int bot = botSeat(t);
    ASSERT_NE(bot, 0);
    base::StringArray other;
    other.add_array("1");
    other.add_array(std::to_string(bot));
    other.add_array("boss");
    server->push(0, game_cmd::TABLE_KICK_NOTIFY, 0, other);
    ASSERT_TRUE(pumpUntil([&] { return !t->seatPanel(bot)->isVisible(); }, 5));
    EXPECT_EQ(t->state().seatAccountIds[bot - 1], 0);
    base::StringArray me;
    me.add_array("0");
    me.add_array(std::to_string(t->state().mySeatId));
    me.add_array("房主把你请出了房间");
    // The kick takes the table off the scene, which could free it. The extra reference keeps the
    // pointer valid for the getParent check and is given back at the end.
    t->retain();
    server->push(0, game_cmd::TABLE_KICK_NOTIFY, 0, me);
    ASSERT_TRUE(pumpUntil([&] { return boxText() == "房主把你请出了房间"; }, 5));
    // The table goes a moment after the message appears, so the injected clock has to run on
    // before the check.
    advance(0.9f);
    EXPECT_EQ(t->getParent(), nullptr);
    t->release();
}

TEST_F(LiveTable, BackKeyLeavesAfterFoldingTheHand) {
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_TRUE(readyAndDeal(t));
    releaseKey(engine::KeyCode::Back);
    // The back key opens a question first; nothing is left or folded until its button is tapped.
    auto* box = dynamic_cast<TipsTwo*>(t->getChildByTag(TAG_TABLE_LEAVE_CONFIRM));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(tap(box->button(1)));
    ASSERT_TRUE(waitSent(game_cmd::TABLE_QUIT));
    EXPECT_EQ(sent(game_cmd::TABLE_QIPAI), 1u);  // folded first
    EXPECT_EQ(sent(game_cmd::PRIVATE_GET_ROOM), 0u);
    step();
    EXPECT_EQ(scene()->getChildByTag(3), nullptr);
    // Compares positions in one copy of the received frames. The counts above already showed that
    // both commands arrived, so neither index is just its starting 0.
    const auto frames = server->received();
    size_t fold = 0, quit = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].frame.command == game_cmd::TABLE_QIPAI)
            fold = i;
        if (frames[i].frame.command == game_cmd::TABLE_QUIT)
            quit = i;
    }
    EXPECT_LT(fold, quit);
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/bgroom.mp3");
}

TEST_F(LiveTable, ABotLeavingMidHandEmptiesItsSeat) {
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_TRUE(readyAndDeal(t));
    const int bot = botSeat(t);
    ASSERT_NE(bot, 0);
    // The bot must hold a card now, or its absence after the quit would show nothing.
    ASSERT_NE(t->seatPanel(bot)->getChildByTag(TAG_DEALT_CARD), nullptr);
    base::Int32ID quit;
    quit.set_id(bot);
    // The test sends the quit answer itself, so the moment does not depend on what the bot decides
    // to do.
    server->push(0, game_cmd::TABLE_QUIT_RESP, 0, quit);
    ASSERT_TRUE(pumpUntil([&] { return !t->seatPanel(bot)->isVisible(); }, 5));
    EXPECT_EQ(t->state().seatAccountIds[bot - 1], 0);
    EXPECT_EQ(t->seatPanel(bot)->getChildByTag(TAG_DEALT_CARD), nullptr);
    EXPECT_FALSE(t->seatPanel(bot)->getChildByName("Image_icon")->isVisible());
    EXPECT_EQ(t->seatPanel(bot)->getChildByName("Image_icon")->getChildrenCount(), 0u);
}

TEST_F(LiveTable, ChatFromThePanelReachesTheSeatsBubbles) {
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_TRUE(tap(t->view().chatButton));
    auto* panel = dynamic_cast<tbChatLayer*>(t->getChildByTag(TAG_TABLE_CHAT));
    ASSERT_NE(panel, nullptr);
    typeInto(panel->view().inputBox, "hello table");
    ASSERT_TRUE(tap(panel->view().historyPanel->findByName("Button_6_12")));
    // Sending closes the panel, so the pointer must not be used past this point; the second half
    // of the test looks the panel up again.
    EXPECT_EQ(t->getChildByTag(TAG_TABLE_CHAT), nullptr);
    ASSERT_TRUE(waitSent(game_cmd::TABLE_CHAT));
    logic_msg::TableChatMsgIn out;
    for (const auto& r : server->received())
        if (r.frame.command == game_cmd::TABLE_CHAT)
            out.ParsePartialFromString(r.frame.body);
    // The client puts the player's name in front of the text, and chat mark 1 stands for a typed
    // line as opposed to mark 2 for a quick phrase below.
    EXPECT_EQ(out.msg(), "me:hello table");
    EXPECT_EQ(out.chat_mark(), 1);
    EXPECT_EQ(out.seat_id(), t->state().mySeatId);
    // The relayed line comes back to the speaker's bubble and the log.
    ASSERT_TRUE(pumpUntil(
        [&] { return t->seatPanel(t->state().mySeatId)->getChildByTag(TAG_CHAT_NODE) != nullptr; }, 5));
    EXPECT_EQ(t->state().chatLog.back(), "me:hello table");
    // A line of another seat lands on that seat's bubble.
    const int bot = botSeat(t);
    logic_msg::TableChatMsgIn line;
    line.set_aid_from(t->state().seatAccountIds[bot - 1]);
    line.set_seat_id(bot);
    line.set_msg("bot:hi there");
    line.set_chat_mark(1);
    server->push(0, game_cmd::TABLE_CHAT_RESP, 0, line);
    ASSERT_TRUE(pumpUntil([&] { return t->seatPanel(bot)->getChildByTag(TAG_CHAT_NODE) != nullptr; }, 5));
    // A quick phrase from the panel.
    ASSERT_TRUE(tap(t->view().chatButton));
    panel = dynamic_cast<tbChatLayer*>(t->getChildByTag(TAG_TABLE_CHAT));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(tap(panel->view().phraseTab));
    ASSERT_TRUE(tap(panel->view().phrasePanel->findByName("Button_fast_3")));
    // The typed line was the first chat frame, so the phrase makes it 2.
    ASSERT_TRUE(waitSent(game_cmd::TABLE_CHAT, 2));
    for (const auto& r : server->received())
        if (r.frame.command == game_cmd::TABLE_CHAT)
            out.ParsePartialFromString(r.frame.body);
    EXPECT_EQ(out.chat_mark(), 2);
    // Phrase ids count from 1 and the array from 0: Button_fast_3 sends id 3 with the text at
    // index 2.
    EXPECT_EQ(out.chat_id(), 3);
    EXPECT_EQ(out.msg(), std::string("me:") + TableRules::kQuickPhrases[2]);
}

// The same gift answer is pushed in three situations that must stay silent: with no popup, with a
// popup that gave nothing, and after the popup has closed. In between, one gift is really given
// from the popup and has to be announced.
TEST_F(LiveTable, GiftAnswersAnnounceOnlyGiftsFromTheTablesPopup) {
    gameLayer* t = sitDown<gameLayer>(1);
    const int bot = botSeat(t);
    ASSERT_NE(bot, 0);
    // The array holds the giver's account, the receiver's account and the gift id.
    base::Int32Array given;
    given.add_array(kAccount);
    given.add_array(t->state().seatAccountIds[bot - 1]);
    given.add_array(3);
    // No popup opened from this table: nothing goes to the table.
    server->push(0, game_cmd::ITEM_GIVING_RESP, 0, given);
    advance(0.5f);
    // A condition that stays false makes this a fixed wait, giving a wrong announcement the time
    // to reach the server before the count is read.
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(sent(game_cmd::TABLE_GIFT), 0u);
    engine::Node* giftButton = t->seatPanel(bot)->getChildByName("Button_gift");
    ASSERT_TRUE(giftButton->isVisible());
    ASSERT_TRUE(tap(giftButton));
    auto* popup = dynamic_cast<FullInfoLayer*>(t->getChildByTag(TAG_TABLE_PROFILE));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(t->state().touchedSeatId, bot);
    // The popup is open but gave nothing: an answer now is another screen's gift.
    server->push(0, game_cmd::ITEM_GIVING_RESP, 0, given);
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(sent(game_cmd::TABLE_GIFT), 0u);
    // Given from the popup: the server's answer is announced.
    popup->GiftSend(3);
    ASSERT_TRUE(waitSent(game_cmd::TABLE_GIFT));
    logic_msg::TableGift gift;
    for (const auto& r : server->received())
        if (r.frame.command == game_cmd::TABLE_GIFT)
            gift.ParsePartialFromString(r.frame.body);
    EXPECT_EQ(gift.target_seat_id(), bot);
    EXPECT_EQ(gift.prop_id(), 3);
    EXPECT_EQ(gift.seat_id(), t->state().mySeatId);
    // The server's announcement flies the gift onto the receiver.
    ASSERT_TRUE(pumpUntil([&] { return t->seatPanel(bot)->getChildByTag(TAG_GIFT_SPRITE) != nullptr; }, 5));
    // Once the popup is closed, a later answer (a gift from another screen) is not announced.
    t->removeChildByTag(TAG_TABLE_PROFILE);
    server->push(0, game_cmd::ITEM_GIVING_RESP, 0, given);
    pumpUntil([] { return false; }, 0.3);
    // The total is still the one from the popup's own gift.
    EXPECT_EQ(sent(game_cmd::TABLE_GIFT), 1u);
}

TEST_F(LiveTable, BuyInAmountsGoOutAsTypedOrAreRefused) {
    gameLayer* t = gameLayer::create();
    t->openRoom(110, 110);
    t->setSuoRoom(1);
    scene()->addChild(t, 30, 3);
    ASSERT_TRUE(drive([t] { return t->state().mySeatId != 0; }, 5));
    struct Case {
        const char* text;
        bool sent;
        int32_t suo;
    } cases[] = {{"214749", false, 0}, {"99999999999", false, 0}, {"abc", true, 0}, {"3", true, 30000}};
    for (const Case& c : cases) {
        // The command can go out in more than one round of the loop, so each round compares with
        // its own starting count.
        const size_t before = sent(game_cmd::PLAYER_ENTER_READY);
        ASSERT_TRUE(tap(t->view().readyButton));
        ASSERT_TRUE(t->buyInView().stakeInputPanel->isVisible());
        // The box is emptied first so that the text of the round before does not stay in front of
        // the new one.
        t->buyInView().stakeEditBox->setText("");
        typeInto(t->buyInView().stakeEditBox, c.text);
        ASSERT_TRUE(tap(t->buyInView().stakeInputPanel->getChildByName("Button_20")));
        if (!c.sent) {
            // Allows time for a frame that should not come before the count is compared.
            pumpUntil([] { return false; }, 0.2);
            EXPECT_EQ(sent(game_cmd::PLAYER_ENTER_READY), before) << c.text;
            EXPECT_EQ(boxText(), "钱币不够");
            continue;
        }
        ASSERT_TRUE(waitSent(game_cmd::PLAYER_ENTER_READY, before + 1)) << c.text;
        logic_msg::TableReady ready;
        for (const auto& r : server->received())
            if (r.frame.command == game_cmd::PLAYER_ENTER_READY)
                ready.ParsePartialFromString(r.frame.body);
        EXPECT_TRUE(ready.has_suo());
        EXPECT_EQ(ready.suo(), c.suo) << c.text;
        EXPECT_EQ(ready.room_id(), 110);
    }
    // The own ready notification closes the entry.
    ASSERT_TRUE(drive([t] { return t->state().mySeatState == 11 || t->state().mySeatState == 12; }, 5));
    EXPECT_FALSE(t->buyInView().stakeInputPanel->isVisible());
    EXPECT_FALSE(t->view().changeTableButton->isVisible());
}

TEST_F(LiveTable, ChangingTableWaitsForTheAnswer) {
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_TRUE(on(t->view().changeTableButton));
    ASSERT_TRUE(tap(t->view().changeTableButton));
    EXPECT_TRUE(off(t->view().changeTableButton));
    // The result is ignored on purpose; what counts is that the total checked at the end is still
    // 1.
    tap(t->view().changeTableButton);  // dimmed and disabled: nothing more goes out
    ASSERT_TRUE(waitSent(game_cmd::TABLE_HUANZHUO));
    ASSERT_TRUE(drive([t] { return on(t->view().changeTableButton); }, 5));
    EXPECT_EQ(sent(game_cmd::TABLE_HUANZHUO), 1u);
}

TEST_F(LiveTable, ChangingTableSeatsThePlayerAtTheNewTableAndPlaysThere) {
    gameLayer* t = sitDown<gameLayer>(1);
    const int oldTable = t->state().tableId;
    logic_msg::TableChatMsgIn line;
    line.set_seat_id(2);
    line.set_msg("P2:old table");
    const std::string said = line.SerializePartialAsString();
    // Handed straight to the handler to put a line in the log, so that finding the log empty at
    // the new table shows it was cleared.
    t->TableChatResp(said.data(), static_cast<int>(said.size()), 0, nullptr);
    ASSERT_EQ(t->state().chatLog.size(), 1u);
    ASSERT_TRUE(tap(t->view().changeTableButton));
    ASSERT_TRUE(drive([t, oldTable] { return t->state().tableId != oldTable; }, 5));
    EXPECT_EQ(t->state().tableId, t->state().tableInfo.table_id());
    EXPECT_EQ(t->state().mySeatId, t->state().tableInfo.my_seat_id());
    ASSERT_NE(t->seatPanel(t->state().mySeatId), nullptr);
    EXPECT_TRUE(t->seatPanel(t->state().mySeatId)->isVisible());
    EXPECT_TRUE(t->state().chatLog.empty());
    // Playing on shows that the new seat really works, not just that the ids have changed.
    ASSERT_TRUE(readyAndDeal(t));
    EXPECT_TRUE(drive([t] { return ownTurn(t); }, 40));
}

TEST_F(HeadsUp, AHandEndingCompareOpensTheResultPanel) {
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_TRUE(readyAndDeal(t));
    bool compared = false;
    for (int turns = 0; turns < 12 && !t->state().handEnded && !compared; ++turns) {
        if (!drive([t] { return ownTurn(t) || t->state().handEnded; }, 40) || t->state().handEnded)
            break;
        if (on(t->view().compareButton)) {
            // With two in hand the compare needs no choice of opponent, so the tap alone sends it.
            ASSERT_EQ(t->state().playersInHand, 2);
            ASSERT_TRUE(tap(t->view().compareButton));
            // The buttons go dark with the tap itself, before the server has answered, so a second
            // action cannot follow in the same turn.
            for (engine::Button* b : {t->view().foldButton, t->view().compareButton, t->view().followButton})
                EXPECT_TRUE(off(b));
            ASSERT_TRUE(waitSent(game_cmd::TABLE_BIPAI));
            compared = true;
            break;
        }
        ASSERT_TRUE(tap(t->view().followButton));
        ASSERT_TRUE(drive([t] { return !ownTurn(t) || t->state().handEnded; }, 3));
    }
    ASSERT_TRUE(compared);
    ASSERT_TRUE(drive([t] { return t->getChildByTag(TAG_RESULT_PANEL) != nullptr; }, 10));
    EXPECT_TRUE(t->state().handEnded);
    // Getting ready for the first hand was already counted, so the button of the result panel has
    // to add one to this number.
    const size_t readies = sent(game_cmd::PLAYER_ENTER_READY);
    auto* ok = dynamic_cast<engine::Button*>(t->getChildByTag(TAG_RESULT_PANEL)->findByName("Button_2"));
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(tap(ok));
    EXPECT_EQ(t->getChildByTag(TAG_RESULT_PANEL), nullptr);
    EXPECT_TRUE(waitSent(game_cmd::PLAYER_ENTER_READY, readies + 1));
}

TEST_F(LiveTable, OneEnterSendsOnlyFromTheBarBeingTypedIn) {
    roomLayer* lobby = roomLayer::create();
    ASSERT_NE(lobby, nullptr);
    scene()->addChild(lobby, Z_LOBBY, TAG_LOBBY);
    // Lobby and table are on the scene together and each has its own horn bar, so one Enter
    // release could reach both.
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_NE(lobby->getChildByTag(TAG_HORN_BAR), nullptr);
    auto* bar = dynamic_cast<DaLayer*>(t->getChildByTag(TAG_HORN_BAR));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(DaLayer::topmostVisibleBar(), bar);
    typeInto(bar->editBox(), "hello table");
    releaseKey(engine::KeyCode::Enter);
    ASSERT_TRUE(waitSent(game_cmd::CHAT_SEND_MSG));
    // Runs one more server second with a condition that stays false, so a second message would
    // have arrived before the count.
    drive([] { return false; }, 1);
    EXPECT_EQ(sent(game_cmd::CHAT_SEND_MSG), 1u);
    // The lobby's bar is empty; had it answered the key too, its complaint about empty input would
    // be showing.
    EXPECT_NE(boxText(), "输入内容不能为空");
}

TEST_F(LiveTable, ALostConnectionIsShownWithoutATap) {
    gameLayer* t = sitDown<gameLayer>(1);
    ASSERT_NE(t->state().mySeatId, 0);
    const std::vector<int> open = server->connections();
    ASSERT_EQ(open.size(), 1u);
    // Taken before the connection is closed; an equal count at the end shows that the client
    // noticed the loss without sending.
    const size_t frames = server->receivedCount();
    server->closeConnection(open[0]);
    ASSERT_TRUE(pumpUntil([this] { return boxShowing(); }, 3));
    EXPECT_EQ(boxText(), CServerMsg::kDisconnectText);
    EXPECT_EQ(box()->getMode(), 2);
    EXPECT_EQ(server->receivedCount(), frames);  // nothing was sent to find it out
}
