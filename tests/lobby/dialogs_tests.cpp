// The lobby's web-service dialogs on the injected clock: settings, mail layouts, notices, cards, the
// first-purchase offer, the egg board, the money tree and the rankings.
#include <cmath>
#include <limits>

#include "DeclaredLayouts.h"
#include "DropCoin.h"
#include "FullInfoLayer.h"
#include "LobbyFixture.h"
#include "Tags.h"
#include "TreeLayer.h"
#include "activityLayer.h"
#include "cardLayer.h"
#include "danLayer.h"
#include "mailLayer.h"
#include "playAudio.h"
#include "rankLayer.h"
#include "setLayer.h"
#include "xinLayer.h"

namespace lobbytest {
namespace {

const char* const kWholeChar = "\xe6\xb5\x8b";  // one three-byte character

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// No byte of a character is cut off.
bool wholeUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four. 0xE6 >> 4 is 14, so kWholeChar counts as three bytes. A continuation byte
        // in the lead position matches no pattern, gets 0 and fails the check.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A cut inside the last character shows up here: with only "\xe6\xb5" left, the length is
        // 3 but two bytes remain.
        if (len == 0 || i + len > s.size())
            return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    return true;
}

class DialogsTest : public LobbyTest {
protected:
    // Attaches the screen to the running scene, lets the requests it sends on entering fail, then
    // clears the message they may have raised. Tests that look at pending requests caused by the
    // opening itself must add the screen by hand, since nothing is pending once this returns.
    template <class T>
    T* open(engine::Node* parent, int tag = engine::kNoTag, int z = Z_SCREEN) {
        T* screen = T::create();
        if (!screen)
            return nullptr;
        parent->addChild(screen, z, tag);
        settleHttp();
        hideBox();
        return screen;
    }
    static engine::Node* at(engine::Node* from, const std::string& path) {
        return engine::LayoutLoader::findByPath(from, path);
    }
    static std::string pictureAt(engine::Node* from, const std::string& path) {
        auto* w = dynamic_cast<engine::Widget*>(at(from, path));
        return w ? w->getPictureName() : std::string("<none>");
    }
    static bool shown(engine::Node* n) { return n && n->isVisible(); }
    // The look of the chosen tab: dimmed, disabled and untouchable, all three at once. A tab in
    // this state cannot be pressed again, so a test that wants to reload it has to visit another
    // tab first.
    static bool selectedLook(engine::Node* n) {
        auto* b = dynamic_cast<engine::Widget*>(n);
        return b && !b->isBright() && !b->isEnabled() && !b->isTouchEnabled();
    }
};

// --- rules --------------------------------------------------------------------------------------

TEST(DialogRules, TextsAndNumbersOfTheDialogs) {
    // The percentage is cut, not rounded: 0.337 gives 33. The float 0.29f lies slightly below
    // 0.29, so cutting its product with 100 in double precision would give 28; the expected value
    // is 29. Volumes outside 0 to 1 are clamped and NaN counts as 0.
    const struct {
        float volume;
        int percent;
    } volumes[] = {{0.5f, 50},  {0.337f, 33}, {0.f, 0},   {1.f, 100},
                   {0.29f, 29}, {-1.f, 0},    {7.f, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& v : volumes) EXPECT_EQ(setLayer::percentOf(v.volume), v.percent) << v.volume;
    // A slider position stored as a fraction and read back must give the same position for each
    // whole percent, or the slider would creep every time the dialog is opened.
    for (int p = 0; p <= 100; ++p) EXPECT_EQ(setLayer::percentOf(setLayer::volumeOf(p)), p) << p;

    // 90060 is 86400 + 3600 + 60, hence one day, one hour and one minute. The days are not padded;
    // the other fields take two digits.
    EXPECT_EQ(cardLayer::countdownText(90060), "1天 01 时 01 分 00 秒");
    EXPECT_EQ(cardLayer::countdownText(59), "0天 00 时 00 分 59 秒");
    // 3724 is 3600 + 2 * 60 + 4. The tree's text has no day field.
    EXPECT_EQ(TreeLayer::countdownText(3724), "01:02:04");
    EXPECT_EQ(TreeLayer::collectedText(500), "500金币");
    EXPECT_EQ(TreeLayer::collectedText(0), "");

    // The fill is held between 0 and 100, so 1500 of 1000 shows a full bar and -5 an empty one. A
    // capacity of zero or less also gives an empty bar, which keeps the division by it out of the
    // result.
    const struct {
        int coin, maxcoin;
        float percent;
    } bars[] = {{500, 1000, 50}, {0, 1000, 0}, {1000, 1000, 100}, {1500, 1000, 100},
                {-5, 1000, 0},   {5, 0, 0},    {5, -10, 0}};
    for (const auto& b : bars) EXPECT_FLOAT_EQ(TreeLayer::barPercent(b.coin, b.maxcoin), b.percent) << b.coin;

    // Both ends of the range are accepted: 100000 and 1000000000 pass, their outer neighbours do
    // not. Text with a letter in it is refused even when it starts with digits, and so is a number
    // too large for 32 bits.
    const struct {
        const char* text;
        bool sent;
    } ids[] = {{"99999", false},      {"100000", true},   {"1000000000", true},
               {"1000000001", false}, {"abc", false},     {"", false},
               {"12ab34", false},     {"-100000", false}, {"99999999999", false}};
    for (const auto& i : ids)
        EXPECT_EQ(mailLayer::targetIdAllowed(mailLayer::targetIdOf(i.text)), i.sent) << i.text;

    // An empty body still counts as three lines. The 120-byte case is the one the notice test
    // below uses to place its texts.
    EXPECT_EQ(activityLayer::lineCount(std::string(120, 'a')), 5);
    EXPECT_EQ(activityLayer::lineCount(""), 3);
    // Tag 2 has a picture of its own, and the other tags tried here, including 7, share the hot
    // one. For labels the special value is 0, and even -1 falls back to the activity picture.
    for (int tag : {0, 1, 7}) EXPECT_STREQ(activityLayer::tagPicture(tag), "activity/tag_hot.png") << tag;
    EXPECT_STREQ(activityLayer::tagPicture(2), "activity/tag_limit.png");
    EXPECT_STREQ(activityLayer::labelPicture(0), "activity/label_gonggao.png");
    for (int type : {1, 2, -1}) EXPECT_STREQ(activityLayer::labelPicture(type), "activity/label_huodong.png");

    // Three messages fill a page and a part page counts as one: 10 messages make four pages, so
    // three follow the first; 9 make three, so two follow; 2 fit on the first.
    EXPECT_EQ(danLayer::pagesAfterFirst(9), 2);
    EXPECT_EQ(danLayer::pagesAfterFirst(2), 0);
    EXPECT_EQ(danLayer::pagesAfterFirst(10), 3);

    EXPECT_STREQ(cardLayer::productOf(1), "card_week");
    EXPECT_STREQ(cardLayer::productOf(2), "card_month");
    EXPECT_STREQ(xinLayer::productOf(1), "qpt.first_1");
    EXPECT_STREQ(xinLayer::productOf(2), "qpt.first_8");
}

TEST(DialogRules, RankingValuesBadgesAndNumbers) {
    // Values up to 10000 are written in full. Above that the value is divided by 10000 without
    // rounding, so 25000 becomes 2万 and 123456789012 becomes 12345678万. Negative values stay as
    // they are, however large their amount.
    const struct {
        int64_t value;
        const char* text;
    } values[] = {{10000, "10000"}, {10001, "1万"},    {25000, "2万"}, {123456789012LL, "12345678万"},
                  {0, "0"},         {-20000, "-20000"}};
    for (const auto& v : values) EXPECT_EQ(rankLayer::valueText(v.value), v.text) << v.value;

    // Ranks 1 to 3 have one picture each, and later ranks are put together from digit pictures,
    // one per digit: 17 takes r1 and r7. Zero and negative ranks still yield one name, so the
    // caller gets a non-empty list for them too.
    const struct {
        int rank;
        std::vector<std::string> pictures;
    } badges[] = {
        {1, {"rank/rank_1.png"}},
        {2, {"rank/rank_2.png"}},
        {3, {"rank/rank_3.png"}},
        {4, {"rank/r4.png"}},
        {10, {"rank/r1.png", "rank/r0.png"}},
        {17, {"rank/r1.png", "rank/r7.png"}},
        // Ranks from 20 on take their own tens digit.
        {23, {"rank/r2.png", "rank/r3.png"}},
        {0, {"rank/r0.png"}},
        {-1, {"rank/r-1.png"}},
    };
    for (const auto& b : badges) EXPECT_EQ(rankLayer::badgePictures(b.rank), b.pictures) << b.rank;

    // Reads as atoi does: leading blanks are skipped, one sign is taken and reading stops at the
    // first character that is no digit, so "  -7x" gives -7 and "abc" gives 0. Unlike atoi, a
    // number beyond the given bounds ends at the nearer bound.
    const struct {
        const char* text;
        int64_t value;
    } numbers[] = {{"42", 42},
                   {"  -7x", -7},
                   {"+8", 8},
                   {"abc", 0},
                   {"", 0},
                   {"12ab", 12},
                   {"99999999999", INT32_MAX},
                   {"-99999999999", INT32_MIN}};
    for (const auto& n : numbers)
        EXPECT_EQ(rankLayer::leadingInteger(n.text, INT32_MIN, INT32_MAX), n.value) << n.text;
    // With 64-bit bounds the same parser keeps a twelve-digit value that the 32-bit bounds above
    // would clamp. The rankings need this for wealth values, which arrive as text.
    EXPECT_EQ(rankLayer::leadingInteger("123456789012", INT64_MIN, INT64_MAX), 123456789012LL);
    EXPECT_EQ(rankLayer::leadingInteger("99999999999999999999999", INT64_MIN, INT64_MAX), INT64_MAX);
}

// Texts from the web that the rows show are cut to their byte limits on a character boundary.
TEST(DialogRules, LongWebTextsAreCutOnACharacterBoundary) {
    const std::string eggs = "a" + repeat(kWholeChar, 30);  // 91 bytes: byte 63 falls inside a character
    const std::string row = danLayer::rowMessage(eggs);
    EXPECT_LE(row.size(), danLayer::kMaxMessageBytes);
    // One letter plus 20 whole characters: 1 + 20 * 3 = 61. The next character would bring the row
    // to 64 bytes, so it is dropped whole and the row ends below the limit.
    EXPECT_EQ(row.size(), 61u);
    EXPECT_TRUE(wholeUtf8(row));
    EXPECT_EQ(danLayer::rowMessage("short"), "short");

    const std::string nick = repeat(kWholeChar, 40);  // 120 bytes
    const std::string shown = rankLayer::shownNick(nick);
    // 33 characters of three bytes make 99, and one more would make 102. With two letters in front
    // the cut falls elsewhere: 2 + 32 * 3 = 98, and one more would make 101. The pair shows that
    // the cut follows the characters and not a fixed length.
    EXPECT_EQ(shown.size(), 99u);
    EXPECT_TRUE(wholeUtf8(shown));
    const std::string odd = "ab" + repeat(kWholeChar, 40);
    EXPECT_EQ(rankLayer::shownNick(odd).size(), 98u);
    EXPECT_TRUE(wholeUtf8(rankLayer::shownNick(odd)));
}

// --- settings -----------------------------------------------------------------------------------

TEST_F(DialogsTest, SettingsShowTheStoredVolumesAndStoreEveryChange) {
    roomLayer* lobby = openLobby();
    // Removed first, so that the dialog under test is the one lying over the lobby when the
    // touches come.
    lobby->removeChildByTag(TAG_ACTIVITIES);
    setLayer* settings = open<setLayer>(lobby);
    ASSERT_NE(settings, nullptr);
    auto* music = dynamic_cast<engine::Slider*>(settings->widget("Panel_1/Panel_2/Slider_1"));
    auto* effect = dynamic_cast<engine::Slider*>(settings->widget("Panel_1/Panel_2/Slider_2"));
    ASSERT_TRUE(music && effect);
    // This test has stored no volume yet, so both sliders stand at the default of one half, and
    // the log line below reports the same value.
    EXPECT_EQ(music->getPercent(), 50);
    EXPECT_EQ(effect->getPercent(), 50);
    // Log texts are compared literally, spelling and leading space included. Whoever rewords such
    // a message in the screen has to change it here as well.
    EXPECT_TRUE(log().contains(" set Layer on enter do noting"));
    EXPECT_TRUE(log().contains("user per music is 0.500000"));

    // Dragged to its left end, the effect slider silences later effects.
    const engine::Vec2 left =
        effect->convertToWorldSpace(engine::Vec2(0, effect->getContentSize().height / 2));
    ASSERT_TRUE(touchDown(left));
    touchUp(left);
    EXPECT_EQ(effect->getPercent(), 0);
    // The default of 0.5 in this read tells a stored zero from a missing key: had the slider
    // stored nothing, the result would be 0.5.
    EXPECT_EQ(engine::Settings::getInstance()->getFloatForKey("effect_radio", 0.5f), 0.f);
    EXPECT_EQ(engine::Audio::getInstance()->getEffectsVolume(), 0.f);
    // Playing an effect afterwards shows that the new volume is really applied: the last call the
    // audio recorder saw must be the volume call, with 0.
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
    ASSERT_FALSE(audioCalls().empty());
    EXPECT_EQ(audioCalls().back().op, "effectVolume");
    EXPECT_EQ(audioCalls().back().volume, 0.f);

    const engine::Vec2 middle =
        music->convertToWorldSpace(engine::Vec2(music->getContentSize().width * 0.8f, 10));
    ASSERT_TRUE(touchDown(middle));
    touchUp(middle);
    EXPECT_EQ(music->getPercent(), 80);
    // Read with a default of 0 so that a key that was not written cannot pass. The touch at 0.8 of
    // the width gives 80 percent, stored as the fraction 0.8.
    EXPECT_FLOAT_EQ(engine::Settings::getInstance()->getFloatForKey("bg_radio", 0.f), 0.8f);
    EXPECT_FLOAT_EQ(engine::Audio::getInstance()->getBackgroundMusicVolume(), 0.8f);
    EXPECT_TRUE(log().contains("sliderMusicEvent volumn is 80"));

    // A stored 0.337 shows 33; the close button removes the dialog.
    engine::Settings::getInstance()->setFloatForKey("bg_radio", 0.337f);
    // Held across the close, since the parent drops its reference when the dialog goes and
    // getParent() below would otherwise read a freed object. The release() after the check gives
    // this reference back.
    settings->retain();
    ASSERT_TRUE(tap(settings->widget("Panel_1/Panel_2/Button_1")));
    step();
    EXPECT_EQ(settings->getParent(), nullptr);
    settings->release();
    setLayer* again = open<setLayer>(lobby);
    EXPECT_EQ(dynamic_cast<engine::Slider*>(again->widget("Panel_1/Panel_2/Slider_1"))->getPercent(), 33);
}

// Opening the settings twice from the lobby leaves one dialog.
TEST_F(DialogsTest, ASecondSettingsDialogReplacesTheFirst) {
    roomLayer* lobby = openLobby();
    lobby->removeChildByTag(TAG_ACTIVITIES);
    // Counts by type and not by tag, so a second dialog is found whatever tag it was added under.
    auto count = [&] {
        size_t n = 0;
        for (engine::Node* c : lobby->getChildren()) n += engine::Node::isA<setLayer>(c);
        return n;
    };
    // Both rounds press the lobby's own buttons. The helper open() would not do here: it just adds
    // another child and replaces nothing.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(tap(std::string("root/Panel_1/Panel_1/Button_6")));
        ASSERT_TRUE(tap(std::string("root/Panel_1/Panel_1/Panel_Menu/Button_16")));
        step();
    }
    EXPECT_EQ(count(), 1u);
}

// --- mail ---------------------------------------------------------------------------------------

TEST_F(DialogsTest, MailLayoutFollowsTheVipLevel) {
    // The two levels on either side of the step: 18 gets the layout without sending, 19 the one
    // with it.
    const struct {
        int vip;
        bool send;
    } cases[] = {{18, false}, {19, true}};
    for (const auto& c : cases) {
        login(4321, 1000, c.vip);
        mailLayer* box = open<mailLayer>(root, TAG_MAIL);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->canSend(), c.send) << c.vip;
        // The smaller layout does not hide the sending parts, it lacks them: the button is not
        // found and the input box is null. Code that touches either must therefore check canSend()
        // or the pointer first.
        EXPECT_EQ(box->widget("Panel_1/Button_4") != nullptr, c.send) << c.vip;
        EXPECT_EQ(box->targetBox() != nullptr, c.send) << c.vip;
        // No system mails: the empty notice shows and the list hides.
        EXPECT_TRUE(shown(box->widget("Panel_1/Text_no")));
        EXPECT_FALSE(shown(box->widget("Panel_1/ListView_1")));
        EXPECT_TRUE(selectedLook(box->widget("Panel_1/Button_3")));
        // Taken off before the next round, so that two boxes do not share the same tag under the
        // root.
        box->removeFromParent();
    }
    login(4321, 1000, 19);
    mailLayer* box = open<mailLayer>(root, TAG_MAIL);
    ASSERT_TRUE(tap(box->widget("Panel_1/Button_4")));
    EXPECT_TRUE(shown(box->widget("Panel_1/Panel_2")));
    EXPECT_TRUE(selectedLook(box->widget("Panel_1/Button_4")));
    EXPECT_EQ(box->targetBox()->getMaxLength(), 12);
    // The limit counts characters, not bytes: 250 three-byte characters still fit.
    EXPECT_EQ(box->textBox()->getMaxLength(), 250);
    EXPECT_EQ(box->targetBox()->getBackgroundName(), "Login/bg_input_2.png");
    EXPECT_EQ(box->targetBox()->getTag(), 103);
    // Letters are refused before anything is sent.
    typeInto(box->targetBox(), "abcdef");
    ASSERT_TRUE(tap(box->widget("Panel_1/Panel_2/Button_5")));
    EXPECT_TRUE(boxShowing());
    EXPECT_EQ(boxText(), "请输入5-10位UID");
    // Checked without pumping a frame since the press, so a request that had been sent would still
    // be counted here.
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0);
}

