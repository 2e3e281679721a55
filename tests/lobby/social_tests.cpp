// The friends screen's rules and drawing on the injected clock, and the lobby's back key over the
// tables it opens.
#include <gtest/gtest.h>

#include <map>

#include "CPlayer.h"
#include "CoreConfig.h"
#include "DaLayer.h"
#include "DeclaredLayouts.h"
#include "LobbyFixture.h"
#include "PrivateLayer.h"
#include "ScreenFactory.h"
#include "SocialRules.h"
#include "Tags.h"
#include "TextItem.h"
#include "engine/ui/EditBox.h"
#include "friendLayer.h"
#include "roomLayer.h"
#include "webviewLayer.h"

namespace {

using lobbytest::LobbyTest;

// Builds one list record. Type 0 is a friend and 1 a black-list entry in the tests below; vip is
// stored in the power field, and ctime is left blank. The name is derived from the fid, so fid 12
// is "p12".
logic_msg::FriendInfo entry(int fid, int type, int online, int vip = 0, int sex = 1) {
    logic_msg::FriendInfo e;
    e.set_fid(fid);
    e.set_type(type);
    e.set_ctime("");
    e.mutable_info()->set_name("p" + std::to_string(fid));
    e.mutable_info()->set_is_online(online);
    e.mutable_info()->set_power(vip);
    e.mutable_info()->set_sex(sex);
    return e;
}

TEST(SocialRules, PageSplitPutsOnlineFirstAndFiltersByType) {
    logic_msg::FriendInfoList page, friends, black;
    for (auto e : {entry(1, 0, 0), entry(2, 0, 1), entry(3, 1, 0), entry(4, 0, 0), entry(5, 0, 1),
                   entry(6, 2, 1), entry(7, 0, 3)})
        *page.add_list() = e;
    // Fids 1, 2, 4, 5 and 7 have type 0, but 7 carries online state 3, neither 0 nor 1, and is
    // dropped. Online 2 and 5 come first, then offline 1 and 4, each group in page order. Fid 3
    // (type 1) goes to the black list even though it is offline, and fid 6 (type 2) goes to
    // neither.
    SocialRules::splitFriendPage(page, friends, black);
    std::vector<int> f, b;
    for (const auto& e : friends.list()) f.push_back(e.fid());
    for (const auto& e : black.list()) b.push_back(e.fid());
    EXPECT_EQ(f, (std::vector<int>{2, 5, 1, 4}));
    EXPECT_EQ(b, (std::vector<int>{3}));
}

TEST(SocialRules, ChatPieces) {
    // The text is split at slashes and empty parts vanish, so "//0/" leaves one piece. A part that
    // is a single digit other than 0 is a face and keeps its digit as text; "5" counts as one even
    // without slashes, while "12" and "0" stay plain text with face 0.
    const struct {
        std::string text;
        std::vector<std::pair<int, std::string>> pieces;
    } cases[] = {
        {"hi/2/", {{0, "hi"}, {2, "2"}}}, {"5", {{5, "5"}}},    {"12", {{0, "12"}}},
        {"a/b", {{0, "a"}, {0, "b"}}},    {"//0/", {{0, "0"}}}, {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, std::string>> got;
        for (const auto& p : SocialRules::chatPieces(c.text)) got.emplace_back(p.face, p.text);
        EXPECT_EQ(got, c.pieces) << c.text;
    }
    // Other players' long texts: cut on a character boundary, and no more than 64 pieces.
    std::string wide;
    // The character takes three bytes in UTF-8, so the string is 1200 bytes long. The 1023 bytes
    // kept are 341 whole characters; a cut at 1024 would leave a broken one at the end.
    for (int i = 0; i < 400; ++i) wide += "好";
    const auto cut = SocialRules::chatPieces(wide);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].text.size(), 1023u);
    std::string many;
    // Gives 100 one-letter pieces, of which the first 64 are kept.
    for (int i = 0; i < 100; ++i) many += "x/";
    EXPECT_EQ(SocialRules::chatPieces(many).size(), 64u);
    // The sending limit counts bytes, not characters: 1 to 512 pass, and an empty text is refused.
    EXPECT_TRUE(SocialRules::canSendChat(std::string(512, 'a')));
    EXPECT_FALSE(SocialRules::canSendChat(std::string(513, 'a')));
    EXPECT_FALSE(SocialRules::canSendChat(""));
}

