// Message box modes, confirm box callbacks, busy overlay, web page, sound effects, root scene.
#include "AppDelegate.h"
#include "CoreConfig.h"
#include "CoreEntry.h"
#include "CoreFixture.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "ImagePicker.h"
#include "Loading.h"
#include "MobUtils.h"
#include "TipsTwo.h"
#include "engine/ui/Button.h"
#include "host/NativeEntry.h"
#include "loginLayer.h"
#include "playAudio.h"
#include "plugins/AgentManager.h"
#include "plugins/AnalyticsPlugin.h"
#include "rankLayer.h"
#include "rechargeLayer.h"
#include "roomLayer.h"
#include "webviewLayer.h"

namespace coretest {
namespace {

// Drives the tip box and the screens around it through a started root scene. SetUp starts that
// scene and lets its HTTP traffic settle, so a test finds box() in place from its first line. A
// typical test raises a tip with show(), answers it with tap() on a numbered button, then reads
// the outcome from the box, the settings, the opened URLs or the current scene. Changes that
// belong to a later frame or to an animation need step() or advance() before they are checked.
class CoreTipsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        startRoot();
        settleHttp();
    }
    // Gives the visible buttons in ascending order, so a test can compare with a plain list such
    // as {4, 5} for mode 1. A number without a button counts as not shown rather than failing.
    std::vector<int> shownButtons() {
        std::vector<int> shown;
        for (int n = 1; n <= 5; ++n)
            if (box()->button(n) && box()->button(n)->isVisible())
                shown.push_back(n);
        return shown;
    }
    // The value is the amount of a win tip: show("win", 3, 5) puts "5w" on the celebration. Plain
    // notices leave it at 0.
    void show(const char* text, int mode, int value = 0) { CoreUi::showTip(text, mode, value); }
};

TEST_F(CoreTipsTest, RootSceneHoldsItsThreeChildren) {
    engine::Scene* s = scene();
    ASSERT_NE(s, nullptr);
    EXPECT_NE(dynamic_cast<HelloWorld*>(s->getChildByTag(TAG_ROOT_LAYER)), nullptr);
    EXPECT_NE(dynamic_cast<Loading*>(s->getChildByTag(TAG_BUSY_OVERLAY)), nullptr);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(s->getChildByTag(TAG_ROOT_LAYER)->getLocalZOrder(), 10);
    EXPECT_EQ(box()->getLocalZOrder(), 20);
    EXPECT_FALSE(s->getChildByTag(TAG_BUSY_OVERLAY)->isVisible());
    auto* login = dynamic_cast<loginLayer*>(CoreUi::rootLayer()->getChildByTag(TAG_LOGIN_SCREEN));
    ASSERT_NE(login, nullptr);
    // The login layer can be reached through the scene's tags and through TMSystem; both must lead
    // to the same object, since other tests here use either way.
    EXPECT_EQ(TMSystem::getLoginLayer(), login);
    // A second root scene keeps one set of player handlers.
    size_t before = EventManger::getInstance()->handlerCount(game_cmd::MONEY_CHANGE_NOTIFY);
    // SetUp has already started one root scene, so the count taken above includes its handlers. An
    // equal count afterwards shows that none were added twice and none were lost.
    startRoot();
    EXPECT_EQ(EventManger::getInstance()->handlerCount(game_cmd::MONEY_CHANGE_NOTIFY), before);
}

TEST_F(CoreTipsTest, ModesChooseTheirButtons) {
    struct Case {
        int mode;
        std::vector<int> shown;
    };
    // Modes 3 and 4 are left out here; the celebration tests raise them.
    const Case cases[] = {{0, {2}},    {1, {4, 5}}, {2, {2}},    {5, {2}}, {6, {2}},
                          {7, {1, 3}}, {8, {1, 3}}, {9, {1, 3}}, {12, {2}}};
    for (const auto& c : cases) {
        show("hello", c.mode);
        EXPECT_EQ(shownButtons(), c.shown) << c.mode;
        // The mode travels in the button's tag. Button 1 gets it even in rows where it is not
        // shown, for example mode 0, where only button 2 is visible.
        EXPECT_EQ(box()->button(1)->getTag(), c.mode);
        EXPECT_EQ(boxText(), "hello");
        EXPECT_TRUE(boxShowing());
    }
}

