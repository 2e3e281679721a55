// The own profile, another player's popup and the pawnshop on the injected clock, fed with frames as
// the dispatch would.
#include <gtest/gtest.h>

#include <fstream>

#include "Base.pb.h"
#include "DB.pb.h"
#include "DeclaredLayouts.h"
#include "FullInfoLayer.h"
#include "GameCmd.pb.h"
#include "LobbyFixture.h"
#include "ProfilePage.h"
#include "ScreenFactory.h"
#include "Tags.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureCache.h"
#include "pawnLayer.h"
#include "playerInfoLayer.h"

namespace lobbytest {
namespace {

using engine::Button;
using engine::EditBox;

class ProfileLayouts : public LobbyTest {};

// Each screen declares the node names it looks up, and this test compares them with the layout
// files. A node renamed in a layout shows up here as a missing name and not later in a running
// screen.
TEST_F(ProfileLayouts, DeclareEveryNameTheScreensLookUp) {
    // The profile page and its item labels are drawn per answer by ProfilePage, declared there; the rest
    // is each screen's table.
    std::vector<std::string> own = declaredBy<playerInfoLayer>(root).names;
    std::vector<std::string> other = declaredBy<FullInfoLayer>(root).names;
    // An empty list of names would have nothing missing and pass, so these minimum sizes make sure
    // that the declarations were really collected.
    EXPECT_GT(own.size(), 40u);
    EXPECT_GT(other.size(), 10u);
    // Both screens draw the shared profile page, so its paths join both lists. This must come
    // before the table below, which copies the lists.
    for (auto* list : {&own, &other})
        for (const std::string& p : ProfilePage::declaredPaths()) list->push_back(p);
    const Declared layouts[] = {
        {"Myinfo.csb", own},
        {"tbinfo.csb", other},
        declaredBy(GiftPanel::declared()),
        declaredBy<pawnLayer>(root),
    };
    for (const auto& l : layouts)
        EXPECT_EQ(engine::LayoutLoader::missingNames(l.file, l.names), std::vector<std::string>()) << l.file;
    for (const char* file : {"Myinfo.csb", "tbinfo.csb"})
        EXPECT_NE(engine::LayoutLoader::createTimeline(file), nullptr) << file;
    // The gift buttons carry their gift ids.
    engine::Node* gift = engine::LayoutLoader::createNode("gift.csb");
    ASSERT_NE(gift, nullptr);
    // The ids are not simply the button numbers: the fifth button carries 6 and the sixth carries
    // 11, the id that the gift handler treats as fairy grass.
    const int ids[] = {1, 2, 3, 4, 6, 11};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(engine::LayoutLoader::findByPath(gift, "Panel_1/Button_" + std::to_string(i + 1))->getTag(),
                  ids[i]);
}

// The fixture opens the lobby without a server connection. Tests press the screens' controls and
// feed the answers themselves, so each answer arrives exactly when the test wants it.
class ProfileTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        auto* flag = new base::PlayerFlag();
        // A new flag with just the car id set leaves the score and the wins at their defaults. Car
        // 2 in use is what the test of the car marks starts from.
        flag->set_car_id(2);
        CPlayer::getInstance()->set_playerFlag(flag);
    }
    // An earlier profile is removed first, so that there are never two under this tag. A message
    // box left over from the opening is hidden, so that later checks see the boxes raised by the
    // test itself.
    playerInfoLayer* openOwn() {
        lobby->removeChildByTag(TAG_OWN_PROFILE);
        playerInfoLayer* p = playerInfoLayer::create();
        lobby->addChild(p, Z_SCREEN, TAG_OWN_PROFILE);
        step();
        hideBox();
        return p;
    }
    template <class T = engine::Node>
    static T* at(ScreenBase* s, const std::string& path) {
        return s->widget<T>(path);
    }
    bool press(ScreenBase* s, const std::string& path) { return tap(at<Button>(s, path)); }
    // This counts direct children that are edit boxes, adding 1 or 0 for each cast. Other children
    // of the holder do not matter.
    static int boxesUnder(engine::Node* holder) {
        int n = 0;
        for (engine::Node* c : holder->getChildren()) n += dynamic_cast<EditBox*>(c) != nullptr;
        return n;
    }

    roomLayer* lobby = nullptr;
};

