// The host bridge against the stand-in Java host in a real VM (one per test program).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/HostClasses.h"
#include "host/JavaText.h"
#include "host/JniHelper.h"
#include "host/KeyStore.h"
#include "host/NativeEntry.h"
#include "host/StandInHost.h"
#include "host/TestJvm.h"
#include "plugins/AgentManager.h"
#include "plugins/PluginJniHelper.h"
#include "support/LogCapture.h"

using namespace host;
using ::testing::HasSubstr;

namespace {

constexpr const char* kS = "Ljava/lang/String;";

std::string sig(const std::string& params, const std::string& result) {
    return "(" + params + ")" + result;
}

using LogCapture = pelorin::test::ScopedLogCapture;

class HostJvm : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = startTestJvm();
        ASSERT_NE(env_, nullptr);
        ASSERT_TRUE(StandInHost::reset());
        setNativeHooks({});
        anysdk::framework::AgentManager::getInstance()->unloadAllPlugins();
    }
    void TearDown() override {
        if (env_) {
            EXPECT_FALSE(env_->ExceptionCheck());
        }
        setNativeHooks({});
    }

    static JavaObject activity() {
        auto a = JniHelper::getActivity();
        EXPECT_TRUE(a.called());
        return std::move(a.value);
    }

    JNIEnv* env_ = nullptr;
};