// Tips do not queue: the second text overwrites the first, and one tap closes the box with nothing
// waiting behind it.
TEST_F(CoreTipsTest, PlainNoticeClosesAndSecondReplacesFirst) {
    show("first", 0);
    show("second", 0);
    EXPECT_EQ(boxText(), "second");
    ASSERT_TRUE(tap(box()->button(2)));
    EXPECT_FALSE(boxShowing());
}

TEST_F(CoreTipsTest, ForcedUpdateKeepsTheBoxAndItsTag) {
    engine::Settings::getInstance()->setIntegerForKey("force", 1);
    engine::Settings::getInstance()->setStringForKey("updateurl", "http://127.0.0.1:1/app");
    show("update", 6);
    tap(box()->button(2));
    EXPECT_TRUE(boxShowing());
    // Being forced does not block the link: the tap opens the update page once while the box stays
    // up.
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"http://127.0.0.1:1/app"}));
    engine::Settings::getInstance()->setIntegerForKey("force", 0);
    // Lowering the flag does not release the box. The notice in mode 0 leaves tag 6 on button 2,
    // so the tap neither hides the box nor opens a second page, and the count of opened URLs stays
    // at 1.
    show("later notice", 0);
    EXPECT_EQ(box()->button(2)->getTag(), 6);
    tap(box()->button(2));
    EXPECT_TRUE(boxShowing());
    EXPECT_EQ(openedUrls().size(), 1u);
}

TEST_F(CoreTipsTest, OptionalUpdateConfirmOpensCancelOnlyHides) {
    engine::Settings::getInstance()->setStringForKey("updateurl", "http://127.0.0.1:1/new");
    show("upd", 8);
    // In the two-button modes button 3 is the refusal and button 1 the confirmation. Both hide the
    // box here, so the opened URLs are what tells them apart.
    tap(box()->button(3));
    EXPECT_FALSE(boxShowing());
    EXPECT_TRUE(openedUrls().empty());
    show("upd", 8);
    tap(box()->button(1));
    EXPECT_FALSE(boxShowing());
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"http://127.0.0.1:1/new"}));
}

TEST_F(CoreTipsTest, RechargeOfferOpensOnTheLobbyOnly) {
    show("钱币不够", 1);
    tap(box()->button(4));  // no lobby: only hides
    EXPECT_FALSE(boxShowing());
    roomLayer* lobby = roomLayer::create();
    // The offer looks for the lobby under the root layer, so the same tap that only hid the box
    // before now has a parent for the recharge screen.
    CoreUi::rootLayer()->addChild(lobby, Z_LOBBY, TAG_LOBBY);
    show("钱币不够", 1);
    tap(box()->button(4));
    int recharges = 0;
    // Each matching child adds 1, so the sum also catches a tap that opens the recharge screen
    // twice.
    for (auto* c : lobby->getChildren()) recharges += dynamic_cast<rechargeLayer*>(c) != nullptr;
    EXPECT_EQ(recharges, 1);
}

TEST_F(CoreTipsTest, AgreementRefusalGoesBackToLogin) {
    CPlayer::getInstance()->setLoginStat(true);
    show("agree?", 7);
    engine::Scene* before = scene();
    tap(box()->button(3));
    // The default passed here is true, so reading false proves that the refusal wrote the key; a
    // missing key would read as true.
    EXPECT_FALSE(engine::Settings::getInstance()->getBoolForKey("isagree", true));
    EXPECT_FALSE(CPlayer::getInstance()->getLoginStat());
    // The new scene takes over on the next frame, so comparing before this step would still find
    // the old one. The old pointer is only compared afterwards, never followed.
    step();
    EXPECT_NE(scene(), before);
}

TEST_F(CoreTipsTest, BackToLoginClearsTheLoggedInFlag) {
    CPlayer::getInstance()->setLoginStat(true);
    // Mode 2 shows only button 2, so the player's one answer to a lost connection is the way back
    // to login.
    show(CServerMsg::kDisconnectText, 2);
    engine::Scene* before = scene();
    tap(box()->button(2));
    EXPECT_FALSE(CPlayer::getInstance()->getLoginStat());
    step();
    EXPECT_NE(scene(), before);
    // A changed scene alone could be anything; the tag path from root layer to login screen shows
    // that the new one holds a login layer.
    EXPECT_NE(dynamic_cast<loginLayer*>(CoreUi::find<loginLayer>({TAG_ROOT_LAYER, TAG_LOGIN_SCREEN})),
              nullptr);
}

