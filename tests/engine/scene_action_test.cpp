// Actions: the catalogue's end states, composition timing, concurrency, life with the node.
#include <cmath>
#include <functional>

#include "scene_fixture.h"

namespace scenetest {
namespace {

using namespace engine;

using ActionTest = SceneTest;

// One row of the catalogue. setup and half may be null and are skipped then; make and end are
// called without a check, so a row must supply them. make is a factory, so the action is created
// inside the test body, not while the table is being built.
struct ActionCase {
    const char* name;
    std::function<void(Node*)> setup;
    std::function<Action*()> make;
    std::function<void(Node*)> half;  // state after half of one second
    std::function<void(Node*)> end;   // state after the whole second
};

class CatalogueTest : public SceneTest, public ::testing::WithParamInterface<ActionCase> {};

// Runs one row on a fresh node in two halves of 0.5 s. A row's action must therefore last one
// second in total, or the final check on running actions fails.
TEST_P(CatalogueTest, HalfwayAndEnd) {
    const ActionCase& c = GetParam();
    Node* n = addNode("n");
    // Setup comes before runAction so that relative actions start from it: move_by starts at (5,
    // 5) and adds (10, 20) to reach (15, 25).
    if (c.setup)
        c.setup(n);
    n->runAction(c.make());
    director()->advance(0.5f);
    if (c.half)
        c.half(n);
    director()->advance(0.5f);
    c.end(n);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << "a finished action leaves its node";
}

// For values read midway or after wrapping an angle, where exact equality is too strict. The
// tolerance is still far below one frame of a 100-unit move, which is about 1.67 units at sixty
// frames a second.
void near(float got, float want) {
    EXPECT_NEAR(got, want, 0.05f);
}

// Row names become test name suffixes, so they must be unique and hold just letters, digits and
// underscores. Two midpoints need working out. The sine ease-out gives 100 * sin(45 degrees) =
// 70.71. From 0 to 270 degrees the short way is -90, hence -45 at half time and an end angle that
// is compared modulo 360.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueTest,
    ::testing::Values(
        ActionCase{"move_to", nullptr, [] { return MoveTo::create(1.f, Vec2(100, 40)); },
                   [](Node* n) { near(n->getPositionX(), 50.f); },
                   [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 40)); }},
        ActionCase{"move_by", [](Node* n) { n->setPosition(5, 5); },
                   [] { return MoveBy::create(1.f, Vec2(10, 20)); }, nullptr,
                   [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(15, 25)); }},
        ActionCase{"sine_ease_out_move", nullptr,
                   [] { return EaseSineOut(MoveTo::create(1.f, Vec2(100, 0))); },
                   [](Node* n) { near(n->getPositionX(), 70.71f); },
                   [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 100.f); }},
        ActionCase{"bezier_to_absolute", [](Node* n) { n->setPosition(0, 0); },
                   [] {
                       // The first two points are the controls and the last is the end, in
                       // absolute coordinates.
                       return BezierTo::create(1.f, BezierConfig{{0, 100}, {100, 100}, {100, 0}});
                   },
                   [](Node* n) {
                       // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8. That gives x = 3/8 *
                       // 100 + 1/8 * 100 = 50 and y = 3/8 * 100 + 3/8 * 100 = 75.
                       near(n->getPositionX(), 50.f);
                       near(n->getPositionY(), 75.f);
                   },
                   [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 0)); }},
        ActionCase{"scale_to_separate_axes_negative", nullptr, [] { return ScaleTo::create(1.f, -1.f, 2.f); },
                   [](Node* n) { near(n->getScaleX(), 0.f); },
                   [](Node* n) {
                       // Going from 1 to -1 takes the x scale through 0 at half time, so a
                       // negative target has to be interpolated with its sign and not by its size.
                       EXPECT_FLOAT_EQ(n->getScaleX(), -1.f);
                       EXPECT_FLOAT_EQ(n->getScaleY(), 2.f);
                   }},
        ActionCase{"scale_by", [](Node* n) { n->setScale(1.5f); }, [] { return ScaleBy::create(1.f, 2.f); },
                   nullptr,
                   [](Node* n) {
                       // ScaleBy multiplies the starting scale instead of adding to it: 1.5 * 2 =
                       // 3, on both axes.
                       EXPECT_FLOAT_EQ(n->getScaleX(), 3.f);
                       EXPECT_FLOAT_EQ(n->getScaleY(), 3.f);
                   }},
        ActionCase{"rotate_to_goes_the_short_way", nullptr, [] { return RotateTo::create(1.f, 270.f); },
                   [](Node* n) { near(n->getRotation(), -45.f); },
                   [](Node* n) { near(std::fmod(n->getRotation() + 360.f, 360.f), 270.f); }},
        ActionCase{"rotate_by", [](Node* n) { n->setRotation(10.f); },
                   [] { return RotateBy::create(1.f, 360.f); },
                   [](Node* n) { near(n->getRotation(), 190.f); },
                   [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 370.f); }},
        ActionCase{"skew_to", nullptr, [] { return SkewTo::create(1.f, 10.f, -20.f); }, nullptr,
                   [](Node* n) {
                       EXPECT_FLOAT_EQ(n->getSkewX(), 10.f);
                       EXPECT_FLOAT_EQ(n->getSkewY(), -20.f);
                   }},
        ActionCase{"fade_out", nullptr, [] { return FadeOut::create(1.f); },
                   [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 2); },
                   [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        ActionCase{"fade_in", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.f); }, nullptr,
                   [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        ActionCase{"fade_to", nullptr, [] { return FadeTo::create(1.f, 100); }, nullptr,
                   [](Node* n) { EXPECT_EQ(n->getOpacity(), 100); }},
        ActionCase{"tint_to", nullptr, [] { return TintTo::create(1.f, 255, 36, 0); }, nullptr,
                   [](Node* n) { EXPECT_EQ(n->getColor(), Color3(255, 36, 0)); }},
        ActionCase{"blink_ends_visible", nullptr, [] { return Blink::create(1.f, 3); }, nullptr,
                   [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        ActionCase{"blink_ends_hidden_when_hidden", [](Node* n) { n->setVisible(false); },
                   [] { return Blink::create(1.f, 3); }, nullptr,
                   [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        ActionCase{"hide_then_show", nullptr,
                   [] { return Sequence::create(Hide::create(), Delay::create(1.f), Show::create()); },
                   [](Node* n) { EXPECT_FALSE(n->isVisible()); },
                   [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        ActionCase{
            "spawn_lasts_the_longest", nullptr,
            [] { return Spawn::create(MoveBy::create(0.25f, Vec2(10, 0)), ScaleTo::create(1.f, 2.f)); },
            [](Node* n) {
                // The move ended at 0.25 s and must hold its result while the longer scale goes
                // on.
                EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);
                // Scale is halfway from 1 to 2. The spawn is still running here, since it ends
                // with its longest child.
                near(n->getScale(), 1.5f);
            },
            [](Node* n) { EXPECT_FLOAT_EQ(n->getScale(), 2.f); }}),
    [](const ::testing::TestParamInfo<ActionCase>& i) { return std::string(i.param.name); });

// Checks the curve function by itself, so it needs neither the fixture nor a director.
TEST(EaseCurves, Values) {
    struct Row {
        EaseKind kind;
        float rate, t, want;
    };
    // In is t^rate (0.5^2 = 0.25) and Out is t^(1/rate) (0.25^0.5 = 0.5). InOut joins two halves:
    // 0.25 gives (0.5^2) / 2 = 0.125, and 0.75 mirrors it as 1 - 0.125. ExponentialIn is 2^(10 *
    // (t - 1)), so 0.5 gives 2^-5 = 0.03125. SineIn at 0.5 is 1 - cos(45 degrees) = 0.29289.
    const Row rows[] = {
        {EaseKind::In, 2.f, 0.5f, 0.25f},
        {EaseKind::Out, 2.f, 0.25f, 0.5f},
        {EaseKind::InOut, 2.f, 0.25f, 0.125f},
        {EaseKind::InOut, 2.f, 0.75f, 0.875f},
        {EaseKind::ExponentialIn, 1.f, 0.f, 0.f},
        {EaseKind::ExponentialIn, 1.f, 0.5f, 0.03125f},
        {EaseKind::ExponentialOut, 1.f, 0.5f, 0.96875f},
        {EaseKind::ExponentialOut, 1.f, 1.f, 1.f},
        {EaseKind::ExponentialInOut, 1.f, 0.5f, 0.5f},
        {EaseKind::SineIn, 1.f, 0.5f, 0.29289f},
        {EaseKind::SineInOut, 1.f, 0.5f, 0.5f},
    };
    // The tolerance is tighter than 2^-10, about 0.00098. That is what the bare exponential
    // formula misses by at its ends, so the rows for t = 0 and t = 1 require the exact end values.
    for (const Row& r : rows)
        EXPECT_NEAR(easeValue(r.kind, r.rate, r.t), r.want, 1e-4f) << static_cast<int>(r.kind);
}

TEST_F(ActionTest, SequenceStepsFireAtTheirTimes) {
    Node* n = addNode("n");
    std::vector<double> at;
    // Records engine time, not wall time, so the result does not depend on the speed of the
    // machine.
    auto mark = [&] { at.push_back(director()->getTotalTime()); };
    // The closing nullptr adds no step: the sequence still makes two marks and one move.
    n->runAction(Sequence::create(Delay::create(0.5f), CallFunction::create(mark),
                                  MoveBy::create(0.5f, Vec2(10, 0)), CallFunction::create(mark), nullptr));
    director()->advance(0.4f);
    EXPECT_TRUE(at.empty());
    // Engine time goes from 0.4 to 1.4 s, past both marks in a single call, so each must fire at
    // its own frame within the advance.
    director()->advance(1.f);
    ASSERT_EQ(at.size(), 2u);
    // At sixty frames a second the marks fall on frames 30 and 60, which allows a tolerance much
    // smaller than a frame.
    EXPECT_NEAR(at[0], 0.5, 1e-3);
    EXPECT_NEAR(at[1], 1.0, 1e-3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);
}

TEST_F(ActionTest, SequenceRunAgainFromItsOwnCallbackRestarts) {
    Node* board = addNode("board");
    int pagesLeft = 3;
    // Declared before it is assigned because the callback captures it by reference and reads it
    // when it fires.
    Sequence* seq = nullptr;
    seq = Sequence::create(Delay::create(1.f), MoveBy::create(1.f, Vec2(0, 88.f)), Delay::create(1.f),
                           CallFunction::create([&] {
                               // Starting from 3, the first two runs each count down and start
                               // another (3 to 2, 2 to 1). The third finds 1 and stops, which
                               // makes three runs.
                               if (pagesLeft < 2)
                                   return;
                               --pagesLeft;
                               // The sequence is restarted while its own last step is still
                               // executing. The finishing run must not take the new one down with
                               // it.
                               board->runAction(seq);
                           }));
    // The callback needs the sequence alive whenever it fires, so the test holds its own reference
    // until the end.
    seq->retain();
    board->runAction(seq);
    director()->advance(3.f);
    // One run lasts 1 + 1 + 1 = 3 s. The first has just ended and the second is already in place,
    // without having moved the board yet.
    EXPECT_FLOAT_EQ(board->getPositionY(), 88.f);
    EXPECT_EQ(board->getNumberOfRunningActions(), 1u) << "one run at a time";
    director()->advance(10.f);
    // The other two runs need 6 s and fit in the 10. Each moves on from where the last one ended,
    // so the distances add up to 264.
    EXPECT_FLOAT_EQ(board->getPositionY(), 3 * 88.f);
    EXPECT_EQ(pagesLeft, 1);
    EXPECT_EQ(board->getNumberOfRunningActions(), 0u);
    seq->release();
}

TEST_F(ActionTest, RepeatsAndRepeatForever) {
    Node* n = addNode("n");
    int count = 0;
    // Three rounds of 0.1 s finish early in the first second; the rest of that second shows that
    // no fourth round follows.
    n->runAction(
        Repeat::create(Sequence::create(Delay::create(0.1f), CallFunction::create([&] { ++count; })), 3));
    Node* halo = addNode("halo");
    halo->runAction(RepeatForever::create(RotateBy::create(2.5f, 360.f)));
    director()->advance(1.f);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    director()->advance(2.75f);  // 1.5 rounds in all
    // 3.75 s at 2.5 s a turn is 540 degrees, which leaves 180. One frame turns 2.4 degrees, so a
    // frame lost between two rounds would exceed the tolerance.
    EXPECT_NEAR(std::fmod(halo->getRotation(), 360.f), 180.f, 0.5f);
    EXPECT_EQ(halo->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, SeveralActionsAtOnceAndTagControl) {
    Node* n = addNode("n");
    // Two moves on one node must add their own shares to the position. If each wrote an absolute
    // position, the later one would wipe out the other's axis.
    n->runAction(MoveBy::create(1.f, Vec2(100, 0)));
    n->runAction(MoveBy::create(1.f, Vec2(0, 50)));
    int first = 0, second = 0;
    n->runAction(Sequence::create(Delay::create(0.5f), CallFunction::create([&] { ++first; })));
    director()->advance(0.25f);
    // Starts 0.25 s after the first, so it is due at 0.75 s: delays count from the moment an
    // action is run.
    n->runAction(Sequence::create(Delay::create(0.5f), CallFunction::create([&] { ++second; })));
    Action* tagged =
        Sequence::create(Delay::create(5.f), CallFunction::create([] { ADD_FAILURE() << "stopped"; }));
    tagged->setTag(100);
    n->runAction(tagged);
    EXPECT_EQ(n->getActionByTag(100), tagged);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    // Stopping takes effect at once; the lookup on the next line finds nothing although no frame
    // has run in between.
    n->stopActionByTag(100);
    EXPECT_EQ(n->getActionByTag(100), nullptr);
    director()->advance(0.75f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3f);
    EXPECT_NEAR(n->getPositionY(), 50.f, 1e-3f);

    n->runAction(MoveBy::create(1.f, Vec2(1, 0)));
    n->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    // Stopped before a frame has run, so neither action moves the node, and x keeps the 100
    // reached earlier.
    n->stopAllActions();
    director()->advance(1.f);
    EXPECT_NEAR(n->getPositionX(), 100.f, 1e-3f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsPauseOnExitAndDieWithCleanup) {
    Node* n = Node::create();
    // The node starts without a parent and is removed twice below; this reference keeps it alive
    // through that.
    n->retain();
    int calls = 0;
    n->runAction(Sequence::create(Delay::create(0.5f), CallFunction::create([&] { ++calls; })));
    director()->advance(1.f);
    EXPECT_EQ(calls, 0) << "a node outside the running scene does not act";

    scene_->addChild(n);
    director()->advance(0.25f);
    // Passing false detaches the node but keeps its actions, with 0.25 s of the delay already
    // used.
    n->removeFromParentAndCleanup(false);
    director()->advance(1.f);
    EXPECT_EQ(calls, 0) << "paused on exit";
    scene_->addChild(n);
    // 0.25 + 0.25 s completes the delay. The second spent outside the scene did not count.
    director()->advance(0.25f);
    EXPECT_EQ(calls, 1) << "resumed where it stopped";

    n->runAction(Sequence::create(Delay::create(0.5f), CallFunction::create([&] { ++calls; })));
    n->removeFromParent();  // cleanup: the pending callback never runs, even on return
    scene_->addChild(n);
    director()->advance(1.f);
    EXPECT_EQ(calls, 1);

    // pause() holds the node's actions in place without leaving the scene.
    n->runAction(Sequence::create(Delay::create(0.5f), CallFunction::create([&] { ++calls; })));
    n->pause();
    director()->advance(1.f);
    EXPECT_EQ(calls, 1);
    n->resume();
    // The full 0.5 s is still needed, because the time spent paused was not counted.
    director()->advance(0.5f);
    EXPECT_EQ(calls, 2);
    n->release();

    // A node destroyed with actions pending takes them along.
    Node::create()->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    // A step of no length still drains the autorelease pool, which held the last reference to the
    // parentless node.
    director()->step(0.f);
    // This count covers the whole manager, so the actions of the first node must be finished by
    // now as well.
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfEndsTheNodeAndTheRestOfItsSequence) {
    Probe* p = Probe::make("p");
    scene_->addChild(p);
    p->runAction(Sequence::create(Delay::create(0.2f), RemoveSelf::create(),
                                  CallFunction::create([] { trace().push_back("after"); })));
    // Drops the line that the probe wrote on entering the scene, so that the trace starts with the
    // removal.
    trace().clear();
    director()->advance(1.f);
    // The scene held the last reference, so the probe is destroyed right after cleanup. The
    // missing "after" shows that the removal also cut off the remaining step.
    EXPECT_EQ(trace(), (std::vector<std::string>{"p exit", "p cleanup", "p gone"}));
}

// Records what the frame and progress actions feed into a node, so they can be checked without
// textures.
class FakeSprite : public Node, public ProgressTarget {
public:
    bool setSpriteFrameByName(const std::string& name) override {
        // The current name is kept apart from the history, since the animation has to read the
        // original frame back in order to restore it.
        frame = name;
        shown.push_back(name);
        return true;
    }
    std::string getSpriteFrameName() const override { return frame; }
    void setPercentage(float p) override { percent = p; }
    float getPercentage() const override { return percent; }
    std::string frame = "idle";
    std::vector<std::string> shown;
    float percent = 0.f;
};

TEST_F(ActionTest, FrameAnimationAndProgressDriveTheirHooks) {
    auto* s = new FakeSprite();
    s->autorelease();
    scene_->addChild(s);
    // Three frames of 0.1 s, played twice, take 0.6 s. The animation is thus still running at the
    // first check and has restored "idle" by the second.
    FrameAnimation* anim = FrameAnimation::create({"f1", "f2", "f3"}, 0.1f, 2);
    anim->setRestoreOriginalFrame(true);
    anim->retain();  // used again below, after the pool drained
    s->runAction(FrameAnimate::create(anim));
    s->runAction(ProgressFromTo::create(1.f, 100.f, 0.f));
    director()->advance(0.5f);
    EXPECT_NEAR(s->percent, 50.f, 0.5f);
    director()->advance(0.5f);
    EXPECT_EQ(s->shown, (std::vector<std::string>{"f1", "f2", "f3", "f1", "f2", "f3", "idle"}));
    EXPECT_FLOAT_EQ(s->percent, 0.f);

    // On a plain node both are harmless.
    Node* plain = addNode("plain");
    // The same animation object drives a second node, so playing it must not use it up.
    plain->runAction(FrameAnimate::create(anim));
    plain->runAction(ProgressFromTo::create(0.2f, 0.f, 100.f));
    director()->advance(1.f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    anim->release();
}

}  // namespace
}  // namespace scenetest
