// Login roads against the stand-in peers: route lookup, web logins, game-server login, lobby.
#include "AgentMsg.pb.h"
#include "GameCmd.pb.h"
#include "PeersFixture.h"
#include "TipsTwo.h"
#include "engine/ui/Text.h"

namespace coretest {
namespace {

using CoreRoadTest = PeersTest;

// Follows one guest login from the route lookup to the lobby, then checks what it leaves behind:
// the saved account id, the player state, the removal of the login screen and the requests that
// follow.
TEST_F(CoreRoadTest, QuickLoginCreatesThePlayerAndShowsTheLobby) {
    enterLogin();
    EXPECT_EQ(route->requests().size(), 1u);
    EXPECT_EQ(route->requests()[0].path, "/dt/mw5");
    ASSERT_TRUE(tap(button("Panel_2", "Button_6")));
    ASSERT_TRUE(waitLobby());
    // A new account logs in twice: the first LOGIN is followed by CREATE_PLAYER, and only the
    // second, for the player now created, leads on to PLAYER_FLAG_GET.
    EXPECT_EQ(loginCommands(), (std::vector<int>{game_cmd::LOGIN, game_cmd::CREATE_PLAYER, game_cmd::LOGIN,
                                                 game_cmd::PLAYER_FLAG_GET}));
    // The login stored the account id here, and the checks derive the player from it: id 1001
    // would give the name "P1001" and the account "1001".
    const int gid = engine::Settings::getInstance()->getIntegerForKey("accountId");
    for (const auto& r : game->received()) {
        if (r.frame.command != game_cmd::CREATE_PLAYER)
            continue;
        agent_msg::CreatePlayer create;
        // A partial parse also accepts a message without its required fields, so a field left out
        // shows up as a failed comparison with a readable value.
        ASSERT_TRUE(create.ParsePartialFromString(r.frame.body));
        EXPECT_EQ(create.name(), "P" + std::to_string(gid));
        EXPECT_EQ(create.account(), std::to_string(gid));
    }
    EXPECT_TRUE(CPlayer::getInstance()->getLoginStat());
    EXPECT_EQ(CPlayer::getInstance()->Get_PlayerInfo()->account_id(), gid);
    EXPECT_FALSE(CoreUi::isBusy());
    ASSERT_NE(login(), nullptr);
    // The login screen stays for a while after the lobby has appeared. It must still be there
    // after 0.7 s and be gone after 0.85 s in total.
    advance(0.7f);
    EXPECT_NE(login(), nullptr);
    advance(0.15f);
    EXPECT_EQ(login(), nullptr);
    EXPECT_EQ(CoreUi::rootLayer()->getChildByTag(TAG_LOGIN_SCREEN), nullptr);
    EXPECT_NE(CoreUi::find<roomLayer>({TAG_ROOT_LAYER, TAG_LOBBY}), nullptr);
    // The requests started by the login answer carry the new token, so none is refused.
    settleHttp();
    EXPECT_FALSE(boxShowing()) << boxText();
}

TEST_F(CoreRoadTest, LostConnectionLeadsToACleanSecondLogin) {
    enterLogin();
    ASSERT_TRUE(tap(button("Panel_2", "Button_6")));
    ASSERT_TRUE(waitLobby());
    advance(1.f);
    // Remembers the connection of the first login, both to close it from the server side and to
    // compare it with the connection of the second login.
    int first = game->connections().empty() ? 0 : game->connections().back();
    game->closeConnection(first);
    // The client learns of the close only while frames run. The request below has to start when
    // the client already knows that the connection is gone.
    ASSERT_TRUE(pumpUntil([] { return !CServerMsg::getInstance()->isConnect(); }));
    // Stands for any request made without a connection: it brings up a box in mode 2, and that
    // box's button 2 leads back to the login screen.
    CPlayer::getInstance()->GetFriendAdd();
    ASSERT_TRUE(boxShowing());
    EXPECT_EQ(box()->getMode(), 2);
    ASSERT_TRUE(tap(box()->button(2)));
    step();
    ASSERT_NE(login(), nullptr);
    // The new login screen asks for the route again, which makes two lookups in the whole test.
    // Tapping before the answer is in would mix the lookup with the login.
    ASSERT_TRUE(pumpUntil([&] { return route->requests().size() == 2; }, 10));
    settleHttp();
    // The list of login commands covers the whole test, so the second login shows only as growth
    // over this count.
    size_t logins = loginCommands().size();
    ASSERT_TRUE(tap(button("Panel_2", "Button_6")));
    ASSERT_TRUE(waitLobby());
    EXPECT_GT(loginCommands().size(), logins);
    EXPECT_TRUE(CServerMsg::getInstance()->isConnect());
    EXPECT_GT(game->connections().back(), first);
}

// The same screen has to survive a refusal: the second try changes only the password field and
// goes through without entering the screen again.
TEST_F(CoreRoadTest, PasswordLoginRefusedThenAccepted) {
    webservice::NewAccount a;
    a.name = "alice";
    a.password = "pw-right";
    ASSERT_GT(web->addAccount(a), 0);
    enterLogin();
    // Box 101 takes the account name and box 102 the password.
    login()->editBox(101)->setText("alice");
    login()->editBox(102)->setText("pw-wrong");
    ASSERT_TRUE(tap(button("Panel_2", "Button_8")));
    ASSERT_TRUE(pumpUntil([&] { return boxShowing(); }, 10));
    EXPECT_FALSE(boxText().empty());
    EXPECT_EQ(CoreUi::lobby(), nullptr);
    // Hides the refusal, so that the second attempt starts without a box on the screen.
    box()->setVisible(false);
    login()->editBox(102)->setText("pw-right");
    ASSERT_TRUE(tap(button("Panel_2", "Button_8")));
    ASSERT_TRUE(waitLobby());
    EXPECT_EQ(engine::Settings::getInstance()->getStringForKey("acc"), "alice");
    // Without a key store the password is not written at all.
    EXPECT_EQ(engine::Settings::getInstance()->getStringForKey("pwd").find("pw-right"), std::string::npos);
    // The accepted password must not reach the log either.
    EXPECT_FALSE(log().contains("pw-right"));
}

TEST_F(CoreRoadTest, EmptyFieldsAreRefusedOnTheScreen) {
    enterLogin();
    // Both refusals are decided on the screen itself, so this count must not grow.
    size_t before = web->requests().size();
    ASSERT_TRUE(tap(button("Panel_2", "Button_8")));
    // With both fields empty the name is the one reported; the password message comes only once a
    // name has been entered.
    EXPECT_EQ(boxText(), "用户名必须是4-10位数字字母下划线组合");
    EXPECT_FALSE(CoreUi::isBusy());
    login()->editBox(101)->setText("bob");
    ASSERT_TRUE(tap(button("Panel_2", "Button_8")));
    EXPECT_EQ(boxText(), "密码不能为空");
    // Gives a request sent by mistake the time to arrive before the counts are compared.
    settleHttp();
    EXPECT_EQ(web->requests().size(), before);
}

TEST_F(CoreRoadTest, PhoneLoginRefusedThenAcceptedAndCached) {
    webservice::NewAccount a;
    a.phone = "13800000001";
    ASSERT_GT(web->addAccount(a), 0);
    enterLogin();
    panel("Panel_tel")->setVisible(true);
    // On the phone panel, box 1 takes the number and box 2 the code sent by SMS.
    login()->editBox(1)->setText("13800000001");
    // Any code that differs from the service's smsCode option will do; if the two were equal, the
    // refusal would not be tested.
    login()->editBox(2)->setText("111111");
    ASSERT_TRUE(tap(button("Panel_tel", "Button_enter")));
    ASSERT_TRUE(pumpUntil([&] { return boxShowing(); }, 10));
    EXPECT_EQ(CoreUi::lobby(), nullptr);
    box()->setVisible(false);
    login()->editBox(2)->setText(web->options().smsCode);
    ASSERT_TRUE(tap(button("Panel_tel", "Button_enter")));
    ASSERT_TRUE(waitLobby());
    auto* s = engine::Settings::getInstance();
    // Value 1 makes a later start log in by phone without a tap, with the number cached beside it;
    // CachedPhoneLoginWaitsForTheRouteAnswer relies on both.
    EXPECT_EQ(s->getIntegerForKey("autologin"), 1);
    EXPECT_EQ(s->getStringForKey("PhoneTokenCachePhone"), "13800000001");
}

TEST_F(CoreRoadTest, PhoneAndCodeChecks) {
    enterLogin();
    panel("Panel_tel")->setVisible(true);
    struct Case {
        const char* phone;
        const char* code;
        const char* text;
    };
    // The first two rows have a bad number, one digit short or not starting with 1. The other
    // three have a good number with a code of two, eight or no digits.
    const Case cases[] = {{"1380000000", "123", "请填写正确的手机号"},
                          {"23800000000", "123", "请填写正确的手机号"},
                          {"13800000000", "12", "请填写正确的验证码"},
                          {"13800000000", "12345678", "请填写正确的验证码"},
                          {"13800000000", "", "请填写正确的验证码"}};
    for (const auto& c : cases) {
        // Clears away the box of the row before, as neighbouring rows can expect the same text.
        box()->setVisible(false);
        login()->editBox(1)->setText(c.phone);
        login()->editBox(2)->setText(c.code);
        tap(button("Panel_tel", "Button_enter"));
        EXPECT_EQ(boxText(), c.text) << c.phone << " " << c.code;
    }
    box()->setVisible(false);
    // The button that asks for a code applies the same check to the number as the login button
    // does.
    login()->editBox(1)->setText("23800000000");
    tap(button("Panel_tel", "Button_pwd"));
    EXPECT_EQ(boxText(), "请填写正确的手机号");
    login()->editBox(1)->setText("13800000000");
    engine::Button* code = button("Panel_tel", "Button_pwd");
    tap(code);
    // The button locks as soon as it is tapped, before any answer, so a double tap cannot ask for
    // two codes.
    EXPECT_FALSE(code->isEnabled());
    advance(1.0f);
    EXPECT_EQ(code->getTitleText(), "(119)秒");
    // The countdown starts at 120, as one second leaves 119. Together with that second this makes
    // 120.5 s, just past its end, when the button gets its first title back.
    advance(119.5f);
    EXPECT_TRUE(code->isEnabled());
    EXPECT_EQ(code->getTitleText(), "获取验证码");
}

TEST_F(CoreRoadTest, AutomaticLoginsNeedAValidCache) {
    auto* s = engine::Settings::getInstance();
    s->setIntegerForKey("autologin", 1);
    // The cached phone login ran out ten seconds ago, so the start must wait for the user instead
    // of using it.
    s->setDoubleForKey("PhoneTokenCacheExpire", double(std::time(nullptr)) - 10);
    enterLogin();
    EXPECT_FALSE(CoreUi::isBusy());
    // The other automatic login is tried with nothing cached for it by this test.
    s->setIntegerForKey("autologin", 2);
    enterLogin();
    EXPECT_FALSE(CoreUi::isBusy());
    EXPECT_EQ(web->requests().size(), 0u);  // the route lookups went to the route server only
}

TEST_F(CoreRoadTest, WebFaultsOfEachKind) {
    using webservice::Fault;
    struct Case {
        const char* name;
        Fault fault;
        bool lobby;
        const char* text;
    };
    // A member that is missing or has the wrong type ends like a dropped connection: same text, no
    // lobby, and the screen is free again. Only the delayed answer, which is complete, still leads
    // to the lobby.
    const Case cases[] = {
        {"status", Fault::withStatus(500), false, "网络连接失败"},
        {"malformed", Fault::malformedJson(), false, "网络连接失败"},
        {"no token", Fault::removeMember("info.token"), false, "网络连接失败"},
        {"port retyped", Fault::retypeMember("info.servport"), false, "网络连接失败"},
        {"gid retyped", Fault::retypeMember("info.gid"), false, "网络连接失败"},
        {"dropped", Fault::dropConnection(), false, "网络连接失败"},
        {"delayed", Fault::delay(300), true, ""},
    };
    for (const auto& c : cases) {
        // Every row ends in the lobby, with a player logged in. The connection and the login state
        // have to go, or the next row would start from them.
        CServerMsg::getInstance()->disConnect();
        CPlayer::getInstance()->setLoginStat(false);
        web->faults().clear();
        // The fault is tied to the path that the guest button requests, so other web requests are
        // answered as usual.
        web->faults().set("/auth/register/1", c.fault);
        enterLogin();
        ASSERT_TRUE(tap(button("Panel_2", "Button_6"))) << c.name;
        settleHttp();
        if (c.lobby) {
            EXPECT_TRUE(waitLobby()) << c.name;
        } else {
            // Leaves time for a lobby that should not come, since checking at once could miss it.
            advance(0.5f);
            EXPECT_EQ(CoreUi::lobby(), nullptr) << c.name;
            // The text of a box that is not showing counts as empty, so a message left over in a
            // hidden box cannot satisfy the row.
            EXPECT_EQ(boxShowing() ? boxText() : std::string(), c.text) << c.name;
            EXPECT_FALSE(CoreUi::isBusy()) << c.name;
            // The guest button works again: a second tap with the fault gone reaches the lobby.
            web->faults().clear();
            if (box())
                box()->setVisible(false);
            ASSERT_TRUE(tap(button("Panel_2", "Button_6"))) << c.name;
            settleHttp();
            EXPECT_TRUE(waitLobby()) << c.name;
        }
    }
}

}  // namespace
}  // namespace coretest