TEST_F(CoreTipsTest, LotteryWinCelebration) {
    show("win", 3, 5);
    engine::Node* celebration = box()->getCelebration();
    ASSERT_NE(celebration, nullptr);
    EXPECT_NE(dump().find("text=\"5w\""), std::string::npos);
    int coins = 0;
    for (const auto& c : audioCalls()) coins += c.op == "playEffect" && c.file == "audio/sound_coin.mp3";
    // No time has passed since show(), so the coin sound belongs to the start of the celebration
    // and must be played once, not once per firework.
    EXPECT_EQ(coins, 1);
    // Fireworks are told from the box's other children by their content width of 200, so a change
    // to that layout's size breaks this count.
    auto fires = [&] {
        int n = 0;
        for (auto* c : box()->getChildren()) n += c->getContentSize().width == 200.f;  // fire.csb
        return n;
    };
    // The first firework starts at 0.8 s, so just one is alive at 0.85 s.
    advance(0.85f);
    EXPECT_EQ(fires(), 1);
    // The clock is now at 4.15 s. The fourth firework runs from 3.2 to 4.2 s and the fifth from
    // 4.0 to 5.0 s, so both are alive, while the third ended at 3.4 s.
    advance(3.3f);
    EXPECT_EQ(fires(), 2);  // started 0.8 s apart, each lasting 1 s: the fourth and the fifth
    // At 5.15 s the fifth firework has ended too, and the box no longer reports a celebration.
    advance(1.0f);
    EXPECT_EQ(box()->getCelebration(), nullptr);
    show("plain", 0);
    EXPECT_EQ(box()->getCelebration(), nullptr);
}

// The celebration is built once per mode and replayed: a later win tip, whether the last one ended or is
// still running, reads like the first one with its own amount and runs its full length again.
TEST_F(CoreTipsTest, LaterWinTipsReplayTheCelebrationAsNew) {
    // Swaps the first occurrence only and needs it to be there, since replace() throws on a
    // position of npos; the assertion on "5w" below guarantees that. The text is taken by value,
    // so the reference dump stays unchanged between calls.
    auto withAmount = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    show("win", 3, 5);
    ASSERT_NE(box()->getCelebration(), nullptr);
    // Taken before any time passes, so it describes the celebration in its starting state. Later
    // dumps must be taken equally early to be comparable.
    const std::string fresh = pelorin::test::dumpScene(box()->getCelebration());
    ASSERT_NE(fresh.find("text=\"5w\""), std::string::npos);
    advance(7.f);  // past its steps: the node left
    ASSERT_EQ(box()->getCelebration(), nullptr);

    show("win again", 3, 12);
    ASSERT_NE(box()->getCelebration(), nullptr);
    // Apart from the amount the dumps must be identical, so whatever the first run changed and the
    // dump prints has to be set back before the replay.
    EXPECT_EQ(pelorin::test::dumpScene(box()->getCelebration()), withAmount(fresh, "5w", "12w"));

    // Replaced while running: the old steps stop, the new ones run from their start.
    advance(3.f);
    // Mode 4 brings a celebration of its own, so the win below replaces a different mode's run as
    // well as following an interrupted one of its own.
    show("gift", 4, 1);
    show("win once more", 3, 9);
    EXPECT_EQ(pelorin::test::dumpScene(box()->getCelebration()), withAmount(fresh, "5w", "9w"));
    // getCelebration() gives a single node, so the children are counted by tag to catch an earlier
    // celebration still attached beside it.
    int celebrations = 0;
    for (auto* c : box()->getChildren()) celebrations += c->getTag() == Tips::kCelebrationTag;
    EXPECT_EQ(celebrations, 1);
    // The interrupted run was 3 s old. Had its steps gone on, the celebration would have left
    // about 2 s into this one; still being there at 4.5 s and gone at 5.0 s shows a full new run.
    advance(4.5f);
    EXPECT_NE(box()->getCelebration(), nullptr);
    advance(0.5f);
    EXPECT_EQ(box()->getCelebration(), nullptr);
}

