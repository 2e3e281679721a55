// The scheduler pair: two clocks under the main scheduler, each with its own time scale.
#include <gtest/gtest.h>

#include "TowSchedulers.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace {

// Per-frame updates are keyed by the updatable part of an object.
const void* key(engine::Updatable* target) {
    // The upcast comes before the conversion to void*, so the key is the address of the Updatable
    // part. Handing a Scheduler* straight to a const void* parameter would keep the address of the
    // whole object, which differs when that base does not lie at its start.
    return target;
}

class TowSchedulersTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        scene_ = engine::Scene::create();
        // The scene must be running before mover() adds to it, because nodes join the running tree
        // through scene_->addChild().
        director()->runWithScene(scene_);
    }
    void TearDown() override { director()->reset(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    static engine::Scheduler* mainScheduler() { return director()->getScheduler(); }

    // A running node on one pair, moving 100 to the right in one second.
    engine::Node* mover(TowSchedulers* pair, int which) {
        engine::Node* node = engine::Node::create();
        // Scheduler and action manager are both set before runAction(), so the move is queued on
        // the chosen pair and follows that pair's clock.
        node->setScheduler(pair->Get_Sche(which));
        node->setActionManager(pair->Get_AM(which));
        scene_->addChild(node);
        node->runAction(engine::MoveBy::create(1.f, engine::Vec2(100.f, 0.f)));
        return node;
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(TowSchedulersTest, TwoPairsRunUnderTheMainScheduler) {
    TowSchedulers* pair = TowSchedulers::create();
    ASSERT_NE(pair, nullptr);
    engine::Scheduler* a = pair->Get_Sche(1);
    engine::Scheduler* b = pair->Get_Sche(2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Only 1 selects the first pair here; other numbers fall to the second, as 0 and -7 show.
    EXPECT_EQ(pair->Get_Sche(0), b);
    EXPECT_EQ(pair->Get_Sche(-7), b);
    EXPECT_NE(pair->Get_AM(1), pair->Get_AM(2));
    EXPECT_EQ(pair->Get_AM(0), pair->Get_AM(2));
    // The updates form a chain: the main scheduler ticks each pair's scheduler, which in turn
    // ticks its own action manager. Scaling a pair's scheduler therefore scales the actions below
    // it too.
    EXPECT_TRUE(mainScheduler()->hasUpdate(key(a)));
    EXPECT_TRUE(mainScheduler()->hasUpdate(key(b)));
    EXPECT_TRUE(a->hasUpdate(key(pair->Get_AM(1))));
    EXPECT_TRUE(b->hasUpdate(key(pair->Get_AM(2))));
    EXPECT_NE(pair->Get_AM(1), director()->getActionManager());

    TowSchedulers bare;  // not initialised: no pairs, and setting a scale changes nothing
    bare.set_TimeScale(1, 0.5f);
    bare.set_TimeScale(2, 0.5f);
    EXPECT_EQ(bare.Get_Sche(1), nullptr);
    EXPECT_EQ(bare.Get_AM(2), nullptr);
}

TEST_F(TowSchedulersTest, EachPairRunsAtItsOwnTimeScale) {
    TowSchedulers* pair = TowSchedulers::create();
    ASSERT_NE(pair, nullptr);
    scene_->addChild(pair);
    engine::Node* onA = mover(pair, 1);
    engine::Node* onB = mover(pair, 2);
    int ticksB = 0;
    // The timer sits on onB's own scheduler, so its 0.25 s interval is counted in the scaled time
    // of pair 2.
    onB->schedule([&](float) { ++ticksB; }, "tick", 0.25f);

    pair->set_TimeScale(2, 0.5f);
    EXPECT_FLOAT_EQ(pair->Get_Sche(2)->getTimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(pair->Get_Sche(1)->getTimeScale(), 1.f);
    // One second on the main clock is 1 s for pair 1 and 0.5 s for pair 2. onA finishes its 100,
    // onB covers 50, and the timer fires at 0.25 and 0.5, which makes 2 ticks.
    director()->advance(1.f);
    EXPECT_NEAR(onA->getPosition().x, 100.f, 0.01f);
    EXPECT_NEAR(onB->getPosition().x, 50.f, 0.01f);
    EXPECT_EQ(ticksB, 2);

    pair->set_TimeScale(1, 2.f);
    // A fresh node is needed because onA has already finished its move. Half a second at scale 2
    // is the full second of fastA's action, while onB gains 0.25 s, or 25, and reaches 75.
    engine::Node* fastA = mover(pair, 1);
    director()->advance(0.5f);
    EXPECT_NEAR(fastA->getPosition().x, 100.f, 0.01f);
    EXPECT_NEAR(onB->getPosition().x, 75.f, 0.01f);
}

TEST_F(TowSchedulersTest, DestroyingTheLayerUnregistersAndReleasesBothPairs) {
    TowSchedulers* pair = TowSchedulers::create();
    ASSERT_NE(pair, nullptr);
    // This hold keeps the layer alive while the pool is drained, so the release() below is the one
    // that destroys it.
    pair->retain();
    engine::Scheduler* held[] = {pair->Get_Sche(1), pair->Get_Sche(2)};
    engine::ActionManager* managers[] = {pair->Get_AM(1), pair->Get_AM(2)};
    // The parts are held as well, so that their counts and registrations can still be read after
    // the layer is gone.
    for (engine::Scheduler* s : held) s->retain();
    for (engine::ActionManager* m : managers) m->retain();
    const size_t updates = mainScheduler()->getUpdateCount();
    director()->step(1.f / 60.f);  // drains the release pool
    pair->release();

    // The layer had one main-scheduler entry per pair, hence two fewer.
    EXPECT_EQ(mainScheduler()->getUpdateCount(), updates - 2);
    for (engine::Scheduler* s : held) {
        EXPECT_FALSE(mainScheduler()->hasUpdate(key(s)));
        EXPECT_EQ(s->getUpdateCount(), 0u);
        EXPECT_EQ(s->getReferenceCount(), 1u);  // only this test's hold is left
        s->release();
    }
    for (engine::ActionManager* m : managers) {
        EXPECT_EQ(m->getReferenceCount(), 1u);
        m->release();
    }
}

}  // namespace
