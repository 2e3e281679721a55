// The screen base: built once, command table at the declared moment and gone after leaving, children
// replaced by tag, a screen closing itself from its own handler, listeners once, unparsable bodies,
// the screen factory and the tag registry.
#include <set>
#include <string>
#include <type_traits>

#include "Base.pb.h"
#include "CoreFixture.h"
#include "CoreLayout.h"
#include "EventManger.h"
#include "GameCmd.pb.h"
#include "ScreenBase.h"
#include "ScreenFactory.h"
#include "Tags.h"
#include "WidgetKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"

namespace {

constexpr int kProbeTag = 77;

// The counts live outside the screens, because a screen that has been destroyed can no longer be
// asked about it.
struct Counts {
    int built = 0;
    int destroyed = 0;
    int values = 0;
    int lastValue = 0;
    int backKeys = 0;
};
Counts g;
// Probe::init reads this, so a test must set it before it creates the probe.
ScreenBase::Moment g_moment = ScreenBase::Moment::Entering;

// A screen with one command that reads a value and two that make it leave from inside the handler,
// one through closeSelf and one through removeFromParent.
class Probe : public ScreenBase {
    SCREEN_CREATE(Probe)
    ~Probe() override { ++g.destroyed; }
    bool init() override {
        if (!ScreenBase::init())
            return false;
        useLayout("tip.csb");
        commands<Probe>(g_moment, {{game_cmd::MONEY_CHANGE_NOTIFY, &Probe::Value},
                                   {game_cmd::POINT_CHANGE_NOTIFY, &Probe::CloseNotify},
                                   {game_cmd::PLAYER_INFO_CHANGE_NOTIFY, &Probe::RemoveNotify}});
        listenKeys([this](engine::KeyCode code) {
            if (isBackKey(code))
                ++g.backKeys;
        });
        return true;
    }
    // Runs when the layout is built, and must run only once per screen however often it enters;
    // g.built counts the calls.
    void bindWidgets() override {
        ++g.built;
        onRelease("Panel_1/Button_1", [this] { closeSelf(); });
    }
    // An error result or a body that does not parse leaves both values untouched, so g.values
    // counts only messages that were really read.
    void Value(const char* body, int length, int result, void*) {
        base::Int32ID msg;
        if (result != 0 || !readBody(body, length, msg))
            return;
        ++g.values;
        g.lastValue = msg.id();
    }
    // Both leave the parent from the handler, then touch the object: ASan tells a freed one.
    void CloseNotify(const char*, int, int, void*) {
        closeSelf();
        m_after = 1;
    }
    void RemoveNotify(const char*, int, int, void*) {
        removeFromParent();
        m_after = 2;
    }
    int m_after = 0;
};

// A screen whose small tree is made in init, bound through the table.
struct BoundCounts {
    // Written by the destructor of Bound, and compared inside the tap to tell whether the screen
    // still exists.
    int destroyed = 0;
    int taps = 0;
    bool aliveThroughTap = false;
};
BoundCounts b;

class Bound : public ScreenBase {
    SCREEN_CREATE(Bound)
    ~Bound() override { ++b.destroyed; }
    bool init() override {
        if (!ScreenBase::init())
            return false;
        engine::Node* panel = engine::Node::create();
        panel->setName("Panel");
        addChild(panel);
        // Button_8 and Button_9 are left out on purpose: the table below names both, one as
        // optional and one as a plain missing widget.
        for (const char* name : {"Button_1", "Button_2", "Button_3", "Button_close"}) {
            engine::Button* button = engine::Button::create();
            button->setName(name);
            panel->addChild(button);
        }
        // One row can fill a whole array: "{1-3}" stands for three paths, one for each element of
        // m_buttons. Button_close is a button, so the handle of type Text gets nothing from it.
        widgets({fill("Panel/Button_{1-3}", m_buttons).shown(false).enabled(false), fill("Panel", m_panel),
                 fill("Panel/Button_9", m_absent), fill("Panel/Button_close", m_notText),
                 at("Panel/Button_8").optional(),
                 // A path made at run time outlives its temporary: resolved only when the screen builds.
                 fill(std::string("Panel/Button_") + "{1-2}", m_copies), tap("Button_close", [this] {
                     ++b.taps;
                     // Rows declared from a tap move the table the tap's own row lives in.
                     std::vector<WidgetRow> more;
                     for (int i = 0; i < 64; ++i) more.push_back(at("Panel/Button_1"));
                     widgets(std::move(more));
                     // An unchanged count right after the removal means that the screen was not
                     // destroyed under its own callback; the write to m_after then touches the
                     // object once more.
                     const int before = b.destroyed;
                     removeFromParentAndCleanup(true);
                     b.aliveThroughTap = b.destroyed == before;
                     m_after = 1;
                 })});
        return true;
    }

public:
    engine::Button* m_buttons[3] = {};
    // Filled by a second row over the same paths, which shows that two handles may share one
    // widget.
    engine::Button* m_copies[2] = {};
    engine::Node* m_panel = nullptr;
    // Starts as a value that is not null, so finding null later proves that the table wrote it. It
    // must never be followed.
    engine::Node* m_absent = reinterpret_cast<engine::Node*>(1);
    engine::Text* m_notText = nullptr;
    int m_after = 0;
};

class ScreenBaseTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The counts are globals and would otherwise carry over from the test before.
        g = Counts();
        b = BoundCounts();
        g_moment = ScreenBase::Moment::Entering;
    }
    // Sends the id the way a server message arrives; it ends up in g.lastValue through
    // Probe::Value.
    static void feedValue(int id) {
        base::Int32ID msg;
        msg.set_id(id);
        feed(game_cmd::MONEY_CHANGE_NOTIFY, &msg);
    }
    // Counts the handlers of every listener of the command, not just the probe's, so tests compare
    // with a count taken beforehand.
    static size_t handlers(int command) { return EventManger::getInstance()->handlerCount(command); }
};

