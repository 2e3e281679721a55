// The tiger screen: layout, tune and horn bar on entering, its leave box, and the lobby tune on leaving.
#include <gtest/gtest.h>

#include "TigerLayer.h"
#include "TipsTwo.h"
#include "horse_slot_fixture.h"

namespace {

using TigerScreen = sidegametest::SideGameTest;

// Cancel and OK are both tried on one screen, Cancel first: it leaves the screen under the lobby,
// while OK takes it away, so the order cannot be turned round.
TEST_F(TigerScreen, EntersWithItsTuneAndLeavesThroughTheBox) {
    TigerLayer* screen = open<TigerLayer>(TAG_TIGER);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->layoutRoot(), nullptr);
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/shaizi_game.mp3");
    ASSERT_FALSE(audioCalls().empty());
    engine::Node* horn = screen->getChildByTag(TAG_HORN_BAR);
    ASSERT_NE(horn, nullptr);
    EXPECT_FLOAT_EQ(horn->getPositionY(), 85);
    EXPECT_EQ(horn->getLocalZOrder(), Z_HORN_BAR);

    screen->TouchClose();
    // A missing child and a child of another type both come out as null here, so the one assertion
    // below covers both.
    auto* box = dynamic_cast<TipsTwo*>(screen->getChildByTag(TAG_TIGER_LEAVE_CONFIRM));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), Z_CONFIRM_BOX);
    EXPECT_EQ(box->getRichText()->getDumpText(), "离开游戏，所有下注不可追回！");
    screen->Exit_Cancel();
    EXPECT_EQ(screen->getChildByTag(TAG_TIGER_LEAVE_CONFIRM), nullptr);
    EXPECT_EQ(screen->getParent(), lobby);

    // Cancelling removed the box, so it has to be opened again before OK can be tried.
    screen->TouchClose();
    screen->Exit_OK();
    step();
    EXPECT_EQ(lobby->getChildByTag(TAG_TIGER), nullptr);
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/bgroom.mp3");
}

}  // namespace
