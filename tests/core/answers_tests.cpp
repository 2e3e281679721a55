// Web answers by tag and the order answers, fed straight into the completion handling.
#include <fstream>
#include <iterator>

#include "CoreFixture.h"
#include "CoreUi.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "TreeLayer.h"
#include "cardLayer.h"
#include "engine/ui/LayoutLoader.h"
#include "loginLayer.h"
#include "roomLayer.h"
#include "webviewLayer.h"

namespace coretest {
namespace {

// Each test starts on a root scene with the box hidden and the log empty, then hands bodies to
// HttpCusClient as if a request had just ended, so no web server is needed.
class CoreAnswersTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        startRoot();
        // The root scene's own requests have to end before the box is hidden and the log cleared,
        // or their completions could show the box or add log lines in the middle of a test.
        settleHttp();
        box()->setVisible(false);
        log().clear();
    }
    HttpCusClient* web() { return HttpCusClient::getInstance(); }
    // The defaults stand for a delivered HTTP 200. A transport failure is ok = false with status
    // 0, an HTTP error is ok = true with a status such as 500.
    void answer(const std::string& tag, const std::string& body, long status = 200, bool ok = true) {
        web()->handleAnswer(tag, ok, status, body.data(), body.size(), "refused");
    }
    // The pay type travels as decimal text in the first argument, where answer() passes the tag.
    void order(int payType, const std::string& body) {
        web()->handleOrderAnswer(std::to_string(payType), true, 200, body.data(), body.size());
    }
    engine::Settings* settings() { return engine::Settings::getInstance(); }
    // A login answer whose server cannot be reached: the connect attempts fail at once.
    static std::string loginBody(const std::string& extra = "") {
        // extra lands inside info right after servid, so it has to begin with a comma. servport is
        // text while gid and servid are numbers, the kinds a login answer must have.
        return R"({"code":0,"info":{"gid":321,"token":"tok-SECRET","servip":"127.0.0.1","servport":"1","servid":4)" +
               extra + "}}";
    }
};

TEST_F(CoreAnswersTest, FailuresShowTheNetworkTextExceptForPolledTags) {
    struct Case {
        const char* tag;
        long status;
        bool ok;
        bool shown;
    };
    // Both kinds of failure are tried on both kinds of tag: no transport (status 0) and an HTTP
    // error status with the transport working.
    const Case cases[] = {
        {"treeGet", 0, false, true},
        {"treeGet", 500, true, true},
        {"requireWarSeat", 0, false, false},
        {"sendRankWARranks", 404, true, false},
    };
    for (const auto& c : cases) {
        // Reset for every row, so that neither a box left by the row before nor an idle state from
        // the start can satisfy the checks.
        box()->setVisible(false);
        CoreUi::setBusy(true);
        answer(c.tag, "{}", c.status, c.ok);
        EXPECT_EQ(boxShowing(), c.shown) << c.tag;
        if (c.shown) {
            EXPECT_EQ(boxText(), "网络连接失败");
        }
        // The busy state has to end for the silent tags too, otherwise a failed poll would leave
        // the screen waiting.
        EXPECT_FALSE(CoreUi::isBusy());
    }
}

TEST_F(CoreAnswersTest, ServiceErrorsShowTheirMessageButOpenIdRefusalAsksTheHost) {
    // The silent tag goes first because nothing hides the box in between. Both answers carry the
    // same body, so only the tag can make the difference.
    answer("sendLoginWechatWithOpenid", R"({"code":5,"msg":"expired"})");
    EXPECT_FALSE(boxShowing());
    answer("sendLoginPhone", R"({"code":5,"msg":"expired"})");
    EXPECT_TRUE(boxShowing());
    EXPECT_EQ(boxText(), "expired");
}

