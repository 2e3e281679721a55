// The horse race on the injected clock and the seeded random source: horse motion, props and their
// effects, the sprint by rank, the track's scroll, and the screen's flow and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "GameCmd.pb.h"
#include "Horse.h"
#include "HorseBg.h"
#include "HorseLayer.h"
#include "TipsTwo.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LineNode.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "horse_slot_fixture.h"

namespace {

using sidegametest::SideGameTest;

// Runs the horse race without a playing server, from a single horse up to the whole screen.
// HorseMotion puts horse 2 on a bare node beside an empty track, so speeds, props and the sprint
// can be measured frame by frame. HorseScreen opens the real screen, feeds it server messages by
// hand and reads back its state, texts and the frames it sent. No test here logs in, so the
// answers the screen sees are the ones a test feeds. Time moves by explicit steps, and random
// draws are predicted by seeding the engine's source twice with the same number.
class HorseMotion : public SideGameTest {
protected:
    void SetUp() override {
        SideGameTest::SetUp();
        parent = engine::Node::create();
        scene()->addChild(parent);
        track = engine::Node::create();
        parent->addChild(track);
        node = engine::Node::create();
        parent->addChild(node, 100);
        timeline = engine::LayoutLoader::createTimeline("horse-2.csb");
        // A fatal failure in SetUp keeps the test body from running, so the bodies use timeline
        // and horse without checking them again.
        ASSERT_NE(timeline, nullptr);
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 25, true);
        horse = Horse::create(2, node, timeline);
        ASSERT_NE(horse, nullptr);
        node->addChild(horse);
        // The horse needs the track to turn its own x into a track position when it looks for
        // props.
        horse->SetBGNode(track);
        step();
    }
    // Tag 20 + k is horse 2's prop of kind k, in the horse * 10 + kind numbering that the race
    // uses. The picture is the same for each kind because the tests look at the tag, position and
    // visibility.
    engine::Node* addProp(int k, float x) {
        engine::Sprite* prop = engine::Sprite::create("horse/pro1.png");
        prop->setPosition(x, 212);
        track->addChild(prop, 61, 20 + k);
        return prop;
    }
    engine::Node* parent = nullptr;
    engine::Node* track = nullptr;
    // The node that moves along the screen. The horse is its child and changes this node's x, so
    // positions are read here and not from the horse.
    engine::Node* node = nullptr;
    engine::Timeline* timeline = nullptr;
    Horse* horse = nullptr;
};

TEST_F(HorseMotion, CreationSlowsTheTimelineAndRunningStepsAddTheSpeedUntil750) {
    EXPECT_FLOAT_EQ(horse->speed(), 0.4f);
    // The timeline's rate is the inverse of 0.8, which is 1.25.
    EXPECT_NEAR(timeline->getTimeSpeed(), 1.f / 0.8f, 1e-5);
    node->setPositionX(100);
    horse->HorseRun();
    advanceFrames(60);
    // 60 frames at 0.4 a frame add 24, so the node ends near 124.
    EXPECT_NEAR(node->getPositionX(), 100 + 60 * 0.4f, 0.05f);
    horse->setSpeed(0);
    advanceFrames(30);
    EXPECT_NEAR(node->getPositionX(), 124, 0.05f);  // speed 0 stands still
    // Just past the limit: at 1.6 a frame, 30 more steps would add 48 if the limit did not hold.
    node->setPositionX(750.5f);
    horse->setSpeed(1.6f);
    advanceFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 750.5f);  // beyond 750 nothing moves
    horse->HorseStop();
    EXPECT_FALSE(timeline->isPlaying());
}

