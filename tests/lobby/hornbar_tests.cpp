// The horn bar: pieces and faces of a broadcast, the marquee's queue, timing and geometry on the
// injected clock, the black list, the world-message window and sending.
#include <string>
#include <vector>

#include "DaLayer.h"
#include "GameCmd.pb.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

TEST(HornBarText, PiecesAndFaces) {
    using V = std::vector<std::string>;
    // The text is split at slashes and empty pieces are dropped, except that the first piece is
    // kept and given a colon. So "//x//" splits into "", "", "x", "", "" and leaves ":" and "x",
    // while empty text still gives ":".
    const struct {
        std::string text;
        V pieces;
    } cases[] = {
        {"a/5/b", {":a", "5", "b"}}, {"a/12/b", {":a", "12", "b"}}, {"a/b", {":a", "b"}}, {"", {":"}},
        {"//x//", {":", "x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(DaLayer::splitPieces(c.text), c.pieces) << c.text;

    std::string many;
    // Seventy pieces go in and 64 come out, so the rest of an overlong message is discarded. The
    // last kept piece is a whole "p".
    for (int i = 0; i < 70; ++i) many += "p/";
    const V pieces = DaLayer::splitPieces(many);
    ASSERT_EQ(pieces.size(), 64u);
    EXPECT_EQ(pieces.front(), ":p");
    EXPECT_EQ(pieces.back(), "p");

    // A long piece of other players' text is cut on a character boundary.
    std::string han;
    // Each of these characters takes 3 bytes in UTF-8, so the input is 2100 bytes. The expected
    // 1020 bytes are 340 whole characters, and the colon comes on top of them.
    for (int i = 0; i < 700; ++i) han += "喇";
    const V cut = DaLayer::splitPieces(han);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], ":" + han.substr(0, 1020));

    // A face is a single digit from 1 to 9. Everything else gives 0, which means the piece is
    // drawn as text: "12" is not read as face 1 followed by face 2.
    const struct {
        const char* piece;
        int face;
    } faces[] = {{"5", 5}, {"1", 1}, {"9", 9}, {"0", 0}, {"12", 0}, {"a", 0}, {"", 0}};
    for (const auto& f : faces) EXPECT_EQ(DaLayer::faceOf(f.piece), f.face) << f.piece;
}

class HornBarTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        bar = DaLayer::create();
        root->addChild(bar, 20, 28);
    }
    // Delivers one chat line as if the server had sent it. The result travels beside the message,
    // so a refused broadcast can still carry a complete body.
    static void broadcast(const char* name, const std::string& text, int from = 7, int mark = -1,
                          int channel = 2, int result = 0, int officer = 3, int level = 0) {
        const logic_msg::ChatReceiveMsg msg = line(name, text, from, mark, channel, officer, level);
        feed(game_cmd::CHAT_RECEIVE_MSG, &msg, result);
    }
    static logic_msg::ChatReceiveMsg line(const char* name, const std::string& text, int from = 7,
                                          int mark = -1, int channel = 2, int officer = 3, int level = 0) {
        logic_msg::ChatReceiveMsg msg;
        msg.set_channel(channel);
        msg.set_from_name(name);
        msg.set_from_id(from);
        msg.set_msg(text);
        msg.set_officer(officer);
        msg.set_level(level);
        // A negative mark leaves the field unset, which is how a line without a mark arrives; the
        // bar then queues it with mark 0.
        if (mark >= 0)
            msg.set_mark(mark);
        return msg;
    }
    engine::Node* label() const { return bar->strip()->getChildByTag(DaLayer::kMarqueeTag); }
    // The sender name of the label on the strip, "" when none.
    std::string shown() const {
        engine::Node* l = label();
        if (!l)
            return "";
        // The name is the first text child. A level picture may stand before it, but that is not a
        // text node and is passed over. The "?" separates a label without text from a strip
        // without a label.
        for (engine::Node* c : l->getChildren())
            if (auto* t = dynamic_cast<engine::TextBase*>(c))
                return t->getString();
        return "?";
    }
    // Lists the messages still waiting. The one already on the strip has left the queue and is not
    // included.
    std::vector<std::string> queuedNames() const {
        std::vector<std::string> out;
        for (const auto& m : bar->queue()) out.push_back(m.name);
        return out;
    }
    DaLayer* bar = nullptr;
};