TEST_F(ProfileTest, RefusedSaveStaysInEditModeAndTheNextTapDoesNotStackBoxes) {
    playerInfoLayer* p = openOwn();
    // The button's tag holds the edit state, so the test can tell from it whether the next tap
    // will open the boxes or save them.
    Button* edit = at<Button>(p, "Panel_1/Panel_3/Button_5");
    engine::Node* holder = at(p, "Panel_1/Panel_3/Text_name");
    ASSERT_TRUE(press(p, "Panel_1/Panel_3/Button_5"));
    EXPECT_EQ(edit->getTag(), playerInfoLayer::kEditing);
    ASSERT_NE(p->nameBox(), nullptr);
    // The box's own limit does not replace the name check: the six Chinese characters used below
    // are 18 bytes, over the 15 allowed, and have to be refused on saving.
    EXPECT_EQ(p->nameBox()->getMaxLength(), 12);

    for (const char* refused : {"   ", "六个汉字啊啊"}) {
        p->nameBox()->setText(refused);
        ASSERT_TRUE(press(p, "Panel_1/Panel_3/Button_5"));
        EXPECT_EQ(boxText(), "用户名长度不符合要求") << refused;
        EXPECT_EQ(edit->getTag(), playerInfoLayer::kEditing) << refused;
        // After a refusal the old box must stay the only one. A tap that entered edit mode again
        // would put a second box on top of it.
        EXPECT_EQ(boxesUnder(holder), 1) << refused;
        hideBox();
    }
    // Stripped of its blanks this name is two characters, or six bytes, and is accepted. The boxes
    // are removed and the pointer cleared, so nameBox() is null outside edit mode.
    p->nameBox()->setText(" 新 名 ");
    ASSERT_TRUE(press(p, "Panel_1/Panel_3/Button_5"));
    EXPECT_EQ(edit->getTag(), playerInfoLayer::kNotEditing);
    EXPECT_EQ(boxesUnder(holder), 0);
    EXPECT_EQ(p->nameBox(), nullptr);
    // There is no server connection here, so another message may be showing. The check is
    // therefore limited to the length message not being the one.
    EXPECT_NE(boxText(), "用户名长度不符合要求");
}

TEST_F(ProfileTest, SexToggleFlipsTheValueAndTheIcon) {
    // The two codings differ: 2 in the player's data becomes 0 in the profile, and the toggle then
    // switches between 0 and 1.
    player()->set_sex(2);
    playerInfoLayer* p = openOwn();
    EXPECT_EQ(p->sexValue(), 0);
    // An answer without a body is enough to make the profile draw its base page, which fills in
    // the text read below.
    feed(game_cmd::GET_PLAYER_MAXCARD_RESP, nullptr);
    auto* sexText = at<engine::Text>(p, "Panel_1/Panel_3/Text_3");
    EXPECT_EQ(sexText->getString(), "女");
    p->TouchChooseSex();
    EXPECT_EQ(p->sexValue(), 1);
    EXPECT_EQ(sexText->getString(), "男");
    EXPECT_EQ(at<engine::Sprite>(p, "Panel_1/Panel_3/icon_sex")->getPictureName(), "Info/icon_nan.png");
    // The word is updated but stays hidden after the toggle, and the icon shows the choice.
    EXPECT_FALSE(sexText->isVisible());
    p->TouchChooseSex();
    EXPECT_EQ(p->sexValue(), 0);
    EXPECT_EQ(sexText->getString(), "女");
}

TEST_F(ProfileTest, CodeButtonCountsDownOnTheClockAndBindRestartsIt) {
    playerInfoLayer* p = openOwn();
    Button* code = at<Button>(p, "Panel_1/Panel_tel/Button_pwd");
    p->phoneBox()->setText("23800138000");
    p->touchGetVerifycodeEvent();
    EXPECT_EQ(boxText(), "请填写正确的手机号");
    // An invalid phone number must not start the countdown, or the player would wait 120 seconds
    // for a code that was not requested.
    EXPECT_TRUE(code->isEnabled());
    hideBox();

    p->phoneBox()->setText("13800138000");
    p->touchGetVerifycodeEvent();
    EXPECT_FALSE(code->isEnabled());
    EXPECT_FALSE(code->isBright());
    // The injected clock moves by exactly this much. From 120 the button reads 119 after one
    // second and 60 after another 59.
    advance(1.0f);
    EXPECT_EQ(code->getTitleText(), "(119)秒");
    advance(59.0f);
    EXPECT_EQ(code->getTitleText(), "(60)秒");
    p->codeBox()->setText("12");
    p->TouchPhoneBind();  // refused, yet the countdown starts again from 120
    EXPECT_EQ(boxText(), "请填写正确的验证码");
    // One second after the restart it reads 119 again. Had the countdown gone on, it would read
    // 59.
    advance(1.0f);
    EXPECT_EQ(code->getTitleText(), "(119)秒");
    advance(118.0f);
    EXPECT_EQ(code->getTitleText(), "(1)秒");
    // The button stays disabled through the last second and is freed, with its old title, when the
    // 120 seconds since the restart are over.
    EXPECT_FALSE(code->isEnabled());
    advance(1.0f);
    EXPECT_EQ(code->getTitleText(), "获取验证码");
    EXPECT_TRUE(code->isEnabled());
    EXPECT_TRUE(code->isBright());
}