TEST(SocialRules, BubbleGeometry) {
    // Avatar 70 x 70, text 90 x 23 (one line), bubble picture 60 x 50, row top 450.
    const SocialRules::Bubble own = SocialRules::bubbleFor(true, 70, 70, 90, 23, 450, 60, 50);
    // The player's own row is laid out from the right edge: the avatar hangs by its right side at
    // 520, and the bubble starts a further 70 + 10 to the left, at 440.
    EXPECT_FLOAT_EQ(own.avatarX, 520);
    EXPECT_FLOAT_EQ(own.avatarAnchorX, 1);
    EXPECT_FLOAT_EQ(own.bubbleX, 440);
    EXPECT_FLOAT_EQ(own.bubbleY, 440);
    EXPECT_FLOAT_EQ(own.textX, 520 - 70 - 90 - 40);
    EXPECT_FLOAT_EQ(own.textY, 450 - 35);
    // The bubble picture is stretched to the text's width plus 40: 90 + 40 = 130 over a picture 60
    // wide. Its height stays at scale 1 because 23 fits inside 50.
    EXPECT_FLOAT_EQ(own.scaleX, 130.0f / 60);
    EXPECT_FLOAT_EQ(own.scaleY, 1);
    // The next row starts 80 below this one's top, 450 - 80.
    EXPECT_FLOAT_EQ(own.nextY, 370);
    // Two lines (H 46): the text sits 20 higher; a bubble shorter than the text grows.
    const SocialRules::Bubble other = SocialRules::bubbleFor(false, 70, 70, 90, 46, 450, 60, 40);
    // The other player's row mirrors it from the left: avatar at 10, bubble at 10 + 70 + 10 = 90,
    // text 30 further in at 120.
    EXPECT_FLOAT_EQ(other.avatarX, 10);
    EXPECT_FLOAT_EQ(other.bubbleX, 90);
    EXPECT_FLOAT_EQ(other.textX, 120);
    EXPECT_FLOAT_EQ(other.textY, 450 - 35 + 20);
    EXPECT_FLOAT_EQ(other.scaleY, 46.0f / 40);
}

TEST(SocialRules, ResultTextsAndPrivatePages) {
    // Adding and following read the same codes differently. For adding, -2 shows the same text as
    // success, and an unlisted code such as 7 falls to a general failure. For following, 0 has no
    // text, and codes other than 0, -1 and -2 fall to the full-room text.
    const struct {
        int result;
        const char* add;
        const char* follow;
    } cases[] = {
        {0, "已提交好友申请，请等待对方通过！", ""},
        {-1, "该玩家已经是你的好友！", "好友不在线，不能追踪！"},
        {-2, "已提交好友申请，请等待对方通过！", "好友不在游戏中！"},
        {-3, "自己好友超过上限", "该好友所在房间已满，暂时无法进入！"},
        {-4, "对方好友超过上限", "该好友所在房间已满，暂时无法进入！"},
        {7, "添加好友失败", "该好友所在房间已满，暂时无法进入！"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SocialRules::addFriendText(c.result), c.add) << c.result;
        EXPECT_EQ(SocialRules::followText(c.result), c.follow) << c.result;
    }
    // The list answer uses its own numbers for the two limits: 13 matches -4 of the add answer and
    // 14 matches -3. Another code, such as 1, gives an empty text.
    EXPECT_EQ(SocialRules::listText(13), "对方好友超过上限");
    EXPECT_EQ(SocialRules::listText(14), "自己好友超过上限");
    EXPECT_EQ(SocialRules::listText(1), "");
    // The last page is never an empty one.
    for (auto [rooms, last] : {std::pair{0, 1}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}})
        EXPECT_EQ(SocialRules::lastPrivatePage(rooms), last) << rooms;
}

// Fixture shared by the friends, private-room, horn and lobby tests. It adds helpers that open the
// friends screen and read its drawn rows; feeding answers, tapping and stepping come from
// LobbyTest.
class FriendScreenTest : public LobbyTest {
protected:
    // Puts a new screen under the test root and steps once before a test looks at it. The pointer
    // is good for as long as the screen stays attached.
    friendLayer* open() {
        friendLayer* f = friendLayer::create();
        root->addChild(f, 30, TAG_FRIENDS);
        step();
        return f;
    }
    // Reads the row tags from top to bottom, which is how the tests check order: -1 is the system
    // row, a request carries its sender's id, and a friend carries the fid.
    static std::vector<int> rows(friendLayer* f) {
        std::vector<int> tags;
        for (engine::Widget* row : f->list()->getItems()) tags.push_back(row->getTag());
        return tags;
    }
    // The row is a position in the drawn list, not a tag. On the friends tab the system row is 0
    // and requests follow, so the first friend's position depends on how many requests there are.
    static engine::Node* part(friendLayer* f, size_t row, const char* name) {
        return engine::LayoutLoader::findByPath(f->list()->getItem(ssize_t(row)), name);
    }
};