TEST_F(CoreTipsTest, ATipAfterOthersReadsAsTheFirst) {
    show("hello", 0);
    ASSERT_NE(box()->getRichText(), nullptr);
    const std::string first = pelorin::test::dumpScene(box()->getRichText());
    ASSERT_NE(first.find("hello"), std::string::npos);
    // Other modes and texts between, one answered (its text element dropped), one replacing a running win.
    show("buy coins?", 1);
    tap(box()->button(5));
    show("win", 3, 5);
    show("agree?", 7);
    // Longer than a whole celebration of about 5 s, so a step left over from the replaced win
    // would have had its effect before the comparison.
    advance(8.f);
    show("hello", 0);
    ASSERT_NE(box()->getRichText(), nullptr);
    EXPECT_EQ(pelorin::test::dumpScene(box()->getRichText()), first);
    // One element means that the new text replaced the earlier ones instead of being appended to
    // them.
    EXPECT_EQ(box()->getRichText()->getElements().size(), 1u);
    // Counts the siblings carrying the text tag, because a stale text node behind the current one
    // would not show in getRichText().
    int texts = 0;
    for (auto* c : box()->getRichText()->getParent()->getChildren()) texts += c->getTag() == Tips::kTextTag;
    EXPECT_EQ(texts, 1);
}

TEST_F(CoreTipsTest, ReliefPrivacyAndLuckyGiftModes) {
    show("gift", 4, 2);
    EXPECT_TRUE(log().contains("case luckygift"));
    EXPECT_NE(box()->getCelebration(), nullptr);
    show("relief", 5);
    tap(box()->button(2));  // claims the relief: not connected, so the disconnect box replaces it
    // The tap replaces the tip instead of closing it, so the mode, not the box's visibility, shows
    // what happened.
    EXPECT_EQ(box()->getMode(), 2);
    show("privacy", 9);
    // Accepting does three things that are checked together: it stores the consent, opens the
    // ranking under the root layer and hides the box.
    tap(box()->button(1));
    EXPECT_TRUE(engine::Settings::getInstance()->getBoolForKey("isrankagree"));
    EXPECT_NE(CoreUi::find<rankLayer>({TAG_ROOT_LAYER, TAG_RANKING}), nullptr);
    EXPECT_FALSE(boxShowing());
}

TEST_F(CoreTipsTest, PickerSheetClosesOnATouchOutside) {
    std::vector<std::string> paths;
    ImagePicker::getInstance()->callImagePickerWithPhotoAndCamera([&](std::string p) { paths.push_back(p); });
    engine::Node* sheet = ImagePicker::getInstance()->sheet();
    ASSERT_NE(sheet, nullptr);
    // The sheet is created at once but joins the scene only after a short delay, so it has no
    // parent until time advances.
    EXPECT_EQ(sheet->getParent(), nullptr);
    advance(0.15f);
    ASSERT_EQ(sheet->getParent(), scene());
    advance(0.4f);
    touchAt(engine::Vec2(480, 330));  // on the sheet, above its buttons: nothing
    EXPECT_EQ(ImagePicker::getInstance()->sheet(), sheet);
    touchAt(engine::Vec2(480, 500));  // above the sheet: closes it
    // The picker forgets its sheet as soon as the closing touch lands, while the node itself stays
    // in the scene until it has faded out.
    EXPECT_EQ(ImagePicker::getInstance()->sheet(), nullptr);
    advance(0.3f);  // faded out and gone (the layer is released with it)
    // The sheet may already be destroyed, so its pointer is only compared by address.
    for (auto* c : scene()->getChildren()) EXPECT_NE(c, sheet);
    // Delivers a picked file as the custom event the picker listens for, with the path as a plain
    // C string. The callback must outlive the sheet: it was given before the sheet opened and
    // still has to be called, exactly once, after it closed.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        "ImagePickerEvent", const_cast<char*>("/tmp/a.jpg"));
    EXPECT_EQ(paths, (std::vector<std::string>{"/tmp/a.jpg"}));
}

TEST_F(CoreTipsTest, AgreementPageAndBox) {
    loginLayer* login = TMSystem::getLoginLayer();
    ASSERT_NE(login, nullptr);
    engine::Node* root = login->getLayoutRoot();
    ASSERT_TRUE(tap(root->getChildByName("Button_9")));
    auto* page = dynamic_cast<webviewLayer*>(login->getChildByTag(TAG_WEB_PAGE));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getUrl(), CoreConfig::webHost() + "/xieyi?channel=");
    page->removeFromParent();
    ASSERT_TRUE(tap(root->getChildByName("CheckBox")));  // ticked in the layout: unticking refuses
    // The default of true makes this check prove that unticking stored a refusal.
    EXPECT_FALSE(engine::Settings::getInstance()->getBoolForKey("AgreeXieyi", true));
    EXPECT_EQ(boxText(), "不同意用户协议将无法进入该游戏");
    box()->setVisible(false);
    auto* quick = dynamic_cast<engine::Button*>(root->getChildByName("Panel_2")->getChildByName("Button_6"));
    ASSERT_TRUE(tap(quick));
    EXPECT_EQ(boxText(), "不同意用户协议将无法进入该游戏");
    // The refused login stops before any request, so the busy overlay must not come up and lock
    // the screen.
    EXPECT_FALSE(CoreUi::isBusy());
    // The refused tap leaves the button dimmed and deaf to touches, so it needs the other button
    // below to recover.
    EXPECT_FALSE(quick->isBright());
    EXPECT_FALSE(quick->isTouchEnabled());
    ASSERT_TRUE(tap(root->getChildByName("Button_old")));  // makes it usable again
    EXPECT_TRUE(quick->isBright() && quick->isEnabled() && quick->isTouchEnabled());
}

