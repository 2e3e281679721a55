// Scene graph: ordering, lookups, type checks, removal, life cycle, ownership, coordinates.
#include <cmath>

#include "engine/core/Log.h"
#include "scene_fixture.h"

namespace scenetest {
namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// Builds small node trees, mostly under the fixture's scene, and checks child order, lookups,
// removal, life-cycle callbacks, reference counts and coordinate conversion. Probe nodes write
// lines such as "p enter" or "p gone" to trace(), and tests clear it between phases so that an
// expectation covers only what happened since. A node from create() also has a reference in the
// release pool until director()->step() drains it, which decides when the "gone" lines may appear.
// The conversion cases are a table of tree builders, each run through one parameterised test.
std::vector<std::string> childNames(const Node* n) {
    std::vector<std::string> out;
    for (const Node* c : n->getChildren()) out.push_back(c->getName());
    return out;
}

using GraphTest = SceneTest;

TEST_F(GraphTest, ChildrenOrderByLocalZThenArrival) {
    Node* root = addNode("root");
    addNode("a", 5, root);
    addNode("b", -1, root);
    addNode("c", 5, root);
    Node* d = addNode("d", 0, root);
    addNode("e", -1, root);
    // Sorted by z this is -1 (b, e), 0 (d), 5 (a, c); within one z the earlier addChild() comes
    // first.
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"b", "e", "d", "a", "c"}));

    // A changed z counts as a new arrival at that z; setting the same z changes nothing.
    d->setLocalZOrder(5);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
    // b already has z -1. Were this counted as a new arrival, b would move behind e.
    root->getChildByName("b")->setLocalZOrder(-1);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"b", "e", "a", "c", "d"}));
}

TEST_F(GraphTest, LookupsByTagNameAndDepthFirstSearch) {
    // root: [ a: [ x: [ deep "t" ] ], "t" (direct, later) ]
    Node* root = addNode("root");
    Node* a = addNode("a", 0, root);
    Node* x = addNode("x", 0, a);
    Node* deep = addNode("t", 0, x);
    // Added after a, so a depth-first search goes through all of a's subtree before it gets here.
    Node* direct = addNode("t", 0, root);
    a->setTag(3);
    x->setTag(29);

    EXPECT_EQ(root->getChildByName("t"), direct);
    EXPECT_EQ(root->findByName("t"), deep) << "an earlier subtree wins over a later, shallower node";
    EXPECT_EQ(root->findByName("root"), nullptr) << "the search covers descendants only";
    EXPECT_EQ(root->findByName("missing"), nullptr);
    EXPECT_EQ(root->getChildByTag(3), a);
    EXPECT_EQ(root->getChildByTag(29), nullptr) << "tag lookup is direct only";
    // Each tag is looked up among the children of the node found before it: 3 gives a, then 29
    // under a gives x.
    EXPECT_EQ(root->getChildByTagPath({3, 29}), x);
    // Nothing under a has tag 7, so the whole path fails; the search does not skip ahead to 29.
    EXPECT_EQ(root->getChildByTagPath({3, 7, 29}), nullptr);
}

class Screen : public engine::Node {
public:
    ENGINE_CREATE(Screen)
};
class OtherScreen : public engine::Node {
public:
    ENGINE_CREATE(OtherScreen)
};

TEST_F(GraphTest, TypeChecksOfFoundNodes) {
    // The arguments after the child are its z order and its tag, so this one is found under tag 2.
    scene_->addChild(Screen::create(), 0, 2);
    scene_->addChild(OtherScreen::create(), 0, 3);
    EXPECT_NE(engine::as<Screen>(scene_->getChildByTag(2)), nullptr);
    EXPECT_EQ(engine::as<Screen>(scene_->getChildByTag(3)), nullptr);
    // No child has tag 99, so as() is handed null here and must pass it on as null.
    EXPECT_EQ(engine::as<Screen>(scene_->getChildByTag(99)), nullptr);
    EXPECT_NE(scene_->getChildByTagAs<OtherScreen>(3), nullptr);
    // is() accepts a base class too, not just the exact type.
    EXPECT_TRUE(scene_->getChildByTag(2)->is<engine::Node>());
}

// The name is set in the constructor, before init() fails, so the destruction line in the trace
// can be recognised as "failing gone".
class FailingInit : public Probe {
public:
    ENGINE_CREATE(FailingInit)
    FailingInit() { setName("failing"); }
    bool init() override { return false; }
};

TEST_F(GraphTest, CreateReturnsNullWhenInitFails) {
    // Compared with the size after create(): a failed object left in the pool would be released
    // again after its destruction.
    size_t pooled = engine::ReleasePool::instance().size();
    EXPECT_EQ(FailingInit::create(), nullptr);
    // No step() has run, so the object was destroyed inside create() itself.
    EXPECT_EQ(trace(), (std::vector<std::string>{"failing gone"}));
    EXPECT_EQ(engine::ReleasePool::instance().size(), pooled);
}