TEST_F(FriendScreenTest, LayoutsHoldEveryNameTheScreenLooksUp) {
    // The list rows and the removal box are laid out per use, declared beside that code; the screen
    // itself is its table.
    std::vector<lobbytest::Declared> layouts = {
        lobbytest::declaredBy<friendLayer>(root),
        lobbytest::declaredBy<PrivateLayer>(root),
    };
    // The parts go in after the two screens, so they land at positions 2 and 3; the size check
    // below must hold before those are indexed.
    for (const LayoutParts& parts : friendLayer::declaredParts())
        layouts.push_back(lobbytest::declaredBy(parts));
    ASSERT_EQ(layouts.size(), 4u);
    EXPECT_EQ(layouts[2].file, "FriendList.csb");
    EXPECT_EQ(layouts[3].file, "tip.csb");
    for (const auto& l : layouts)
        EXPECT_EQ(engine::LayoutLoader::missingNames(l.file, l.names), std::vector<std::string>()) << l.file;
    // The name check above covers widgets inside layouts; these pictures are tried one by one by
    // path.
    for (const char* picture :
         {"touxiang/touxiang_service.png", "Friend/bubble_left.png", "Friend/bubble_right.png",
          "zhuce/btn_shuru.png", "Info/icon_nan.png", "bigvip/bigvip5.png"})
        EXPECT_NE(engine::Sprite::create(picture), nullptr) << picture;
}

TEST_F(FriendScreenTest, PagesComposeSystemRowRequestsThenFriends) {
    logic_msg::FriendAddApplyList requests;
    auto* q = requests.add_list();
    q->set_id(41);
    q->set_aid_from(900);
    q->set_from_name("求");
    // The request arrives before the screen is made, so its row below proves that requests are
    // held outside the screen and picked up when it draws.
    feed(game_cmd::FRIEND_ADDINFO_RESP, &requests);
    friendLayer* f = open();
    ASSERT_NE(f->list(), nullptr);
    logic_msg::FriendInfoList page;
    for (auto e :
         {entry(11, 0, 0), entry(12, 0, 1, 20), entry(13, 1, 1), entry(14, 0, 1, 5, 2), entry(15, 0, 0)})
        *page.add_list() = e;
    feed(game_cmd::FRIEND_LIST_RESP, &page);
    // System row, then the request by its sender's id 900, then online 12 and 14, then offline 11
    // and 15. Fid 13 is a black-list entry and has no place on this tab.
    EXPECT_EQ(rows(f), (std::vector<int>{-1, 900, 12, 14, 11, 15}));
    EXPECT_EQ(text(part(f, 1, "Text_1")), "求");
    EXPECT_TRUE(part(f, 1, "Button_2")->isVisible());
    EXPECT_EQ(part(f, 1, "Button_2")->getTag(), 41);  // the request's id, not its place
    // VIP 20: yellow name and the animated frame once, however often the rows are drawn.
    auto* name = dynamic_cast<engine::TextBase*>(part(f, 2, "Text_1"));
    EXPECT_EQ(name->getTextColor(), engine::Color3(255, 255, 0));
    f->updateFriend();
    f->updateFriend();
    engine::Node* avatar = part(f, 2, "Image_1");
    size_t frames = 0;
    // Each comparison adds 0 or 1. A redraw that put a frame on an avatar already holding one
    // would make this 2 or 3.
    for (engine::Node* c : avatar->getChildren()) frames += c->getTag() == friendLayer::kTagVipFrame;
    EXPECT_EQ(frames, 1u);
    // Row 3 is fid 14 with VIP 5, which gets a different name colour from the yellow of VIP 20.
    auto* vip5 = dynamic_cast<engine::TextBase*>(part(f, 3, "Text_1"));
    EXPECT_EQ(vip5->getTextColor(), engine::Color3(255, 36, 0));
    // Row 3 is fid 14 (VIP 5) and row 4 is fid 11 (VIP 0).
    EXPECT_TRUE(part(f, 3, "Image_3")->isVisible());
    EXPECT_FALSE(part(f, 4, "Image_3")->isVisible());

    // Page 2: only friends; an empty page 3 keeps the rows and goes back to page 2.
    f->scrollItemEvent(engine::ScrollView::EventType::BOUNCE_BOTTOM);
    // The page number moves as soon as the bounce happens, before the answer comes.
    EXPECT_EQ(f->listPage(), 2);
    logic_msg::FriendInfoList second;
    *second.add_list() = entry(16, 0, 1);
    feed(game_cmd::FRIEND_LIST_RESP, &second);
    EXPECT_EQ(rows(f), (std::vector<int>{16}));
    f->scrollItemEvent(engine::ScrollView::EventType::BOUNCE_BOTTOM);
    // An answer with no body stands for the empty page: the number had gone to 3 and must step
    // back to 2, or the next bounce would skip ahead.
    feed(game_cmd::FRIEND_LIST_RESP, nullptr);
    EXPECT_EQ(f->listPage(), 2);
    EXPECT_EQ(rows(f), (std::vector<int>{16}));

    // The black-list tab shows type 1 only, with no system or request row.
    f->scrollItemEvent(engine::ScrollView::EventType::BOUNCE_TOP);
    // The first page is fed again, and the tab switch then redraws from it without waiting for
    // another answer.
    feed(game_cmd::FRIEND_LIST_RESP, &page);
    f->TouchTab(true);
    EXPECT_EQ(rows(f), (std::vector<int>{13}));
}