TEST_F(HornBarTest, QueuedMessagesPreemptOneAnother) {
    broadcast("A", "one");
    broadcast("B", "two");
    broadcast("C", "three");
    // Checks fall between the changes: A is seen at 0.15 s, the strip is empty at 0.28, B is seen
    // at 0.35, the strip is empty at 0.48 and C is seen at 0.55. Changing one step shifts all the
    // later ones.
    advance(0.15f);
    EXPECT_EQ(shown(), "A");
    EXPECT_TRUE(label()->isVisible());
    advance(0.13f);  // sent off at 0.2, gone 0.05 s later
    EXPECT_EQ(shown(), "");
    advance(0.07f);
    EXPECT_EQ(shown(), "B");
    advance(0.13f);
    EXPECT_EQ(shown(), "");
    advance(0.07f);
    EXPECT_EQ(shown(), "C");
    EXPECT_TRUE(bar->queue().empty());
    // The last one scrolls to its end: 1.5 s, then its run (about 4.4 s here) at 100 points a second.
    advance(5.5f);
    EXPECT_EQ(shown(), "C");
    advance(6.0f);
    EXPECT_EQ(shown(), "");
}

TEST_F(HornBarTest, ALabelStartsCentredAndRunsItsWidthPlusTheStrip) {
    // Name "ab" (18) and ":" + 30 letters (279) at size 18: 297 wide on a 400 strip.
    broadcast("ab", std::string(30, 'x'));
    advance(0.15f);
    engine::Node* l = label();
    ASSERT_NE(l, nullptr);
    // The x position is the label's left edge: half the strip, 200, less half the label, 148.5,
    // gives 51.5.
    EXPECT_FLOAT_EQ(l->getPositionX(), 200 - 297 / 2.f);
    EXPECT_FLOAT_EQ(l->getPositionY(), 20);
    advance(1.4f);  // shown, then a pause of 1.5 s before the scroll
    EXPECT_FLOAT_EQ(l->getPositionX(), 51.5f);
    advance(1.0f);
    // The speed is measured between two points inside the scroll, so the exact moment the scroll
    // began does not matter.
    const float x1 = l->getPositionX();
    advance(2.0f);
    EXPECT_NEAR(x1 - l->getPositionX(), 200.f, 0.5f);  // 100 points a second
    // The run of 297 + 400 points takes 6.97 s after the pause.
    advance(8.5f - 4.55f);
    // The steps so far add up to 4.55 s, and the last one brings the clock to 8.5 s with the label
    // still there. The end of the run must then fall within the next 0.2 s.
    ASSERT_EQ(label(), l);
    advance(0.2f);
    EXPECT_EQ(label(), nullptr);
}

// A marked line is put on the strip but not shown. Time alone neither reveals nor removes it; the
// arrival of another message does.
TEST_F(HornBarTest, AKeyboardLineWaitsHiddenAndIsSentOffByTheNext) {
    broadcast("M", "mark", 7, 1);
    advance(0.15f);
    engine::Node* first = label();
    ASSERT_NE(first, nullptr);
    // The extra reference keeps the label readable after the strip drops it, so its parent and
    // visibility can still be checked. The release further down balances it.
    first->retain();
    EXPECT_FALSE(first->isVisible());
    advance(4.0f);
    EXPECT_FALSE(first->isVisible());
    broadcast("N", "next");
    advance(0.2f);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(first->isVisible());
    first->release();
    advance(0.1f);
    EXPECT_EQ(shown(), "N");
}