TEST_F(DialogsTest, ChoosingAMailMarksItAndShowsItsContent) {
    rapidjson::Document mails;
    mails.Parse(R"([{"id":7,"title":"t1","from_name":"a","content":"c1"},
                    {"id":8,"title":"t2","from_name":"b","content":"c2"},
                    {"id":9,"title":"t3","from_name":"c","content":"c3"}])");
    login(4321, 1000, 0);
    mailLayer* box = open<mailLayer>(root, TAG_MAIL);
    // The second argument picks the box: 0 is the system mail behind Button_3, 1 the players' mail
    // behind Button_2. The model is filled after the screen has opened, so the list on show is
    // still empty at this point.
    CPlayer::getInstance()->setMail(mails, 0);
    // The system tab is the one already chosen and cannot be pressed in that state, so the way
    // back to it leads through the other tab.
    ASSERT_TRUE(tap(box->widget("Panel_1/Button_2")));
    ASSERT_TRUE(tap(box->widget("Panel_1/Button_3")));  // the tab re-reads the model
    auto* list = dynamic_cast<engine::ListView*>(box->widget("Panel_1/ListView_1"));
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(text(at(list->getItem(2), "Text_1")), "t3");
    EXPECT_EQ(text(at(list->getItem(2), "Text_3")), "c");
    // Three items fill 210 of the list's 460: it stops scrolling.
    EXPECT_FALSE(list->isBounceEnabled());
    EXPECT_FALSE(list->isInertiaScrollEnabled());
    // The inner container is made as high as the list itself, which leaves nothing to scroll.
    EXPECT_EQ(list->getInnerContainerSize().height, list->getContentSize().height);
    list->selectItem(2);
    EXPECT_EQ(text(box->widget("Panel_1/Panel_huodong/Text_content")), "c3");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(at(list->getItem(i), "Image_3")), i == 2) << i;
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 1);  // one read per choice
    list->selectItem(0);
    // No frame has been pumped since the first choice, so its request is still waiting and the new
    // one makes two. The marker moves along: it leaves row 2 as row 0 takes it.
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 2);
    EXPECT_TRUE(shown(at(list->getItem(0), "Image_3")));
    EXPECT_FALSE(shown(at(list->getItem(2), "Image_3")));
    settleHttp();
}

