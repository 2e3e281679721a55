// The core against the stand-in Java host: WeChat login, payments, SMS codes, protected secrets,
// device data in the signed queries, missing methods.
#include "AgentMsg.pb.h"
#include "CoreEntry.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "MobUtils.h"
#include "Pay.h"
#include "PeersFixture.h"
#include "VersionTool.h"
#include "host/HostClasses.h"
#include "host/JniHelper.h"
#include "host/StandInHost.h"
#include "host/TestJvm.h"
#include "webviewLayer.h"

namespace coretest {
namespace {

class CoreHostTest : public PeersTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(host::startTestJvm(), nullptr);
        CoreEntry::installNativeHooks();
    }
    void SetUp() override {
        PeersTest::SetUp();
        host::StandInHost::reset();
    }
    static std::vector<host::HostCall> callsOf(const std::string& method) {
        std::vector<host::HostCall> out;
        for (const auto& c : host::StandInHost::calls())
            if (c.method == method)
                out.push_back(c);
        return out;
    }
    static void native(const char* method, const char* signature, host::JniHelper::Args args) {
        ASSERT_EQ(host::JniHelper::callStaticVoidMethod(host::kActivityClass, method, signature, args),
                  host::CallStatus::Called)
            << method;
    }
    void quickLogin() {
        enterLogin();
        ASSERT_TRUE(tap(button("Panel_2", "Button_6")));
        ASSERT_TRUE(waitLobby());
    }
};

TEST_F(CoreHostTest, WechatLoginThroughTheHost) {
    web->addWechatCode("wx-code-1", "open-1", "微信玩家");
    enterLogin();
    engine::Button* wx = button(nullptr, "Button_wx");
    ASSERT_TRUE(tap(wx));
    auto reg = callsOf("registerWx");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].args, (std::vector<std::string>{CoreConfig::wxAppId()}));
    EXPECT_EQ(callsOf("sendAuthRequest").size(), 1u);
    native("nativePushWxCode", "(Ljava/lang/String;Ljava/lang/String;)V", {"wx-code-1", "state"});
    ASSERT_TRUE(waitLobby());
    EXPECT_FALSE(log().contains("wx-code-1"));
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("autologin"), 2);
    bool named = false;
    for (const auto& r : game->received()) {
        if (r.frame.command != game_cmd::CREATE_PLAYER)
            continue;
        agent_msg::CreatePlayer create;
        create.ParsePartialFromString(r.frame.body);
        named = create.name() == "微信玩家";
    }
    EXPECT_TRUE(named);
}

TEST_F(CoreHostTest, OrdersReachTheirHostMethodsInOrder) {
    quickLogin();
    const int gid = engine::Settings::getInstance()->getIntegerForKey("accountId");
    auto* web = HttpCusClient::getInstance();
    for (int type : {1, 5, 9, 2, 3}) web->requireAndroidOrder(gid, "hkpay_price298", type);
    ASSERT_TRUE(pumpUntil([] { return !callsOf("wxxcz").empty(); }, 10));
    settleHttp();
    auto alipay = callsOf("alipay");
    ASSERT_EQ(alipay.size(), 1u);
    ASSERT_EQ(alipay[0].args.size(), 6u);
    EXPECT_EQ(alipay[0].args[0], "hkpay_price298");
    EXPECT_EQ(alipay[0].args[1], "金币礼包");
    EXPECT_EQ(alipay[0].args[2], "金币礼包");
    EXPECT_EQ(alipay[0].args[4], "2.98");
    EXPECT_EQ(alipay[0].args[5], std::to_string(gid));
    auto yt = callsOf("ytPay");
    ASSERT_EQ(yt.size(), 1u);
    ASSERT_EQ(yt[0].args.size(), 4u);
    EXPECT_EQ(yt[0].args[1], "2.98");
    EXPECT_EQ(yt[0].args[2], "hkpay_price298");
    EXPECT_EQ(yt[0].args[3], std::to_string(gid));
    EXPECT_FALSE(yt[0].args[0].empty());
    auto wx = callsOf("wxxcz");
    ASSERT_EQ(wx.size(), 1u);
    ASSERT_EQ(wx[0].args.size(), 7u);
    EXPECT_EQ(wx[0].args[0], this->web->options().wechatPartnerId);
    EXPECT_EQ(wx[0].args[3], "Sign=WXPay");
    EXPECT_EQ(wx[0].args[6], "1111");
    int pages = 0;
    for (auto* c : CoreUi::lobby()->getChildren())
        if (auto* page = dynamic_cast<webviewLayer*>(c)) {
            ++pages;
            EXPECT_NE(page->getUrl().find("orderid="), std::string::npos);
        }
    EXPECT_EQ(pages, 2);
}