TEST_F(GraphTest, RemoveChildByTagRemovesOneOfSeveral) {
    Node* root = addNode("root");
    // All three children share tag 1107, so each removal has to pick one and leave the others: 3,
    // 2, 1, 0.
    for (int i = 0; i < 3; ++i) root->addChild(Node::create(), 0, 1107);
    root->removeChildByTag(1107);
    EXPECT_EQ(root->getChildrenCount(), 2u);
    root->removeChildByTag(1107);
    root->removeChildByTag(1107);
    root->removeChildByTag(1107);  // none left: harmless
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(GraphTest, AMissingChildIsReportedOncePerTag) {
    Node* root = addNode("root");
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be reset before this test
    // returns.
    engine::setLogSink([&lines](const std::string& l) { lines.push_back(l); });
    // 50 rounds with two tags make 100 failed removals, yet just two lines are expected.
    for (int frame = 0; frame < 50; ++frame) {
        root->removeChildByTag(90417);
        root->removeChildByTag(90418);
    }
    // A successful removal in between does not make the tag reportable again: the miss after it
    // adds no third line.
    root->addChild(Node::create(), 0, 90417);
    root->removeChildByTag(90417);
    root->removeChildByTag(90417);
    engine::setLogSink(nullptr);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"removeChildByTag(90417): child not found (reported once per tag)",
                                        "removeChildByTag(90418): child not found (reported once per tag)"}));
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(GraphTest, EnterAndExitFollowTheRunningScene) {
    Probe* parent = Probe::make("p");
    parent->addChild(Probe::make("c"));
    EXPECT_TRUE(trace().empty()) << "nothing enters under a parent that does not run";
    EXPECT_FALSE(parent->isRunning());

    // The parent enters before its children, and both lines are there when addChild() returns.
    scene_->addChild(parent);
    EXPECT_EQ(trace(), (std::vector<std::string>{"p enter", "c enter"})) << "entering is synchronous";
    EXPECT_TRUE(parent->getChildByName("c")->isRunning());

    trace().clear();
    parent->addChild(Probe::make("late"));
    EXPECT_EQ(trace(), (std::vector<std::string>{"late enter"}));

    trace().clear();
    parent->retain();
    // Passing false leaves cleanup out, so the trace has exit lines but no "cleanup" lines.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(trace(), (std::vector<std::string>{"p exit", "c exit", "late exit"}));
    EXPECT_FALSE(parent->isRunning());
    trace().clear();
    // Gives back the retain() above. The pool still holds a reference, so nothing is destroyed
    // until the next step.
    parent->release();
    director()->step(0.f);  // its create() reference leaves with the pool
    // The children have no other owner left, so they go with the parent, in child order and after
    // its own line.
    EXPECT_EQ(trace(), (std::vector<std::string>{"p gone", "c gone", "late gone"}));
}

TEST_F(GraphTest, ReleasePoolAndOwnership) {
    // The result is dropped on purpose: the pool's reference is the only one this node has.
    Probe::make("loose");
    Probe* kept = Probe::make("kept");
    kept->retain();
    Probe* child = Probe::make("child");
    scene_->addChild(child);
    trace().clear();
    // One reference belongs to the pool and one to the retain() above.
    EXPECT_EQ(kept->getReferenceCount(), 2u);

    // Draining the pool takes one reference from each: loose goes from 1 to 0, kept and child from
    // 2 to 1.
    director()->step(1.f / 60.f);
    EXPECT_EQ(trace(), (std::vector<std::string>{"loose gone"}));
    EXPECT_EQ(child->getReferenceCount(), 1u) << "the parent holds the only reference";

    trace().clear();
    // Drops the last reference, so child is destroyed inside this call and the pointer must not be
    // used afterwards.
    child->removeFromParent();
    EXPECT_EQ(trace(), (std::vector<std::string>{"child exit", "child cleanup", "child gone"}));

    trace().clear();
    kept->release();
    EXPECT_EQ(trace(), (std::vector<std::string>{"kept gone"}));
}

TEST_F(GraphTest, RemoveAllChildrenWhileAChildExitRemovesASibling) {
    // Changes the parent's child list from inside an exit callback, while the parent is still
    // removing its children.
    class Remover : public Node {
    public:
        Node* victim = nullptr;
        void onExit() override {
            Node::onExit();
            if (victim)
                victim->removeFromParent();
        }
    };
    Node* root = addNode("root");
    auto* r = new Remover();
    r->autorelease();
    // Added before the sibling at the same z, so it comes first in the child list and the sibling
    // is still there to be removed.
    root->addChild(r);
    Probe* sibling = Probe::make("s");
    root->addChild(sibling);
    r->victim = sibling;
    root->removeAllChildren();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The pool still holds the sibling's create() reference, so its destruction, and the "s gone"
    // line, can come only with this step.
    director()->step(0.f);
    EXPECT_EQ(std::count(trace().begin(), trace().end(), "s gone"), 1);
}