TEST_F(HorseMotion, RandomSpeedChangeDrawsTwoNumbersUnlessHeldOrAhead) {
    for (uint32_t seed : {1u, 2u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        engine::randomSeed(seed);
        const int a = engine::randomRaw31();
        const int b = engine::randomRaw31();
        // The first number decides: a remainder of 51 to 99 gives 0.4. Otherwise the second number
        // picks 0, 0.4, 0.8 or 1.2.
        const float expected = a % 100 > 50 ? 0.4f : static_cast<float>(b % 4) * 0.4f;
        // Seeding again rewinds the sequence, so ChangeSpeed meets the same two numbers as the
        // lines above.
        engine::randomSeed(seed);
        // The formula cannot yield 9, so a call that left the speed alone would fail the check.
        horse->setSpeed(9.f);
        horse->ChangeSpeed(2.f);
        EXPECT_FLOAT_EQ(horse->speed(), expected);
    }
    // Held, sprinting or beyond 450: no change and no draw.
    struct Case {
        const char* name;
        std::function<void()> hold;
    };
    const Case held[] = {{"blocked", [&] { horse->TouchZhangAi(); }},
                         {"locked", [&] { horse->TouchSuo(); }},
                         {"sprinting", [&] { horse->ChongCi(); }},
                         {"ahead", [&] { node->setPositionX(451); }}};
    for (const Case& c : held) {
        SCOPED_TRACE(c.name);
        horse->InitAfterEnd();
        // Position alone can hold the speed, so x is put at 0 to make sure the first three cases
        // are held by their own cause.
        node->setPositionX(0);
        c.hold();
        const float before = horse->speed();
        engine::randomSeed(5);
        horse->ChangeSpeed(2.f);
        EXPECT_FLOAT_EQ(horse->speed(), before);
        // If the call had drawn a number, this one would be the second of the sequence and would
        // not match the first number after a fresh seed.
        const int next = engine::randomRaw31();
        engine::randomSeed(5);
        EXPECT_EQ(next, engine::randomRaw31());  // nothing was drawn
        // Outlasts the roughly two seconds of an obstacle or a lock, so its end does not fall into
        // the next case.
        advance(2.1f);
    }
}

TEST_F(HorseMotion, SprintSpeedByRank) {
    const struct {
        int rank;
        // Ranks 1 and 2 get a speed of their own and the rest share 0.4. Rank 0 stands for a horse
        // the result has no entry for.
        float speed;
    } cases[] = {{1, 1.6f}, {2, 1.2f}, {3, 0.4f}, {5, 0.4f}, {0, 0.4f}};
    for (const auto& c : cases) {
        // The horse is still sprinting from the case before, so it is reset before the new rank is
        // set.
        horse->InitAfterEnd();
        horse->SetRunInfo(c.rank, 0, 0, 0);
        horse->ChongCi();
        EXPECT_TRUE(horse->isSprinting());
        EXPECT_FLOAT_EQ(horse->speed(), c.speed) << c.rank;
    }
}

TEST_F(HorseMotion, PropsAreMetWithinTheirDistances) {
    // Prop 1 within 50, props 2 and 3 within 75, of the horse's x on the track.
    const struct {
        int k;
        float gap;
        // Prop 3 is still met at 75.9, so a fraction above 75 counts as within the distance.
        bool met;
    } cases[] = {{1, 50.f, true}, {1, 51.f, false}, {2, 75.f, true}, {2, 76.f, false}, {3, 75.9f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + " at " + std::to_string(c.gap));
        horse->InitAfterEnd();
        // Takes away the last case's prop, so that a look-up by tag cannot find an old one.
        track->removeAllChildren();
        // The track is shifted as if already scrolled; a check that forgot this offset would miss
        // the prop by 1000.
        track->setPositionX(-1000);
        const float propX = 2000;
        float xs[3] = {0, 0, 0};
        // The two kinds not under test stay at x 0, far behind the horse, which is beyond 1900 on
        // the track.
        xs[c.k - 1] = propX;
        horse->SetProNode(xs[0], xs[1], xs[2]);
        horse->SetRunInfo(3, 0, 0, 0);  // type 0: met but no effect
        engine::Node* prop = addProp(c.k, propX);
        // For a gap of 50 the node stands at 950, which is 1950 on the track and 50 short of the
        // prop at 2000.
        node->setPositionX(propX - 1000 - c.gap);  // track x = node x - track x
        step();
        // Meeting a prop hides it, which shows the meeting even though type 0 has no effect on the
        // horse.
        EXPECT_EQ(!prop->isVisible(), c.met);
    }
}

TEST_F(HorseMotion, ObstacleLockAndSpeedUpAndTheirEnds) {
    // Rank 2, then the types of props 1, 2 and 3. Type 3 is the obstacle, 2 the lock and 1 the
    // speed-up. ActivePro takes the kind and not the type, so ActivePro(1) below starts the
    // obstacle.
    horse->SetRunInfo(2, 3, 2, 1);
    horse->HorseRun();
    horse->ActivePro(1);  // obstacle
    EXPECT_TRUE(horse->isBlocked());
    // A negative speed carries the horse backwards; the lock below does so twice as fast.
    EXPECT_FLOAT_EQ(horse->speed(), -0.4f);
    auto* bubble = dynamic_cast<engine::Widget*>(node->getChildByTag(TAG_HORSE_BUBBLE));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getPictureName(), "horse/pop3.png");
    // The bubble's height follows the horse's number: 448 less 53 for each, so 342 for horse 2.
    EXPECT_FLOAT_EQ(bubble->getPositionY(), 448 - 53 * 2);
    // Slightly more than the two seconds the effect lasts, so that its end has certainly been
    // handled.
    advance(2.05f);
    EXPECT_FALSE(horse->isBlocked());
    EXPECT_FLOAT_EQ(horse->speed(), 0.4f);
    EXPECT_EQ(node->getChildByTag(TAG_HORSE_BUBBLE), nullptr);

    horse->ActivePro(2);  // lock: pauses the animation and runs back
    EXPECT_TRUE(horse->isLocked());
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(horse->speed(), -0.8f);
    const float x = node->getPositionX();
    advance(1.f);
    EXPECT_LT(node->getPositionX(), x);
    // Together with the second above this makes 2.05 s, past the end of the lock.
    advance(1.05f);
    EXPECT_FALSE(horse->isLocked());
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_FLOAT_EQ(horse->speed(), 0.4f);

    engine::randomSeed(9);
    // Looks ahead at the number the speed-up will draw, then rewinds the seed. The remainder is 0
    // to 14, so the move covers 60 to 74.
    const int r = engine::randomRaw31() % 15;
    engine::randomSeed(9);
    const float start = node->getPositionX();
    horse->ActivePro(3);  // speed-up: a move of 60 + r in 1.5 s, running steps paused meanwhile
    EXPECT_EQ(timeline->getStartFrame(), Horse::kDashFrom);
    advance(1.5f);
    EXPECT_NEAR(node->getPositionX(), start + 60 + r, 0.5f);
    // One more step lets the end of the move be handled, which removes the bubble and returns the
    // timeline to the running frames.
    step();
    EXPECT_EQ(node->getChildByTag(TAG_HORSE_BUBBLE), nullptr);
    EXPECT_EQ(timeline->getStartFrame(), Horse::kRunFrom);
}