TEST_F(FriendScreenTest, RemovingAFriendAsksFirstABlackListEntryDoesNot) {
    friendLayer* f = open();
    logic_msg::FriendInfoList page;
    *page.add_list() = entry(11, 0, 1);
    *page.add_list() = entry(13, 1, 0);
    feed(game_cmd::FRIEND_LIST_RESP, &page);
    // Row 0 is the system row, so fid 11 is row 1. Its Button_1 has to be tapped first to show
    // Button_4, the removal button.
    ASSERT_TRUE(tap(part(f, 1, "Button_1")));
    ASSERT_TRUE(part(f, 1, "Button_4")->isVisible());
    ASSERT_TRUE(tap(part(f, 1, "Button_4")));
    engine::Node* box = f->getChildByTag(friendLayer::kTagRemoveBox);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), friendLayer::kZRemoveBox);
    engine::Node* panel = engine::LayoutLoader::findByPath(box, "Panel_1");
    // The confirm button carries the friend's fid as its tag, which ties the box to the row it was
    // opened from.
    EXPECT_EQ(engine::LayoutLoader::findByPath(panel, "Button_1")->getTag(), 11);
    EXPECT_FALSE(engine::LayoutLoader::findByPath(panel, "Button_2")->isVisible());
    ASSERT_TRUE(tap(engine::LayoutLoader::findByPath(panel, "Button_3")));  // cancel
    step();
    EXPECT_EQ(f->getChildByTag(friendLayer::kTagRemoveBox), nullptr);

    f->TouchTab(true);
    // This tab has no system row, so fid 13 is row 0. Tapping its removal button must not bring up
    // the question.
    ASSERT_TRUE(tap(part(f, 0, "Button_4")));
    EXPECT_EQ(f->getChildByTag(friendLayer::kTagRemoveBox), nullptr);
}

// The partner writing redraws the log; the line being typed stays in the one box. A second search
// press keeps the one search box and its text.
TEST_F(FriendScreenTest, ChatAndSearchBoxesAreMadeOnceAndKeepWhatWasTyped) {
    friendLayer* f = open();
    // Counts the edit boxes directly under a widget. A missing widget counts as 0, so a wrong path
    // fails the comparison instead of crashing.
    auto boxesUnder = [&](const char* path) {
        engine::Node* host = f->widget(path);
        size_t n = 0;
        for (engine::Node* c : host ? host->getChildren() : std::vector<engine::Node*>())
            n += dynamic_cast<engine::EditBox*>(c) != nullptr;
        return n;
    };
    logic_msg::ChatMsgList log;
    auto* m = log.add_lsit();
    m->set_aid_from(77);
    m->set_msg("在吗");
    feed(game_cmd::CHAT_LOG_RESP, &log);
    ASSERT_NE(f->chatBox(), nullptr);
    typeInto(f->chatBox(), "我在打");
    // The pointer is kept because equal text alone would not show that the box survived; it could
    // have been remade and refilled.
    engine::EditBox* first = f->chatBox();
    // The log grows by one line and is then fed twice, so the redraw runs both with new content
    // and with the same content.
    log.add_lsit()->set_msg("还在吗");
    feed(game_cmd::CHAT_LOG_RESP, &log);
    feed(game_cmd::CHAT_LOG_RESP, &log);
    EXPECT_EQ(f->chatBox(), first);
    EXPECT_EQ(f->chatBox()->getText(), "我在打");
    EXPECT_EQ(boxesUnder("Panel_1/Panel_2/Panel_3/Text_1"), 1u);

    f->openSearch();
    ASSERT_NE(f->searchBox(), nullptr);
    typeInto(f->searchBox(), "1234");
    f->openSearch();
    f->openSearch();
    EXPECT_EQ(f->searchBox()->getText(), "1234");
    EXPECT_EQ(boxesUnder("Panel_4/Text_2"), 1u);
}

TEST_F(FriendScreenTest, ChatLogDrawsNewestOnTopAndMessagesRefreshTheRightThing) {
    friendLayer* f = open();
    logic_msg::ChatMsgList log;
    // The log is ordered oldest first, and the middle line holds a face code, so it must still
    // make one text node rather than several.
    for (auto [from, text] : {std::pair{0, "老的"}, {4321, "hi/2/"}, {77, "新的"}}) {
        auto* m = log.add_lsit();
        m->set_aid_from(from);
        m->set_aid_to(0);
        m->set_msg(text);
        m->set_stime("");
    }
    feed(game_cmd::CHAT_LOG_RESP, &log);
    ASSERT_TRUE(f->isChatLayerVisible());
    // Pairs each text's height with its content, in child order. The first child is the newest
    // line and has the largest y, since y grows upwards.
    std::vector<std::pair<float, std::string>> texts;
    for (engine::Node* c : f->bubbles()->getChildren())
        if (auto* r = dynamic_cast<engine::RichText*>(c))
            texts.emplace_back(r->getPositionY(), r->getDumpText());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_GT(texts[0].first, texts[1].first);  // the last entry first, at the top
    EXPECT_EQ(texts[0].second, "新的");
    EXPECT_EQ(texts[2].second, "老的");
    ASSERT_NE(f->chatBox(), nullptr);
    EXPECT_EQ(f->chatBox()->getMaxLength(), 28);

    // A message with the panel closed redraws the list instead (the unread mark shows).
    f->SetChatLayer(false);
    // Closing the panel also clears the drawn bubbles.
    EXPECT_EQ(f->bubbles()->getChildrenCount(), 0u);
    logic_msg::ChatReceiveMsg in;
    in.set_channel(4);
    in.set_msg("x");
    in.set_from_id(11);
    in.set_aid_to(4321);
    feed(game_cmd::CHAT_RECEIVE_MSG, &in);
    EXPECT_FALSE(f->isChatLayerVisible());
    // No friend page has been fed here, so the redrawn list holds just the system row. The message
    // must not reopen the panel either.
    EXPECT_EQ(rows(f), (std::vector<int>{-1}));
}