TEST_F(CoreAnswersTest, PhoneTokenLoginWithoutPhoneKeepsTheCacheButLogsIn) {
    // The body has no phone member, so the phone cache and autologin stay untouched, while gid
    // 321, servid 4 and the token are stored as for any login.
    answer("sendLoginPhoneWithToken", loginBody());
    EXPECT_EQ(settings()->getIntegerForKey("autologin", 0), 0);
    EXPECT_FALSE(settings()->hasKey("PhoneTokenCachePhone"));
    EXPECT_EQ(SecureSettings::getSecret("usertoken"), "tok-SECRET");
    EXPECT_EQ(settings()->getIntegerForKey("accountId"), 321);
    EXPECT_EQ(settings()->getIntegerForKey("serverId"), 4);
    EXPECT_EQ(boxText(), "连接服务器失败");  // the game-server login ran
    EXPECT_FALSE(log().contains("SECRET"));
    // The token is never written in the clear.
    EXPECT_EQ(settings()->getStringForKey("usertoken").find("SECRET"), std::string::npos);
}

TEST_F(CoreAnswersTest, LoginKindDecidesAutomaticLogin) {
    answer(
        "sendLoginWx",
        loginBody(R"(,"phone":"13800000000","wechatInfo":{"nickname":"微信","openid":"o1","expired":"99"})"));
    // A WeChat login stores 2 and the phone login below overwrites it with 1 in the same settings.
    EXPECT_EQ(settings()->getIntegerForKey("autologin"), 2);
    EXPECT_EQ(CPlayer::getInstance()->getWechatNick(), "微信");
    // getWechatToken() returns the openid and writes the expiry through its argument. Starting at
    // 0 shows that the text "99" was turned into the number 99.
    long expire = 0;
    EXPECT_EQ(CPlayer::getInstance()->getWechatToken(expire), "o1");
    EXPECT_EQ(expire, 99);

    answer(
        "sendLoginPhone",
        loginBody(
            R"(,"phone":"13800000000","isBindphone":0,"myPhone":"138","isjackpotopen":"2","pay_method":1)"));
    EXPECT_EQ(settings()->getIntegerForKey("autologin"), 1);
    EXPECT_EQ(settings()->getStringForKey("PhoneTokenCachePhone"), "13800000000");
    EXPECT_EQ(SecureSettings::getSecret("PhoneTokenCacheToken"), "tok-SECRET");
    // The expiry is an absolute time in seconds. It must lie more than 863000 seconds ahead, which
    // is 1000 short of ten days (864000), so a slow run still passes.
    EXPECT_GT(settings()->getDoubleForKey("PhoneTokenCacheExpire"), double(std::time(nullptr)) + 863000);
    // isBindphone 0 is the value that means bound, the reverse of what the key suggests.
    EXPECT_TRUE(CPlayer::getInstance()->isPhoneBound());
    // phoneNo() comes from myPhone ("138"), not from phone, which went into the token cache above.
    EXPECT_EQ(CPlayer::getInstance()->phoneNo(), "138");
    EXPECT_TRUE(CPlayer::getInstance()->jackPotOpen());
    EXPECT_TRUE(CPlayer::getInstance()->getIspaymethodChange());
}

TEST_F(CoreAnswersTest, BrokenLoginAnswersSayTheConnectionFailedAndStoreNothing) {
    // From the fifth body on, one member is wrong at a time: gid as text, token as a number, a
    // port that is no number, a port above 65535, no servid, and a gid far beyond an int.
    const char* bodies[] = {
        "not json",
        "[]",
        R"({"code":0})",
        R"({"code":0,"info":[]})",
        R"({"code":0,"info":{"gid":"321","token":"t","servip":"127.0.0.1","servport":"1","servid":4}})",
        R"({"code":0,"info":{"gid":321,"token":7,"servip":"127.0.0.1","servport":"1","servid":4}})",
        R"({"code":0,"info":{"gid":321,"token":"t","servip":"127.0.0.1","servport":"x1","servid":4}})",
        R"({"code":0,"info":{"gid":321,"token":"t","servip":"127.0.0.1","servport":"70000","servid":4}})",
        R"({"code":0,"info":{"gid":321,"token":"t","servip":"127.0.0.1","servport":"1"}})",
        R"({"code":0,"info":{"gid":1e99,"token":"t","servip":"127.0.0.1","servport":"1","servid":4}})",
    };
    for (const char* body : bodies) {
        answer("QuickLogin", body);
        // No server address to go on with: said like any failed connection.
        EXPECT_TRUE(boxShowing()) << body;
        EXPECT_EQ(boxText(), "网络连接失败") << body;
        box()->setVisible(false);
        // Members have to be checked before the first one is stored: the body without servid has a
        // good gid 321, yet accountId must not appear. The settings are not reset between bodies,
        // so one early write would fail every later round as well.
        EXPECT_FALSE(settings()->hasKey("accountId")) << body;
    }
}