namespace coretest {
namespace {

class CoreLoginTest : public PeersTest {
protected:
    // The game server refuses this name when a player is created, which
    // NameInUseFallsBackToTheAccountName needs.
    gameserver::ServerOptions gameOptions() const override {
        gameserver::ServerOptions options;
        options.takenNames = {"taken"};
        return options;
    }
    // Collects the names the client asked for, in the order received. A name the server refused is
    // in the list too, so it shows every try and not just the player that came out.
    std::vector<std::string> createdNames() const {
        std::vector<std::string> names;
        for (const auto& r : game->received()) {
            if (r.frame.command != game_cmd::CREATE_PLAYER)
                continue;
            agent_msg::CreatePlayer create;
            create.ParsePartialFromString(r.frame.body);
            names.push_back(create.name());
        }
        return names;
    }
};

TEST_F(CoreLoginTest, LongNicknameIsCutAtACharacterBoundary) {
    // A nickname set before the login is used instead of the "P" name. Six whole characters, 18
    // bytes, are kept; the seventh is dropped as a whole.
    CPlayer::getInstance()->setWechatNick("中文中文中文中");  // 21 bytes
    enterLogin();
    ASSERT_TRUE(tap(button("Panel_2", "Button_6")));
    ASSERT_TRUE(waitLobby());
    EXPECT_EQ(createdNames(), (std::vector<std::string>{"中文中文中文"}));
}

TEST_F(CoreLoginTest, NameInUseFallsBackToTheAccountName) {
    CPlayer::getInstance()->setWechatNick("taken");
    enterLogin();
    ASSERT_TRUE(tap(button("Panel_2", "Button_6")));
    ASSERT_TRUE(waitLobby());
    const int gid = engine::Settings::getInstance()->getIntegerForKey("accountId");
    EXPECT_EQ(createdNames(), (std::vector<std::string>{"taken", "P" + std::to_string(gid)}));
    ASSERT_FALSE(game->connections().empty());
    EXPECT_GE(game->connections().back(), 2);  // a fresh connection for the second try
}

// The panels take turns: Panel_2 is the login, Panel_3 asks for the name and the security
// question, Panel_4 takes the new password, and success leads back to Panel_2.
TEST_F(CoreLoginTest, PasswordResetFlow) {
    webservice::NewAccount a;
    a.name = "dave";
    a.password = "old-pw";
    // Has to match the question picked below through Image_Q3, as the reset names both the
    // question and its answer.
    a.question = 3;
    a.answer = "blue";
    ASSERT_GT(web->addAccount(a), 0);
    enterLogin();
    ASSERT_TRUE(tap(button("Panel_2", "Button_5")));
    EXPECT_TRUE(panel("Panel_3")->isVisible());
    EXPECT_FALSE(panel("Panel_2")->isVisible());
    ASSERT_TRUE(tap(button("Panel_3", "Button_4")));
    ASSERT_TRUE(panel("ScrollView_1")->isVisible());
    ASSERT_TRUE(tap(panel("ScrollView_1")->getChildByName("Image_Q3")));
    EXPECT_FALSE(panel("ScrollView_1")->isVisible());
    EXPECT_EQ(login()->chosenQuestion(), 3);
    EXPECT_EQ(dynamic_cast<engine::TextBase*>(panel("Panel_3")->getChildByName("Text_1"))->getString(),
              "你第一所小学叫什么？");
    login()->editBox(103)->setText("dave");
    login()->editBox(106)->setText("blue");
    ASSERT_TRUE(tap(button("Panel_3", "Button_2")));
    // Panel_4 opens only after the service has accepted the answer, so frames must run first.
    ASSERT_TRUE(pumpUntil([&] { return panel("Panel_4")->isVisible(); }, 10));
    login()->editBox(104)->setText("new-pw");
    login()->editBox(105)->setText("other");
    ASSERT_TRUE(tap(button("Panel_4", "Button_4")));
    // The text is there right after the tap, without waiting: the two entries are compared on the
    // screen.
    EXPECT_EQ(boxText(), "两次密码不一致");
    box()->setVisible(false);
    login()->editBox(105)->setText("new-pw");
    ASSERT_TRUE(tap(button("Panel_4", "Button_4")));
    ASSERT_TRUE(pumpUntil([&] { return panel("Panel_2")->isVisible(); }, 10));
    EXPECT_FALSE(panel("Panel_4")->isVisible());
    box()->setVisible(false);
    login()->editBox(101)->setText("dave");
    login()->editBox(102)->setText("new-pw");
    // Logging in with the new password proves that the service really stored it.
    ASSERT_TRUE(tap(button("Panel_2", "Button_8")));
    ASSERT_TRUE(waitLobby());
}

TEST_F(CoreLoginTest, BackKeyAsksBeforeQuitting) {
    enterLogin();
    releaseKey(engine::KeyCode::Back);
    auto* confirm = dynamic_cast<TipsTwo*>(login()->getChildByTag(164));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getRichText()->getDumpText(), "退出游戏?");
    releaseKey(engine::KeyCode::Return);  // a second key adds no second box
    // Counted by type, because a lookup by tag returns a single child and would hide a second box.
    size_t boxes = 0;
    for (auto* c : login()->getChildren()) boxes += dynamic_cast<TipsTwo*>(c) != nullptr;
    EXPECT_EQ(boxes, 1u);
    // Button 3 dismisses the box and the game goes on; button 1, tapped further down, ends it.
    ASSERT_TRUE(tap(confirm->button(3)));
    EXPECT_EQ(login()->getChildByTag(164), nullptr);
    // After a dismissal the question must come up again, and Backspace asks it just as Back does.
    releaseKey(engine::KeyCode::Backspace);
    confirm = dynamic_cast<TipsTwo*>(login()->getChildByTag(164));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(tap(confirm->button(1)));
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

TEST_F(CoreLoginTest, SecondGameLoginAfterSuccessDoesNothing) {
    enterLogin();
    loginLayer* screen = login();
    ASSERT_TRUE(tap(button("Panel_2", "Button_6")));
    // Waits for the end of the game login rather than for the lobby. The pointer is still good
    // then, because the login screen outlives the login for a short time.
    ASSERT_TRUE(pumpUntil([&] { return screen->gameLoginDone(); }, 10));
    size_t connections = game->connections().size();
    // Address and port are those of the running server, so a call that was not ignored would show
    // up as one more connection.
    screen->send_Login(1, "t", "127.0.0.1", game->port(), 1);
    EXPECT_EQ(game->connections().size(), connections);
    ASSERT_TRUE(waitLobby());
}

TEST_F(CoreRoadTest, CachedPhoneLoginWaitsForTheRouteAnswer) {
    webservice::NewAccount a;
    a.phone = "13800000002";
    ASSERT_GT(web->addAccount(a), 0);
    enterLogin();
    panel("Panel_tel")->setVisible(true);
    login()->editBox(1)->setText("13800000002");
    login()->editBox(2)->setText(web->options().smsCode);
    ASSERT_TRUE(tap(button("Panel_tel", "Button_enter")));
    ASSERT_TRUE(waitLobby());
    settleHttp();
    // The next start: the built-in address leads nowhere, the route answer to the service.
    CServerMsg::getInstance()->disConnect();
    // Forgets the player but not the settings, where the first login left the phone cache: the
    // state of a program started anew.
    CPlayer::getInstance()->clearState();
    // Drops the requests of the first login, so that the search below sees only those of the new
    // start.
    web->clearRequests();
    startRoot();
    // Nothing is tapped after startRoot, so reaching the lobby means that the cached login ran by
    // itself.
    ASSERT_TRUE(waitLobby()) << boxText();
    bool cached = false;
    for (const auto& r : web->requests())
        cached |= r.path == "/auth/login/2" && r.query.find("authphone=13800000002") != std::string::npos;
    EXPECT_TRUE(cached);

    // No route answer at all: after the lookup fails, the built-in address (here the service) is used.
    CServerMsg::getInstance()->disConnect();
    CPlayer::getInstance()->clearState();
    route->stop();
    engine::Settings::getInstance()->setStringForKey(CoreConfig::kWebHostKey, web->baseUrl());
    startRoot();
    ASSERT_TRUE(waitLobby()) << boxText();
}

}  // namespace
}  // namespace coretest