TEST_F(ScreenBaseTest, HandlersRegisterAtTheDeclaredMomentAndGoOnLeaving) {
    struct Case {
        ScreenBase::Moment moment;
        size_t beforeEntering;
    };
    // With Creation the handler is there as soon as the probe exists; with Entering it comes only
    // with the scene. Once the probe is in the scene, both must have added exactly one.
    for (const Case c : {Case{ScreenBase::Moment::Creation, 1}, Case{ScreenBase::Moment::Entering, 0}}) {
        g_moment = c.moment;
        const size_t base = handlers(game_cmd::MONEY_CHANGE_NOTIFY);
        // The reference held here keeps the probe alive after it is removed, so that the same
        // object can enter again.
        engine::RefPtr<Probe> probe(Probe::create());
        ASSERT_TRUE(probe);
        EXPECT_EQ(handlers(game_cmd::MONEY_CHANGE_NOTIFY), base + c.beforeEntering);
        scene()->addChild(probe.get(), 0, kProbeTag);
        EXPECT_EQ(handlers(game_cmd::MONEY_CHANGE_NOTIFY), base + 1);
        feedValue(7);
        EXPECT_EQ(g.lastValue, 7);
        scene()->removeChild(probe.get(), true);
        EXPECT_EQ(handlers(game_cmd::MONEY_CHANGE_NOTIFY), base);
        // No handler is left to take the 8, so the last value stays at 7.
        feedValue(8);
        EXPECT_EQ(g.lastValue, 7);
        // Entering again registers the table again, once.
        scene()->addChild(probe.get(), 0, kProbeTag);
        EXPECT_EQ(handlers(game_cmd::MONEY_CHANGE_NOTIFY), base + 1);
        scene()->removeChild(probe.get(), true);
    }
}

