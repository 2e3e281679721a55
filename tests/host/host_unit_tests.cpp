// The host bridge without a Java VM: text conversion, every call skipped, the plug-in agent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/JavaText.h"
#include "host/JniHelper.h"
#include "host/KeyStore.h"
#include "plugins/AgentManager.h"
#include "support/LogCapture.h"

using namespace host;
using ::testing::HasSubstr;

namespace {

using LogCapture = pelorin::test::ScopedLogCapture;

// Sizes are counted in UTF-16 units, not characters or bytes: the last case has four Chinese
// characters at one unit each, an emoji at two and a letter at one, which gives 7.
TEST(JavaText, WellFormedTextRoundTrips) {
    struct Case {
        std::string utf8;
        std::size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9", 1},              // é, two bytes
        {"中文", 2},                  // three bytes each
        {"\xF0\x9F\x98\x80", 2},      // U+1F600 as a surrogate pair
        {std::string("a\0b", 3), 3},  // an embedded NUL stays one unit
        {"\xF4\x8F\xBF\xBF", 2},      // U+10FFFF, the last code point
        {"钱币不够😀x", 7},
    };
    for (const Case& c : cases) {
        const std::u16string units = utf8ToUtf16(c.utf8);
        EXPECT_EQ(units.size(), c.units) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(units), c.utf8) << c.utf8;
    }
    // A round trip alone would still pass if both converters swapped the halves of a pair, so the
    // units are pinned here. 0x1F600 - 0x10000 = 0xF600; its upper ten bits, 0x3D, give 0xD83D and
    // its lower ten, 0x200, give 0xDE00.
    EXPECT_EQ(utf8ToUtf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
}

TEST(JavaText, MalformedTextBecomesReplacementCharacters) {
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
    struct Case {
        std::string in, out;
    };
    // Each rejected byte yields its own U+FFFD, not one per broken sequence, and decoding resumes
    // at the very next byte. So E4 followed by x gives one replacement, x survives, and the two
    // orphaned continuation bytes give one each.
    const Case cases[] = {
        {"\x80", bad},                                                    // stray continuation byte
        {"\xC0\x80", bad + bad},                                          // overlong NUL (the JNI form)
        {"\xED\xA0\xBD\xED\xB8\x80", bad + bad + bad + bad + bad + bad},  // surrogates encoded one by one
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},                      // past U+10FFFF
        {"a\xE4\xB8", "a" + bad + bad},                                   // cut short at the end
        {"\xE4x\xB8\xAD", bad + "x" + bad + bad},  // continuation missing in the middle
        {"\xFF", bad},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(c.in)), c.out);

    // Unpaired surrogates are fed in as UTF-16 directly, because the decoder turns their UTF-8
    // form into replacements. The unit after a lone surrogate must be kept, not swallowed as its
    // missing half.
    const std::u16string lone[] = {{0xD83D}, {0xDE00, u'a'}, {u'a', 0xD83D, u'b'}};
    EXPECT_EQ(utf16ToUtf8(lone[0]), bad);
    EXPECT_EQ(utf16ToUtf8(lone[1]), bad + "a");
    EXPECT_EQ(utf16ToUtf8(lone[2]), "a" + bad + "b");
}

TEST(JniHelperWithoutVm, EveryCallIsSkippedWithALogLine) {
    // The expectations below hold only while the process has no VM registered, so the test stops
    // here otherwise.
    ASSERT_EQ(JniHelper::getJavaVM(), nullptr);
    LogCapture log;
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    EXPECT_EQ(
        JniHelper::callStaticVoidMethod("pelorin/host/HostActivity", "getMobCode",
                                        "(Ljava/lang/String;Ljava/lang/String;)V", {"86", "13800000000"}),
        CallStatus::NoJvm);
    // The result pairs a value with a status: called() separates a skipped call from a Java method
    // that really returned an empty string or false.
    const auto text = JniHelper::callStaticStringMethod("a/B", "c", "()Ljava/lang/String;");
    EXPECT_FALSE(text.called());
    EXPECT_EQ(text.value, "");
    const auto flag = JniHelper::callStaticBooleanMethod("a/B", "c", "()Z");
    EXPECT_FALSE(flag.called());
    EXPECT_FALSE(flag.value);
    const auto activity = JniHelper::getActivity();
    EXPECT_FALSE(activity.called());
    EXPECT_FALSE(activity.value);
    // The object passed is null here, yet the status must still be NoJvm.
    EXPECT_EQ(JniHelper::callVoidMethod(activity.value, "sendAuthRequest", "()V"), CallStatus::NoJvm);
    EXPECT_FALSE(
        JniHelper::hasStaticMethod("pelorin/host/HostActivity", "jumptoUrl", "(Ljava/lang/String;)V"));
    // The count is exact, so an extra line from any helper call above fails the test just as a
    // missing one does.
    EXPECT_EQ(log.lines().size(), 5u);  // one per call
    EXPECT_THAT(log.all(),
                HasSubstr("getMobCode(Ljava/lang/String;Ljava/lang/String;)V skipped: no Java VM"));
    // The arguments are never logged.
    EXPECT_THAT(log.all(), ::testing::Not(HasSubstr("13800000000")));
}

TEST(JniHelperWithoutVm, KeyStoreFailsRatherThanPassingTheSecretThrough) {
    LogCapture log;
    EXPECT_FALSE(KeyStore::protect("秘密pass").has_value());
    EXPECT_FALSE(KeyStore::unprotect("c2VjcmV0").has_value());
    EXPECT_THAT(log.all(), HasSubstr("key store protect unavailable"));
    EXPECT_THAT(log.all(), ::testing::Not(HasSubstr("秘密pass")));
}

TEST(Plugins, LoadingGivesOneAnalyticsPluginThatTracksSessions) {
    auto* agent = anysdk::framework::AgentManager::getInstance();
    // The manager is a shared instance, so plug-ins left loaded elsewhere are dropped first, and
    // the unload at the end leaves it empty again.
    agent->unloadAllPlugins();
    EXPECT_EQ(agent->getAnalyticsPlugin(), nullptr);
    agent->loadAllPlugins();
    auto* analytics = agent->getAnalyticsPlugin();
    ASSERT_NE(analytics, nullptr);
    agent->loadAllPlugins();
    EXPECT_EQ(agent->getAnalyticsPlugin(), analytics);  // a second load keeps the loaded plug-in
    EXPECT_FALSE(analytics->isSessionActive());
    analytics->startSession();
    EXPECT_TRUE(analytics->isSessionActive());
    analytics->stopSession();
    EXPECT_FALSE(analytics->isSessionActive());
    // The record keeps call order, and the isSessionActive queries leave no entry in it.
    EXPECT_EQ(analytics->calls(), (std::vector<std::string>{"startSession", "stopSession"}));
    agent->unloadAllPlugins();
}

}  // namespace