TEST_F(HostJvm, StartHandsTheVmToTheCallFacilityAndThePlugins) {
    ASSERT_NE(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(anysdk::framework::PluginJniHelper::getJavaVM(), JniHelper::getJavaVM());
    EXPECT_EQ(startTestJvm(), env_);  // the second start returns the running VM
}

TEST_F(HostJvm, TextRoundTripsThroughJavaStrings) {
    const std::string texts[] = {
        "", "plain", "钱币不够", "\xF0\x9F\x98\x80", "中\xF0\x9F\x98\x80文", std::string("a\0b", 3)};
    for (const std::string& text : texts) {
        auto copy = JniHelper::callStaticObjectMethod("java/lang/String", "valueOf",
                                                      "(Ljava/lang/Object;)Ljava/lang/String;", {text});
        ASSERT_TRUE(copy.called());
        // Java sees the real characters: code points and UTF-16 units as a Java literal would have.
        const std::u16string units = utf8ToUtf16(text);
        EXPECT_EQ(JniHelper::callIntMethod(copy.value, "length", "()I").value,
                  static_cast<int>(units.size()));
        auto back = JniHelper::callStringMethod(copy.value, "toString", "()Ljava/lang/String;");
        ASSERT_TRUE(back.called());
        EXPECT_EQ(back.value, text);
    }
    auto made = JniHelper::callStaticObjectMethod(
        "java/lang/String", "valueOf", "(Ljava/lang/Object;)Ljava/lang/String;", {"中\xF0\x9F\x98\x80"});
    EXPECT_EQ(JniHelper::callIntMethod(made.value, "codePointCount", "(II)I", {0, 3}).value, 2);
    // Made in Java, read in C++: a 4-byte character and Chinese text.
    EXPECT_EQ(JniHelper::callStaticStringMethod("java/lang/Character", "toString", "(I)Ljava/lang/String;",
                                                {0x1F600})
                  .value,
              "\xF0\x9F\x98\x80");
    EXPECT_EQ(JniHelper::callStaticStringMethod("java/lang/Character", "toString", "(I)Ljava/lang/String;",
                                                {0x4E2D})
                  .value,
              "中");
}

TEST_F(HostJvm, ActivityAnswersDeviceDataFromSettings) {
    const struct {
        const char* method;
        const char* key;
        const char* value;
    } cases[] = {
        {"getUUID", "uuid", "uuid-1"},
        {"getDeviceId", "deviceId", "dev 2"},
        {"getSim", "sim", "sim-3"},
        {"getVersionName", "versionName", "2.4.1"},
        {"getChannelName", "channelName", "渠道"},
        {"getVerCode", "verCode", "241"},
        {"getLineNumber", "lineNumber", "+86 138"},
        {"getModel", "model", "Phone \xF0\x9F\x98\x80 X"},
    };
    JavaObject a = activity();
    for (const auto& c : cases) {
        ASSERT_TRUE(StandInHost::setValue(c.key, c.value));
        auto answer = JniHelper::callStringMethod(a, c.method, "()Ljava/lang/String;");
        EXPECT_TRUE(answer.called()) << c.method;
        EXPECT_EQ(answer.value, c.value) << c.method;
    }
    auto joined = JniHelper::callBooleanMethod(a, "joinQQGroup", "(Ljava/lang/String;)Z", {"abc"});
    EXPECT_TRUE(joined.called());
    EXPECT_TRUE(joined.value);
    StandInHost::setValue("joinQQGroup", "false");
    EXPECT_FALSE(JniHelper::callBooleanMethod(a, "joinQQGroup", "(Ljava/lang/String;)Z", {"abc"}).value);
    StandInHost::reset();
    EXPECT_EQ(JniHelper::callStringMethod(a, "getVersionName", "()Ljava/lang/String;").value, "1.0.0");
}

TEST_F(HostJvm, FailedLookupsAreLoggedSkippedAndLeaveNoException) {
    JavaObject a = activity();
    enum Kind { StaticVoid, InstanceVoid, StaticInt };
    const std::string ss = std::string(kS) + kS;
    const struct {
        Kind kind;
        const char* cls;
        const char* method;
        std::string signature;
        JniHelper::Args args;
        CallStatus status;
        const char* logged;
    } cases[] = {
        {StaticVoid,
         "pelorin/host/NoSuchActivity",
         "getMobCode",
         sig(ss, "V"),
         {"86", "1"},
         CallStatus::MissingClass,
         "class not found"},
        {StaticVoid,
         kActivityClass,
         "getMobCodes",
         sig(ss, "V"),
         {"86", "1"},
         CallStatus::MissingMethod,
         "method not found"},
        {StaticVoid,
         kActivityClass,
         "getMobCode",
         sig(kS, "V"),
         {"86"},
         CallStatus::MissingMethod,
         "method not found"},
        {StaticVoid, kImagePickerClass, "openPhoto", "()Z", {}, CallStatus::BadArguments, "do not fit"},
        {InstanceVoid,
         nullptr,
         "payByCard",
         sig(kS, "V"),
         {"1"},
         CallStatus::MissingMethod,
         "method not found"},
        {InstanceVoid,
         nullptr,
         "alipay",
         sig(ss + ss + ss, "V"),
         {"1", "2", "3", "4", "5", "6"},
         CallStatus::MissingMethod,
         "method not found"},
        {InstanceVoid, nullptr, "registerWx", sig(kS, "V"), {7}, CallStatus::BadArguments, "do not fit"},
        {StaticVoid,
         kActivityClass,
         "getMobCode",
         sig(ss, "V"),
         {"86"},
         CallStatus::BadArguments,
         "do not fit"},
        {StaticVoid,
         kActivityClass,
         "jumptoUrl",
         "(Ljava/lang/String",
         {"u"},
         CallStatus::BadArguments,
         "do not fit"},
        {StaticInt, "java/lang/Integer", "parseInt", sig(kS, "I"), {"x"}, CallStatus::JavaException, "threw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + c.signature);
        LogCapture log;
        CallStatus status = CallStatus::Called;
        switch (c.kind) {
            case StaticVoid:
                status = JniHelper::callStaticVoidMethod(c.cls, c.method, c.signature.c_str(), c.args);
                break;
            case InstanceVoid:
                status = JniHelper::callVoidMethod(a, c.method, c.signature.c_str(), c.args);
                break;
            case StaticInt: {
                auto r = JniHelper::callStaticIntMethod(c.cls, c.method, c.signature.c_str(), c.args);
                EXPECT_EQ(r.value, 0);
                status = r.status;
                break;
            }
        }
        EXPECT_EQ(status, c.status);
        EXPECT_FALSE(env_->ExceptionCheck());
        EXPECT_THAT(log.all(), HasSubstr(c.logged));
    }
    // Nothing ran, and the bridge still works, also with an exception left pending by someone else.
    EXPECT_TRUE(StandInHost::calls().empty());
    env_->ThrowNew(env_->FindClass("java/lang/IllegalStateException"), "left over");
    EXPECT_EQ(JniHelper::callStaticVoidMethod(kActivityClass, "jumptoUrl", sig(kS, "V").c_str(), {"u"}),
              CallStatus::Called);
    EXPECT_EQ(StandInHost::calls().size(), 1u);
}

TEST_F(HostJvm, ActivityVariantsWithoutMethodsOrWithoutActivity) {
    ASSERT_TRUE(StandInHost::setVariant(StandInHost::Variant::Bare));
    JavaObject bare = activity();
    ASSERT_TRUE(bare);
    LogCapture log;
    EXPECT_FALSE(JniHelper::hasMethod(bare, "getUUID", "()Ljava/lang/String;"));
    auto uuid = JniHelper::callStringMethod(bare, "getUUID", "()Ljava/lang/String;");
    EXPECT_EQ(uuid.status, CallStatus::MissingMethod);
    EXPECT_EQ(uuid.value, "");
    auto joined = JniHelper::callBooleanMethod(bare, "joinQQGroup", "(Ljava/lang/String;)Z", {"k"});
    EXPECT_EQ(joined.status, CallStatus::MissingMethod);
    EXPECT_FALSE(joined.value);
    EXPECT_FALSE(KeyStore::protect("pw").has_value());
    EXPECT_THAT(log.all(),
                HasSubstr("pelorin.host.BareActivity.getUUID()Ljava/lang/String; skipped: method not found"));

    ASSERT_TRUE(StandInHost::setVariant(StandInHost::Variant::None));
    auto none = JniHelper::getActivity();
    EXPECT_EQ(none.status, CallStatus::NullObject);
    EXPECT_EQ(JniHelper::callVoidMethod(none.value, "sendAuthRequest", "()V"), CallStatus::NullObject);

    ASSERT_TRUE(StandInHost::setVariant(StandInHost::Variant::Full));
    EXPECT_TRUE(JniHelper::hasMethod(activity(), "getUUID", "()Ljava/lang/String;"));
}

TEST_F(HostJvm, RecordKeepsEveryCallWithItsSignatureAndArgumentsInOrder) {
    JavaObject a = activity();
    const std::string alipay =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";
    const std::string wxxcz =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
        "lang/String;I)V";
    const std::string ytPay = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    ASSERT_EQ(
        JniHelper::callVoidMethod(a, "alipay", alipay.c_str(), {"p1", "钻石", "钻石", "o9", "6.00", 1234}),
        CallStatus::Called);
    ASSERT_EQ(JniHelper::callVoidMethod(a, "ytPay", ytPay.c_str(), {"o9", "6.00", "p1", "1234"}),
              CallStatus::Called);
    ASSERT_EQ(JniHelper::callVoidMethod(a, "wxxcz", wxxcz.c_str(),
                                        {"pa", "pr", "no", "Sign=WXPay", "17", "si", 1111}),
              CallStatus::Called);
    const std::string wxpay =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/"
        "lang/String;I)V";
    ASSERT_EQ(JniHelper::callVoidMethod(
                  a, "wxpay", wxpay.c_str(),
                  {"p1", "钻石", "钻石", "o9", "6.00", "http://127.0.0.1/wxnotify/o9/1234", 1234}),
              CallStatus::Called);
    ASSERT_EQ(JniHelper::callVoidMethod(a, "registerWx", "(Ljava/lang/String;)V", {"wxid"}),
              CallStatus::Called);
    ASSERT_EQ(JniHelper::callVoidMethod(a, "sendAuthRequest", "()V"), CallStatus::Called);
    ASSERT_EQ(
        JniHelper::callStaticVoidMethod(kActivityClass, "getMobCode",
                                        "(Ljava/lang/String;Ljava/lang/String;)V", {"86", "13800000000"}),
        CallStatus::Called);
    ASSERT_EQ(JniHelper::callStaticVoidMethod(kActivityClass, "commitMobCode",
                                              "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                              {"86", "second", nullptr}),
              CallStatus::Called);
    ASSERT_EQ(JniHelper::callStaticVoidMethod(kImagePickerClass, "openPhoto", "()V"), CallStatus::Called);
    ASSERT_EQ(JniHelper::callStaticVoidMethod(kImagePickerClass, "openCamera", "()V"), CallStatus::Called);
    EXPECT_TRUE(JniHelper::callBooleanMethod(a, "chatQQ", "()Z").value);

    const std::vector<HostCall> expected = {
        {"alipay", alipay, {"p1", "钻石", "钻石", "o9", "6.00", "1234"}},
        {"ytPay", ytPay, {"o9", "6.00", "p1", "1234"}},
        {"wxxcz", wxxcz, {"pa", "pr", "no", "Sign=WXPay", "17", "si", "1111"}},
        {"wxpay", wxpay, {"p1", "钻石", "钻石", "o9", "6.00", "http://127.0.0.1/wxnotify/o9/1234", "1234"}},
        {"registerWx", "(Ljava/lang/String;)V", {"wxid"}},
        {"sendAuthRequest", "()V", {}},
        {"getMobCode", "(Ljava/lang/String;Ljava/lang/String;)V", {"86", "13800000000"}},
        {"commitMobCode",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {"86", "second", "(null)"}},
        {"openPhoto", "()V", {}},
        {"openCamera", "()V", {}},
        {"chatQQ", "()Z", {}},
    };
    const std::vector<HostCall> calls = StandInHost::calls();
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].signature, expected[i].signature);
        EXPECT_EQ(calls[i].args, expected[i].args) << calls[i].method;
    }
    // The accessor appears when asked for: once per activity fetch, before the calls it served.
    const auto all = StandInHost::calls(true);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().method, "rtnActivity");
    StandInHost::clearCalls();
    EXPECT_TRUE(StandInHost::calls(true).empty());
}