TEST_F(ProfileTest, SafeBoxChecksAmountsAndTheButtonsWaitForTheirAnswers) {
    playerInfoLayer* p = openOwn();
    // The purse holds 150000, so the three texts must read 150000, 30000 and their sum, 180000.
    player()->set_point_box(30000);
    ASSERT_TRUE(press(p, "Panel_1/Panel_3/Button_7"));
    ASSERT_TRUE(at(p, "Panel_1/Panel_safe")->isVisible());
    EXPECT_EQ(text(at(p, "Panel_1/Panel_safe/Text_1")), "150000");
    EXPECT_EQ(text(at(p, "Panel_1/Panel_safe/Text_2")), "30000");
    EXPECT_EQ(text(at(p, "Panel_1/Panel_safe/Text_3")), "180000");
    Button* put = at<Button>(p, "Panel_1/Panel_safe/Button_9");
    Button* get = at<Button>(p, "Panel_1/Panel_safe/Button_10");
    // "16" is wrong just as a deposit, being 160000 against a purse of 150000. The client has no
    // upper limit for a withdrawal, so the line with typed[0] swaps that entry for an empty one.
    for (const char* typed : {"", "abc", "0", "16"}) {
        p->depositBox()->setText(typed);
        p->TouchSafePut();
        EXPECT_EQ(boxText(), "存入金币数额错误！") << typed;
        p->withdrawBox()->setText(typed[0] == '1' ? "" : typed);
        p->TouchSafeGet();
        EXPECT_EQ(boxText(), "取出金币数额错误！") << typed;
        hideBox();
    }
    // Refused amounts must leave the button usable, since no request went out and no answer would
    // come to enable it again.
    EXPECT_TRUE(put->isBright());
    p->depositBox()->setText("15");
    p->TouchSafePut();
    EXPECT_NE(boxText(), "存入金币数额错误！");
    EXPECT_FALSE(put->isBright());
    EXPECT_FALSE(put->isTouchEnabled());
    // Any answer has to free the button, even a failure such as this 9. The failed deposit keeps
    // its typed amount, so the player can try again or change it.
    feed(game_cmd::MONEY_TO_BOX_RESP, nullptr, 9);
    EXPECT_TRUE(put->isTouchEnabled());
    EXPECT_EQ(p->depositBox()->getText(), "15");

    p->withdrawBox()->setText("3");
    p->TouchSafeGet();
    EXPECT_FALSE(get->isTouchEnabled());
    // The player's data is changed before the answer is fed, because the texts are filled from it
    // when the answer arrives: 180000 in the purse and 0 in the box still add up to 180000.
    player()->set_money(180000);
    player()->set_point_box(0);
    feed(game_cmd::MONEY_TO_BOX_GET_RESP, nullptr, 0);
    EXPECT_TRUE(get->isTouchEnabled());
    EXPECT_EQ(p->withdrawBox()->getText(), "");
    EXPECT_EQ(text(at(p, "Panel_1/Panel_safe/Text_3")), "180000");
}

TEST_F(ProfileTest, BasePageRedrawsReplaceTheAvatarAndAZeroLevelSpanShowsAnEmptyBar) {
    auto* flag = CPlayer::getInstance()->Get_PlayerFlag();
    // All three scores are equal, so the level's span is 0. The bar must show 0 percent and the
    // text "0/0", without a division by zero.
    flag->set_score(100);
    flag->set_last_score(100);
    flag->set_score_next(100);
    flag->set_win(1);
    flag->set_lose(3);
    playerInfoLayer* p = openOwn();
    // The best hand has two cards. The picture name is built from type and number, so type 2 and
    // number 14 give card_2_14, and the third card, which is not set, must be hidden.
    db::DBMaxCardInfo best;
    best.set_num_1(14);
    best.set_type_1(2);
    best.set_num_2(13);
    best.set_type_2(2);
    // Three answers redraw the page three times. The avatar frame must still have a single child,
    // or each redraw would be adding another sprite on top.
    feed(game_cmd::GET_PLAYER_MAXCARD_RESP, &best);
    feed(game_cmd::GET_PLAYER_MAXCARD_RESP, &best);
    feed(game_cmd::CHANGE_NAME_RESP, nullptr, 0);
    engine::Node* frame = at(p, "Panel_1/Panel_3/touxiang1_4");
    EXPECT_EQ(frame->getChildrenCount(), 1u);
    EXPECT_NE(frame->getChildByTag(TAG_PROFILE_AVATAR), nullptr);
    auto* bar = at<engine::LoadingBar>(p, "Panel_1/Panel_3/LoadingBar_1");
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.f);
    EXPECT_EQ(text(at(p, "Panel_1/Panel_3/LoadingBar_1/Text_49")), "0/0");
    EXPECT_EQ(text(at(p, "Panel_1/Panel_3/Text_21")), "25.00%");
    EXPECT_EQ(at<engine::Sprite>(p, "Panel_1/Panel_3/card_1")->getPictureName(), "card/card_2_14.png");
    EXPECT_FALSE(at(p, "Panel_1/Panel_3/card_3")->isVisible());
    // Codes 5 and 6 have their own messages, and 11 stands for the missing rename card.
    for (int result : {5, 6, 11}) {
        feed(game_cmd::CHANGE_NAME_RESP, nullptr, result);
        EXPECT_EQ(boxText(), result == 5   ? "该名字已经被占用"
                             : result == 6 ? "非法的名字！"
                                           : "改名卡不足！");
    }
}