// A prop met after the sprint began ends on the sprint's speed; a sprint begun during a prop waits for
// its end.
TEST_F(HorseMotion, APropMetDuringTheSprintEndsOnTheSprintsSpeed) {
    const struct {
        const char* name;
        int prop;  // the kind whose type is lock (2) or obstacle (3)
        bool sprintFirst;
        float during;
    } cases[] = {{"lock after the sprint", 2, true, -0.8f},
                 {"obstacle after the sprint", 1, true, -0.4f},
                 {"sprint during a lock", 2, false, -0.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        horse->InitAfterEnd();
        // Rank 1 makes the sprint's speed 1.6, clearly different from the 0.4 a horse returns to
        // after a prop without a sprint.
        horse->SetRunInfo(1, 3, 2, 1);
        horse->HorseRun();
        if (c.sprintFirst)
            horse->ChongCi();
        horse->ActivePro(c.prop);
        if (!c.sprintFirst)
            horse->ChongCi();
        // The prop's speed wins while it lasts, whichever of the two began first.
        EXPECT_FLOAT_EQ(horse->speed(), c.during);
        advance(2.05f);
        EXPECT_FLOAT_EQ(horse->speed(), Horse::sprintSpeed(1));
    }
}

// The real screen, opened under the lobby without a login: the server records what the screen
// sends, and each test feeds the answers itself.
class HorseScreen : public SideGameTest {
protected:
    void SetUp() override {
        SideGameTest::SetUp();
        screen = open<HorseLayer>(TAG_HORSE_RACE);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->track(), nullptr);
    }
    engine::Text* text(const std::string& path) const { return screen->widget<engine::Text>(path); }
    // Each entry is horse, rank, then the types of props 1 to 3, with type 0 for no prop. Entries
    // need not be in order of rank, and a horse may be left out.
    static logic_msg::HorseResult result(std::initializer_list<std::array<int, 5>> runs) {
        logic_msg::HorseResult r;
        for (const auto& a : runs) {
            auto* run = r.mutable_resultlist()->add_list();
            run->set_id(a[0]);
            run->set_rank(a[1]);
            run->set_pro1(a[2]);
            run->set_pro2(a[3]);
            run->set_pro3(a[4]);
        }
        return r;
    }
    HorseLayer* screen = nullptr;
};