TEST_F(HostJvm, KeyStoreProtectsAndRestoresSecrets) {
    for (const std::string secret : {"", "pass1234", "密码\xF0\x9F\x98\x80"}) {
        auto sealed = KeyStore::protect(secret);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_NE(*sealed, secret);
        EXPECT_EQ(sealed->find(secret.empty() ? "\x01" : secret), std::string::npos);
        EXPECT_NE(KeyStore::protect(secret), sealed);  // a fresh nonce every time
        EXPECT_EQ(KeyStore::unprotect(*sealed), secret);
    }
    auto sealed = KeyStore::protect("pass1234");
    ASSERT_TRUE(sealed.has_value());
    std::string altered = *sealed;
    altered[altered.size() / 2] = altered[altered.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(KeyStore::unprotect(altered).has_value());
    EXPECT_FALSE(KeyStore::unprotect("pass1234").has_value());  // clear text is not a protected form
    EXPECT_FALSE(KeyStore::unprotect("").has_value());
    for (const HostCall& call : StandInHost::calls()) {
        for (const std::string& arg : call.args)
            EXPECT_EQ(arg.find("pass1234"), std::string::npos) << call.method;
    }
}

TEST_F(HostJvm, KeyStoreKeepsItsKeyInAnOwnerOnlyFile) {
    char dir[] = "/tmp/pelorin-keys-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string first = std::string(dir) + "/first.key", second = std::string(dir) + "/second.key";
    auto useKeyFile = [](const std::string& path) {
        return JniHelper::callStaticStringMethod("java/lang/System", "setProperty",
                                                 "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                                 {"pelorin.host.keyfile", path})
            .called();
    };
    ASSERT_TRUE(useKeyFile(first));
    auto sealed = KeyStore::protect("pwd-1");
    ASSERT_TRUE(sealed.has_value());
    struct stat st {};
    ASSERT_EQ(stat(first.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    ASSERT_TRUE(useKeyFile(second));  // another key: the old form does not open
    EXPECT_FALSE(KeyStore::unprotect(*sealed).has_value());
    ASSERT_TRUE(useKeyFile(first));  // the key is read back from its file
    EXPECT_EQ(KeyStore::unprotect(*sealed), "pwd-1");

    { std::ofstream(first, std::ios::trunc) << "short"; }  // a damaged key file is refused, not replaced
    ASSERT_TRUE(useKeyFile(second));
    EXPECT_TRUE(KeyStore::protect("pwd-2").has_value());
    ASSERT_TRUE(useKeyFile(first));
    EXPECT_FALSE(KeyStore::protect("pwd-1").has_value());
    std::ifstream kept(first);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "short");
    JniHelper::callStaticStringMethod("java/lang/System", "clearProperty",
                                      "(Ljava/lang/String;)Ljava/lang/String;", {"pelorin.host.keyfile"});
    std::remove(first.c_str());
    std::remove(second.c_str());
    rmdir(dir);
}

TEST_F(HostJvm, NativeEntryPointsReachTheirHooksWithUtf8Arguments) {
    std::vector<std::string> seen;
    NativeHooks hooks;
    hooks.initPlugins = [&] { seen.push_back("initPlugins"); };
    hooks.changeAvatar = [&](const std::string& p) { seen.push_back("changeAvatar " + p); };
    hooks.payback = [&](const std::string& o, const std::string& p, const std::string& n) {
        seen.push_back("payback " + o + "|" + p + "|" + n);
    };
    hooks.startLoading = [&] { seen.push_back("startLoading"); };
    hooks.stopLoading = [&] { seen.push_back("stopLoading"); };
    hooks.pushWxCode = [&](const std::string& c, const std::string& s) {
        seen.push_back("pushWxCode " + c + "|" + s);
    };
    hooks.startSession = [&] { seen.push_back("startSession"); };
    hooks.stopSession = [&] { seen.push_back("stopSession"); };
    hooks.imageSaved = [&](const std::string& p) { seen.push_back("imageSaved " + p); };
    hooks.mobCodeSaved = [&](int r) { seen.push_back("mobCodeSaved " + std::to_string(r)); };

    const struct {
        const char* cls;
        const char* method;
        const char* signature;
        JniHelper::Args args;
        const char* expected;
    } cases[] = {
        {kActivityClass, "nativeInitPlugins", "()V", {}, "initPlugins"},
        {kActivityClass,
         "nativeChangeAvatar",
         "(Ljava/lang/String;)V",
         {"/sd/头像.jpg"},
         "changeAvatar /sd/头像.jpg"},
        {kActivityClass,
         "nativePayback",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         {"订单\xF0\x9F\x98\x80", "p2", "3"},
         "payback 订单\xF0\x9F\x98\x80|p2|3"},
        {kActivityClass, "nativeStartloading", "()V", {}, "startLoading"},
        {kActivityClass, "nativeStoploading", "()V", {}, "stopLoading"},
        {kActivityClass,
         "nativePushWxCode",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {"code7", nullptr},
         "pushWxCode code7|"},
        {kActivityClass, "nativeStartSession", "()V", {}, "startSession"},
        {kActivityClass, "nativeStopSession", "()V", {}, "stopSession"},
        {kImagePickerClass,
         "onImageSaved",
         "(Ljava/lang/String;)V",
         {"/tmp/pic.png"},
         "imageSaved /tmp/pic.png"},
        {kSmsClass, "onMobCodeSaved", "(I)V", {1}, "mobCodeSaved 1"},
        {kSmsClass, "onMobCodeSaved", "(I)V", {0}, "mobCodeSaved 0"},
    };
    // Unset hooks: every entry point runs and does nothing.
    for (const auto& c : cases)
        EXPECT_EQ(JniHelper::callStaticVoidMethod(c.cls, c.method, c.signature, c.args), CallStatus::Called)
            << c.method;
    EXPECT_TRUE(seen.empty());

    setNativeHooks(hooks);
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(JniHelper::callStaticVoidMethod(c.cls, c.method, c.signature, c.args), CallStatus::Called)
            << c.method;
        expected.push_back(c.expected);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(HostJvm, PluginEntryPointsLoadPluginsAndTrackTheSession) {
    auto* agent = anysdk::framework::AgentManager::getInstance();
    // Before the plug-ins are loaded there is no analytics plug-in to tell.
    EXPECT_EQ(JniHelper::callStaticVoidMethod(kActivityClass, "nativeStartSession", "()V"),
              CallStatus::Called);
    EXPECT_EQ(agent->getAnalyticsPlugin(), nullptr);

    ASSERT_EQ(JniHelper::callStaticVoidMethod(kActivityClass, "nativeInitPlugins", "()V"),
              CallStatus::Called);
    auto* analytics = agent->getAnalyticsPlugin();
    ASSERT_NE(analytics, nullptr);
    JniHelper::callStaticVoidMethod(kActivityClass, "nativeStartSession", "()V");
    EXPECT_TRUE(analytics->isSessionActive());
    JniHelper::callStaticVoidMethod(kActivityClass, "nativeStopSession", "()V");
    EXPECT_FALSE(analytics->isSessionActive());
    EXPECT_EQ(analytics->calls(), (std::vector<std::string>{"startSession", "stopSession"}));
}

TEST_F(HostJvm, OtherThreadsAreAttachedForTheirCalls) {
    StandInHost::setValue("model", "型号");
    std::string model;
    CallStatus status = CallStatus::NoJvm;
    std::thread worker([&] {
        auto a = JniHelper::getActivity();
        auto answer = JniHelper::callStringMethod(a.value, "getModel", "()Ljava/lang/String;");
        status = answer.status;
        model = answer.value;
    });
    worker.join();
    EXPECT_EQ(status, CallStatus::Called);
    EXPECT_EQ(model, "型号");
}

}  // namespace