// A redraw keeps the page's avatar sprite and the texts that did not change: the page then reads as a
// first draw of the new player does, down to the avatar's picture, size and scale.
TEST_F(ProfileTest, ARedrawForAnotherPlayerReadsLikeAFirstDraw) {
    // Player a fills nearly every field. Player b leaves the points, charm, title, signature,
    // phone and all of the flag unset, so anything of a that a redraw fails to clear shows up in
    // the comparison.
    struct Player {
        base::PlayerInfo info;
        base::PlayerFlag flag;
        db::DBMaxCardInfo cards;
    } a, b;
    a.info.set_account_id(11);
    a.info.set_name("甲");
    a.info.set_sex(1);
    a.info.set_power(3);
    a.info.set_money(1000);
    a.info.set_point(5);
    a.info.set_charm(7);
    a.info.set_str_title("t1");
    a.info.set_str_level("L1");
    a.info.set_sign("s1");
    a.info.set_tel("111");
    a.flag.set_score(50);
    a.flag.set_score_next(100);
    a.flag.set_win(1);
    a.flag.set_lose(1);
    a.cards.set_num_1(14);
    a.cards.set_type_1(2);
    a.cards.set_num_2(13);
    a.cards.set_type_2(2);
    a.cards.set_num_3(12);
    a.cards.set_type_3(1);
    b.info.set_account_id(22);  // a woman, her picture downloaded, other texts, cards and badge
    b.info.set_name("乙乙");
    b.info.set_sex(2);
    b.info.set_power(5);
    b.info.set_money(2);
    b.info.set_str_level("L9");
    b.cards.set_num_1(5);
    b.cards.set_type_1(3);
    b.cards.set_num_2(6);
    b.cards.set_type_2(4);
    b.cards.set_num_3(7);
    b.cards.set_type_3(1);
    engine::Image picture;
    // The picture is stored under b's avatar key before drawing, so b's avatar uses it. At 16 by 8
    // it is not square, which also puts the sprite's scaling to the test.
    ASSERT_TRUE(picture.initBlank(16, 8));
    engine::Texture* cached =
        engine::TextureCache::getInstance()->addImage(&picture, ProfilePage::avatarKey(22));
    ASSERT_NE(cached, nullptr);

    // Each call loads its own copy of the layout and returns the page inside it. The two names sit
    // on the layouts above the pages, so they do not enter the dumps that are compared.
    auto page = [&](const char* name) {
        engine::Node* layout = engine::LayoutLoader::createNode("tbinfo.csb");
        layout->setName(name);
        root->addChild(layout);
        return engine::LayoutLoader::findByPath(layout, ProfilePage::kPage);
    };
    engine::Node* redrawn = page("redrawn");
    engine::Node* first = page("first");
    ASSERT_NE(redrawn, nullptr);
    ASSERT_NE(first, nullptr);
    // One page is drawn for a and then for b, the other for b alone. If drawing depends on nothing
    // but its arguments, both end up the same.
    ProfilePage::draw(redrawn, a.info, a.flag, a.cards);
    ProfilePage::draw(redrawn, b.info, b.flag, b.cards);
    ProfilePage::draw(first, b.info, b.flag, b.cards);
    EXPECT_EQ(pelorin::test::dumpScene(redrawn), pelorin::test::dumpScene(first));
    // The frame must hold exactly one child, so the kept sprite was not doubled. A missing frame
    // is reported as a failure and gives null, which the callers assert on.
    auto avatarOf = [](engine::Node* page) {
        engine::Node* frame = engine::LayoutLoader::findByPath(page, ProfilePage::kAvatarFrame);
        EXPECT_EQ(frame ? frame->getChildrenCount() : 0u, 1u);
        return frame ? dynamic_cast<engine::Sprite*>(frame->getChildByTag(TAG_PROFILE_AVATAR)) : nullptr;
    };
    engine::Sprite* avatar = avatarOf(redrawn);
    engine::Sprite* firstAvatar = avatarOf(first);
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(firstAvatar, nullptr);
    EXPECT_EQ(avatar->getTexture(), cached);
    EXPECT_EQ(avatar->getContentSize(), firstAvatar->getContentSize());
    EXPECT_FLOAT_EQ(avatar->getScaleX(), firstAvatar->getScaleX());
    EXPECT_FLOAT_EQ(avatar->getScaleY(), firstAvatar->getScaleY());
    EXPECT_EQ(avatar->getAnchorPoint(), firstAvatar->getAnchorPoint());
    EXPECT_EQ(avatar->getPosition(), firstAvatar->getPosition());
    EXPECT_EQ(text(engine::LayoutLoader::findByPath(redrawn, ProfilePage::kName)), "乙乙");
}

TEST_F(ProfileTest, CarMarksFollowOwnershipAndTheCarInUse) {
    db::DBCarInfo cars;
    cars.set_car_1(1);
    cars.set_car_2(1);
    const std::string bytes = cars.SerializePartialAsString();
    // The list of owned cars goes straight to the player's data as a serialized body, before the
    // profile opens. Cars 1 and 2 are owned, and car 2 is in use from SetUp.
    CPlayer::getInstance()->CarInfoResp(bytes.data(), int(bytes.size()), 0, nullptr);
    playerInfoLayer* p = openOwn();
    p->TouchCars();
    // A row has two separate marks: "bought" follows ownership and "choose" follows the car in
    // use. Row 1 has the first alone, row 2 has both and row 3 has neither.
    auto row = [&](int k, const char* n) {
        return at(p, "Panel_1/Panel_5/ScrollView_1/Panel_" + std::to_string(k) + "/" + n)->isVisible();
    };
    EXPECT_TRUE(row(1, "bought"));
    EXPECT_FALSE(row(1, "choose"));
    EXPECT_TRUE(row(2, "bought"));
    EXPECT_TRUE(row(2, "choose"));
    EXPECT_FALSE(row(3, "bought"));
    EXPECT_FALSE(row(3, "choose"));
    // Car 3 is not owned, so the choice is turned down with a message.
    p->TouchCarChoose(3);
    EXPECT_EQ(boxText(), "您还没有拥有这个座驾，请购买！");
    // The player model records the car in use before the page redraws.
    CPlayer::getInstance()->Get_PlayerFlag()->set_car_id(1);
    base::PlayerFlag used;
    used.set_car_id(1);
    feed(game_cmd::CAR_USE_RESP, &used);
    EXPECT_TRUE(row(1, "choose"));
    EXPECT_FALSE(row(2, "choose"));
}