// --- notices ------------------------------------------------------------------------------------

TEST_F(DialogsTest, NoticesShowTheirPicturesAndPlaceTheTextsBelowTheBody) {
    // Two notices chosen to cover both branches of each picture: the first has tag 2 and type 0,
    // the special values, the second tag 7 and type 3, which fall back to the common pictures. The
    // body of 120 bytes gives a known line count.
    rapidjson::Document notices;
    notices.Parse((R"([{"id":1,"name":"n1","tag":2,"type":0,"title":"T1","content":")" +
                   std::string(120, 'x') +
                   R"(","content_time":"2026","tips":"tip"},{"id":2,"name":"n2","tag":7,"type":3,"title":"T2",
                   "content":"short","content_time":"t","tips":"p"}])")
                      .c_str());
    ASSERT_TRUE(notices.IsArray());
    // The model is filled before the screen opens, unlike in the mail test, so the notices are
    // there when their tab is first pressed.
    CPlayer::getInstance()->setNotice(notices);
    activityLayer* popup = open<activityLayer>(root, TAG_ACTIVITIES);
    ASSERT_NE(popup, nullptr);
    // No activities: the activity tab lists nothing.
    auto* list = dynamic_cast<engine::ListView*>(popup->widget("Panel_1/ListView_1"));
    EXPECT_EQ(list->getItemCount(), 0u);
    EXPECT_TRUE(selectedLook(popup->widget("Panel_1/Button_3")));
    EXPECT_TRUE(shown(popup->widget("Panel_1/Panel_huodong")));

    engine::Node* panel = popup->widget("Panel_1/Panel_gonggao");
    // These places are read before the notice tab is pressed for the first time, because showing a
    // notice moves the texts. The expected values below are worked out from these first readings.
    const float timeY = at(panel, "ScrollView_1/Text_6")->getPositionY();
    const float tipsY = at(panel, "ScrollView_1/Text_7")->getPositionY();
    const float h = at(panel, "ScrollView_1/Text_5")->getContentSize().height;
    // The second round leaves the tab and comes back. Code that shifted the texts from where they
    // stand, and not from their first place, would be off by another h - 150 now.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(tap(popup->widget("Panel_1/Button_2")));
        ASSERT_EQ(list->getItemCount(), 2u);
        EXPECT_TRUE(shown(panel));
        EXPECT_EQ(pictureAt(list->getItem(0), "Image_tag"), "activity/tag_limit.png");
        EXPECT_EQ(pictureAt(list->getItem(0), "Image_label"), "activity/label_gonggao.png");
        EXPECT_EQ(pictureAt(list->getItem(1), "Image_tag"), "activity/tag_hot.png");
        EXPECT_EQ(pictureAt(list->getItem(1), "Image_label"), "activity/label_huodong.png");
        EXPECT_EQ(text(at(list->getItem(1), "Text_1")), "n2");
        // 120 bytes: five lines; the texts sit at their first y + H - 150, also the second time.
        EXPECT_EQ(text(at(panel, "ScrollView_1/Text_4")), "T1");
        EXPECT_FLOAT_EQ(at(panel, "ScrollView_1/Text_6")->getPositionY(), timeY + h - 150) << round;
        EXPECT_FLOAT_EQ(at(panel, "ScrollView_1/Text_7")->getPositionY(), tipsY + h - 150) << round;
        EXPECT_EQ(text(at(panel, "ScrollView_1/Text_6")), "2026");
        engine::Node* body = at(panel, "ScrollView_1/Text_5");
        // One child in the second round as well: the body text of the earlier showing has to be
        // removed before a new one is added.
        ASSERT_EQ(body->getChildrenCount(), 1u);
        EXPECT_EQ(text(body->getChildren()[0]), std::string(120, 'x'));
        EXPECT_EQ(body->getChildren()[0]->getContentSize(), engine::Size(540, 640));
        EXPECT_EQ(body->getChildren()[0]->getPosition(), engine::Vec2(0, h));
        EXPECT_TRUE(shown(at(list->getItem(0), "Image_3")));
        ASSERT_TRUE(tap(popup->widget("Panel_1/Button_3")));
    }
    ASSERT_TRUE(tap(popup->widget("Panel_1/Button_1")));
    step();
    EXPECT_EQ(root->getChildByTag(TAG_ACTIVITIES), nullptr);
}