TEST_F(HornBarTest, FacesAndColoursOfALabel) {
    broadcast("ab", "x/5/y/12/z", 7, -1, 2, 0, 3, 1);
    advance(0.15f);
    engine::Node* l = label();
    ASSERT_NE(l, nullptr);
    std::vector<std::string> parts;
    for (engine::Node* c : l->getChildren()) {
        // Text is tested first, so a text node that is also a widget is recorded by its string and
        // not by a picture name.
        auto* w = dynamic_cast<engine::Widget*>(c);
        if (auto* t = dynamic_cast<engine::TextBase*>(c))
            parts.push_back(t->getString() +
                            (t->getTextColor() == engine::Color3(0, 255, 0) ? "+green" : ""));
        else if (w)
            parts.push_back(w->getPictureName());
    }
    // The order is that of the label's children: the picture for piece "5" comes ahead of all the
    // text. "12" is no face and stays a text piece, and the green applies to the pieces but not to
    // the name.
    EXPECT_EQ(parts, (std::vector<std::string>{"liaotian/face/bq5_1.png", "ab", ":x+green", "y+green",
                                               "12+green", "z+green"}));
}

TEST_F(HornBarTest, TheBlackListAndTheChannelsDecideWhatIsQueued) {
    blackList(666);
    // Four of these six lines are dropped: a black-listed sender, channel 4, empty text and a
    // failed result. Channels 1 and 5 pass. The clock does not move in this test, so nothing
    // leaves the queue before it is compared.
    broadcast("black", "no", 666);
    broadcast("private", "no", 7, -1, 4);
    broadcast("empty", "", 7);
    broadcast("world", "yes", 7, -1, 1);
    broadcast("system", "yes", 0, -1, 5);
    broadcast("refused", "yes", 7, -1, 2, -3);
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"world", "system"}));

    // In a list only the black-listed sender's own message is dropped.
    logic_msg::ChatReceiveMsgList list;
    *list.add_list() = line("a", "1", 5, -1, 4);
    *list.add_list() = line("black", "2", 666);
    *list.add_list() = line("c", "3", 6, 1);
    feed(game_cmd::GetMSG_RESP, &list);
    EXPECT_EQ(queuedNames(), (std::vector<std::string>{"world", "system", "a", "c"}));
    EXPECT_EQ(bar->queue().back().mark, 1);
    EXPECT_EQ(bar->queue().front().mark, 0);
}

TEST_F(HornBarTest, EveryBarInTheSceneKeepsItsOwnQueue) {
    DaLayer* tableBar = DaLayer::create();
    root->addChild(tableBar, 20, 28);
    broadcast("both", "hello");
    EXPECT_EQ(bar->queue().size(), 1u);
    EXPECT_EQ(tableBar->queue().size(), 1u);
    advance(0.15f);
    EXPECT_NE(tableBar->strip()->getChildByTag(DaLayer::kMarqueeTag), nullptr);
    EXPECT_EQ(shown(), "both");
    // A bar that left the scene hears nothing more.
    tableBar->removeFromParent();
    broadcast("later", "x");
    // The earlier message moved from the queue to the strip during the 0.15 s step, so the one
    // entry is "later". The removed bar may already be freed, so it is not read again.
    EXPECT_EQ(bar->queue().size(), 1u);
}

TEST_F(HornBarTest, RefusedBroadcastsExplainWhy) {
    const struct {
        int result;
        const char* text;
        int mode;
    } cases[] = {{-10, "喇叭卡不足，请购买！", 1}, {-11, "VIP等级不足，请升级！", 0}};
    for (const auto& c : cases) {
        // Hiding the box first makes sure that the one found below was opened by this case and not
        // left by the one before.
        hideBox();
        broadcast("x", "y", 7, -1, 2, c.result);
        EXPECT_TRUE(boxShowing());
        EXPECT_EQ(boxText(), c.text);
        EXPECT_EQ(box()->getMode(), c.mode);
    }
    EXPECT_TRUE(bar->queue().empty());
}