TEST_F(ProfileTest, GiftAnswerHidesTheGiftsPageAndItemListsFillTheChosenPage) {
    playerInfoLayer* p = openOwn();
    p->TouchGift();
    ASSERT_TRUE(at(p, "Panel_1/Panel_4")->isVisible());
    // The list mixes a gift, id 2, with an item of the props page, id 7. The same list is fed
    // twice, and the page chosen last decides which of its entries are shown.
    logic_msg::ItemGetListResp list;
    auto* ring = list.mutable_item_list()->add_list();
    ring->set_item_id(2);
    ring->set_item_num(3);
    auto* prop = list.mutable_item_list()->add_list();
    prop->set_item_id(7);
    prop->set_item_num(4);
    feed(game_cmd::ITEM_GET_LIST_RESP, &list);
    EXPECT_EQ(text(at(p, "Panel_1/Panel_4/Text_11_0")), "3");
    // The props page still reads 0, because the list filled the gifts page alone.
    EXPECT_EQ(text(at(p, "Panel_1/Panel_2/ScrollView_3/Text_23")), "0");
    // Code -11 stands for the missing VIP level. Even this failure hides the gifts page and dims
    // its button, so the page must open again when chosen, as the last two lines check.
    feed(game_cmd::ITEM_GIVING_RESP, nullptr, -11);
    EXPECT_EQ(boxText(), "赠送失败，赠送仙草要求至少VIP1。");
    EXPECT_FALSE(at(p, "Panel_1/Panel_4")->isVisible());
    EXPECT_FALSE(at<Button>(p, "Panel_1/Button_3")->isBright());
    p->TouchProps();
    feed(game_cmd::ITEM_GET_LIST_RESP, &list);
    EXPECT_EQ(text(at(p, "Panel_1/Panel_2/ScrollView_3/Text_23")), "4");
    // An item that the list does not contain is shown as 0.
    EXPECT_EQ(text(at(p, "Panel_1/Panel_2/ScrollView_3/Text_25_0")), "0");
    p->TouchGift();
    EXPECT_TRUE(at(p, "Panel_1/Panel_4")->isVisible());
}

TEST_F(ProfileTest, PhotoIsDecodedCachedDrawnSavedAsJpegAndShownInTheLobby) {
    // The account number names both the cached texture and the saved file, so everything below
    // looks for "4321".
    engine::Settings::getInstance()->setIntegerForKey("accountId", 4321);
    playerInfoLayer* p = openOwn();
    p->onPhotoChosen(writableDir() + "nothing.png");
    EXPECT_TRUE(log().contains("file not exist"));
    const std::string junk = writableDir() + "junk.png";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the profile reads the file.
    std::ofstream(junk) << "not a picture";
    p->onPhotoChosen(junk);
    EXPECT_TRUE(log().contains("unsupport img format!"));
    // Neither the missing file nor the undecodable one may leave a texture behind, or the avatar
    // would take it from the cache.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey("4321"), nullptr);

    const std::string picture = std::string(PELORIN_SOURCE_DIR) + "/resources/samples/gradient_16x8.jpg";
    // A file of that name already exists, as after an earlier change of photo. Saving has to
    // replace it, which the check of the first bytes proves.
    std::ofstream(writableDir() + "4321.jpg") << "old";
    p->onPhotoChosen(picture);
    engine::Texture* cached = engine::TextureCache::getInstance()->getTextureForKey("4321");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->getPixelsWide(), 16);
    EXPECT_NE(at(p, "Panel_1/Panel_3/touxiang1_4")->getChildByTag(TAG_PICKED_PHOTO), nullptr);
    EXPECT_TRUE(log().contains("save success!"));
    // The lobby's avatar takes the new picture.
    auto* lobbyAvatar =
        dynamic_cast<engine::Sprite*>(lobby->avatarNode()->getChildByTag(roomLayer::kAvatarSpriteTag));
    ASSERT_NE(lobbyAvatar, nullptr);
    EXPECT_EQ(lobbyAvatar->getTexture(), cached);
    std::ifstream saved(writableDir() + "4321.jpg", std::ios::binary);
    // A JPEG file starts with the bytes FF D8. The zeros make the check fail if nothing could be
    // read, and the casts are needed because char may be signed and FF would then compare as -1.
    char magic[2] = {0, 0};
    saved.read(magic, 2);
    EXPECT_EQ(uint8_t(magic[0]), 0xFF);
    EXPECT_EQ(uint8_t(magic[1]), 0xD8);
}