// --- cards and the first-purchase offer ------------------------------------------------------------

TEST_F(DialogsTest, CardCountdownsShowTheRunningCards) {
    cardLayer* cards = open<cardLayer>(root, TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
    ASSERT_NE(cards, nullptr);
    // The arguments are the seconds left on the week card and on the month card. Zero means no
    // card: the fixed text (Text_w, Text_m) shows and the countdown (Text_week, Text_month) hides.
    cards->upDateTimeLast(0, 0);
    advance(1.0f);
    EXPECT_TRUE(shown(cards->widget("Panel_1/Text_w")));
    EXPECT_TRUE(shown(cards->widget("Panel_1/Text_m")));
    EXPECT_FALSE(shown(cards->widget("Panel_1/Text_week")));
    EXPECT_FALSE(shown(cards->widget("Panel_1/Text_month")));
    // The text is written on the one-second tick, so it already shows one second less: 90061 - 1 =
    // 90060, which is one day, one hour and one minute. Two seconds later 90058 reads 01:00:58
    // after the day.
    cards->upDateTimeLast(90061, 0);
    advance(1.0f);
    EXPECT_TRUE(shown(cards->widget("Panel_1/Text_week")));
    EXPECT_EQ(text(cards->widget("Panel_1/Text_week")), "1天 01 时 01 分 00 秒");
    EXPECT_FALSE(shown(cards->widget("Panel_1/Text_w")));
    EXPECT_TRUE(shown(cards->widget("Panel_1/Text_m")));
    advance(2.0f);
    EXPECT_EQ(text(cards->widget("Panel_1/Text_week")), "1天 01 时 00 分 58 秒");
    // The chooser: a card button opens it, the SMS method is hidden, its close button hides it.
    EXPECT_FALSE(shown(cards->widget("Panel_3")));
    ASSERT_TRUE(tap(cards->widget("Panel_1/Button_month")));
    EXPECT_TRUE(shown(cards->widget("Panel_3")));
    EXPECT_EQ(cards->product(), "card_month");
    EXPECT_FALSE(shown(cards->widget("Panel_3/ScrollView_4/Panel_sms")));
    ASSERT_TRUE(tap(cards->widget("Panel_3/Button_close")));
    EXPECT_FALSE(shown(cards->widget("Panel_3")));
    ASSERT_TRUE(tap(cards->widget("Panel_1/Button_2")));
    EXPECT_TRUE(shown(cards->widget("Panel_2")));
    // Lets requests that are still under way finish before the scene is torn down.
    settleHttp();
}

TEST_F(DialogsTest, OfferShowsOnlyItsPanelAndTheEggScreenReplacesIt) {
    roomLayer* lobby = openLobby();
    lobby->removeChildByTag(TAG_ACTIVITIES);
    // Opened through the lobby's button and not with open(), since the test is about how the
    // lobby's own handlers swap one screen for the other.
    ASSERT_TRUE(tap(std::string("root/Panel_1/Button_25")));
    auto* offer = lobby->getChildByTagAs<xinLayer>(TAG_OFFER_SCREEN);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(shown(offer->widget("Panel_4")));
    EXPECT_FALSE(shown(offer->widget("Panel_1")));
    EXPECT_FALSE(shown(offer->widget("Panel_3")));
    EXPECT_FALSE(shown(offer->widget("Panel_4/Button_2")));
    ASSERT_TRUE(tap(offer->widget("Panel_4/Button_week")));
    // Pressing the order button starts the repeated check for the purchase. The end of the test
    // makes sure that this timer does not outlive the screen.
    EXPECT_TRUE(offer->isScheduled(&xinLayer::checkAfterbuy));
    settleHttp();
    hideBox();
    // Keeps the offer alive after the lobby has dropped it, so that its parent and its timer can
    // still be asked for.
    offer->retain();
    ASSERT_TRUE(tap(std::string("root/Panel_1/Button_26")));
    // The egg screen and the offer use the same tag, so finding a danLayer under it and no parent
    // on the offer proves the swap. Since the offer object still exists here, the timer can have
    // ended through the removal alone, not through destruction.
    EXPECT_NE(lobby->getChildByTagAs<danLayer>(TAG_OFFER_SCREEN), nullptr);
    EXPECT_EQ(offer->getParent(), nullptr);
    EXPECT_FALSE(offer->isScheduled(&xinLayer::checkAfterbuy));
    offer->release();
    settleHttp();
}

// --- egg board ----------------------------------------------------------------------------------

// A second list replaces the first and starts from its first page; a list far longer than the board
// is built a few pages ahead as the board moves, not a text per message up front.
TEST_F(DialogsTest, EggBoardANewListReplacesTheOldAndLongListsAreBuiltAsTheyScroll) {
    danLayer* eggs = open<danLayer>(root, TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
    ASSERT_NE(eggs, nullptr);
    engine::Node* board = eggs->board();
    ASSERT_NE(board, nullptr);
    // Positions below are measured against this value, because the layout may place the board away
    // from zero.
    const float start = board->getPositionY();
    auto list = [](int count, const char* prefix) {
        rapidjson::Document doc;
        doc.SetArray();
        for (int i = 0; i < count; ++i)
            doc.PushBack(rapidjson::Value((prefix + std::to_string(i)).c_str(), doc.GetAllocator()),
                         doc.GetAllocator());
        return doc;
    };
    // Finds a line by its height and not by its index, since children are added and dropped as the
    // board moves and their order says nothing about the message number.
    auto lineAt = [&](float y) {
        for (engine::Node* c : board->getChildren())
            if (std::abs(c->getPositionY() - y) < 0.01f)
                return text(c);
        return std::string("<none>");
    };
    eggs->setMsglist(list(9, "old"));
    // Eight seconds let the old list move on, so the checks below can tell whether the board goes
    // back to its start.
    advance(8.0f);
    eggs->setMsglist(list(4, "new"));
    EXPECT_EQ(board->getChildrenCount(), 4u);
    EXPECT_FLOAT_EQ(board->getPositionY(), start);
    EXPECT_EQ(lineAt(8 - 28.3f), "new0");
    // Two seconds cover the pause and one move of a page. If the movement of the old list were
    // still running beside the new one, the board would stand further up than a single page.
    advance(2.0f);
    EXPECT_NEAR(board->getPositionY(), start + 88.3f, 0.01);

    eggs->setMsglist(list(20000, "m"));
    // The number of children is bounded by the look-ahead while messageRows() still reports the
    // full list, so the messages are kept as data and turned into text nodes in portions.
    EXPECT_LE(board->getChildrenCount(), danLayer::kLinesAhead);
    EXPECT_EQ(eggs->messageRows(), 20000u);
    // Every line inside the 88-high view holds its own message where the whole list would put it.
    auto viewHoldsItsLines = [&] {
        const float moved = board->getPositionY() - start;
        int shown = 0;
        for (int i = 0; i < 20000; ++i) {
            const float y = 8 - 28.3f * float(i + 1);
            if (y + moved >= 0 || y + moved <= -88)
                continue;
            ++shown;
            EXPECT_EQ(lineAt(y), "m" + std::to_string(i)) << i;
        }
        return shown;
    };
    for (int moves : {20, 300}) {
        // One page takes three seconds. The time already spent is taken off, worked out from how
        // far the board has moved: the first round advances 60 seconds, the second 900 - 60 = 840.
        advance(3.0f * float(moves) - (board->getPositionY() - start) / 88.3f * 3.0f);
        EXPECT_NEAR(board->getPositionY(), start + 88.3f * float(moves), 0.5) << moves;
        // Lines that have scrolled away must be dropped for this to hold, or the count would grow
        // with every page. The 6 leaves room for two pages of three lines beyond the look-ahead.
        EXPECT_LE(board->getChildrenCount(), danLayer::kLinesAhead + 6);
        EXPECT_GE(viewHoldsItsLines(), 3) << moves;
    }
}

TEST_F(DialogsTest, EggBoardMovesUpByPagesAndTheRankingShowsSixPictures) {
    danLayer* eggs = open<danLayer>(root, TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
    ASSERT_NE(eggs, nullptr);
    engine::Node* board = eggs->board();
    ASSERT_NE(board, nullptr);
    // Nine messages fill three pages, so two moves bring up the last one. Two messages fit on the
    // first page, yet the board still moves once.
    const struct {
        int messages;
        int moves;
    } cases[] = {{9, 2}, {2, 1}};
    for (const auto& c : cases) {
        // The board is cleared by hand and put at zero, so each case starts without actions left
        // from the one before and the heights can be given as plain multiples of 88.3.
        board->stopAllActions();
        board->removeAllChildren();
        board->setPosition(0, 0);
        rapidjson::Document doc;
        doc.SetArray();
        for (int i = 0; i < c.messages; ++i)
            doc.PushBack(rapidjson::Value(("m" + std::to_string(i)).c_str(), doc.GetAllocator()),
                         doc.GetAllocator());
        eggs->setMsglist(doc);
        ASSERT_EQ(board->getChildrenCount(), static_cast<size_t>(c.messages));
        EXPECT_FLOAT_EQ(board->getChildren()[0]->getPositionY(), 8 - 28.3f);
        EXPECT_FLOAT_EQ(board->getChildren()[1]->getPositionY(), 8 - 2 * 28.3f);
        for (int move = 1; move <= c.moves; ++move) {
            advance(2.0f);  // the wait and the move
            EXPECT_NEAR(board->getPositionY(), 88.3f * move, 0.01) << c.messages;
            // The rest of the three-second period, so that the next round begins at the start of a
            // pause.
            advance(1.0f);
        }
        // Two more periods in which nothing may move: the board stops after its last page.
        advance(6.0f);
        EXPECT_NEAR(board->getPositionY(), 88.3f * c.moves, 0.01) << c.messages;
    }

    rapidjson::Document rows;
    // The bare 3 is no object and is skipped, so nine entries give eight rows. The last entry has
    // a number where the others have text, an array as its name and null as its message; it still
    // makes a row.
    rows.Parse(R"([{"rank":"1","name":"a","msg":"m"},{"rank":"2","name":"b","msg":"m"},3,
                   {"rank":"3","name":"c","msg":"m"},{"rank":"4","name":"d","msg":"m"},
                   {"rank":"5","name":"e","msg":"m"},{"rank":"6","name":"f","msg":"m"},
                   {"rank":"7","name":"g","msg":"m"},{"rank":8,"name":["x"],"msg":null}])");
    eggs->setRank(rows);
    auto* list = dynamic_cast<engine::ListView*>(eggs->widget("Panel_1/ListView_1"));
    ASSERT_EQ(list->getItemCount(), 8u);  // the number is no row
    // There are pictures for the first six places. From the seventh on the picture is hidden,
    // which also avoids asking for a file that does not belong to the set.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pictureAt(list->getItem(i), "Image_1"), "zadan/img_" + std::to_string(i + 1) + ".png");
    EXPECT_FALSE(shown(at(list->getItem(6), "Image_1")));
    EXPECT_FALSE(shown(at(list->getItem(7), "Image_1")));
    EXPECT_EQ(text(at(list->getItem(2), "Text_Name")), "c");
    // Wrong kinds count as "" and 0.
    EXPECT_EQ(eggs->ranks()[7].rank, 8);
    EXPECT_EQ(eggs->ranks()[7].name, "");
    EXPECT_EQ(eggs->ranks()[7].msg, "");
    auto* desc = dynamic_cast<engine::TextBase*>(at(list->getItem(0), "Text_desc"));
    EXPECT_EQ(desc->getTextColor(), engine::Color3(255, 0, 0));

    rapidjson::Document object;
    // An answer that is an object and no array is ignored: the eight rows and the two messages of
    // the last case above stay as they were.
    object.Parse(R"({"rank":"1"})");
    eggs->setRank(object);
    eggs->setMsglist(object);
    EXPECT_EQ(list->getItemCount(), 8u);
    EXPECT_EQ(eggs->messageRows(), 2u);
}

// --- money tree ---------------------------------------------------------------------------------

TEST_F(DialogsTest, TreeDrawsItsStateCountsDownAndShowsTheHarvest) {
    login(4321, 1000, 3);
    TreeLayer* tree = open<TreeLayer>(root, TAG_MONEY_TREE, Z_SIDE_SCREEN);
    ASSERT_NE(tree, nullptr);
    // The arguments are the coins to collect, the seconds to the next growth, the speed and the
    // capacity. With no coins the collect button is both disabled and dimmed.
    tree->TreeGetBack(0, 100, 3000, 72000);
    EXPECT_FALSE(tree->collectButton()->isEnabled());
    EXPECT_FALSE(tree->collectButton()->isBright());
    tree->TreeGetBack(500, 3725, 3000, 1000);
    EXPECT_TRUE(tree->collectButton()->isEnabled());
    auto* bar = dynamic_cast<engine::LoadingBar*>(tree->widget("Panel_1/Panel_2/Panel_3/LoadingBar_1"));
    EXPECT_FLOAT_EQ(bar->getPercent(), 50);
    EXPECT_EQ(text(tree->widget("Panel_1/Panel_2/Panel_3/Text_8")), "500/1000");
    // The VIP level of the login above, taken from the player model and not from the answer.
    EXPECT_EQ(text(tree->widget("Panel_1/Panel_2/Panel_3/Text_4")), "3");
    EXPECT_EQ(text(tree->widget("Panel_1/Panel_2/Panel_3/Text_7")), "3000");
    EXPECT_TRUE(shown(tree->widget("Panel_1/Panel_2/Text_1")));
    advance(1.0f);
    // 3725 less the one second that has passed is 3724, which is 01:02:04.
    EXPECT_EQ(text(tree->widget("Panel_1/Panel_2/Text_1")), "01:02:04");
    // No capacity: an empty bar.
    tree->TreeGetBack(5, 10, 0, 0);
    EXPECT_FLOAT_EQ(bar->getPercent(), 0);
    // A harvest without "getcoin" shows the overlay with an empty text, replacing an older one.
    tree->TreeDoBack(0, 3600, 3000, 72000, 0);
    tree->TreeDoBack(0, 3600, 3000, 72000, 0);
    // Counted over the children, because a lookup by tag returns one match and would not show that
    // a second overlay is there.
    size_t overlays = 0;
    for (engine::Node* c : tree->getChildren()) overlays += c->getTag() == TAG_COIN_OVERLAY;
    EXPECT_EQ(overlays, 1u);
    auto* overlay = tree->getChildByTagAs<DropCoin>(TAG_COIN_OVERLAY);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getCaption(), "");
    EXPECT_EQ(overlay->getLocalZOrder(), Z_COIN_OVERLAY);
    tree->TreeDoBack(0, 3600, 3000, 72000, 700);
    EXPECT_EQ(tree->getChildByTagAs<DropCoin>(TAG_COIN_OVERLAY)->getCaption(), "700金币");
}

TEST_F(DialogsTest, TreeAtVipZeroAsksNothingAndCannotCollect) {
    login(4321, 1000, 0);
    // Added by hand and not with open(), which would drain the queue: the count of pending
    // requests would then be 0 whether the tree had asked or not.
    TreeLayer* tree = TreeLayer::create();
    root->addChild(tree, Z_SIDE_SCREEN, TAG_MONEY_TREE);
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0);
    EXPECT_FALSE(shown(tree->widget("Panel_1/Panel_2/Panel_3")));
    EXPECT_TRUE(shown(tree->widget("Panel_1/Panel_2/Text_2")));
    EXPECT_FALSE(shown(tree->widget("Panel_1/Panel_2/Text_1")));
    // Either outcome of the press is accepted, a refused touch or one without effect. It fails if
    // the press goes through and leaves a request waiting.
    EXPECT_FALSE(tap(tree->collectButton()) && engine::HttpClient::getInstance()->pendingCount() > 0);
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0);
}