TEST_F(HorseScreen, EnteringBuildsTrackHorsesBackgroundsAndSendsTheEntry) {
    // Waits until the frame has reached the server; read earlier, the record could still be empty.
    EXPECT_TRUE(server->waitForCommand(game_cmd::HORSE_ENTER, 2000));
    base::Int32IDValue entry;
    ASSERT_TRUE(lastSent(game_cmd::HORSE_ENTER, entry));
    EXPECT_EQ(entry.id(), kAccount);
    // The same command serves for both ways: value 0 enters the race and value 1 leaves it.
    EXPECT_EQ(entry.value(), 0);
    engine::Node* track = screen->track();
    EXPECT_EQ(track->getLocalZOrder(), HorseLayer::kTrackZ);
    EXPECT_FLOAT_EQ(track->getChildByTag(TAG_HORSE_FINISH_LINE)->getPositionX(), 4600);
    for (int i = 0; i < HorseLayer::kTiles; ++i) ASSERT_NE(track->getChildByTag(TAG_HORSE_TILE + i), nullptr);
    for (int i = 1; i <= 5; ++i) {
        ASSERT_NE(screen->horse(i), nullptr);
        EXPECT_EQ(screen->horseNode(i)->getLocalZOrder(), HorseLayer::kHorseZ);
    }
    for (int i = 0; i < 3; ++i) ASSERT_NE(screen->background(i), nullptr);
    EXPECT_EQ(screen->background(0)->index(), 3);
    EXPECT_FALSE(screen->widget("Panel_1/horse-runbg1")->isVisible());
    EXPECT_NE(screen->getChildByTag(TAG_HORN_BAR), nullptr);
    EXPECT_FALSE(screen->widget<engine::Button>("Panel_yazhu/Button_chip1")->isBright());
}

TEST_F(HorseScreen, JoiningInTheBettingPhaseCountsDownFromTwentyLessTheElapsedTime) {
    logic_msg::HorseTableInfo info;
    info.set_state(0);
    info.set_ntime(5);
    // In the table's answer hid is the round's number, while in a stake's answer it is the
    // horse's.
    info.set_hid(7);
    info.set_odd_2(3000);
    info.set_sum_odd(3000);
    feed(game_cmd::HORSE_ENTER_RESP, &info);
    EXPECT_TRUE(screen->widget("Panel_yazhu")->isVisible());
    EXPECT_FALSE(screen->widget("Panel_result")->isVisible());
    EXPECT_EQ(text("Panel_yazhu/Panel_horse2/Text_allbet")->getString(), "3000");
    // Five of the twenty seconds are gone on joining, so 15 remain and the first tick shows 14.
    advance(1.01f);
    EXPECT_EQ(text("Panel_yazhu/Text_time")->getString(), "14");
    EXPECT_EQ(screen->roundId(), 7);
}