TEST_F(ScreenBaseTest, EnteringTwiceKeepsOneLayoutAndOneSetOfListeners) {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    const size_t listenersBefore = dispatcher->getListenerCount();
    engine::RefPtr<Probe> probe(Probe::create());
    scene()->addChild(probe.get());
    EXPECT_EQ(g.built, 1);
    ASSERT_TRUE(probe->layoutRoot());
    const size_t children = probe->getChildrenCount();
    const size_t listeners = dispatcher->getListenerCount();
    EXPECT_GT(listeners, listenersBefore);
    // Leaving with and without cleanup are different roads through the engine; both must end with
    // the same children and listeners after entering again.
    for (bool cleanup : {false, true}) {
        scene()->removeChild(probe.get(), cleanup);
        scene()->addChild(probe.get());
        EXPECT_EQ(g.built, 1);
        EXPECT_EQ(probe->getChildrenCount(), children);
        EXPECT_EQ(dispatcher->getListenerCount(), listeners);
    }
    releaseKey(engine::KeyCode::Back);
    // The probe has entered three times by now; a key listener added on each entry would count
    // this one key more than once.
    EXPECT_EQ(g.backKeys, 1);
}

TEST_F(ScreenBaseTest, OpenChildReplacesTheOlderChildAtItsTag) {
    engine::RefPtr<Probe> parent(Probe::create());
    scene()->addChild(parent.get());
    Probe* first = parent->openChild<Probe>(kProbeTag, 3);
    ASSERT_TRUE(first);
    // Runs a frame before the count is taken, so that only the replacement falls into the
    // difference.
    step();
    const int destroyed = g.destroyed;
    Probe* second = parent->openChild<Probe>(kProbeTag, 3);
    // The replaced screen is destroyed by the end of this frame at the latest; its old pointer is
    // not used after this.
    step();
    EXPECT_EQ(g.destroyed, destroyed + 1);
    EXPECT_EQ(parent->getChildByTag(kProbeTag), second);
    EXPECT_EQ(second->getLocalZOrder(), 3);
    size_t atTag = 0;
    // A lookup by tag would find one child even if the older one were still there, so the children
    // are counted.
    for (engine::Node* child : parent->getChildren()) atTag += child->getTag() == kProbeTag;
    EXPECT_EQ(atTag, 1u);
}

TEST_F(ScreenBaseTest, AScreenLeavesFromItsOwnHandlerAndIsDestroyedAfterIt) {
    const size_t base = handlers(game_cmd::MONEY_CHANGE_NOTIFY);
    for (int command : {int(game_cmd::POINT_CHANGE_NOTIFY), int(game_cmd::PLAYER_INFO_CHANGE_NOTIFY)}) {
        const int destroyed = g.destroyed;
        // No reference is kept here: the scene alone owns the probe, so leaving really gives it
        // up.
        scene()->addChild(Probe::create(), 0, kProbeTag);
        step();
        feed(command, nullptr);
        EXPECT_FALSE(scene()->getChildByTag(kProbeTag));
        EXPECT_EQ(handlers(game_cmd::MONEY_CHANGE_NOTIFY), base);
        // The screen is out of the scene as soon as the handler returns, but its destruction is
        // checked only after a frame.
        step();
        EXPECT_EQ(g.destroyed, destroyed + 1);
    }
    // And from its own button.
    scene()->addChild(Probe::create(), 0, kProbeTag);
    step();
    // "root" is the node of the loaded layout, and Button_1 beneath it is the one that bindWidgets
    // ties to closeSelf.
    EXPECT_TRUE(tap(
        scene()->getChildByTag(kProbeTag)->getChildByName("root")->getChildByName("Panel_1")->getChildByName(
            "Button_1")));
    EXPECT_FALSE(scene()->getChildByTag(kProbeTag));
}

TEST_F(ScreenBaseTest, ABodyThatDoesNotParseReachesNoHandlerLogicAndIsLoggedOnce) {
    // Two probes listen to the same command, so one bad body meets two handlers and must still be
    // logged once. The local b hides the global counts of the same name.
    engine::RefPtr<Probe> a(Probe::create()), b(Probe::create());
    scene()->addChild(a.get());
    scene()->addChild(b.get());
    const std::string truncated("\x08", 1);  // a field key without its value
    log().clear();
    // Goes to the event manager directly, because raw broken bytes cannot be made from a message
    // object.
    EventManger::getInstance()->executeCEvent(game_cmd::MONEY_CHANGE_NOTIFY, truncated.data(),
                                              int(truncated.size()), 0);
    EXPECT_EQ(g.values, 0);
    EXPECT_EQ(log().count(std::to_string(game_cmd::MONEY_CHANGE_NOTIFY) + ": body of 1 bytes does not parse"),
              1u);
    feedValue(5);
    // One good message reaches both probes, which makes 2: a bad body does not cost a handler its
    // place.
    EXPECT_EQ(g.values, 2);
}