// --- rankings -----------------------------------------------------------------------------------

class RankingTest : public DialogsTest {
protected:
    // The fatal check stops the test before its body runs when the dialog could not be opened, so
    // the tests use rank without testing it again.
    void SetUp() override {
        DialogsTest::SetUp();
        rank = open<rankLayer>(root, TAG_RANKING);
        ASSERT_NE(rank, nullptr);
    }
    // The index follows the tabs: 0 is charm, 1 wealth and 2 the best hands, filled by charm(),
    // rich() and max() in that order.
    engine::ListView* list(int i) const { return rank->list(i); }
    void charm(const char* json) { parse(json, &rankLayer::setRankCharm); }
    void rich(const char* json) { parse(json, &rankLayer::setRankRich); }
    void max(const char* json) { parse(json, &rankLayer::setRankMax); }
    // Hands the parsed answer to the chosen setter as if the service had sent it, then drains the
    // avatar requests the redraw may start. The document dies when this returns, so a setter has
    // to copy whatever it keeps.
    void parse(const char* json, void (rankLayer::*set)(const rapidjson::Value&)) {
        rapidjson::Document d;
        d.Parse(json);
        (rank->*set)(d);
        settleHttp();
        hideBox();
    }
    // Puts a picture into the texture cache under the account id, which is the key the rankings
    // look avatars up by, so no request needs to succeed. Its 40 x 20 size is deliberately not
    // square, for the check of the scale.
    static engine::Texture* picture(int id) {
        engine::Image image;
        image.initBlank(40, 20);
        return engine::TextureCache::getInstance()->addImage(&image, std::to_string(id));
    }
    rankLayer* rank = nullptr;
};