TEST_F(FriendScreenTest, HornFaceButtonWritesItsCodeIntoTheInput) {
    DaLayer* bar = DaLayer::create();
    root->addChild(bar, 20, 28);
    step();
    ASSERT_NE(bar->editBox(), nullptr);
    bar->editBox()->setText("看");
    // The button is never attached to the screen; the handler needs just its tag, which is the
    // face number.
    auto* face = engine::Button::create();
    face->setTag(3);
    bar->BtnBiao(face, engine::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(bar->editBox()->getText(), "看");
    // The code is written on release, not on press, or one tap would add it twice. The /3/ form is
    // what chatPieces turns back into face 3.
    bar->BtnBiao(face, engine::Widget::TouchEventType::ENDED);
    EXPECT_EQ(bar->editBox()->getText(), "看/3/");
    // The window's second drawing shows the kept lines as chat-line widgets.
    logic_msg::ChatReceiveMsg in;
    in.set_channel(2);
    in.set_msg("嗨/2/");
    in.set_from_name("甲");
    in.set_from_id(5);
    in.set_officer(3);
    feed(game_cmd::CHAT_RECEIVE_MSG, &in);
    // The line was fed before this call, so the drawing has to come from the kept log. The line
    // widget holds the raw text with a colon in front, face code included.
    bar->addMsgLogNew(3);
    auto* list = bar->widget<engine::ScrollView>("Panel_2/Panel_3/ScrollView_1");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getChildrenCount(), 1u);
    auto* line = dynamic_cast<TextItem*>(list->getChildren().front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->nameText(), "甲");
    EXPECT_EQ(line->messageText(), ":嗨/2/");
}

TEST_F(FriendScreenTest, PrivateRoomPagesRowsAndEntryGate) {
    auto* rooms = PrivateLayer::create();
    root->addChild(rooms, 30, TAG_PRIVATE_ROOMS);
    step();
    ASSERT_NE(rooms->list(), nullptr);
    // Builds n rooms owned by 100, 101 and so on. Even positions have suo 0 and odd ones 1, and
    // just the first room has a password, so neighbouring rows differ in both seats and key.
    auto listOf = [](int n) {
        logic_msg::PRoomCreateInfolist l;
        for (int i = 0; i < n; ++i) {
            auto* r = l.add_list();
            r->set_aid(100 + i);
            r->set_rname("房" + std::to_string(i));
            r->set_banker_name("主");
            r->set_mincoin(1000000);
            r->set_num(1);
            r->set_suo(i % 2);
            r->set_pwd(i == 0 ? "*" : "");
        }
        return l;
    };
    // Pages hold four rooms. Five rooms leave one row on page 2, eight fill it, and nine leave one
    // on page 3. Pressing next three times with eight rooms stops at page 2 instead of running on
    // to an empty page.
    const struct {
        int rooms;
        int nextPresses;
        int page;
        size_t rows;
    } cases[] = {{0, 1, 1, 0}, {5, 1, 2, 1}, {8, 1, 2, 4}, {8, 3, 2, 4}, {9, 3, 3, 1}};
    for (const auto& c : cases) {
        // TouchPage(1) goes back and TouchPage(2) forward. The highest page reached in these cases
        // is 3, so three presses return to page 1 whatever the case before left.
        rooms->TouchPage(1);
        rooms->TouchPage(1);
        rooms->TouchPage(1);
        const logic_msg::PRoomCreateInfolist l = listOf(c.rooms);
        feed(game_cmd::PRIVATE_GET_RESP, &l);
        for (int i = 0; i < c.nextPresses; ++i) rooms->TouchPage(2);
        EXPECT_EQ(rooms->page(), c.page) << c.rooms;
        EXPECT_EQ(rooms->list()->getItemCount(), c.rows) << c.rooms;
    }
    // The last case ended on page 3, so two presses reach the first page with rooms 100 and 101 on
    // top.
    rooms->TouchPage(1);
    rooms->TouchPage(1);
    engine::Widget* first = rooms->list()->getItem(0);
    engine::Widget* second = rooms->list()->getItem(1);
    EXPECT_EQ(first->getTag(), 100);
    // The minimum of 1000000 coins is shown in units of ten thousand, hence 100. One seated player
    // shows as 1/5 when suo is 0 and 1/2 when it is 1.
    EXPECT_EQ(text(engine::LayoutLoader::findByPath(first, "Text_price")), "100万");
    EXPECT_EQ(text(engine::LayoutLoader::findByPath(first, "Text_name")), "1/5");
    EXPECT_EQ(text(engine::LayoutLoader::findByPath(second, "Text_name")), "1/2");
    EXPECT_TRUE(engine::LayoutLoader::findByPath(first, "key")->isVisible());
    EXPECT_FALSE(engine::LayoutLoader::findByPath(second, "key")->isVisible());
    // A room with a password asks for it; entry is open after ten games or with a status above nine.
    rooms->TouchPwdShow(100);
    EXPECT_TRUE(rooms->prompt()->isVisible());
    base::PlayerFlag flag;
    base::PlayerInfo info;
    const struct {
        int win, lose, status;
        // Wins and losses are added: 5 + 4 = 9 is too few and 5 + 5 = 10 is enough. Status 10
        // opens the gate without a single game, while 9 does not.
        bool open;
    } gates[] = {{5, 4, 0, false}, {5, 5, 0, true}, {0, 0, 10, true}, {0, 0, 9, false}};
    for (const auto& g : gates) {
        flag.set_win(g.win);
        flag.set_lose(g.lose);
        info.set_status(g.status);
        EXPECT_EQ(PrivateLayer::mayEnter(&flag, &info), g.open) << g.win << "+" << g.lose << " " << g.status;
    }
    // Entry answers: the prompt goes in every case; -3 names the coins.
    feed(game_cmd::PRIVATE_ENTER_ROOM_RESP, nullptr, -3);
    EXPECT_FALSE(rooms->prompt()->isVisible());
    EXPECT_EQ(boxText(), "进入私人房失败，金币不够！");
}