TEST_F(ScreenBaseTest, TheBindingTableFillsHandlesAndStartStatesWhenTheScreenIsBuilt) {
    // The range includes both ends and the text around it is repeated for each number; a path
    // without a range comes back as the only entry.
    EXPECT_EQ(ScreenBase::expandPath("a/txt{1-4}/b"),
              (std::vector<std::string>{"a/txt1/b", "a/txt2/b", "a/txt3/b", "a/txt4/b"}));
    EXPECT_EQ(ScreenBase::expandPath("Panel_2/Button_6"), std::vector<std::string>{"Panel_2/Button_6"});
    log().clear();
    engine::RefPtr<Bound> first(Bound::create()), second(Bound::create());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->m_buttons[0], nullptr);  // not built yet
    scene()->addChild(first.get());
    scene()->addChild(second.get());
    for (Bound* s : {first.get(), second.get()}) {
        for (engine::Button* button : s->m_buttons) {
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->isVisible());
            EXPECT_FALSE(button->isEnabled());
            EXPECT_FALSE(button->isBright());
        }
        EXPECT_EQ(s->m_buttons[1]->getName(), "Button_2");
        // Both rows led to the same widget, not to copies of it.
        EXPECT_EQ(s->m_copies[0], s->m_buttons[0]);
        EXPECT_EQ(s->m_copies[1], s->m_buttons[1]);
        EXPECT_EQ(s->m_absent, nullptr);
        EXPECT_EQ(s->m_notText, nullptr);  // there, but not a text
        EXPECT_TRUE(s->m_panel);
    }
    // An absent path is said once for the screen type, however many screens look it up.
    EXPECT_EQ(log().count("Bound: widget Panel/Button_9 is not in the layout"), 1u);
    EXPECT_EQ(log().count("Bound: widget Panel/Button_close is not of the kind"), 1u);
    // An optional row may miss its widget without a word in the log.
    EXPECT_EQ(log().count("Button_8"), 0u);
    // The paths come in the order declared, with ranges written out and repeats kept. The optional
    // Button_8 is missing from the list, and the tap row keeps its short name as written.
    EXPECT_EQ(first->declaredPaths(),
              (std::vector<std::string>{"Panel/Button_1", "Panel/Button_2", "Panel/Button_3", "Panel",
                                        "Panel/Button_9", "Panel/Button_close", "Panel/Button_1",
                                        "Panel/Button_2", "Button_close"}));
    // A literal path is kept where it stands; a writable buffer could change before the row resolves.
    static_assert(std::is_constructible_v<ScreenBase::WidgetRow, const char(&)[6]>);
    static_assert(!std::is_constructible_v<ScreenBase::WidgetRow, char(&)[6]>);
}

TEST_F(ScreenBaseTest, ATapFromTheTableKeepsTheScreenAliveThroughTheCall) {
    // The scene holds the only lasting reference, so the removal inside the tap would destroy the
    // screen in the middle of its own callback if nothing else held it.
    scene()->addChild(Bound::create(), 0, kProbeTag);
    step();
    auto* screen = dynamic_cast<Bound*>(scene()->getChildByTag(kProbeTag));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tap(screen->getChildByName("Panel")->getChildByName("Button_close")));
    EXPECT_EQ(b.taps, 1);
    EXPECT_TRUE(b.aliveThroughTap);
    EXPECT_FALSE(scene()->getChildByTag(kProbeTag));
    EXPECT_EQ(b.destroyed, 1);
}