// Closing the dialog lets go of every row: a row held here is held by nothing else afterwards.
TEST_F(RankingTest, ClosingFreesTheRowsOfEveryList) {
    rich(R"([{"gid":"11","rank":"1","nick":"甲","viplevel":"0","value":"5"},
             {"gid":"12","rank":"12","nick":"乙","viplevel":"3","value":"7"}])");
    charm(R"([{"gid":"13","rank":"2","nick":"丙","viplevel":"0","value":"5"}])");
    // Each RefPtr adds one reference of its own. After the close that must be the only one left,
    // so any higher count points to an owner that did not let go.
    std::vector<engine::RefPtr<engine::Widget>> held;
    for (int i = 0; i < 3; ++i)
        for (engine::Widget* row : list(i)->getItems()) held.emplace_back(row);
    ASSERT_EQ(held.size(), 3u);
    danLayer* eggs = open<danLayer>(root, TAG_OFFER_SCREEN, Z_SIDE_SCREEN);
    rapidjson::Document rows;
    rows.Parse(R"([{"rank":"1","name":"a","msg":"m"}])");
    eggs->setRank(rows);
    rapidjson::Document lines;
    lines.Parse(R"(["一","二"])");
    eggs->setMsglist(lines);
    auto* eggList = dynamic_cast<engine::ListView*>(eggs->widget("Panel_1/ListView_1"));
    for (engine::Widget* row : eggList->getItems()) held.emplace_back(row);
    std::vector<engine::RefPtr<engine::Node>> boardLines;
    for (engine::Node* line : eggs->board()->getChildren()) boardLines.emplace_back(line);
    // Three ranking rows and one egg row. The sizes are checked so that the loops at the end
    // cannot pass on empty lists.
    ASSERT_EQ(held.size(), 4u);
    ASSERT_EQ(boardLines.size(), 2u);

    ASSERT_TRUE(tap(rank->widget("Panel_1/Button_Close")));
    eggs->removeFromParent();
    // Two frames pass before the counts are read, so that references given up at the end of a
    // frame are gone too.
    step();
    step();
    for (const auto& row : held) EXPECT_EQ(row->getReferenceCount(), 1u);
    for (const auto& line : boardLines) EXPECT_EQ(line->getReferenceCount(), 1u);
}