// With callbacks set, an answer is passed to the opener, which decides when the box goes; without
// them the box removes itself.
TEST_F(CoreTipsTest, ConfirmBoxCallsItsOpenerAndStays) {
    struct Opener : engine::Node {
        int yes = 0, no = 0;
        void onYes() { ++yes; }
        void onNo() { ++no; }
    };
    auto* opener = new Opener();
    scene()->addChild(opener);
    // The scene keeps the opener alive from here on, so the reference from new is given up.
    // Releasing it before addChild would destroy the node.
    opener->release();
    TipsTwo* two = TipsTwo::create();
    opener->addChild(two, Z_CONFIRM_BOX, 164);
    two->setTiptext("退出游戏?", 0, 0);
    // The order of the two callbacks matters: the first answers button 1, the second button 3.
    two->SetCallBack(opener, &Opener::onYes, &Opener::onNo);
    EXPECT_EQ(two->getRichText()->getDumpText(), "退出游戏?");
    tap(two->button(1));
    tap(two->button(3));
    EXPECT_EQ(opener->yes, 1);
    EXPECT_EQ(opener->no, 1);
    EXPECT_EQ(opener->getChildByTag(164), two);

    TipsTwo* bare = TipsTwo::create();
    opener->addChild(bare, Z_CONFIRM_BOX, 165);
    bare->setTiptext("x", 0, 0);
    tap(bare->button(1));
    EXPECT_EQ(opener->getChildByTag(165), nullptr);
}

TEST_F(CoreTipsTest, WebPageLogsNoQueryAndCloses) {
    webviewLayer* page = webviewLayer::create();
    // The address is given before the page enters the scene; the web view is looked at only after
    // addChild.
    page->openUrl("http://127.0.0.1:1/llpay?orderid=1&usertoken=SECRET", 1);
    scene()->addChild(page, Z_WEB_PAGE, TAG_WEB_PAGE);
    ASSERT_NE(page->getWebView(), nullptr);
    // The web view must receive the full query, token included, while the log must not contain the
    // token.
    EXPECT_EQ(webViewUrls().back(), "http://127.0.0.1:1/llpay?orderid=1&usertoken=SECRET");
    EXPECT_FALSE(log().contains("SECRET"));
    ASSERT_TRUE(tap(find("webview.csb")
                        ? find("webview.csb")
                        : page->getChildren()[0]->getChildByName("Panel_1")->getChildByName("Button_1")));
    EXPECT_EQ(scene()->getChildByTag(TAG_WEB_PAGE), nullptr);

    webviewLayer* empty = webviewLayer::create();
    scene()->addChild(empty, Z_WEB_PAGE, TAG_WEB_PAGE);
    // The last recorded address was the payment page, so an empty one here shows that a page
    // without openUrl() still made a load of its own.
    EXPECT_EQ(webViewUrls().back(), "");
}