// One point given in two spaces: local in the innermost node, world after all its ancestors. The
// name becomes part of the test name, so it must be unique and use only letters, digits and
// underscores.
struct ConvertCase {
    const char* name;
    std::function<Node*(Node* root)> build;  // returns the innermost node
    Vec2 local;
    Vec2 world;
};

class ConvertTest : public SceneTest, public ::testing::WithParamInterface<ConvertCase> {};

// Checks both directions against the table rather than feeding one result into the other, so an
// error that cancels out in a round trip still shows.
TEST_P(ConvertTest, ThroughEveryAncestor) {
    const ConvertCase& c = GetParam();
    Node* root = addNode("root");
    Node* inner = c.build(root);
    Vec2 w = inner->convertToWorldSpace(c.local);
    EXPECT_NEAR(w.x, c.world.x, 1e-3f);
    EXPECT_NEAR(w.y, c.world.y, 1e-3f);
    Vec2 back = inner->convertToNodeSpace(c.world);
    EXPECT_NEAR(back.x, c.local.x, 1e-3f);
    EXPECT_NEAR(back.y, c.local.y, 1e-3f);
}

// Returns a borrowed pointer: once the pool is drained, the parent's reference is what keeps the
// node alive.
Node* child(Node* parent) {
    Node* n = Node::create();
    parent->addChild(n);
    return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertTest,
                         ::testing::Values(ConvertCase{"scaled_parent",
                                                       [](Node* r) {
                                                           // (1, 1) + (10, 10) = (11, 11) in the parent; times
                                                           // 2 is (22, 22); plus (100, 50) gives (122, 72).
                                                           r->setPosition(100, 50);
                                                           r->setScale(2.f);
                                                           Node* c = child(r);
                                                           c->setPosition(10, 10);
                                                           return c;
                                                       },
                                                       {1, 1},
                                                       {122, 72}},
                                           ConvertCase{"rotation_is_clockwise",
                                                       [](Node* r) {
                                                           // With y pointing up, a quarter turn clockwise takes
                                                           // the +x axis to -y, so (10, 0) lands on (0, -10).
                                                           r->setRotation(90.f);
                                                           return r;
                                                       },
                                                       {10, 0},
                                                       {0, -10}},
                                           ConvertCase{"anchor_of_a_sized_node",
                                                       [](Node* r) {
                                                           // The position places the anchor, here 50 units in
                                                           // from each edge, so the node's local origin lies at
                                                           // 200 - 50 = 150 on both axes.
                                                           r->setContentSize(100, 100);
                                                           r->setAnchorPoint(Vec2(0.5f, 0.5f));
                                                           r->setPosition(200, 200);
                                                           return r;
                                                       },
                                                       {0, 0},
                                                       {150, 150}},
                                           ConvertCase{"mirrored_in_rotated_in_scaled",
                                                       [](Node* r) {
                                                           // Along x from the inside out: 5 mirrored is -5,
                                                           // plus 10 is 5, turned by 180 degrees is -5, plus 20
                                                           // is 15, times 0.5 is 7.5, plus 100 is 107.5.
                                                           r->setPosition(100, 100);
                                                           r->setScale(0.5f);
                                                           Node* p = child(r);
                                                           p->setPosition(20, 0);
                                                           p->setRotation(180.f);
                                                           Node* c = child(p);
                                                           c->setPosition(10, 0);
                                                           c->setScaleX(-1.f);
                                                           return c;
                                                       },
                                                       {5, 0},
                                                       {107.5f, 100}},
                                           ConvertCase{"skewed_parent",
                                                       [](Node* r) {
                                                           // The skew shifts x by y * tan(45°), so a point at
                                                           // height 10 moves 10 to the right.
                                                           r->setSkewX(45.f);
                                                           return r;
                                                       },
                                                       {0, 10},
                                                       {10, 10}}),
                         [](const ::testing::TestParamInfo<ConvertCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(GraphTest, BoundingBoxInParentSpaceAndHitTest) {
    Node* n = addNode("n");
    n->setContentSize(100, 50);
    n->setPosition(10, 10);
    n->setRotation(90.f);
    // Turned clockwise about its origin corner, the 100 x 50 node covers x 0..50 and y -100..0;
    // moved by (10, 10) that is x 10..60 and y -90..10.
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 10.f, 1e-3f);
    EXPECT_NEAR(box.getMinY(), -90.f, 1e-3f);
    EXPECT_NEAR(box.size.width, 50.f, 1e-3f);
    EXPECT_NEAR(box.size.height, 100.f, 1e-3f);
    // Relative to the position this is (20, -50), which turns back to (50, 20) in the node, inside
    // 100 x 50.
    EXPECT_TRUE(n->hitTest(Vec2(30, -40)));
    // This point would be inside the node without its rotation; turned back it is (-10, 10), left
    // of the node's edge.
    EXPECT_FALSE(n->hitTest(Vec2(30, 20)));
    EXPECT_TRUE(Rect(0, 0, 10, 10).containsPoint(Vec2(10, 10))) << "edges count";
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(Vec2(10.01f, 5)));
}

}  // namespace
}  // namespace scenetest