TEST_F(RankingTest, RowsShowValuesBadgesVipAndReplaceEarlierRows) {
    EXPECT_TRUE(selectedLook(rank->widget("Panel_1/Button_Charm")));
    EXPECT_TRUE(shown(list(0)));
    EXPECT_FALSE(shown(list(1)));
    // The rows cover the VIP levels 20, 1 and 0, a medal, one-digit and two-digit ranks, and
    // values on both sides of 10000. The plain string is skipped, and the number given as a nick
    // becomes an empty text, so five entries give four rows.
    rich(R"([{"gid":"11","rank":"1","nick":"甲","avatar":"a","viplevel":"20","value":"123456789012"},
             {"gid":"12","rank":"10","nick":"乙","avatar":"a","viplevel":"1","value":"10000"},
             {"gid":"13","rank":"4","nick":"丙","avatar":"a","viplevel":"0","value":"10001"},
             "not a row",
             {"gid":"14","rank":"23","nick":7,"viplevel":"2","value":"25000"}])");
    engine::ListView* wealth = list(1);
    ASSERT_EQ(wealth->getItemCount(), 4u);
    engine::Widget* first = wealth->getItem(0);
    // The row carries the account id as its tag, which ties it to its account.
    EXPECT_EQ(first->getTag(), 11);
    EXPECT_EQ(text(at(first, "Text_value")), "12345678万");
    EXPECT_EQ(text(at(first, "Text_nick")), "甲");
    EXPECT_EQ(dynamic_cast<engine::TextBase*>(at(first, "Text_nick"))->getTextColor(),
              engine::Color3(255, 255, 0));
    EXPECT_EQ(pictureAt(first, "Sprite_viplevel"), "vip/viplbl20.png");
    EXPECT_EQ(pictureAt(first, "Sprite_rank"), "rank/rank_1.png");
    EXPECT_EQ(at(first, "Sprite_rank")->getContentSize(), engine::Size(48, 48));
    EXPECT_EQ(pictureAt(first, "Sprite_avatar"), "touxiang1.png");
    // The text rank is hidden behind the badge but is still filled in.
    EXPECT_FALSE(shown(at(first, "Text_rank")));
    EXPECT_EQ(text(at(first, "Text_rank")), "1");

    engine::Widget* tenth = wealth->getItem(1);
    EXPECT_EQ(text(at(tenth, "Text_value")), "10000");
    EXPECT_EQ(dynamic_cast<engine::TextBase*>(at(tenth, "Text_nick"))->getTextColor(),
              engine::Color3(255, 36, 0));
    // For a two-digit rank the layout's own badge sprite becomes the tens digit, with the 24 x 32
    // size of a digit in place of the 48 x 48 of a medal.
    engine::Node* badge = at(tenth, "Sprite_rank");
    EXPECT_EQ(pictureAt(tenth, "Sprite_rank"), "rank/r1.png");
    EXPECT_EQ(badge->getContentSize(), engine::Size(24, 32));
    // The units digit has no name in the layout, because the code adds it to the row, so it is
    // searched for by its picture. It stands 14 to the right of the tens digit.
    engine::Widget* units = nullptr;
    for (engine::Node* c : tenth->getChildren())
        if (auto* w = dynamic_cast<engine::Sprite*>(c); w && w->getPictureName() == "rank/r0.png")
            units = w;
    ASSERT_NE(units, nullptr);
    EXPECT_FLOAT_EQ(units->getPositionX(), badge->getPositionX() + 14);

    engine::Widget* plain = wealth->getItem(2);
    EXPECT_EQ(text(at(plain, "Text_value")), "1万");
    EXPECT_FALSE(shown(at(plain, "Sprite_viplevel")));
    EXPECT_EQ(dynamic_cast<engine::TextBase*>(at(plain, "Text_nick"))->getTextColor(),
              engine::Color3(255, 255, 255));
    EXPECT_EQ(pictureAt(plain, "Sprite_rank"), "rank/r4.png");

    engine::Widget* last = wealth->getItem(3);
    EXPECT_EQ(text(at(last, "Text_value")), "2万");
    EXPECT_EQ(text(at(last, "Text_nick")), "");
    EXPECT_EQ(pictureAt(last, "Sprite_rank"), "rank/r2.png");

    // A second answer replaces the rows; an empty one empties the list.
    rich(R"([{"gid":"21","rank":"1","nick":"x","avatar":"","viplevel":"0","value":"5"}])");
    ASSERT_EQ(wealth->getItemCount(), 1u);
    EXPECT_EQ(wealth->getItem(0)->getTag(), 21);
    rich("[]");
    EXPECT_EQ(wealth->getItemCount(), 0u);
    // An object in place of an array adds no row either.
    rich(R"({"gid":"1"})");
    EXPECT_EQ(wealth->getItemCount(), 0u);
}