TEST_F(HorseScreen, BetAnswersTextsChipAndClear) {
    player()->set_money(400);
    screen->TouchOdd(1);  // chip 500 > coins
    EXPECT_EQ(boxText(), "钱币不够");
    EXPECT_EQ(box()->getMode(), 1);
    // A frame still on its way would not be counted yet, and the check for zero would pass for the
    // wrong reason.
    settleSends();
    EXPECT_EQ(sentCount(game_cmd::HORSE_ODD), 0);
    player()->set_money(150000);

    // A negative status picks the refusal's text, and no message body comes with it: -10 is the
    // round's limit, -3 a plain failure.
    feed(game_cmd::HORSE_ODD_RESP, nullptr, -10);
    EXPECT_EQ(boxText(), "超过投注最大额度100万！");
    feed(game_cmd::HORSE_ODD_RESP, nullptr, -3);
    EXPECT_EQ(boxText(), "投注失败！");

    screen->TouchSelectChip(5000);
    logic_msg::HorseOdd odd;
    odd.set_hid(4);
    odd.set_num(5000);
    // The table's stake on horse 4 includes the own 5000, which is why 3000 is left after
    // clearing.
    odd.set_odd_4(8000);
    odd.set_sum_odd(8000);
    feed(game_cmd::HORSE_ODD_RESP, &odd);
    EXPECT_EQ(screen->ownStake(4), 5000);
    EXPECT_EQ(text("Panel_top/Text_4")->getString(), "5000");
    EXPECT_EQ(text("Panel_yazhu/Text_mybet")->getString(), "5000");
    auto* chip =
        dynamic_cast<engine::Widget*>(screen->widget("Panel_yazhu")->getChildByTag(TAG_HORSE_CHIP_MARKER));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->getPictureName(), "horse/chips5000_1.png");
    odd.set_hid(9);  // not a horse: ignored
    feed(game_cmd::HORSE_ODD_RESP, &odd);
    EXPECT_EQ(screen->ownTotal(), 5000);

    auto* clean = screen->widget<engine::Button>("Panel_yazhu/Button_6");
    screen->TouchClean();
    // The button stays off from the request until the server's answer, so a second clear cannot be
    // sent in between.
    EXPECT_FALSE(clean->isTouchEnabled());
    EXPECT_TRUE(server->waitForCommand(game_cmd::HORSE_CLEAN, 2000));
    feed(game_cmd::HORSE_CLEAN_RESP, nullptr);
    EXPECT_TRUE(clean->isTouchEnabled());
    EXPECT_EQ(screen->ownStake(4), 0);
    EXPECT_EQ(screen->tableStake(4), 3000);
    EXPECT_EQ(screen->chipMarkers(), 0);
    EXPECT_EQ(screen->widget("Panel_yazhu")->getChildByTag(TAG_HORSE_CHIP_MARKER), nullptr);
}

// The table's stakes and the own stakes are both the server's figures: clearing keeps their difference
// within an int, whatever they were.
TEST_F(HorseScreen, ClearingHoldsTheTableStakeWithinAnInt) {
    const struct {
        // The first case would fall below the smallest int and stays there. The second subtracts a
        // negative stake and would reach about 4.29 billion, so it stops at the largest. The third
        // is the plain 3000 - 500 = 2500.
        int own, table, left;
    } cases[] = {{5000, INT32_MIN, INT32_MIN}, {-2147483000, 2147483000, INT32_MAX}, {500, 3000, 2500}};
    for (const auto& c : cases) {
        logic_msg::HorseOdd odd;
        odd.set_hid(2);
        odd.set_num(c.own);
        feed(game_cmd::HORSE_ODD_RESP, &odd);
        odd.set_odd_2(c.table);
        // Sent as a notice, the message sets the table's stake and leaves the own stake from the
        // answer above as it was.
        feed(game_cmd::HORSE_NOTICE, &odd);
        feed(game_cmd::HORSE_CLEAN_RESP, nullptr);
        EXPECT_EQ(screen->tableStake(2), c.left) << c.own;
        EXPECT_EQ(screen->ownStake(2), 0) << c.own;
    }
}

TEST_F(HorseScreen, ClearingWhileRacingDoesNothing) {
    logic_msg::HorseOdd odd;
    odd.set_hid(1);
    odd.set_num(500);
    feed(game_cmd::HORSE_ODD_RESP, &odd);
    const logic_msg::HorseResult r = result({{1, 1, 0, 0, 0}});
    feed(game_cmd::HORSE_NOTICE_RESULT, &r);
    // Frames up to here, the entry among them, are left out of the count below.
    const size_t skip = server->receivedCount();
    screen->TouchClean();
    settleSends();
    EXPECT_EQ(sentCount(game_cmd::HORSE_CLEAN, skip), 0);
    // No request went out, so no answer would come to turn the button on again; it must not have
    // been turned off.
    EXPECT_TRUE(screen->widget<engine::Button>("Panel_yazhu/Button_6")->isTouchEnabled());
}