// A repeated answer for the room whose table is open keeps that table; one after the player left it, or
// for another room, opens a new one.
TEST_F(FriendScreenTest, ARepeatedEntryAnswerKeepsTheOpenTable) {
    int made = 0;
    // Replaces the table screen with an empty layer and counts how often one is asked for. The
    // lambda holds the counter by reference, so it must not outlive this test.
    ScreenFactory::set(ScreenKind::Table, [&](const ScreenArgs&) -> engine::Node* {
        ++made;
        return engine::Layer::create();
    });
    auto* rooms = PrivateLayer::create();
    root->addChild(rooms, 30, TAG_PRIVATE_ROOMS);
    step();
    logic_msg::PRoomCreateInfolist list;
    for (int owner : {100, 101}) {
        auto* r = list.add_list();
        r->set_aid(owner);
        r->set_rname("房");
        r->set_mincoin(1000);
    }
    feed(game_cmd::PRIVATE_GET_RESP, &list);
    // The answer carries no room, so the screen has to know it from the room last chosen through
    // TouchPwdShow. Returns whatever table the screen now holds.
    const auto enter = [&](int owner) {
        rooms->TouchPwdShow(owner);
        feed(game_cmd::PRIVATE_ENTER_ROOM_RESP, nullptr, 0);
        return rooms->getChildByTag(PrivateLayer::kTagTable);
    };
    engine::Node* first = enter(100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(enter(100), first);
    EXPECT_EQ(made, 1);
    // Stands for the player leaving the table: the same room must then open a fresh one.
    rooms->removeChild(first);
    // The reference keeps this table alive after it is replaced. Without it the next table could
    // be given the same address, and the comparison of pointers below would mean nothing.
    const engine::RefPtr<engine::Node> again(enter(100));
    EXPECT_NE(again.get(), nullptr);
    EXPECT_EQ(made, 2);
    EXPECT_NE(enter(101), again.get());
    EXPECT_EQ(made, 3);
    ScreenFactory::set(ScreenKind::Table, nullptr);
}

TEST_F(FriendScreenTest, UnboundHandlersPickTheRequestKindCloseTheChatAndWriteFaces) {
    friendLayer* f = open();
    EXPECT_EQ(std::pair(f->addType(), f->addMark()), std::pair(1, 3));
    engine::Node* group = engine::Node::create();
    f->addChild(group);
    std::map<int, engine::CheckBox*> boxes;
    // All three boxes start selected under one parent, so the first pick has something to clear.
    for (int tag : {1, 2, 6}) {
        boxes[tag] = engine::CheckBox::create();
        boxes[tag]->setTag(tag);
        boxes[tag]->setSelected(true);
        group->addChild(boxes[tag]);
    }
    const struct {
        int tag;
        engine::CheckBox::EventType event;
        // Type 1 goes with mark 3, and types 2 and 6 with mark 1. The unselect event in the second
        // case leaves the choice from the first in place.
        int type, mark;
    } picks[] = {{2, engine::CheckBox::EventType::SELECTED, 2, 1},
                 {1, engine::CheckBox::EventType::UNSELECTED, 2, 1},
                 {6, engine::CheckBox::EventType::SELECTED, 6, 1},
                 {1, engine::CheckBox::EventType::SELECTED, 1, 3}};
    for (const auto& p : picks) {
        // The box's own state is set before the handler is called, as it would be once the widget
        // had been toggled.
        boxes[p.tag]->setSelected(p.event == engine::CheckBox::EventType::SELECTED);
        f->selectedEvent(boxes[p.tag], p.event);
        EXPECT_EQ(std::pair(f->addType(), f->addMark()), std::pair(p.type, p.mark)) << p.tag;
        if (p.event == engine::CheckBox::EventType::SELECTED) {
            // After a pick the boxes act as one group: the picked one stays selected and its
            // siblings are cleared.
            for (auto [tag, box] : boxes) EXPECT_EQ(box->isSelected(), tag == p.tag) << p.tag << " " << tag;
        }
    }

    // A drawn log gives the input; a face button writes its code and closes the face panel.
    logic_msg::ChatMsgList log;
    auto* m = log.add_lsit();
    m->set_aid_from(77);
    m->set_msg("在吗");
    feed(game_cmd::CHAT_LOG_RESP, &log);
    ASSERT_NE(f->chatBox(), nullptr);
    engine::Node* faces = f->widget("Panel_1/Panel_2/Panel_face");
    ASSERT_NE(faces, nullptr);
    faces->setVisible(true);
    f->chatBox()->setText("看");
    auto* face = engine::Button::create();
    face->setTag(4);
    // A press must change nothing; the code is added at release.
    f->BtnBiao(face, friendLayer::TouchType::BEGAN);
    EXPECT_EQ(f->chatBox()->getText(), "看");
    f->BtnBiao(face, friendLayer::TouchType::ENDED);
    EXPECT_EQ(f->chatBox()->getText(), "看/4/");
    EXPECT_FALSE(faces->isVisible());

    // Only the button tagged 1 closes the chat, bubbles and all.
    auto* close = engine::Button::create();
    close->setTag(2);
    f->TouchVisible(close, friendLayer::TouchType::ENDED);
    EXPECT_TRUE(f->isChatLayerVisible());
    close->setTag(1);
    f->TouchVisible(close, friendLayer::TouchType::ENDED);
    EXPECT_FALSE(f->isChatLayerVisible());
    EXPECT_EQ(f->bubbles()->getChildrenCount(), 0u);
}

TEST_F(FriendScreenTest, PrivateRoomPickListsSetStakeAndHours) {
    auto* rooms = PrivateLayer::create();
    root->addChild(rooms, 30, TAG_PRIVATE_ROOMS);
    step();
    engine::Node* form = rooms->widget("Panel_3/Panel_4");
    ASSERT_NE(form, nullptr);
    // Stake items run 0, 1, 10, 100 and 1000 times ten thousand, so item 4 is 10000000. Hours are
    // the position plus one: item 11 is 12 hours and item 23 is 24.
    const struct {
        bool stakes;
        int item;
        int32_t value;
        const char* shown;
    } picks[] = {
        {true, 0, 0, "0万"},         {true, 1, 10000, "1万"},       {true, 2, 100000, "10万"},
        {true, 3, 1000000, "100万"}, {true, 4, 10000000, "1000万"}, {false, 0, 1, "1小时"},
        {false, 11, 12, "12小时"},   {false, 23, 24, "24小时"},
    };
    for (const auto& p : picks) {
        // The panel is opened anew in each round because a pick hides it.
        if (p.stakes)
            rooms->TouchRoomPrice();
        else
            rooms->TouchRoomTime();
        const int tag = p.stakes ? PrivateLayer::kTagStakeList : PrivateLayer::kTagHoursList;
        // The panels hang from the layout root, not from the form or the screen itself, and are
        // told apart by tag.
        engine::Node* panel = rooms->layoutRoot()->getChildByTag(tag);
        ASSERT_NE(panel, nullptr) << tag;
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->getLocalZOrder(), p.stakes ? 30 : 3000);
        engine::ListView* list = nullptr;
        for (engine::Node* c : panel->getChildren())
            if (auto* l = dynamic_cast<engine::ListView*>(c))
                list = l;
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->getItemCount(), p.stakes ? 5u : 24u);
        engine::Widget* item = list->getItem(p.item);
        EXPECT_EQ(text(item->getChildByTag(10)), p.shown) << p.shown;
        // One pick has three effects checked here: the panel closes, the value is stored, and the
        // form shows the same text as the item.
        list->selectItem(p.item);
        EXPECT_FALSE(panel->isVisible()) << p.shown;
        if (p.stakes) {
            EXPECT_EQ(rooms->stake(), p.value);
            EXPECT_EQ(text(engine::LayoutLoader::findByPath(form, "Text_price")), p.shown);
        } else {
            EXPECT_EQ(rooms->hours(), p.value);
            EXPECT_EQ(text(engine::LayoutLoader::findByPath(form, "Text_time")), p.shown);
        }
    }
}