TEST_F(ProfileTest, LogOutClearsTheLoginAndStartsAgainFromTheRootScene) {
    // Automatic login is switched on first, so that the log-out has something to clear.
    engine::Settings::getInstance()->setIntegerForKey("autologin", 1);
    CPlayer::getInstance()->setLoginStat(true);
    engine::Scene* before = scene();
    playerInfoLayer* p = openOwn();
    p->TouchLoginout();  // no connection: the send fails, the log-out still happens
    // The default given here is 1, so a key that was merely missing would fail as well: the
    // log-out has to leave a stored 0.
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("autologin", 1), 0);
    EXPECT_FALSE(CPlayer::getInstance()->getLoginStat());
    // The scene change is looked for after one more step. The old scene's pointer is compared and
    // not used.
    step();
    EXPECT_NE(scene(), before);
}

// --- another player's popup ------------------------------------------------------------------------

class FullInfoTest : public ProfileTest {
protected:
    // open() comes before addChild, so the popup knows its player and its opener by the time it
    // enters the scene.
    FullInfoLayer* openPopup(int target, int from = 0, int room = 1) {
        FullInfoLayer* popup = FullInfoLayer::create();
        popup->open({target, 4321, from, room, 7, 1, 2});
        lobby->addChild(popup, Z_SCREEN, 999);
        step();
        return popup;
    }
    static logic_msg::PlayerFullInfo fullInfo(int account) {
        logic_msg::PlayerFullInfo full;
        full.mutable_info()->set_account_id(account);
        full.mutable_info()->set_name("对手");
        full.mutable_info()->set_power(3);
        full.mutable_carinfo()->set_car_4(1);
        full.mutable_cardinfo()->set_num_1(5);
        full.mutable_cardinfo()->set_type_1(1);
        return full;
    }
};

TEST_F(FullInfoTest, HideRulesAndTheFullInfoFillThePages) {
    FullInfoLayer* own = openPopup(4321);
    // For the viewer's own account the friend request and the kick are hidden, while the gift
    // button stays.
    EXPECT_FALSE(at(own, "Panel_1/Button_8")->isVisible());
    EXPECT_FALSE(at(own, "Panel_1/Button_11")->isVisible());
    EXPECT_TRUE(at(own, "Panel_1/Button_10")->isVisible());
    // The first popup is removed before the second one opens, since fed answers reach the popups
    // that are open and both use the tag 999.
    own->removeFromParent();

    FullInfoLayer* p = openPopup(55);
    db::DBMaxCardInfo early;
    early.set_num_1(9);
    // This answer has a card but no player to go with it yet, so the page still shows UID:0.
    feed(game_cmd::GET_PLAYER_MAXCARD_RESP, &early);  // before the full information: only kept
    EXPECT_EQ(text(at(p, "Panel_1/Panel_3/Text_2")), "UID:0");
    const logic_msg::PlayerFullInfo full = fullInfo(55);
    feed(game_cmd::GET_PLAYER_FULL_INFO_RESP, &full);
    EXPECT_EQ(text(at(p, "Panel_1/Panel_3/Text_2")), "UID:55");
    EXPECT_EQ(text(at(p, "Panel_1/Panel_3/Text_1")), "对手");
    // The hand inside the full information wins over the one kept earlier, hence number 5 and not
    // 9. Once the player is known, the next best-hand answer is drawn at once as card_3_9.
    EXPECT_EQ(at<engine::Sprite>(p, "Panel_1/Panel_3/card_1")->getPictureName(), "card/card_1_5.png");
    early.set_type_1(3);
    feed(game_cmd::GET_PLAYER_MAXCARD_RESP, &early);
    EXPECT_EQ(at<engine::Sprite>(p, "Panel_1/Panel_3/card_1")->getPictureName(), "card/card_3_9.png");
    p->TouchCars();
    // In the popup the mark follows ownership: car 4 is the one owned and the answer names no car
    // in use. The button for choosing stays hidden, as the cars belong to someone else.
    EXPECT_TRUE(at(p, "Panel_1/Panel_5/ScrollView_1/Panel_4/choose")->isVisible());
    EXPECT_FALSE(at(p, "Panel_1/Panel_5/ScrollView_1/Panel_4/btn_choose")->isVisible());
    EXPECT_FALSE(at(p, "Panel_1/Panel_5/ScrollView_1/Panel_3/choose")->isVisible());
}