// The login layout holds every widget the screen's table looks up.
TEST_F(CoreAnswersTest, TheLoginLayoutHoldsWhatTheScreenDeclares) {
    loginLayer* screen = TMSystem::getLoginLayer();
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> paths = screen->declaredPaths();
    // Guards the next check, which an empty or cut-down table would pass without testing anything.
    EXPECT_GT(paths.size(), 30u);
    EXPECT_EQ(engine::LayoutLoader::missingNames(screen->usedLayout(), paths), std::vector<std::string>());
}

// The game server's login and flag answers with a body that does not parse: a failed login, the
// buttons work again and no lobby opens.
TEST_F(CoreAnswersTest, UnreadableLoginAndFlagAnswersFailTheLogin) {
    loginLayer* screen = TMSystem::getLoginLayer();
    ASSERT_NE(screen, nullptr);
    auto* quick = dynamic_cast<engine::Button*>(
        screen->getLayoutRoot()->getChildByName("Panel_2")->getChildByName("Button_6"));
    ASSERT_NE(quick, nullptr);
    // 0x0a opens field 1 as length-delimited and 0x05 announces five bytes, but only two follow.
    // The literal is split because a and b are hex digits and would otherwise be read as part of
    // the second escape.
    const std::string broken(
        "\x0a\x05"
        "ab");  // a member longer than the body
    for (int command : {game_cmd::LOGIN_RESP, game_cmd::PLAYER_FLAG_GET_RESP}) {
        // Switched off before each command, so a working button afterwards can only come from the
        // handling of that answer.
        screen->setQuickBtn(false);
        EventManger::getInstance()->executeCEvent(command, broken.data(), int(broken.size()), 0);
        EXPECT_TRUE(quick->isBright() && quick->isEnabled() && quick->isTouchEnabled()) << command;
        EXPECT_EQ(CoreUi::rootLayer()->getChildByTag(TAG_LOBBY), nullptr) << command;
        // The same pointer shows that the login screen was neither removed nor built anew.
        EXPECT_EQ(TMSystem::getLoginLayer(), screen) << command;
    }
}

