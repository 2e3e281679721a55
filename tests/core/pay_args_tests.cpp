// Every argument of the two payment bridges in its place, with values that differ from each other.
#include "CoreEntry.h"
#include "CoreFixture.h"
#include "Pay.h"
#include "host/HostClasses.h"
#include "host/StandInHost.h"
#include "host/TestJvm.h"

namespace coretest {
namespace {

class CorePayArgsTest : public CoreTest {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(host::startTestJvm(), nullptr);
        CoreEntry::installNativeHooks();
    }
    void SetUp() override {
        CoreTest::SetUp();
        host::StandInHost::reset();
    }
    static std::vector<std::string> argsOf(const std::string& method) {
        for (const auto& c : host::StandInHost::calls())
            if (c.method == method)
                return c.args;
        return {};
    }
};

TEST_F(CorePayArgsTest, AlipayAndWechatPrepayTakeTheirArgumentsInPlace) {
    Pay::payForAndroid("prod-1", "name-a", "6.00", "name-b", "order-9", 4321, 1);
    EXPECT_EQ(argsOf("alipay"),
              (std::vector<std::string>{"prod-1", "name-a", "name-b", "order-9", "6.00", "4321"}));
    Pay::getInstance()->WechatCZ("partner", "prepay", "nonce", "pkg", "1700000000", "sig");
    EXPECT_EQ(argsOf("wxxcz"),
              (std::vector<std::string>{"partner", "prepay", "nonce", "pkg", "1700000000", "sig", "1111"}));
}

}  // namespace
}  // namespace coretest