// Answers about someone else (the own profile's best hand and items, another popup's full
// information) reach the popup too: it shows only those about its own player.
TEST_F(FullInfoTest, OnlyAnswersAboutThePopupsPlayerAreShown) {
    // The own profile is opened beside the popup, so both receive the answers fed from here on.
    playerInfoLayer* own = openOwn();
    FullInfoLayer* p = openPopup(55);
    const logic_msg::PlayerFullInfo other = fullInfo(66);
    // The full information names its account, so an answer about 66 is dropped whole: the popup
    // keeps waiting and still shows UID:0.
    feed(game_cmd::GET_PLAYER_FULL_INFO_RESP, &other);
    EXPECT_FALSE(p->hasFullInfo());
    EXPECT_EQ(text(at(p, "Panel_1/Panel_3/Text_2")), "UID:0");
    const logic_msg::PlayerFullInfo full = fullInfo(55);
    feed(game_cmd::GET_PLAYER_FULL_INFO_RESP, &full);
    EXPECT_EQ(text(at(p, "Panel_1/Panel_3/Text_2")), "UID:55");

    // The own profile's best hand is the own player's.
    db::DBMaxCardInfo mine;
    mine.set_num_1(9);
    mine.set_type_1(3);
    feed(game_cmd::GET_PLAYER_MAXCARD_RESP, &mine);
    // With the own profile open the best hand is taken as the viewer's, and the popup keeps
    // card_1_5. In the test above the same kind of answer is drawn, because the popup is alone
    // there.
    EXPECT_EQ(at<engine::Sprite>(p, "Panel_1/Panel_3/card_1")->getPictureName(), "card/card_1_5.png");
    own->removeFromParent();
    step();

    p->TouchItems(1);
    // An argument of 0 leaves the field unset. That lets the cases cover a list that names its
    // player in the header, one that names him just in the entry, and one that names nobody.
    auto items = [](int hero, int account, int num) {
        logic_msg::ItemGetListResp list;
        if (hero)
            list.set_id_hero(hero);
        auto* prop = list.mutable_item_list()->add_list();
        if (account)
            prop->set_account_id(account);
        prop->set_item_id(7);
        prop->set_item_num(num);
        return list;
    };
    const struct {
        int hero, account, num;
        const char* shown;
    } cases[] = {{55, 55, 4, "4"}, {4321, 4321, 9, "4"}, {0, 4321, 8, "4"}, {0, 55, 6, "6"}, {0, 0, 3, "3"}};
    for (const auto& c : cases) {
        const logic_msg::ItemGetListResp list = items(c.hero, c.account, c.num);
        feed(game_cmd::ITEM_GET_LIST_RESP, &list);
        EXPECT_EQ(text(at(p, "Panel_1/Panel_2/ScrollView_3/Text_23")), c.shown) << c.hero << " " << c.account;
    }
}

TEST_F(FullInfoTest, FromTheHundredTableThroughTheFactoryOnlyTheGiftButtonStays) {
    ScreenArgs args;
    args.accountId = 55;
    args.viewerAccountId = 4321;
    args.openerTag = 562;
    // This flag makes the factory open the gift panel along with the popup, and the window behind
    // it is hidden.
    args.giftPage = true;
    auto* popup = ScreenFactory::createAs<FullInfoLayer>(ScreenKind::FullInfo, args);
    ASSERT_NE(popup, nullptr);
    lobby->addChild(popup, Z_SCREEN, 999);
    step();
    EXPECT_NE(popup->getChildByTag(TAG_GIFT_PANEL), nullptr);
    EXPECT_FALSE(at(popup, "Panel_1")->isVisible());
    for (const char* hidden : {"Panel_1/Button_8", "Panel_1/Button_9", "Panel_1/Button_11"})
        EXPECT_FALSE(at(popup, hidden)->isVisible()) << hidden;
    // The button counts as visible although Panel_1 above it is hidden, because each node has its
    // own flag. The hide rules can therefore be checked while the gift panel covers the window.
    EXPECT_TRUE(at(popup, "Panel_1/Button_10")->isVisible());
}

TEST_F(FullInfoTest, GiftsSwitchedOffHideTheirButtonsYetASeatGiftOpensThePanel) {
    // The switch is stored before the popup is created, so that the hide rules find it when they
    // are applied.
    engine::Settings::getInstance()->setBoolForKey("isdiandangoff", true);
    FullInfoLayer* popup = FullInfoLayer::create();
    popup->open({55, 4321, 0, 1, 7, 1, 2});
    popup->showGiftLayer();  // as a seat's gift button through the factory: before the popup enters
    lobby->addChild(popup, Z_SCREEN, 999);
    step();
    // Entering the scene applies the hide rules, and these must neither close the panel that is
    // already open nor bring the window back.
    EXPECT_NE(popup->getChildByTag(TAG_GIFT_PANEL), nullptr);
    EXPECT_FALSE(at(popup, "Panel_1")->isVisible());
    for (const char* hidden : {"Panel_1/Button_10", "Panel_1/Button_3"})
        EXPECT_FALSE(at(popup, hidden)->isVisible()) << hidden;
    popup->TouchCloseGift();
    EXPECT_EQ(popup->getChildByTag(TAG_GIFT_PANEL), nullptr);
    EXPECT_TRUE(at(popup, "Panel_1")->isVisible());
}

TEST_F(FullInfoTest, KickCodesAndTheCloseComesPointEightSecondsAfterSuccess) {
    FullInfoLayer* p = openPopup(55);
    // The refusals 11 and 10 each have their own message and leave the popup open.
    feed(game_cmd::TABLE_KICK_RESP, nullptr, 11);
    EXPECT_EQ(boxText(), "踢人卡不足！");
    feed(game_cmd::TABLE_KICK_RESP, nullptr, 10);
    EXPECT_EQ(boxText(), "不能踢走VIP高等级玩家不足！");
    // The popup leaves the lobby during this test. The reference keeps it alive, so that
    // getParent() can still be asked afterwards.
    engine::RefPtr<FullInfoLayer> hold(p);
    feed(game_cmd::TABLE_KICK_RESP, nullptr, 0);
    // Switching to another page while the close is pending must not cancel it. At 0.75 seconds the
    // popup is still there and at 0.85 it is gone.
    p->TouchItems(1);
    advance(0.75f);
    EXPECT_NE(p->getParent(), nullptr);
    advance(0.1f);
    EXPECT_EQ(p->getParent(), nullptr);
}