TEST_F(RankingTest, AvatarsAreAskedInOrderAndReachEveryListOfTheirAccount) {
    for (int id : {5, 10, 20, 30}) picture(id);
    charm(R"([{"gid":"30","rank":"1"},{"gid":"10","rank":"2"}])");
    rich(R"([{"gid":"20","rank":"1"},{"gid":"10","rank":"2"}])");
    // The best-hand redraw asks for every id drawn since the charm redraw, in ascending order.
    max(R"([{"gid":"5","rank":"1"}])");
    std::vector<int> ids;
    for (const auto& [id, same] : rank->avatarIds()) ids.push_back(same);
    EXPECT_EQ(ids, (std::vector<int>{5, 10, 20, 30}));
    // Each time a picture arrives for an account, one child is added to the avatar in its rows, so
    // the child count tells how many rounds reached a row. The charm answer asks for 30 and 10,
    // the wealth answer for 20 and 10, and the best-hand answer for all four. Account 10 therefore
    // has three in its charm row but two in its wealth row, which did not exist during the first
    // round.
    auto pictures = [&](int listIndex, int row) {
        return at(list(listIndex)->getItem(row), "Sprite_avatar")->getChildrenCount();
    };
    EXPECT_EQ(pictures(0, 0), 2u);  // 30: its charm row, then the best-hand round
    EXPECT_EQ(pictures(0, 1), 3u);  // 10: charm, wealth and best-hand rounds
    EXPECT_EQ(pictures(1, 0), 2u);  // 20
    EXPECT_EQ(pictures(1, 1), 2u);  // 10: wealth and best-hand rounds
    EXPECT_EQ(pictures(2, 0), 1u);  // 5
    // 100 / 40 is 2.5 and 100 / 20 is 5. Taking 2.5 fits the whole picture into the frame without
    // distorting it.
    engine::Node* drawn = at(list(0)->getItem(1), "Sprite_avatar")->getChildren()[0];
    EXPECT_FLOAT_EQ(drawn->getScale(),
                    2.5f);  // the 100 x 100 default picture over 40 x 20: the smaller factor
    // A charm redraw starts the collection again.
    charm("[]");
    EXPECT_TRUE(rank->avatarIds().empty());
}

TEST_F(RankingTest, TabsSwitchOnceAndARowOpensOnePopup) {
    charm(R"([{"gid":"30","rank":"1"},{"gid":"0","rank":"2"}])");
    ASSERT_TRUE(tap(rank->widget("Panel_1/Button_Rich")));
    EXPECT_TRUE(shown(rank->widget("Panel_1/Panelc")));
    EXPECT_FALSE(shown(rank->widget("Panel_1/Panelm")));
    EXPECT_TRUE(shown(list(1)));
    EXPECT_FALSE(shown(list(0)));
    auto* charmTab = dynamic_cast<engine::Button*>(rank->widget("Panel_1/Button_Charm"));
    EXPECT_TRUE(charmTab->isBright() && charmTab->isEnabled() && charmTab->isTouchEnabled());
    // The log line is written once per real switch, so its count shows whether a call did
    // anything.
    EXPECT_EQ(log().count("click touch props"), 1u);
    // Called directly, because the button of the chosen tab no longer takes presses and a tap
    // would not reach the method.
    rank->TouchRich();  // already showing: nothing
    EXPECT_EQ(log().count("click touch props"), 1u);
    ASSERT_TRUE(tap(rank->widget("Panel_1/Button_Charm")));

    list(0)->selectItem(1);  // account 0 opens nothing
    EXPECT_EQ(rank->getChildByTag(rankLayer::kPopupTag), nullptr);
    list(0)->selectItem(0);
    auto* first = rank->getChildByTagAs<FullInfoLayer>(rankLayer::kPopupTag);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->opening().targetAccountId, 30);
    EXPECT_EQ(first->opening().viewerAccountId, 4321);
    EXPECT_EQ(first->getLocalZOrder(), rankLayer::kPopupZ);
    // Opened from the rankings: no kick.
    EXPECT_FALSE(shown(first->widget("Panel_1/Button_11")));
    // The same row is chosen again while its popup is open; the new popup has to take the place of
    // the old one, so one child with the tag remains.
    list(0)->selectItem(0);
    size_t popups = 0;
    for (engine::Node* c : rank->getChildren()) popups += c->getTag() == rankLayer::kPopupTag;
    EXPECT_EQ(popups, 1u);
    EXPECT_TRUE(log().contains("select gid : 30"));
    // The popup covers the dialog: it closes first, through its own button.
    auto* popup = rank->getChildByTagAs<FullInfoLayer>(rankLayer::kPopupTag);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(tap(popup->widget("Panel_1/Button_1")));
    step();
    EXPECT_EQ(rank->getChildByTag(rankLayer::kPopupTag), nullptr);

    // Closed: later answers find no dialog.
    ASSERT_TRUE(tap(rank->widget("Panel_1/Button_Close")));
    step();
    EXPECT_EQ(root->getChildByTag(TAG_RANKING), nullptr);
    rapidjson::Document late;
    late.Parse(R"([{"gid":"1","rank":"1"}])");
    // The answer arrives after the dialog has gone. It must not reach the removed screen, and
    // since nobody draws the rows, no avatar may be asked for.
    CPlayer::getInstance()->setTimeTop(late, 0);
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0);
}

// Every layout the dialogs load declares the names they look up.
class DialogLayouts : public LobbyTest {
protected:
    // The timeline flag marks layouts that must also come with an animation; rows and some of the
    // dialogs have none.
    struct Layout {
        std::string file;
        std::vector<std::string> names;
        bool timeline;
    };
    template <class T>
    Layout declared(bool timeline) {
        Declared d = declaredBy<T>(root);
        return {d.file, d.names, timeline};
    }
    // A list row, declared beside the code that lays it out per record.
    static Layout declared(const LayoutParts& row) { return {row.layout, row.paths, false}; }
};

TEST_F(DialogLayouts, DeclareEveryNameTheCodeLooksUp) {
    // The mail screen picks its layout from the player's VIP level when it opens, so the sending
    // layout has to be read before the login below drops the level to 0. The value is copied out,
    // so the later login does not affect it.
    login(4321, 150000, mailLayer::kSendVip + 1);
    const Layout sending = declared<mailLayer>(false);
    login(4321, 150000, 0);
    const Layout layouts[] = {
        declared<setLayer>(true),           sending,
        declared<mailLayer>(false),         declared(mailLayer::declaredRow()),
        declared<activityLayer>(false),     declared(activityLayer::declaredRow()),
        declared<cardLayer>(true),          declared<xinLayer>(true),
        declared<danLayer>(false),          declared(danLayer::declaredRow()),
        declared<TreeLayer>(true),          declared<rankLayer>(false),
        declared(rankLayer::declaredRow()),
    };
    EXPECT_EQ(sending.file, "mail.csb");
    // Index 2 depends on the order of the array above, where the mail screen at level 0 comes
    // third. Entries added in front of it shift this check.
    EXPECT_EQ(layouts[2].file, "mail_vip.csb");
    for (const auto& l : layouts) {
        // Compared with an empty list and not just tested for emptiness, so that a failure prints
        // the names that are missing.
        EXPECT_EQ(engine::LayoutLoader::missingNames(l.file, l.names), std::vector<std::string>()) << l.file;
        if (l.timeline) {
            EXPECT_NE(engine::LayoutLoader::createTimeline(l.file), nullptr) << l.file;
        }
    }
    // The tree's collect animation runs to frame 65.
    engine::Timeline* tree = engine::LayoutLoader::createTimeline("tree.csb");
    ASSERT_NE(tree, nullptr);
    EXPECT_GE(tree->getDuration(), 65);
    // These pictures are set by code at run time, so no layout names them and the check above
    // would not notice if one were absent.
    for (const char* picture : {"Login/bg_input_2.png", "activity/tag_limit.png", "activity/tag_hot.png",
                                "activity/label_gonggao.png", "activity/label_huodong.png", "zadan/img_6.png",
                                "rank/rank_3.png", "rank/r9.png", "vip/viplbl20.png", "touxiang1.png"})
        EXPECT_TRUE(engine::Manifest::getInstance()->hasPicture(picture)) << picture;
}

}  // namespace
}  // namespace lobbytest