TEST_F(CoreAnswersTest, VersionCheck) {
    // force picks the outcome: 0 offers the download in a mode 8 box, 2 shows nothing and only
    // stores its values, 1 shows a mode 6 box.
    answer("checkupdate", R"({"code":0,"info":{"force":0}})");
    EXPECT_EQ(box()->getMode(), 8);
    EXPECT_EQ(boxText(), "发现新版本，是否下载? ");
    // Hidden by hand, since the next answer must not show a box and nothing else would take this
    // one away.
    box()->setVisible(false);
    answer("checkupdate", R"({"code":0,"info":{"force":2,"updateurl":"http://127.0.0.1:1/u"}})");
    EXPECT_FALSE(boxShowing());
    EXPECT_EQ(settings()->getIntegerForKey("force"), 2);
    EXPECT_EQ(settings()->getStringForKey("updateurl"), "http://127.0.0.1:1/u");
    answer("checkupdate", R"({"code":0,"info":{"force":1}})");
    EXPECT_EQ(box()->getMode(), 6);
}

TEST_F(CoreAnswersTest, CardRewardBoxesAreMadeOnceAndReused) {
    const std::string body =
        R"({"code":0,"info":{"isGetMonthToday":1,"isGetWeekToday":1,"monthreward":"M","weekreward":"W"}})";
    answer("cardGet", body);
    auto* month = dynamic_cast<Tips*>(scene()->getChildByTag(TAG_MONTH_REWARD_BOX));
    auto* week = dynamic_cast<Tips*>(scene()->getChildByTag(TAG_WEEK_REWARD_BOX));
    ASSERT_TRUE(month && week);
    EXPECT_TRUE(month->isVisible() && week->isVisible());
    EXPECT_EQ(month->getRichText()->getDumpText(), "M");
    // Counted after the first answer, so a second pair of boxes, or one box made again without
    // removing the old one, would change the number.
    size_t children = scene()->getChildrenCount();
    answer("cardGet", body);
    EXPECT_EQ(scene()->getChildrenCount(), children);
}

TEST_F(CoreAnswersTest, LobbyPushesAndUnknownTags) {
    roomLayer* lobby = roomLayer::create();
    // Answers find their screens through these tags, so the lobby, the tree and the card screen
    // have to hang in the scene before the first answer is fed.
    CoreUi::rootLayer()->addChild(lobby, Z_LOBBY, TAG_LOBBY);
    TreeLayer* tree = TreeLayer::create();
    lobby->addChild(tree, 30, TAG_MONEY_TREE);
    cardLayer* cards = cardLayer::create();
    lobby->addChild(cards, 30, TAG_OFFER_SCREEN);
    // Starts from values that no answer below contains, so the 5 and 0 checked later must have
    // been written by one.
    cards->upDateTimeLast(-1, -1);
    answer("treeDo", R"({"code":0,"info":{"coin":1,"nexttime":2,"speed":3,"maxcoin":4}})");
    answer("treeGet", R"({"code":0,"info":{"coin":1,"nexttime":2,"speed":"3","maxcoin":4}})");  // wrong kind
    // The count arrives as text. 120 is past what the badge spells out, so it must read 99+.
    answer("requireMailCount", R"({"code":0,"count":"120"})");
    answer("cardCheck", R"({"code":0,"info":{"monthCardTime":5,"weekCardTime":0}})");
    answer("cardCheck", R"({"code":0,"info":{"monthCardTime":0,"weekCardTime":0}})");
    // treeDo counts as a harvest and treeGet as a state answer. The treeGet body has speed as
    // text, so the whole answer is dropped and its counter stays 0.
    EXPECT_EQ(tree->harvestAnswers(), 1);
    EXPECT_EQ(tree->stateAnswers(), 0);
    const TreeLayer::State& state = tree->state();
    // The treeDo body has no getcoin, which therefore reads 0, while the other four values are
    // taken over in order.
    EXPECT_EQ(std::vector<int>({state.coin, state.nexttime, state.speed, state.maxcoin, state.getcoin}),
              (std::vector<int>{1, 2, 3, 4, 0}));
    // Only the answer with a card left reaches the card screen.
    EXPECT_EQ(cards->weekLeft(), 0);
    EXPECT_EQ(cards->monthLeft(), 5);
    ASSERT_NE(lobby->mailBadge(), nullptr);
    EXPECT_TRUE(lobby->mailBadge()->isVisible());
    auto* count = dynamic_cast<engine::TextBase*>(lobby->mailBadge()->getChildByName("ct"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "99+");
    if (box())
        box()->setVisible(false);  // the lobby's own requests find no connection
    // Set so that the check below proves that even an answer nobody handles ends the busy state.
    CoreUi::setBusy(true);
    answer("noSuchTag", R"({"code":0})");
    EXPECT_TRUE(log().contains("unknown tag \"noSuchTag\""));
    EXPECT_FALSE(CoreUi::isBusy());
    EXPECT_FALSE(boxShowing());
    // The new host is both stored and used at once: apiUrl() gives it without a restart.
    answer("checkhost", R"({"host":"http://127.0.0.1:9"})");
    EXPECT_EQ(settings()->getStringForKey("jsonhost"), "http://127.0.0.1:9");
    EXPECT_EQ(web()->apiUrl(), "http://127.0.0.1:9");
}

TEST_F(CoreAnswersTest, OrderAnswersOpenEncodedPaymentPages) {
    roomLayer* lobby = roomLayer::create();
    CoreUi::rootLayer()->addChild(lobby, Z_LOBBY, TAG_LOBBY);
    // The page address takes gid and usertoken from the stored login, not from the order answer,
    // so both are set first. The token holds a space to show that it is encoded.
    settings()->setIntegerForKey("accountId", 55);
    SecureSettings::setSecret("usertoken", "u t");
    answer("checkhost", R"({"host":"http://127.0.0.1:9"})");
    // An order answer without a code member counts as a success. The order id o&x=1 has to become
    // o%26x%3D1, or it would split into a second query parameter.
    order(2, R"({"info":{"price":"6","orderid":"o&x=1","productid":"p 1","product_name":"n"}})");
    auto* page = dynamic_cast<webviewLayer*>(lobby->getChildByTag(TAG_WEB_PAGE));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getUrl(),
              "http://127.0.0.1:9/llpay?productid=p%201&price=6&orderid=o%26x%3D1&gid=55&usertoken=u%20t");
    // Removed so that the next lookup by tag can only find the page made for the next order.
    lobby->removeChildByTag(TAG_WEB_PAGE);
    order(7, R"({"code":0,"info":{"price":"6","orderid":"o1","productid":"p","product_name":"n"}})");
    page = dynamic_cast<webviewLayer*>(lobby->getChildByTag(TAG_WEB_PAGE));
    ASSERT_NE(page, nullptr);
    // rfind with position 0 tests only the start of the address: type 7 goes to another page and
    // names itself in paytype.
    EXPECT_EQ(page->getUrl().rfind("http://127.0.0.1:9/yeepay?paytype=7&productid=p&", 0), 0u);
    lobby->removeChildByTag(TAG_WEB_PAGE);
    // These pay types have no web page, so the lobby must stay without one.
    for (int type : {4, 10, 11, 0}) order(type, R"({"info":{"orderid":"o1"}})");
    EXPECT_EQ(lobby->getChildByTag(TAG_WEB_PAGE), nullptr);
    order(2, R"({"code":3,"msg":"no"})");
    EXPECT_EQ(boxText(), "no");
    // The same call as order() makes, but with a failed transport, which order() cannot express.
    web()->handleOrderAnswer("2", false, 0, "", 0, "x");
    EXPECT_EQ(boxText(), "网络连接失败");
    // The token must be missing from the log in both forms, plain and as encoded into the page
    // address.
    EXPECT_FALSE(log().contains("u t"));
    EXPECT_FALSE(log().contains("u%20t"));
}

TEST_F(CoreAnswersTest, AnswersOfAnyShapeAreSafe) {
    const char* tags[] = {"sendLoginPhone",   "sendBindPhone",      "treeGet",          "treeDo",
                          "checkupdate",      "checkhost",          "resetpasswdCheck", "resetpasswdSet",
                          "requireOrder",     "sendRankWARranks",   "requireZadanRank", "requireZadanMsglist",
                          "sendRankCharm",    "sendRankRich",       "sendRankMax",      "requireSslextInfo",
                          "sendRankSsl",      "requireNotice",      "requireMail",      "sendMailNormal",
                          "requireMailCount", "uploadimg",          "requireWarSeat",   "cardCheck",
                          "cardGet",          "requireWechatPrepay"};
    // The bodies go wrong at different levels: nothing at all, a root that is no object, code as
    // text, info as a number, members of the wrong kind, and lists with wrong or empty entries.
    const char* bodies[] = {
        "",
        "null",
        "[1,2]",
        R"({"code":"0"})",
        R"({"code":0,"info":5})",
        R"({"code":0,"info":{"info":{}},"lists":[],"count":3,"host":4,"gonggao":{}})",
        R"({"code":0,"info":[{"x":1}],"lists":{"csys":1,"sysList":7,"cUser":1,"userList":[{}]}})"};
    // 26 tags by 7 bodies make 182 answers. No lobby is open, so handlers also run without the
    // screen they would update. The test passes when all of them return.
    for (const char* tag : tags)
        for (const char* body : bodies) answer(tag, body);
    SUCCEED();
}

TEST_F(CoreAnswersTest, AnswersNestedDeeperThanAnyAnswerAreBadData) {
    // The host member stands before the deep one, so an unchanged jsonhost shows that the whole
    // answer was refused and not just the part after the limit.
    auto nested = [](int depth) {
        return R"({"code":0,"host":"http://deep.example","x":)" + std::string(size_t(depth), '[') +
               std::string(size_t(depth), ']') + "}";
    };
    // The whole answer nests one deeper than the array.
    answer("checkhost", nested(62));
    EXPECT_EQ(settings()->getStringForKey("jsonhost"), "http://deep.example");
    settings()->setStringForKey("jsonhost", "http://kept.example");
    // 65 levels in all are refused, where the 63 above were accepted.
    answer("checkhost", nested(64));
    EXPECT_EQ(settings()->getStringForKey("jsonhost"), "http://kept.example");
    // Far deeper than a stack holds; brackets inside strings are text.
    answer("checkhost", std::string(300000, '['));
    // The 300 brackets are the text of x. The escaped quote after them does not end that text, so
    // the bracket behind it must not count as nesting either.
    answer("checkhost",
           R"({"code":0,"host":"http://text.example","x":")" + std::string(300, '[') + "\\\"[\"}");
    EXPECT_EQ(settings()->getStringForKey("jsonhost"), "http://text.example");
    order(1, std::string(300000, '{'));
}

TEST_F(CoreAnswersTest, SecretsNeverReachTheSettingsFileInClear) {
    answer("sendLoginPhone", loginBody(R"(,"phone":"13800000000")"));
    answer("resetpasswdCheck", R"({"code":0,"info":{"gid":5,"usertoken":"reset-SECRET"}})");
    EXPECT_EQ(SecureSettings::getSecret("resetusertoken"), "reset-SECRET");
    EXPECT_EQ(SecureSettings::getSecret("PhoneTokenCacheToken"), "tok-SECRET");
    // Settings may still be in memory only; the file has to be written before it is read back.
    ASSERT_TRUE(settings()->flush());
    std::ifstream in(settings()->filePath());
    const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An unreadable or empty file would pass the search below without proving anything.
    EXPECT_FALSE(stored.empty());
    // Both tokens contain the same marker word, so one search covers the login token and the reset
    // token.
    EXPECT_EQ(stored.find("SECRET"), std::string::npos) << stored;
}

TEST_F(CoreAnswersTest, UntickingRememberPasswordForgetsIt) {
    loginLayer* screen = TMSystem::getLoginLayer();
    ASSERT_NE(screen, nullptr);
    auto* remember = dynamic_cast<engine::CheckBox*>(
        screen->getLayoutRoot()->getChildByName("Panel_2")->getChildByName("CheckBox_p"));
    ASSERT_NE(remember, nullptr);
    SecureSettings::setSecret("pwd", "pw-kept");
    // Set directly and not by a tap, so the single tap that follows is the one that unticks it.
    remember->setSelected(true);
    ASSERT_TRUE(tap(remember));
    EXPECT_FALSE(remember->isSelected());
    EXPECT_EQ(settings()->getIntegerForKey("PWDremb"), 0);
    // An absent secret reads as empty text, so this shows that the stored password is gone.
    EXPECT_EQ(SecureSettings::getSecret("pwd"), "");
}

}  // namespace
}  // namespace coretest