TEST_F(HorseScreen, RacePlacesPropsCountsDownSprintsByRankAndScrolls577Steps) {
    // Horse 3 wins with one prop of each type and horse 5 comes second without props. Horses 2 and
    // 4 have no entry, and 9 is not a horse.
    logic_msg::HorseResult r = result({{3, 1, 1, 2, 3}, {5, 2, 0, 0, 0}, {1, 3, 0, 3, 0}, {9, 4, 1, 1, 1}});
    feed(game_cmd::HORSE_NOTICE_RESULT, &r);
    EXPECT_EQ(screen->state(), HorseLayer::kRacing);
    EXPECT_EQ(screen->firstHorse(), 3);
    EXPECT_EQ(screen->secondHorse(), 5);
    engine::Node* track = screen->track();
    // Each prop is placed at random in the 380 units after its base, so prop 1 lies from 1140 to
    // just under 1520. The ranges do not overlap, which keeps the props in order.
    const float bases[3] = {1140, 2100, 3060};
    for (int k = 1; k <= 3; ++k) {
        // Tags are horse * 10 + kind: 31 to 33 for horse 3, and 51 further down for horse 5's
        // first prop.
        auto* prop = dynamic_cast<engine::Widget*>(track->getChildByTag(30 + k));
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->getPictureName(), "horse/pro" + std::to_string(k) + ".png");
        EXPECT_EQ(prop->getName(), std::to_string(k));
        // Lanes are 53 apart: horse 3's props lie at 159, one lane below the 212 used for horse 2
        // in addProp.
        EXPECT_FLOAT_EQ(prop->getPositionY(), 159);
        EXPECT_GE(prop->getPositionX(), bases[k - 1]);
        EXPECT_LT(prop->getPositionX(), bases[k - 1] + 380);
        EXPECT_FLOAT_EQ(screen->horse(3)->proX(k), prop->getPositionX());
    }
    EXPECT_EQ(track->getChildByTag(51), nullptr);  // type 0: no sprite
    EXPECT_NE(track->getChildByTag(12), nullptr);
    EXPECT_EQ(screen->horse(2)->rank(), 0);  // no entry: no rank, no props
    EXPECT_TRUE(screen->widget("Panel_top")->isVisible());

    auto countdown = [&] {
        auto* s = dynamic_cast<engine::Widget*>(screen->getChildByTag(TAG_HORSE_START_COUNT));
        // An empty name means the countdown's sprite is gone.
        return s ? s->getPictureName() : std::string();
    };
    EXPECT_EQ(countdown(), "horse/3.png");
    advance(1.f);
    EXPECT_EQ(countdown(), "horse/2.png");
    advance(1.f);
    EXPECT_EQ(countdown(), "horse/1.png");
    advance(1.f);
    EXPECT_EQ(countdown(), "horse/go.png");
    // Props are taken away so the scroll and the sprint are what is measured below.
    for (int t : {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43, 51, 52, 53}) track->removeChildByTag(t);
    advance(1.f);
    EXPECT_EQ(countdown(), "");
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/horsebg.mp3");

    // Counts the frames on which the track really moved, so the number does not rest on the
    // screen's own bookkeeping.
    int steps = 0;
    float last = track->getPositionX();
    // 1400 frames of 1/60 s leave room for 700 scroll steps, well above 577, so the track has to
    // stop by itself.
    for (int frame = 0; frame < 1400; ++frame) {  // 700 scroll periods of 1/30 s
        step(1.f / 60.f);
        if (track->getPositionX() != last) {
            ++steps;
            last = track->getPositionX();
        }
        if (screen->sprintStarted() && screen->horse(3)->isSprinting()) {
            for (int h = 1; h <= 5; ++h) {
                // Horses 3 and 5 have ranks 1 and 2. Horse 1 with rank 3, and horses 2 and 4
                // without a rank, sprint at 0.4.
                const float expected = h == 3 ? 1.6f : h == 5 ? 1.2f : 0.4f;
                // A lock may still be running out on a horse; the sprint fixed the speed first.
                if (!screen->horse(h)->isLocked() && !screen->horse(h)->isBlocked()) {
                    EXPECT_FLOAT_EQ(screen->horse(h)->speed(), expected) << h;
                }
            }
        }
    }
    EXPECT_EQ(steps, 577);
    EXPECT_LE(track->getPositionX(), HorseLayer::kTrackEnd);
    // The track moves towards smaller x and stops on the first step that reaches the end: one step
    // earlier it was still short of it.
    EXPECT_GT(track->getPositionX() + HorseLayer::kScrollStep, HorseLayer::kTrackEnd);
    EXPECT_TRUE(screen->sprintStarted());
    EXPECT_FALSE(screen->background(0)->timeline()->isPlaying());

    // The result phase stops and resets everything.
    logic_msg::HorseState st;
    // States are numbered 0 for betting, 1 for racing and 2 for the results.
    st.set_state(2);
    feed(game_cmd::HORSE_PHASE, &st);
    EXPECT_FLOAT_EQ(track->getPositionX(), 0);
    for (int h = 1; h <= 5; ++h) {
        EXPECT_FALSE(screen->horse(h)->isSprinting());
        EXPECT_FLOAT_EQ(screen->horseNode(h)->getPositionX(), 0);
    }
    EXPECT_TRUE(screen->widget("Panel_result")->isVisible());
}