TEST_F(CoreTipsTest, EffectsPickTheVoiceFolderAndVolume) {
    EXPECT_EQ(playAudio::effectPath("audio/%s/kanpai.mp3", 1), "audio/male/kanpai.mp3");
    EXPECT_EQ(playAudio::effectPath("audio/%s/kanpai.mp3", 0), "audio/female/kanpai.mp3");
    // Only 1 selects the male folder; any other value tried here, 2 included, falls to the female
    // one. A path without %s passes through unchanged.
    EXPECT_EQ(playAudio::effectPath("audio/%s/kanpai.mp3", 2), "audio/female/kanpai.mp3");
    EXPECT_EQ(playAudio::effectPath("audio/btn2.mp3", 1), "audio/btn2.mp3");
    // Drops the calls recorded since the scene started, so that index 0 below is the effect under
    // test.
    engine::Audio::getInstance()->reset();
    playAudio::getInstance()->playEffect("audio/%s/kanpai.mp3", 1);
    ASSERT_FALSE(audioCalls().empty());
    EXPECT_EQ(audioCalls()[0].file, "audio/male/kanpai.mp3");
    unsigned id = audioCalls()[0].id;
    EXPECT_FLOAT_EQ(engine::Audio::getInstance()->getEffectVolume(id), 0.5f);
    // The volume setting is read on each play, so a change applies to the next effect without a
    // restart.
    engine::Settings::getInstance()->setFloatForKey("effect_radio", 0.f);
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
    EXPECT_FLOAT_EQ(engine::Audio::getInstance()->getEffectVolume(audioCalls().back().id), 0.f);
    size_t calls = audioCalls().size();
    playAudio::getInstance()->playEffect("audio/missing.mp3", 0);
    EXPECT_EQ(audioCalls().size(), calls + 1);  // asked, nothing played, no volume change
}

}  // namespace
}  // namespace coretest

namespace coretest {
namespace {

// Starts no root scene in SetUp, because the launch test must see the app create it and the hook
// test installs its hooks first.
class CoreStartupTest : public CoreTest {};

TEST_F(CoreStartupTest, LaunchBackgroundAndForeground) {
    AppDelegate app;
    app.initContextAttributes();
    EXPECT_EQ(AppDelegate::requestedAttrs.depth, 24);
    EXPECT_EQ(AppDelegate::requestedAttrs.stencil, 8);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    const auto& paths = engine::FileSystem::getInstance()->getSearchPaths();
    // Order matters in a search path, so the last four entries are compared as a sequence. Entries
    // before them are ignored, and the list must hold at least four.
    std::vector<std::string> tail(paths.end() - 4, paths.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"resource/", "res/", "Ui1.6/", "Ui1.6/Z_csbs/"}));
    // The launch only sets the scene up; one frame has to run before the root layer can be found.
    step();
    ASSERT_NE(CoreUi::rootLayer(), nullptr);
    settleHttp();
    EXPECT_TRUE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_FALSE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    app.applicationWillEnterForeground();  // login screen only: loop and music come back
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(engine::Audio::getInstance()->isBackgroundMusicPlaying());
    roomLayer* lobby = roomLayer::create();
    CoreUi::rootLayer()->addChild(lobby, Z_LOBBY, TAG_LOBBY);
    // The same round trip with a lobby open takes the path through the lobby's hook. The player
    // must come back to the same lobby object with the loop running.
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();  // the lobby's foreground hook sends nothing
    EXPECT_EQ(CoreUi::lobby(), lobby);
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
}

TEST_F(CoreStartupTest, NativeEntryPointsReachTheCore) {
    // Must come before getNativeHooks(), whose result is called directly below.
    CoreEntry::installNativeHooks();
    startRoot();
    settleHttp();
    box()->setVisible(false);
    auto hooks = host::getNativeHooks();
    hooks.startLoading();
    EXPECT_TRUE(CoreUi::isBusy());
    hooks.stopLoading();
    EXPECT_FALSE(CoreUi::isBusy());
    hooks.payback("order-1", "hkpay_price298", "1");
    EXPECT_EQ(boxText(), "充值提交成功，请等待服务器验证。理性充值，适度消费");
    std::vector<bool> results;
    MobUtils::getInstance()->codeCallback = [&](bool ok) { results.push_back(ok); };
    hooks.mobCodeSaved(3);
    // The code 3 reaches the callback as true, and the one-element list shows that it was called
    // once.
    EXPECT_EQ(results, (std::vector<bool>{true}));
    // The callback holds a reference to the local results and sits in a singleton, so it has to be
    // cleared before the test returns.
    MobUtils::getInstance()->codeCallback = nullptr;
    hooks.initPlugins();
    hooks.startSession();
    auto* analytics = anysdk::framework::AgentManager::getInstance()->getAnalyticsPlugin();
    ASSERT_NE(analytics, nullptr);
    EXPECT_TRUE(analytics->isSessionActive());
    hooks.stopSession();
    EXPECT_FALSE(analytics->isSessionActive());
    hooks.imageSaved(std::string(300, 'p'));  // too long: ignored
    settleHttp();
}

}  // namespace
}  // namespace coretest
