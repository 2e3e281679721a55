// Touch, key and custom events: dispatch order, claiming and swallowing, visibility, life with the node.
#include "scene_fixture.h"

namespace scenetest {
namespace {

using namespace engine;

using EventTest = SceneTest;

// Goes through the singleton because the free helpers below cannot reach the fixture's protected
// director().
EventDispatcher* events() {
    return Director::getInstance()->getEventDispatcher();
}

// A listener on the node that records its phases under the node's name.
TouchListener* listen(Node* n, bool claim, bool swallow = false) {
    TouchListener* l = TouchListener::create();
    // Copied into the callbacks by value, so a listener does not need its node in order to write
    // its lines.
    std::string name = n->getName();
    l->setSwallowTouches(swallow);
    // The return value is the claim: a listener that returns false here gets no ended or cancelled
    // call for this touch.
    l->onTouchBegan = [name, claim](Touch*, Event*) {
        trace().push_back(name + " began");
        return claim;
    };
    l->onTouchEnded = [name](Touch*, Event*) { trace().push_back(name + " ended"); };
    l->onTouchCancelled = [name](Touch*, Event*) { trace().push_back(name + " cancelled"); };
    // Attaching to the node ties the listener's order and lifetime to it: it ranks by drawing
    // position and goes when the node is cleaned up.
    events()->addListenerWithNode(l, n);
    return l;
}

// Both phases use touch id 0, which links the end to the claims made at the beginning. Listeners
// made by listen() ignore the position, so the default point suits them wherever their nodes are.
void tap(Vec2 at = Vec2(10, 10)) {
    events()->dispatchTouch(TouchPhase::Began, 0, at);
    events()->dispatchTouch(TouchPhase::Ended, 0, at);
}

// The tree draws as back, deep, under, front, top. Touches go through it in reverse, from the node
// drawn last to the one drawn first.
class TouchOrderTest : public SceneTest {
protected:
    // scene: top (z 5, added first), back: [deep], front: [under (z -1)]
    void SetUp() override {
        SceneTest::SetUp();
        // Added first but with the highest z, so it ranks above its siblings by z and not by age.
        top = addNode("top", 5);
        back = addNode("back");
        deep = addNode("deep", 0, back);
        // Has the same z as back and was added later, which puts it and its child above back and
        // deep.
        front = addNode("front");
        // A negative z places a child beneath its own parent, so front hears a touch before under
        // does.
        under = addNode("under", -1, front);
    }
    Node *top, *back, *deep, *front, *under;
};

TEST_F(TouchOrderTest, TopmostFirstAndOnlyClaimantsHearTheEnd) {
    // Registered in an order unlike the drawing order, to show that registration does not decide
    // between nodes.
    listen(back, true);
    listen(deep, false);
    listen(under, true);
    listen(front, true);
    listen(top, false);
    tap();
    EXPECT_EQ(trace(), (std::vector<std::string>{"top began", "front began", "under began", "deep began",
                                                 "back began", "front ended", "under ended", "back ended"}));
}

TEST_F(TouchOrderTest, ListenersOfOneNodeKeepTheirOrder) {
    listen(front, false);
    // Built by hand because listen() would record the same name for both listeners. It has no
    // ended callback and needs none, as it declines the touch.
    TouchListener* second = TouchListener::create();
    second->onTouchBegan = [](Touch*, Event*) {
        trace().push_back("front second");
        return false;
    };
    events()->addListenerWithNode(second, front);
    listen(back, false);
    tap();
    EXPECT_EQ(trace(), (std::vector<std::string>{"front began", "front second", "back began"}));
}

TEST_F(TouchOrderTest, SwallowingClaimantStopsTheTouch) {
    listen(back, true);
    // Claims and swallows, so back, which is below and would claim too, hears neither phase.
    listen(front, true, true);
    listen(top, false, true);  // swallows only what it claims
    tap();
    EXPECT_EQ(trace(), (std::vector<std::string>{"top began", "front began", "front ended"}));
}

TEST_F(TouchOrderTest, HiddenOrDetachedNodesHearNothing) {
    listen(deep, true);
    listen(top, true);
    listen(front, true);
    back->setVisible(false);  // hides deep through its ancestor
    // Removal gives up the scene's reference; this one bridges the gap until the node is added
    // again.
    front->retain();
    front->removeFromParentAndCleanup(false);
    tap();
    EXPECT_EQ(trace(), (std::vector<std::string>{"top began", "top ended"}));

    trace().clear();
    back->setVisible(true);
    top->setVisible(false);
    scene_->addChild(front);  // returns with its listener (exit does not remove it)
    front->release();
    tap();
    // top is skipped while hidden, although its listener stays registered. front comes before deep
    // because it was added back after back, with equal z.
    EXPECT_EQ(trace(), (std::vector<std::string>{"front began", "deep began", "front ended", "deep ended"}));
}

// Fixed priorities run in ascending order. Negative ones come before the listeners on nodes and
// positive ones after them: -5, -1, scene graph, 1.
TEST_F(TouchOrderTest, PriorityListenersSurroundTheSceneGraph) {
    listen(front, true);
    auto fixed = [](const std::string& name, int priority) {
        TouchListener* l = TouchListener::create();
        l->onTouchBegan = [name](Touch*, Event*) {
            trace().push_back(name);
            return false;
        };
        events()->addListenerWithPriority(l, priority);
    };
    // Registered in the wrong order on purpose, so the expected trace can come from sorting alone.
    fixed("after", 1);
    fixed("before", -1);
    fixed("first", -5);
    tap();
    EXPECT_EQ(trace(), (std::vector<std::string>{"first", "before", "front began", "after", "front ended"}));
}

TEST_F(TouchOrderTest, RemovalDuringDispatchIsHonoured) {
    TouchListener* t = listen(top, true);
    // Replaces the callback set by listen(). It changes the listener set in the middle of a
    // dispatch, as the first to be called, so both changes concern listeners whose turn has not
    // come.
    t->onTouchBegan = [&](Touch*, Event*) {
        trace().push_back("top began");
        front->removeFromParent();  // its listener goes with it
        listen(back, true);         // added meanwhile: hears the next touch
        return true;
    };
    listen(front, true);
    tap();
    EXPECT_EQ(trace(), (std::vector<std::string>{"top began", "top ended"}));
    trace().clear();
    // From now on top declines silently and changes nothing, so the second tap shows the listener
    // set that the first one left.
    t->onTouchBegan = [](Touch*, Event*) { return false; };
    tap();
    EXPECT_EQ(trace(), (std::vector<std::string>{"back began", "back ended"}));
}

// Listeners leave in any order, one by one or with their nodes; the rest keep their order.
TEST_F(EventTest, ListenersRemovedOutOfOrderLeaveTheRestInOrder) {
    std::vector<Node*> nodes;
    std::vector<TouchListener*> listeners;
    for (int i = 0; i < 8; ++i) {
        nodes.push_back(addNode("n" + std::to_string(i)));
        listeners.push_back(listen(nodes.back(), false));
    }
    // Counts are compared with this figure, so the test does not rely on the eight being the only
    // listeners.
    const size_t before = events()->getListenerCount();
    nodes[5]->removeFromParent();
    events()->removeListener(listeners[0]);
    nodes[2]->removeFromParent();
    events()->removeListener(listeners[7]);
    events()->removeListener(listeners[7]);  // a second time: nothing
    // Listeners 5, 0, 2 and 7 are gone, two with their nodes and two by themselves. Removing
    // number 7 again must not lower the count further.
    EXPECT_EQ(events()->getListenerCount(), before - 4);
    tap();
    EXPECT_EQ(trace(), (std::vector<std::string>{"n6 began", "n4 began", "n3 began", "n1 began"}));
    trace().clear();
    // Registered last but heard last too, since n0 is the lowest sibling: rank comes from the
    // node, not from the time of registration.
    events()->addListenerWithNode(listeners[0], nodes[0]);  // back on its node
    tap();
    EXPECT_EQ(trace(),
              (std::vector<std::string>{"n6 began", "n4 began", "n3 began", "n1 began", "n0 began"}));
}

TEST_F(EventTest, TouchLocationIsWorldAndHitTestFollowsTransforms) {
    Node* panel = addNode("panel");
    // A child point maps to the world as 100 + 2 * (its own position), so the button's corner at
    // (10, 10) lands on (120, 120).
    panel->setPosition(100, 100);
    panel->setScale(2.f);
    Node* button = addNode("button", 0, panel);
    button->setContentSize(20, 10);
    button->setPosition(10, 10);
    std::vector<Vec2> seen;
    TouchListener* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, Event* e) {
        seen.push_back(t->getLocation());
        // Claims just the touches that land on the node. hitTest takes the world position and
        // undoes the transforms: (125, 125) becomes (2.5, 2.5) in the button, inside 20 x 10.
        return e->getCurrentTarget()->hitTest(t->getLocation());
    };
    l->onTouchMoved = [&](Touch* t, Event*) { seen.push_back(t->getDelta()); };
    l->onTouchEnded = [&](Touch*, Event*) { trace().push_back("pressed"); };
    events()->addListenerWithNode(l, button);