TEST_F(HorseScreen, ResultPanelTextsRowsAndWinners) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> list;
        bool row1, row2;
    };
    // The rows are shown for a list of exactly two entries, and an entry of zeros hides its own
    // row. In the last case {1, 0} is still shown although its value is 0.
    const Case cases[] = {{"three entries", {{1, 2}, {3, 4}, {5, 6}}, false, false},
                          {"first empty", {{0, 0}, {15000, 500}}, false, true},
                          {"both", {{12345, 10000}, {1, 0}}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logic_msg::HorseResult r = result({{2, 1, 0, 0, 0}, {4, 2, 0, 0, 0}});
        for (auto [id, value] : c.list) {
            auto* e = r.mutable_list()->add_array();
            e->set_id(id);
            e->set_value(value);
        }
        r.set_coin_win(12345);
        for (int w = 1; w <= 12; ++w) {  // more winners than rows
            auto* win = r.mutable_winlist()->add_list();
            win->set_name("赢家" + std::to_string(w));
            // The first winner's 15000 goes through the format with two decimals, while the own
            // win above has one.
            win->set_coin(w == 1 ? 15000 : 900);
        }
        // The result is stored first, and the panel is filled from it when the phase changes to
        // the results.
        feed(game_cmd::HORSE_NOTICE_RESULT, &r);
        logic_msg::HorseState st;
        st.set_state(2);
        feed(game_cmd::HORSE_PHASE, &st);
        EXPECT_EQ(text("Panel_result/Panel_45/text1_1")->isVisible(), c.row1);
        EXPECT_EQ(text("Panel_result/Panel_45/text2_2")->isVisible(), c.row2);
        EXPECT_EQ(text("Panel_result/Panel_45/Text_coin")->getString(), "1.2万");
        EXPECT_EQ(text("Panel_result/Panel_45/top_1_1")->getString(), "赢家1");
        EXPECT_EQ(text("Panel_result/Panel_45/top_1_2")->getString(), "1.50万");
        EXPECT_EQ(text("Panel_result/Panel_45/top_10_1")->getString(), "赢家10");
        EXPECT_TRUE(text("Panel_result/Panel_45/top_10_1")->isVisible());
        // Fatal on a mismatch, because back() on an empty list would be undefined.
        ASSERT_EQ(screen->winners().size(), 10u);  // twelve sent, ten rows kept
        EXPECT_EQ(screen->winners().back().first, "赢家10");
        auto* horse1 = screen->widget<engine::Widget>("Panel_result/Panel_45/horse1");
        EXPECT_EQ(horse1->getPictureName(), "horse/horse2_1.png");
        EXPECT_EQ(screen->resultCountdown(), 10);
        EXPECT_NE(screen->getChildByTag(TAG_COIN_OVERLAY), nullptr);
    }
    // Still showing the last case, whose second entry has the id 1.
    EXPECT_EQ(text("Panel_result/Panel_45/text2_1")->getString(), "1");
    advance(1.01f);
    EXPECT_EQ(text("Panel_result/Panel_45/Text_time")->getString(), "9");
}