TEST_F(FullInfoTest, GiftPanelFairyGrassAndTheLuckyWin) {
    FullInfoLayer* p = openPopup(55);
    p->showGiftLayer();
    engine::Node* gift = p->getChildByTag(TAG_GIFT_PANEL);
    ASSERT_NE(gift, nullptr);
    EXPECT_FALSE(at(p, "Panel_1")->isVisible());
    ASSERT_NE(p->giftPanel().amountBox(), nullptr);
    EXPECT_EQ(p->giftPanel().amountBox()->getText(), "1");
    // Fairy grass needs an amount, so this id opens the amount panel and sends nothing yet.
    p->GiftSend(11);
    EXPECT_TRUE(engine::LayoutLoader::findByPath(gift, "Panel_3")->isVisible());
    p->giftPanel().amountBox()->setText("16");  // coins 150,000: 15 units
    p->TouchCaoSend();
    EXPECT_EQ(boxText(), "钱币不够");
    EXPECT_EQ(box()->getMode(), 1);
    hideBox();
    p->giftPanel().amountBox()->setText("0");
    p->TouchCaoSend();
    // An amount of 0 is neither sent nor complained about, so no box may appear.
    EXPECT_FALSE(boxShowing());

    base::Int32Array lucky;
    // The first entry is the win in coins, shown in whole units of 10000 in a box of mode 4: 25000
    // reads "2".
    lucky.add_array(25000);
    feed(game_cmd::ITEM_GIVING_RESP, &lucky);
    EXPECT_EQ(boxText(), "2");
    EXPECT_EQ(box()->getMode(), 4);
    hideBox();
    // A win below one unit still counts as a win and reads "0". A win of exactly 0 takes the other
    // branch below, with the plain success message.
    lucky.set_array(0, 9999);
    feed(game_cmd::ITEM_GIVING_RESP, &lucky);
    EXPECT_EQ(boxText(), "0");
    hideBox();
    lucky.set_array(0, 0);
    feed(game_cmd::ITEM_GIVING_RESP, &lucky);  // no table open: the popup says so itself
    EXPECT_EQ(boxText(), "赠送成功！");
    feed(game_cmd::ITEM_GIVING_RESP, nullptr, 9);
    EXPECT_EQ(boxText(), "赠送失败！");
}

// --- pawnshop ---------------------------------------------------------------------------------------

TEST_F(ProfileTest, PawnshopCountsAndEachSaleSettlesTheRowOfItsKind) {
    pawnLayer* pawn = pawnLayer::create();
    lobby->addChild(pawn, Z_SCREEN, 998);
    step();
    pawn->TouchSell(1);  // nothing owned yet: nothing sold
    EXPECT_EQ(pawn->lastSoldRow(), 0);
    logic_msg::ItemGetListResp list;
    auto* ring = list.mutable_item_list()->add_list();
    // The entry id carries the account in its upper 32 bits and the item's number in the lower
    // ones, and ringEntryId() gives back just the lower part, 2. The cast must come before the
    // shift, as an int cannot be shifted by 32.
    ring->set_id((int64_t(4321) << 32) | 2);
    ring->set_item_id(2);
    ring->set_item_num(3);
    auto* castle = list.mutable_item_list()->add_list();
    castle->set_item_id(6);
    castle->set_item_num(2);
    feed(game_cmd::ITEM_GET_LIST_RESP, &list);
    EXPECT_EQ(pawn->ringEntryId(), 2);
    // The number to sell starts at everything owned, so adding one more stays at 3. Four
    // subtractions from 3 stop at 0 and do not go negative.
    EXPECT_EQ(pawn->ringChosen(), 3);
    pawn->TouchAdd(1);
    EXPECT_EQ(pawn->ringChosen(), 3);
    for (int i = 0; i < 4; ++i) pawn->TouchSub(1);
    EXPECT_EQ(pawn->ringChosen(), 0);
    pawn->TouchAdd(1);
    pawn->TouchAdd(1);
    EXPECT_EQ(text(at(pawn, "Panel_1/Text_5")), "2");

    pawn->TouchSell(1);  // two rings
    // This second sale goes out before the first is answered. The castles were not adjusted, so
    // both of them are offered.
    pawn->TouchSell(2);  // two castles, answered second
    base::Int32Array sold;
    // The first entry is the kind of item sold and the second is the count.
    sold.add_array(2);
    sold.add_array(2);
    sold.add_array(40000);
    feed(game_cmd::ITEM_EXCHANGE_RESP, &sold);
    // The answer names kind 2, so the rings go from 3 to 1 and the chosen number is set to what is
    // left. The castles keep their 2 although their row was the last one sold: the row comes from
    // the answer and not from the last button pressed.
    EXPECT_EQ(pawn->ringOwned(), 1);
    EXPECT_EQ(pawn->ringChosen(), 1);
    EXPECT_EQ(pawn->castleOwned(), 2);
    EXPECT_EQ(text(at(pawn, "Panel_1/Text_2")), "1");
    // Changing the kind to 6 settles the other sale, and two castles less two leaves none.
    sold.set_array(0, 6);
    feed(game_cmd::ITEM_EXCHANGE_RESP, &sold);
    EXPECT_EQ(pawn->castleOwned(), 0);
    feed(game_cmd::ITEM_EXCHANGE_RESP, &sold, 3);  // a refusal changes nothing
    EXPECT_EQ(pawn->ringOwned(), 1);
}

}  // namespace
}  // namespace lobbytest
