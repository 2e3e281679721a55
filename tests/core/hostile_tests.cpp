// What other players and a hostile server can send in bulk: broadcasts without end.
#include <string>

#include "CoreFixture.h"
#include "DaLayer.h"
#include "GameCmd.pb.h"
#include "LogicMsg.pb.h"

namespace coretest {
namespace {

class CoreFloodTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        startRoot();
        login(4321);
    }
};

TEST_F(CoreFloodTest, TheHornQueueKeepsTheNewestHundred) {
    DaLayer* bar = DaLayer::create();
    scene()->addChild(bar, 20, 28);
    step();
    logic_msg::ChatReceiveMsg msg;
    msg.set_channel(2);
    msg.set_from_id(7);
    msg.set_msg("hello");
    for (int i = 0; i < 1000; ++i) {
        msg.set_from_name("n" + std::to_string(i));
        feed(game_cmd::CHAT_RECEIVE_MSG, &msg);
    }
    ASSERT_EQ(bar->queue().size(), DaLayer::kQueueKept);
    EXPECT_EQ(bar->queue().front().name, "n900");
    EXPECT_EQ(bar->queue().back().name, "n999");
}

}  // namespace
}  // namespace coretest