TEST_F(ScreenBaseTest, FactoryCreatesRegisteredKindsOnly) {
    EXPECT_TRUE(ScreenFactory::create(ScreenKind::Recharge));
    // Setting an empty maker removes the kind, and create then answers with null.
    ScreenFactory::set(ScreenKind::Ranking, nullptr);
    EXPECT_EQ(ScreenFactory::create(ScreenKind::Ranking), nullptr);
    int seenRoom = 0;
    ScreenFactory::set(ScreenKind::Ranking, [&](const ScreenArgs& args) -> engine::Node* {
        seenRoom = args.roomId;
        return Probe::create();
    });
    ScreenArgs args;
    args.roomId = 120;
    // The arguments reach the maker unchanged, and the result comes back as the type asked for.
    EXPECT_TRUE(ScreenFactory::createAs<Probe>(ScreenKind::Ranking, args));
    EXPECT_EQ(seenRoom, 120);
    // The maker refers to a local variable of this test while the factory lives on, so it must be
    // removed before the test returns.
    ScreenFactory::set(ScreenKind::Ranking, nullptr);
}

TEST_F(ScreenBaseTest, TheConnectionPollJoinsTheSchedulerOnceNotOnEveryLookUp) {
    CServerMsg* msg = CServerMsg::getInstance();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // Takes the poll out by hand: if a mere lookup put it back, the check two lines down would
    // find it.
    scheduler->unscheduleUpdate(static_cast<engine::Updatable*>(msg));
    EXPECT_EQ(CServerMsg::getInstance(), msg);
    EXPECT_FALSE(scheduler->hasUpdate(static_cast<engine::Updatable*>(msg)));
    // A connect puts it back.
    msg->connect("127.0.0.1", 1);
    EXPECT_TRUE(scheduler->hasUpdate(static_cast<engine::Updatable*>(msg)));
}

TEST(TagRegistry, NoTwoNamesUnderOneParentShareANumber) {
    size_t count = 0;
    const Tags::Parent* parents = Tags::parents(count);
    for (size_t p = 0; p < count; ++p) {
        // Both sets are new for each parent, so the same number or name may appear again under
        // another parent. An insert that reports false has met a duplicate.
        std::set<int> numbers;
        std::set<std::string> names;
        for (size_t i = 0; i < parents[p].count; ++i) {
            const Tags::Name& t = parents[p].tags[i];
            EXPECT_TRUE(numbers.insert(t.value).second)
                << parents[p].name << ": " << t.name << " reuses " << t.value;
            EXPECT_TRUE(names.insert(t.name).second) << parents[p].name << ": " << t.name << " twice";
        }
    }
}

}  // namespace

// The layout's play leaves a one-shot run on its node after the last frame; the kit's tagged run stops
// there. Both call the last-frame function once and give nothing for a missing file.
TEST_F(ScreenBaseTest, TimelineRunsOfAFileStopOrStayAfterTheirLastFrame) {
    struct Case {
        bool tagged;
        size_t runsAfterTheEnd;
    };
    for (const Case& c : {Case{false, 1u}, Case{true, 0u}}) {
        // Each row gets its own node, so the count of running actions holds only that row's run.
        engine::Node* node = engine::Node::create();
        scene()->addChild(node);
        int ended = 0;
        auto last = [&ended] { ++ended; };
        engine::Timeline* tl = c.tagged
                                   ? WidgetKit::runTimeline(node, "fire.csb", 0, 10, false, 2.f, 77, last)
                                   : CoreLayout::run(node, "fire.csb", 0, 10, false, 2.f, last);
        ASSERT_NE(tl, nullptr) << c.tagged;
        EXPECT_EQ(node->getActionByTag(77) == tl, c.tagged);
        EXPECT_FLOAT_EQ(tl->getTimeSpeed(), 2.f);
        // Runs well past the last frame, so a function called again on later frames would push the
        // count above 1.
        advanceFrames(20);
        EXPECT_EQ(ended, 1) << c.tagged;
        EXPECT_EQ(node->getNumberOfRunningActions(), c.runsAfterTheEnd) << c.tagged;
        EXPECT_EQ(c.tagged ? WidgetKit::runTimeline(node, "absent.csb", 0, 10, false, 1.f, 77)
                           : CoreLayout::run(node, "absent.csb", 0, 10, false),
                  nullptr);
        // A missing node is answered with false, like a missing file with null.
        EXPECT_FALSE(CoreLayout::play(nullptr, "fire.csb", 0, 10, false));
        node->removeFromParent();
    }
}
