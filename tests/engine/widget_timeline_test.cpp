// Layout timelines on the injected clock: 60 frames per second times the speed.
#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using pelorin::test::EngineTest;

// Each test starts with the layout loaded and its timeline attached to the node by runAction().
// The callback notes the frame number of every end, so tests can check both how often and exactly
// when a range ended.
class TimelineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before the load, since the layout is named without a directory.
        FileSystem::getInstance()->addSearchPath(kFixturePath);
        node = loadLayout("engine_demo.csb");
        ASSERT_NE(node, nullptr);
        tl = LayoutLoader::createTimeline("engine_demo.csb");
        ASSERT_NE(tl, nullptr);
        node->runAction(tl);
        tl->setLastFrameCallFunc([this] { ends.push_back(Director::getInstance()->getFrameCount()); });
    }
    Node* node = nullptr;
    Timeline* tl = nullptr;
    std::vector<unsigned long long> ends;
};

TEST_F(TimelineTest, RangeReachesItsLastFrameAfterFramesOverSpeed) {
    struct Case {
        int start, end;
        float speed;
        int frames;  // frames of 1/60 s until the last-frame callback
    };
    // The frame count is the length divided by the speed: 30 to 90 at half speed is 60 / 0.5 = 120
    // frames.
    const Case cases[] = {{0, 60, 1.0f, 60},
                          {30, 90, 0.5f, 120},
                          {0, 30, 1.0f / 3, 90},
                          {0, 60, 1.0f / 15, 900},
                          {10, 40, 2.0f, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " x" << c.speed);
        ends.clear();
        tl->setTimeSpeed(c.speed);
        tl->gotoFrameAndPlay(c.start, c.end, false);
        const auto first = Director::getInstance()->getFrameCount();
        // Stops one frame short. With a speed such as 1/15, which a float cannot hold exactly,
        // rounding over 900 steps must not bring the end forward or put it off.
        advanceFrames(c.frames - 1);
        EXPECT_TRUE(ends.empty());
        EXPECT_TRUE(tl->isPlaying());
        advanceFrames(1);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0] - first, static_cast<unsigned long long>(c.frames));
        EXPECT_EQ(tl->getCurrentFrame(), c.end);
        EXPECT_FALSE(tl->isPlaying());
        advanceFrames(c.frames);
        EXPECT_EQ(ends.size(), 1u);  // once means once
    }
}

TEST_F(TimelineTest, LoopPauseResumeJumpAndNamedRanges) {
    // 90 frames last 1.5 s, so 3 s hold two ends. The 10 s spent paused add none, and 1.5 s after
    // resume() bring the third.
    tl->gotoFrameAndPlay(0);  // whole timeline (90 frames), looping
    EXPECT_EQ(tl->getTimeSpeed(), 1.0f);
    advance(3.0f);
    EXPECT_EQ(ends.size(), 2u);
    tl->pause();
    advance(10.0f);
    EXPECT_EQ(ends.size(), 2u);
    tl->resume();
    advance(1.5f);
    EXPECT_EQ(ends.size(), 3u);

    tl->gotoFrameAndPause(45);
    advance(5.0f);
    EXPECT_EQ(tl->getCurrentFrame(), 45);
    EXPECT_FALSE(tl->isPlaying());

    EXPECT_FALSE(tl->play("nope", false));
    ASSERT_TRUE(tl->play("intro", false));
    EXPECT_EQ(tl->getStartFrame(), 0);
    EXPECT_EQ(tl->getEndFrame(), 30);
    advance(0.5f);
    EXPECT_EQ(ends.size(), 4u);
}

TEST_F(TimelineTest, CallbackMayRestartWithANewRangeAndSpeed) {
    int calls = 0;
    tl->setLastFrameCallFunc([&] {
        // Restarting from inside the callback must hold after it returns. The new range has 30
        // frames at half speed, so its end comes 60 frames later, the 59 and 1 checked below.
        if (++calls == 1) {
            tl->setTimeSpeed(tl->getTimeSpeed() / 2);
            tl->gotoFrameAndPlay(30, 60, false);
        }
    });
    tl->gotoFrameAndPlay(0, 30, false);
    advanceFrames(30);
    EXPECT_EQ(calls, 1);
    advanceFrames(59);
    EXPECT_EQ(calls, 1);
    advanceFrames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimelineTest, DiesWithItsNodeAndRunsBesideOthers) {
    Timeline* second = LayoutLoader::createTimeline("engine_demo.csb");
    int secondEnds = 0;
    second->setLastFrameCallFunc([&] { ++secondEnds; });
    node->runAction(second);
    tl->gotoFrameAndPlay(0, 60, true);
    second->gotoFrameAndPlay(0, 30, true);
    advance(1.0f);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(secondEnds, 2);

    // The removal callback of a celebration: the node goes, the timeline with it.
    RefPtr<Node> keep(node);
    // keep holds a reference, so node stays valid for the checks after this callback has removed
    // it.
    tl->setLastFrameCallFunc([this] { node->removeFromParent(); });
    advance(1.0f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    advance(2.0f);
    // The removal happens in the frame where both would end; the second timeline, stepped after the
    // first, is not run again once its node is gone.
    EXPECT_EQ(secondEnds, 3);
}

TEST_F(TimelineTest, StopPlayingDropsTheAction) {
    tl->setTag(100);
    tl->gotoFrameAndPlay(0, 60, true);
    ASSERT_EQ(node->getActionByTag(100), tl);
    tl->stopPlaying();
    // The action is looked for after one more frame, so the test does not require it to be gone at
    // once.
    step();
    EXPECT_EQ(node->getActionByTag(100), nullptr);
}

}  // namespace