TEST_F(CoreHostTest, SecretsAreStoredProtectedAndReadBack) {
    webservice::NewAccount a;
    a.name = "carol";
    a.password = "pw-carol";
    ASSERT_GT(web->addAccount(a), 0);
    enterLogin();
    login()->editBox(101)->setText("carol");
    login()->editBox(102)->setText("pw-carol");
    ASSERT_TRUE(tap(button("Panel_2", "Button_8")));
    ASSERT_TRUE(waitLobby());
    auto* s = engine::Settings::getInstance();
    for (const char* key : {"pwd", "usertoken"}) {
        ASSERT_TRUE(s->hasKey(key)) << key;
        EXPECT_EQ(s->getStringForKey(key).find("pw-carol"), std::string::npos);
    }
    const std::string token = SecureSettings::getSecret("usertoken");
    EXPECT_NE(s->getStringForKey("usertoken"), token);
    SecureSettings::resetCache();  // as after a restart
    EXPECT_EQ(SecureSettings::getSecret("usertoken"), token);
    EXPECT_EQ(SecureSettings::getSecret("pwd"), "pw-carol");
    advance(1.f);
    enterLogin();  // the remembered password fills the box
    EXPECT_EQ(login()->editBox(102)->getText(), "pw-carol");

    s->setIntegerForKey("PWDremb", 0);  // remember-password off: nothing kept
    HttpCusClient::getInstance()->sendNormalLogin("carol", "pw-carol");
    EXPECT_FALSE(s->hasKey("pwd"));
    settleHttp();
}

TEST_F(CoreHostTest, DeviceDataGoesIntoTheSignedQuery) {
    host::StandInHost::setValue("model", "Pixel 5");
    host::StandInHost::setValue("uuid", "uu 1.2");
    host::StandInHost::setValue("channelName", "web");
    enterLogin();
    HttpCusClient::getInstance()->treeGet();
    HttpCusClient::getInstance()->treeGet();
    settleHttp();
    std::vector<std::string> queries;
    for (const auto& r : web->requests())
        if (r.path == "/tree/get")
            queries.push_back(r.query);
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[0], queries[1]);
    EXPECT_NE(queries[0].find("_._Pixel%205_._"), std::string::npos);
    // A space in a device value would make a URL that the transfer refuses; "." may stand as it is.
    EXPECT_NE(queries[0].find("&ident=&d=uu%201.2_._"), std::string::npos);
    EXPECT_NE(queries[0].find("&channel=web&ts="), std::string::npos);
}

TEST_F(CoreHostTest, SmsCodeResultReachesTheCallback) {
    std::vector<bool> results;
    MobUtils::getInstance()->codeCallback = [&](bool ok) { results.push_back(ok); };
    ASSERT_EQ(host::JniHelper::callStaticVoidMethod(host::kSmsClass, "onMobCodeSaved", "(I)V", {1}),
              host::CallStatus::Called);
    ASSERT_EQ(host::JniHelper::callStaticVoidMethod(host::kSmsClass, "onMobCodeSaved", "(I)V", {0}),
              host::CallStatus::Called);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    MobUtils::getInstance()->codeCallback = nullptr;
    MobUtils::getInstance()->getMobCode("13800000000");
    auto sms = callsOf("getMobCode");
    ASSERT_EQ(sms.size(), 1u);
    EXPECT_EQ(sms[0].args, (std::vector<std::string>{"86", "13800000000"}));
}

TEST_F(CoreHostTest, PlayersGroupUsesTheConfiguredKey) {
    host::StandInHost::setValue("joinQQGroup", "true");
    EXPECT_TRUE(VersionTool::getInstance()->joinQQgroup());
    auto calls = callsOf("joinQQGroup");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{CoreConfig::qqGroupKey()}));
    EXPECT_EQ(CoreConfig::qqGroupKey().size(), 32u);
    host::StandInHost::setValue("joinQQGroup", "false");
    EXPECT_FALSE(VersionTool::getInstance()->joinQQgroup());
    host::StandInHost::setVariant(host::StandInHost::Variant::Bare);
    EXPECT_FALSE(VersionTool::getInstance()->joinQQgroup());
    EXPECT_EQ(VersionTool::getInstance()->getChannel(), "");
}

TEST_F(CoreHostTest, MissingHostMethodsAreSkipped) {
    host::StandInHost::setVariant(host::StandInHost::Variant::Bare);
    Pay::payorder("p", "n", "1", "n", "o", 1, 1);
    Pay::getInstance()->WechatCZ("a", "b", "c", "d", "e", "f");
    EXPECT_TRUE(callsOf("alipay").empty());
    EXPECT_TRUE(log().contains("DO not have AppActivity wechatcz   method "));
    host::StandInHost::setVariant(host::StandInHost::Variant::Full);
    Pay::payorder("p", "n", "1", "n", "o", 1, 7);  // a type without a host method
    EXPECT_TRUE(callsOf("alipay").empty());
    EXPECT_TRUE(callsOf("ytPay").empty());
}

}  // namespace
}  // namespace coretest