TEST_F(FriendScreenTest, PrivateRoomTwoSeatOptionRulesPageAndTheUncalledExits) {
    struct Case {
        int vip;
        int twoSeat;
    };
    // VIP 18 and 19 sit on either side of the limit: from 19 the two-seat option is shown and
    // starts switched on.
    for (Case c : {Case{18, 0}, Case{19, 1}}) {
        // The login comes before the screen is made, because the option's starting value follows
        // the VIP level.
        login(4321, 150000, c.vip);
        auto* rooms = PrivateLayer::create();
        root->addChild(rooms, 30, TAG_PRIVATE_ROOMS);
        step();
        EXPECT_EQ(rooms->twoSeat(), c.twoSeat) << c.vip;
        EXPECT_EQ(rooms->widget("Panel_3/Panel_2")->isVisible(), c.twoSeat == 1) << c.vip;
        // One press flips the option. Starting from 0 it becomes 1, which shows Image_4 and hides
        // Image_6; starting from 1 it is the other way round.
        rooms->TouchBaoJi();
        EXPECT_EQ(rooms->twoSeat(), 1 - c.twoSeat);
        EXPECT_EQ(rooms->widget("Panel_3/Panel_2/Image_4")->isVisible(), c.twoSeat == 0);
        EXPECT_EQ(rooms->widget("Panel_3/Panel_2/Image_6")->isVisible(), c.twoSeat == 1);
        // The next round uses the same tag, so this screen must be gone first.
        root->removeChild(rooms, true);
    }

    // The rules page needs the lobby: it opens over it at tag 81.
    auto* alone = PrivateLayer::create();
    root->addChild(alone, 30, TAG_PRIVATE_ROOMS);
    step();
    // With no lobby as its parent the screen must still take the tap without failing.
    EXPECT_TRUE(tap(alone->widget("Panel_1/Button_guize")));
    root->removeChild(alone, true);
    roomLayer* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    auto* rooms = PrivateLayer::create();
    lobby->addChild(rooms, 30, TAG_PRIVATE_ROOMS);
    step();
    ASSERT_TRUE(tap(rooms->widget("Panel_1/Button_guize")));
    auto* page = lobby->getChildByTagAs<webviewLayer>(81);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getLocalZOrder(), 40);
    EXPECT_EQ(page->getUrl(), CoreConfig::webHost() + "/role/siren");
    lobby->removeChildByTag(81);

    // Exit_Cancel takes only child 1001; Exit_OK lets go of the answers and leaves.
    rooms->addChild(engine::Node::create(), 1, PrivateLayer::kTagExitConfirm);
    rooms->Exit_Cancel();
    EXPECT_EQ(rooms->getChildByTag(PrivateLayer::kTagExitConfirm), nullptr);
    EXPECT_EQ(lobby->getChildByTag(TAG_PRIVATE_ROOMS), rooms);
    // The screen stays attached until the next step, so its room list can still be read after the
    // late answer. The pointer must not be used once the step has run.
    rooms->Exit_OK();
    logic_msg::PRoomCreateInfolist later;
    later.add_list()->set_aid(5);
    feed(game_cmd::PRIVATE_GET_RESP, &later);
    // The late answer would have added one room if the screen were still listening.
    EXPECT_EQ(rooms->rooms().list_size(), 0);
    step();
    EXPECT_EQ(lobby->getChildByTag(TAG_PRIVATE_ROOMS), nullptr);
}

TEST_F(FriendScreenTest, LobbyBackKeyLeavesEveryTableItOpensAlone) {
    roomLayer* lobby = openLobby();
    // Cleared first, so that the tables added below are what each back key meets.
    lobby->removeChildByTag(TAG_ACTIVITIES);
    for (int tag : {TAG_TABLE, TAG_SWAP_TABLE, TAG_HUNDRED_TABLE, TAG_MATCH_TABLE}) {
        lobby->addChild(engine::Layer::create(), 20, tag);
        releaseKey(engine::KeyCode::Back);
        EXPECT_EQ(lobby->getChildByTag(TAG_EXIT_CONFIRM), nullptr) << tag;
        // Each table is taken away before the next, so the tags are tried one at a time.
        lobby->removeChildByTag(tag);
    }
    // With no table left, the same key does bring up the exit question. Without this check the
    // loop above would also pass if the key never reached the lobby.
    releaseKey(engine::KeyCode::Back);
    EXPECT_NE(lobby->getChildByTag(TAG_EXIT_CONFIRM), nullptr);
}

}  // namespace