// Joined in the race or at the results: the first two horses' pictures come from the entering answer.
TEST_F(HorseScreen, JoiningLateShowsTheStoredFirstAndSecondHorses) {
    for (int state : {1, 2}) {
        SCOPED_TRACE(state);
        logic_msg::HorseTableInfo info;
        info.set_state(state);
        info.set_ntime(3);
        info.set_hid(9);
        *info.mutable_result() = result({{1, 4, 0, 0, 0}, {3, 1, 0, 0, 0}, {5, 2, 0, 0, 0}, {2, 3, 0, 0, 0}});
        feed(game_cmd::HORSE_ENTER_RESP, &info);
        EXPECT_EQ(screen->firstHorse(), 3);
        if (state == 2) {
            auto* first = screen->widget<engine::Widget>("Panel_result/Panel_45/horse1");
            auto* second = screen->widget<engine::Widget>("Panel_result/Panel_45/horse2");
            EXPECT_EQ(first->getPictureName(), "horse/horse3_1.png");
            EXPECT_EQ(second->getPictureName(), "horse/horse5_1.png");
        }
    }
}

// The back key leaves no box over the screen's own recharge dialog.
TEST_F(HorseScreen, TheBackKeyOpensNoLeaveBoxOverTheRecharge) {
    screen->TouchShop();
    ASSERT_NE(screen->getChildByTag(TAG_STORE), nullptr);
    releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(screen->getChildByTag(TAG_HORSE_LEAVE_CONFIRM), nullptr);
    screen->removeChildByTag(TAG_STORE);
    // The same key opens the box once the recharge dialog is gone, which shows that the dialog was
    // what held it back.
    releaseKey(engine::KeyCode::Back);
    EXPECT_NE(screen->getChildByTag(TAG_HORSE_LEAVE_CONFIRM), nullptr);
}

TEST_F(HorseScreen, AmountFormats) {
    const struct {
        long long amount;
        const char* a;
        const char* b;
    } cases[] = {
        {0, "0", "0"}, {10000, "10000", "10000"}, {12345, "1.2万", "1.23万"}, {15000, "1.5万", "1.50万"}};
    for (const auto& c : cases) {
        EXPECT_EQ(HorseLayer::formatA(c.amount), c.a);
        EXPECT_EQ(HorseLayer::formatB(c.amount), c.b);
    }
}

TEST_F(HorseScreen, TrendChartAndLeaveBox) {
    screen->TouchQushi();
    EXPECT_TRUE(screen->widget("Panel_qushitu")->isVisible());
    EXPECT_TRUE(server->waitForCommand(game_cmd::HORSE_QUSHI, 2000));
    base::Int32Array trend;
    for (int w : {3, 1, 5}) trend.add_array(w);
    feed(game_cmd::HORSE_QUSHI_RESP, &trend);
    engine::Node* panel = screen->widget("Panel_qushitu");
    ASSERT_NE(panel->getChildByTag(TAG_HORSE_TREND_POINTS), nullptr);
    EXPECT_EQ(panel->getChildByTag(TAG_HORSE_TREND_POINTS)->getChildrenCount(), 3u);
    auto* lines = dynamic_cast<engine::LineNode*>(panel->getChildByTag(TAG_HORSE_TREND_LINES));
    ASSERT_NE(lines, nullptr);
    // A line joins each pair of neighbouring races, so three winners give three points and two
    // lines.
    EXPECT_EQ(lines->getLines().size(), 2u);

    screen->TouchClose();
    auto* boxTwo = dynamic_cast<TipsTwo*>(screen->getChildByTag(TAG_HORSE_LEAVE_CONFIRM));
    ASSERT_NE(boxTwo, nullptr);
    EXPECT_EQ(boxTwo->getRichText()->getDumpText(), "离开游戏，所有下注不可追回！");
    screen->Exit_Cancel();
    EXPECT_EQ(screen->getChildByTag(TAG_HORSE_LEAVE_CONFIRM), nullptr);
    // The entry sent on opening has the same command, so it is skipped; otherwise the wait below
    // would be met by that older frame.
    const size_t skip = server->receivedCount();
    screen->Exit_OK();
    // The screen is looked for after one more step, so that its removal has taken effect.
    step();
    EXPECT_EQ(lobby->getChildByTag(TAG_HORSE_RACE), nullptr);
    EXPECT_TRUE(server->waitForCommand(game_cmd::HORSE_ENTER, 2000, nullptr, skip));
    base::Int32IDValue leave;
    ASSERT_TRUE(lastSent(game_cmd::HORSE_ENTER, leave));
    EXPECT_EQ(leave.value(), 1);
    EXPECT_EQ(engine::Audio::getInstance()->currentMusic(), "audio/bgroom.mp3");
}

}  // namespace