TEST_F(HornBarTest, TheWindowListsTheKeptMessagesOfItsTab) {
    engine::Node* window = find("root/Panel_2");
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    // Both lines arrive while the window is closed, so the lists below must come from messages the
    // bar has kept.
    broadcast("chat", "hi/3/", 7, -1, 2, 0, 3, 1);
    broadcast("", "notice", 0, -1, 1, 0, 2);
    ASSERT_TRUE(tap("root/Button_1"));
    EXPECT_TRUE(window->isVisible());
    auto* list = findAs<engine::ScrollView>("root/Panel_2/Panel_3/ScrollView_1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getChildrenCount(), 1u);
    auto* rich = dynamic_cast<engine::RichText*>(list->getChildren()[0]);
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->getDumpText(), "chat:hi");
    // The three elements are the name, ":hi" and the picture for face 3. The picture adds nothing
    // to the dumped text, and the empty piece after the last slash is dropped.
    EXPECT_EQ(rich->getElements().size(), 3u);
    EXPECT_FLOAT_EQ(rich->getPositionY(), list->getInnerContainerSize().height - 28);
    auto* chatTab = findAs<engine::Button>("root/Panel_2/Btn_tag_chat");
    // The button of the tab being shown is disabled and the others stay enabled, so the button
    // state tells which tab is open.
    EXPECT_FALSE(chatTab->isEnabled());
    EXPECT_TRUE(findAs<engine::Button>("root/Panel_2/Btn_tag_all")->isEnabled());

    ASSERT_TRUE(tap("root/Panel_2/Btn_tag_sys"));
    ASSERT_EQ(list->getChildrenCount(), 1u);
    // A line without a sender name is listed under the system's name.
    EXPECT_EQ(dynamic_cast<engine::RichText*>(list->getChildren()[0])->getDumpText(), "系统:notice");
    ASSERT_TRUE(tap("root/Panel_2/Btn_tag_all"));
    EXPECT_EQ(list->getChildrenCount(), 2u);
    EXPECT_TRUE(chatTab->isEnabled());

    ASSERT_TRUE(tap("root/Button_1"));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(HornBarTest, SendingNeedsText) {
    tap("root/Button_1");
    ASSERT_TRUE(tap("root/Panel_2/Button_2"));
    // An empty send closes the window as well as explaining itself. The next attempt therefore
    // uses the edit box's return, which works with the window closed.
    EXPECT_FALSE(find("root/Panel_2")->isVisible());
    EXPECT_EQ(boxText(), "输入内容不能为空");
    EXPECT_EQ(box()->getMode(), 0);
    hideBox();
    typeInto(bar->editBox(), "hello");
    pressReturn(bar->editBox());
    // No server here: the send is refused with the disconnect notice; the text stays.
    EXPECT_EQ(boxText(), CServerMsg::kDisconnectText);
    EXPECT_EQ(bar->editBox()->getText(), "hello");
}

TEST_F(HornBarTest, ALuckyGiftWinIsCelebrated) {
    logic_msg::GiftPrize prize;
    prize.set_name_from("小明");
    prize.set_props_name("鲜花");
    prize.set_win(123456);
    feed(game_cmd::ITEM_GIVING_WIN_NOTICE, &prize);
    // The win is shown in units of ten thousand: 123456 becomes 12, and the remaining 3456 is not
    // shown.
    EXPECT_EQ(boxText(), "哇塞，小明赠送给您的鲜花被天使看中，赠送给您 12万金币！");
    EXPECT_EQ(box()->getMode(), 4);
    bool sound = false;
    for (const auto& c : audioCalls()) sound = sound || c.file == "audio/luckygift.mp3";
    EXPECT_TRUE(sound);
}

}  // namespace
}  // namespace lobbytest