    events()->dispatchTouch(TouchPhase::Began, 1,
                            Vec2(125, 125));  // inside: button spans 120..160 x 120..140
    events()->dispatchTouch(TouchPhase::Moved, 1, Vec2(130, 126));
    events()->dispatchTouch(TouchPhase::Ended, 1, Vec2(130, 126));
    EXPECT_EQ(trace(), (std::vector<std::string>{"pressed"}));
    // One entry from began and one from moved; the ended callback writes to the trace instead.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Vec2(125, 125));
    // The delta is the step since the previous position: 130 - 125 and 126 - 125.
    EXPECT_EQ(seen[1], Vec2(5, 1));

    trace().clear();
    // x = 165 maps to 22.5 in the button, past its width of 20. Nobody claims, so the dispatch
    // returns false and the end that follows reaches no one.
    EXPECT_FALSE(events()->dispatchTouch(TouchPhase::Began, 1, Vec2(165, 125)));
    events()->dispatchTouch(TouchPhase::Ended, 1, Vec2(165, 125));
    EXPECT_TRUE(trace().empty());
}

TEST_F(EventTest, EveryKeyboardListenerInTheSceneHearsTheKey) {
    Node* lobby = addNode("lobby");
    Node* bar = addNode("bar", 10);
    Node* offstage = Node::create();
    // This node never gets a parent, so the test must own it to keep it and its listener around.
    offstage->retain();
    std::vector<std::string> heard;
    for (Node* n : {lobby, bar, offstage}) {
        KeyboardListener* k = KeyboardListener::create();
        std::string name = n->getName();
        k->onKeyReleased = [&heard, name](KeyCode code, Event*) {
            heard.push_back(name + ":" + std::to_string(static_cast<int>(code)));
        };
        events()->addListenerWithNode(k, n);
    }
    events()->dispatchKeyRelease(KeyCode::Back);
    // A listener that sets just the release callback must be passed over on a press.
    events()->dispatchKey(KeyCode::Return, true);  // no press handlers
    // Keys are not claimed: both nodes in the scene hear it, the one with the higher z first. The
    // node without a scene hears nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"bar:6", "lobby:6"}));
    // The codes are pinned as numbers because the recorded strings contain them.
    EXPECT_EQ(static_cast<int>(KeyCode::Backspace), 7);
    EXPECT_EQ(static_cast<int>(KeyCode::Return), 10);

    heard.clear();
    bar->removeFromParent();
    events()->dispatchKeyRelease(KeyCode::Backspace);
    EXPECT_EQ(heard, (std::vector<std::string>{"lobby:7"}));
    offstage->release();
}

TEST_F(EventTest, CustomEventsCarryDataAndEndWithTheirNode) {
    int received = 0;
    // Bound to no node, so it stays until it is removed by name. The data arrives untyped, and
    // sender and listener must agree that it points to an int.
    events()->addCustomListener("onMobCodeSaved",
                                [&](CustomEvent* e) { received = *static_cast<int*>(e->getUserData()); });
    Node* screen = addNode("screen");
    int screenCalls = 0;
    events()->addListenerWithNode(
        CustomListener::create("onMobCodeSaved", [&](CustomEvent*) { ++screenCalls; }), screen);
    int value = 3;
    // Delivery happens within this call, so passing the address of a local variable is enough.
    events()->dispatchCustomEvent("onMobCodeSaved", &value);
    // Matching by name keeps this away from the first listener, which would otherwise dereference
    // the null data.
    events()->dispatchCustomEvent("ImagePickerEvent", nullptr);
    EXPECT_EQ(received, 3);
    EXPECT_EQ(screenCalls, 1);
    size_t before = events()->getListenerCount();
    screen->removeFromParent();
    EXPECT_EQ(events()->getListenerCount(), before - 1);
    events()->dispatchCustomEvent("onMobCodeSaved", &value);
    EXPECT_EQ(screenCalls, 1);
    events()->removeCustomListeners("onMobCodeSaved");
    // Removal by name takes out the last listener; the other one had already left with its node.
    EXPECT_EQ(events()->getListenerCount(), 0u);
}

}  // namespace
}  // namespace scenetest
