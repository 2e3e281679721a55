// Layout loading, lookups and touch routing through the real dispatcher.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using pelorin::test::EngineTest;

// Loads a layout into the scene, then checks what was built from it and how touches reach its
// widgets. SetUp finds the button most touch tests use and hooks up two listeners, which record
// touch phases in events and count completed taps in clicks. The later tests write their own
// layout files to the writable directory and load them through LayoutLoader, to pin down when a
// changed file is seen, which search path wins and which values are accepted. Counters are not
// reset within a test, so expected values add up over its taps.
class LayoutTest : public EngineTest {
protected:
    void SetUp() override {
        // The base fixture goes first, and the search path must be known before the layout is
        // asked for by its bare name.
        EngineTest::SetUp();
        FileSystem::getInstance()->addSearchPath(kFixturePath);
        root = loadLayout("engine_demo.csb");
        ASSERT_NE(root, nullptr);
        // Paths start at the layout's own root node and name one child per step. The fatal checks
        // stop the setup before a null pointer is used.
        button = findAs<Button>("root/Panel_1/Button_4");
        ASSERT_NE(button, nullptr);
        button->addTouchEventListener([this](Ref*, Widget::TouchEventType t) { events.push_back(t); });
        button->addClickEventListener([this](Ref*) { ++clicks; });
    }
    Node* root = nullptr;
    Button* button = nullptr;
    std::vector<Widget::TouchEventType> events;
    int clicks = 0;
};

TEST_F(LayoutTest, LoadsTypesSizesAndPropertiesFromTheFile) {
    EXPECT_EQ(button->getTag(), 4);
    EXPECT_EQ(button->getContentSize(), Size(120, 48));
    EXPECT_EQ(button->getPosition(), Vec2(200, 300));
    EXPECT_EQ(button->getTitleText(), "OK");
    EXPECT_EQ(button->getTitleColor(), Color3(216, 210, 254));
    EXPECT_EQ(button->getTitleFontSize(), 21);
    EXPECT_EQ(button->getPictureName(), "fixtures/btn_normal.png");
    // A sprite keeps the natural size of its picture.
    auto* sprite = findAs<Sprite>("root/Panel_1/Sprite_1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 3));
    EXPECT_EQ(sprite->getPictureName(), "samples/red_4x3.png");
    // Depth-first, child order: the Text_3 of Panel_1 wins over the later Panel_2's one.
    auto* text = dynamic_cast<Text*>(root->findByName("Text_3"));
    ASSERT_NE(text, nullptr);
    // Both panels hold a Text_3, so the string tells which of them the search returned.
    EXPECT_EQ(text->getString(), "hello");
    EXPECT_EQ(text->getContentSize(), Size(50, 25));
}

TEST_F(LayoutTest, MissingFileOrNameIsLoggedAndNull) {
    // A missing file gives null and a log entry rather than a crash, so callers have to check the
    // result.
    EXPECT_EQ(LayoutLoader::createNode("NoSuch.csb"), nullptr);
    EXPECT_TRUE(log().contains("layout NoSuch.csb not found"));
    EXPECT_EQ(LayoutLoader::createTimeline("NoSuch.csb"), nullptr);
    EXPECT_EQ(find("root/Panel_1/Button_99"), nullptr);
    EXPECT_TRUE(log().contains("Button_99"));

    // Names may be plain or paths, and the search goes into nested scenes: Particle_1 sits inside
    // FileNode_2. The result lists the names that were not found, so an empty list means success.
    EXPECT_EQ(LayoutLoader::missingNames("engine_demo.csb",
                                         {"Button_4", "Panel_2/Text_3", "FileNode_2", "Particle_1"}),
              std::vector<std::string>{});
    EXPECT_EQ(LayoutLoader::missingNames("engine_demo.csb", {"Button_4", "Nope"}),
              std::vector<std::string>{"Nope"});
    // When the file itself is missing, the requested name comes back as missing, so a wrong file
    // name cannot pass for a complete layout.
    EXPECT_EQ(LayoutLoader::missingNames("NoSuch.csb", {"a"}), std::vector<std::string>{"a"});
    EXPECT_TRUE(pelorin::test::layoutHasNames("engine_demo.csb", {"Panel_1/FileNode_2", "CheckBox_1"}));
    // Button_4 exists, but under Panel_1. A path has to match the parent too, not just the last
    // name.
    EXPECT_FALSE(pelorin::test::layoutHasNames("engine_demo.csb", {"Panel_2/Button_4"}));
}

TEST_F(LayoutTest, TapActsOnceWithPhasesAndClick) {
    EXPECT_TRUE(tap("root/Panel_1/Button_4"));
    using T = Widget::TouchEventType;
    // A tap without movement gives no MOVED phase, and the click is reported once beside the two
    // phases.
    EXPECT_EQ(events, (std::vector<T>{T::BEGAN, T::ENDED}));
    EXPECT_EQ(clicks, 1);
    // Rebinding replaces the earlier listener.
    int second = 0;
    button->addClickEventListener([&](Ref*) { ++second; });
    tap(button);
    // The first counter stays at 1 because its listener was replaced, not joined by the new one.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(LayoutTest, ButtonMovedElsewhereAfterCleanupStillTakesTouches) {
    // Holds a reference across the removal. The parent gives up its own, and without this one the
    // button could be destroyed before it is used again.
    RefPtr<Button> keep(button);
    button->removeFromParent();  // cleanup drops its listener
    tap(button);
    EXPECT_EQ(clicks, 0);
    // Entering the scene again has to register the button with the dispatcher anew. Its click
    // callback was kept through the cleanup, so the same counter goes up.
    scene()->addChild(button);
    EXPECT_TRUE(tap(button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutTest, ReleaseOutsideOrCancelDoesNotAct) {
    using T = Widget::TouchEventType;
    const Vec2 c = pelorin::test::worldCenter(button);
    touchDown(c);
    EXPECT_TRUE(button->isHighlighted());
    // The picture follows the highlight while the finger is down, before it is known whether the
    // press will count.
    EXPECT_EQ(button->getPictureName(), "fixtures/btn_pressed.png");
    // The button is 120 wide, so its edge is 60 from the centre and a shift of 200 is well
    // outside.
    touchMove(Vec2(c.x + 200, c.y));
    touchUp(Vec2(c.x + 200, c.y));
    touchDown(c);
    touchCancel(c);
    EXPECT_EQ(clicks, 0);
    // The first touch gives BEGAN, MOVED, CANCELED and the second BEGAN, CANCELED. A release
    // outside ends in the same phase as a cancel from the system, so a handler that undoes its
    // press effect needs to treat just that one.
    EXPECT_EQ(events, (std::vector<T>{T::BEGAN, T::MOVED, T::CANCELED, T::BEGAN, T::CANCELED}));
}

TEST_F(LayoutTest, BlockedButtonsNeverFire) {
    struct Case {
        const char* what;
        std::function<void()> block;
    };
    // Each entry turns off one condition for taking touches. The last one hides the parent, which
    // must block the button even though its own visible flag is still true.
    const std::vector<Case> cases = {
        {"disabled", [&] { button->setEnabled(false); }},
        {"untouchable", [&] { button->setTouchEnabled(false); }},
        {"invisible", [&] { button->setVisible(false); }},
        {"invisible parent", [&] { button->getParent()->setVisible(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Switches the four conditions back on, so that a case is blocked by its own switch and
        // not by one left over from the case before.
        button->setEnabled(true);
        button->setTouchEnabled(true);
        button->setVisible(true);
        button->getParent()->setVisible(true);
        c.block();
        tap(button);
        EXPECT_EQ(clicks, 0);
        // Not even BEGAN may arrive: a blocked button refuses the touch at the start instead of
        // just withholding the click.
        EXPECT_TRUE(events.empty());
    }
    // Dimmed (not bright) alone still acts and shows the disabled picture.
    button->setEnabled(true);
    button->setTouchEnabled(true);
    button->setVisible(true);
    button->getParent()->setVisible(true);
    button->setBright(false);
    EXPECT_EQ(button->getPictureName(), "fixtures/btn_disabled.png");
    // Brightness changes the look and not the behaviour, unlike setEnabled(false) above.
    tap(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutTest, TopmostWidgetSwallowsTheTouch) {
    // A second button over the first (later sibling, same place) takes the touch.
    Button* over = Button::create();
    // Same size and position as the first button, so a touch at the centre of one hits both and
    // the drawing order decides.
    over->setContentSize(Size(120, 48));
    over->setPosition(button->getPosition());
    int overClicks = 0;
    over->addClickEventListener([&](Ref*) { ++overClicks; });
    button->getParent()->addChild(over);
    // The tap aims at the first button's centre, but the touch goes to whatever lies on top there.
    tap(button);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(clicks, 0);
    // Below in z order it no longer covers the first.
    over->setLocalZOrder(-1);
    tap(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overClicks, 1);
}

// Widgets that take no touch add no listener; one made touchable on the stage listens from then on,
// in its place in the drawing order (here over the button, which it covers).
TEST_F(LayoutTest, WidgetMadeTouchableOnTheStageListensInItsPlace) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    ImageView* cover = ImageView::create("fixtures/btn_normal.png");
    cover->setContentSize(Size(120, 48));
    cover->setPosition(button->getPosition());
    int covered = 0;
    cover->addClickEventListener([&](Ref*) { ++covered; });
    // Counted before the cover joins the stage, as the baseline for the two listener checks.
    const size_t before = dispatcher->getListenerCount();
    button->getParent()->addChild(cover);
    // A click callback alone does not make the image touchable. It adds no listener and the tap
    // passes through to the button.
    EXPECT_EQ(dispatcher->getListenerCount(), before);
    tap(button);
    EXPECT_EQ(clicks, 1);
    // With true the cover takes the tap (covered 1), with false it falls through to the button
    // (clicks 2, after the earlier tap), and with true again the cover takes it (covered 2).
    for (bool touchable : {true, false, true}) {
        SCOPED_TRACE(touchable);
        cover->setTouchEnabled(touchable);
        // The count stays one above the baseline even while touch is off: the listener remains
        // registered and declines the touch, and switching on again adds no second one.
        EXPECT_EQ(dispatcher->getListenerCount(), before + 1);
        tap(button);
    }
    EXPECT_EQ(covered, 2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(LayoutTest, SubSceneCarriesItsTimelineUnderItsTag) {
    Node* sub = find("root/Panel_1/FileNode_2");
    ASSERT_NE(sub, nullptr);
    // The nested scene's timeline runs as an action on its node and carries the node's tag, so
    // code that knows the node can find its timeline without a separate handle.
    auto* tl = dynamic_cast<Timeline*>(sub->getActionByTag(sub->getTag()));
    ASSERT_NE(tl, nullptr);
    EXPECT_EQ(tl->getDuration(), 60);
    auto* particle = dynamic_cast<ParticleNode*>(sub->findByName("Particle_1"));
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getSpeed(), 120);
    int ends = 0;
    // The callback is set before playback starts, so the end of this run cannot be missed.
    tl->setLastFrameCallFunc([&] { ++ends; });
    tl->gotoFrameAndPlay(0, false);
    // The 60 frames are played within one second, and without looping the last frame is reported
    // once.
    advance(1.0f);
    EXPECT_EQ(ends, 1);
}

TEST_F(LayoutTest, SceneDumpShowsTreeWithTextAndPictures) {
    const std::string d = dump();
    // Two spaces of indent stand for one level below the scene. The button is at six: root,
    // Panel_1, Button_4. Matching the line breaks as well pins down the depth and the end of the
    // line.
    EXPECT_NE(d.find("\n  Node \"root\" tag=-1 visible=1\n"), std::string::npos) << d;
    EXPECT_NE(
        d.find("      Button \"Button_4\" tag=4 visible=1 text=\"OK\" picture=\"fixtures/btn_normal.png\"\n"),
        std::string::npos)
        << d;
    EXPECT_NE(d.find("Panel \"Panel_hidden\" tag=-1 visible=0"), std::string::npos) << d;
}

// A layout loads again from the file's current text, even when a rewrite keeps its size.
TEST_F(LayoutTest, RewrittenLayoutIsBuiltFromItsNewText) {
    const std::string path = writableDir() + "again.csb";
    // The names have three letters each, so the file size stays the same and cannot reveal the
    // change. The third round writes identical text, which must load just as well.
    for (const char* name : {"one", "two", "two"}) {
        ASSERT_TRUE(FileSystem::getInstance()->writeFileAtomically(
            path, std::string(R"({"type":"Panel","name":")") + name + "\"}"));
        // There is no step() between writing and loading: a write through the file system has to
        // be seen within the same frame.
        Node* n = LayoutLoader::createNode(path);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->getName(), name);
    }
}

// Within a frame a layout is read once; a file another writer replaced shows from the next frame, one
// removed through the file system at once.
TEST_F(LayoutTest, ReplacedLayoutShowsFromTheNextFrame) {
    const std::string path = writableDir() + "outside.csb";
    ASSERT_TRUE(FileSystem::getInstance()->writeFileAtomically(path, R"({"type":"Panel","name":"one"})"));
    Node* first = LayoutLoader::createNode(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getName(), "one");
    {
        // Written with stdio and not through FileSystem, so the engine gets no notice of the
        // change. Renaming a finished file over the old one means the path never holds half a
        // layout.
        std::FILE* f = std::fopen((path + ".new").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(R"({"type":"Panel","name":"two"})", f);
        std::fclose(f);
        ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
    }
    // Moves on to the next frame, from which the outside change must be visible. Before that, the
    // text read earlier in the frame may still be used.
    step();
    Node* second = LayoutLoader::createNode(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getName(), "two");
    ASSERT_TRUE(FileSystem::getInstance()->removeFile(path));
    // Removal goes through FileSystem, so the layout is gone at once, without another step().
    EXPECT_EQ(LayoutLoader::createNode(path), nullptr);
}

// A layout name is found where the current search paths find it: in the order they have now, and
// again elsewhere once the file found before has gone.
TEST_F(LayoutTest, LayoutIsFoundThroughTheCurrentSearchPaths) {
    auto* files = FileSystem::getInstance();
    const std::string dirs[2] = {writableDir() + "first/", writableDir() + "second/"};
    for (const std::string& d : dirs) {
        ::mkdir(d.c_str(), 0755);
        // Both files have the same name, and each panel is named after its directory, so the built
        // node tells which file was used.
        ASSERT_TRUE(files->writeFileAtomically(d + "pick.csb", R"({"type":"Panel","name":")" + d + "\"}"));
    }
    // Returns the directory the layout came from, or "none" when the loader gave null.
    const auto builtFrom = [] {
        Node* n = LayoutLoader::createNode("pick.csb");
        return n ? n->getName() : std::string("none");
    };
    files->setSearchPaths({dirs[0], dirs[1]});
    EXPECT_EQ(builtFrom(), dirs[0]);
    // Asked twice on purpose: a repeated load with nothing changed must give the same answer.
    EXPECT_EQ(builtFrom(), dirs[0]);
    // Both files still exist and just the order differs, so a place remembered from the earlier
    // lookup would be wrong now.
    files->setSearchPaths({dirs[1], dirs[0]});
    EXPECT_EQ(builtFrom(), dirs[1]);
    // With the preferred file gone, the lookup has to fall back to the other directory rather than
    // fail on the place it found before.
    ASSERT_TRUE(files->removeFile(dirs[1] + "pick.csb"));
    EXPECT_EQ(builtFrom(), dirs[0]);
    ASSERT_TRUE(files->removeFile(dirs[0] + "pick.csb"));
    EXPECT_EQ(builtFrom(), "none");
}

TEST_F(LayoutTest, MalformedLayoutIsRejected) {
    const std::string path = writableDir() + "bad.csb";
    // The text breaks off inside the children array. Broken JSON rejects the whole file, unlike
    // the bad members further down.
    ASSERT_TRUE(
        FileSystem::getInstance()->writeFileAtomically(path, "{\"type\": \"Panel\", \"children\": ["));
    EXPECT_EQ(LayoutLoader::createNode(path), nullptr);
    EXPECT_TRUE(log().contains("malformed"));
    // Bad members are skipped, unknown children dropped, valid siblings kept.
    ASSERT_TRUE(FileSystem::getInstance()->writeFileAtomically(
        path,
        R"({"type":"Panel","tag":"x","size":[1],"children":[{"type":"Bogus","name":"b"},{"type":"Text","name":"ok","fontSize":"big"}]})"));
    Node* n = LayoutLoader::createNode(path);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getTag(), kNoTag);
    // Bogus is dropped and the text is kept, although its fontSize is a string: a bad member costs
    // that member and not its node.
    EXPECT_EQ(n->getChildrenCount(), 1u);
    EXPECT_NE(n->getChildByName("ok"), nullptr);
}

// Each member is taken only when it holds the kind of value its field needs; anything else leaves the
// field as created.
TEST_F(LayoutTest, MembersAreDecodedForTheirTypesAndBadValuesLeftOut) {
    // Pairs a layout text with the checks for the node built from it. The check returns void
    // because the fatal assertions need that. A failing one leaves just that check, and the loop
    // goes on with the next case.
    struct Case {
        const char* json;
        std::function<void(Node*)> check;
    };
    const Case cases[] = {
        {R"({"anchor":[0.25,1],"position":[5,-6],"scale":[2,3],"rotation":45,"visible":false,"opacity":128,
             "color":[1,2,3],"zOrder":-2,"size":[30,40]})",
         [](Node* n) {
             // Valid values first, so the rejections in the next case are not explained by members
             // that are never read at all.
             EXPECT_EQ(n->getAnchorPoint(), Vec2(0.25f, 1));
             EXPECT_EQ(n->getPosition(), Vec2(5, -6));
             EXPECT_EQ(n->getScaleX(), 2);
             EXPECT_EQ(n->getScaleY(), 3);
             EXPECT_EQ(n->getRotation(), 45);
             EXPECT_FALSE(n->isVisible());
             EXPECT_EQ(n->getOpacity(), 128);
             EXPECT_EQ(n->getColor(), Color3(1, 2, 3));
             EXPECT_EQ(n->getLocalZOrder(), -2);
             EXPECT_EQ(n->getContentSize(), Size(30, 40));
         }},
        {R"({"anchor":[1],"position":[1,1e300],"scale":1.5,"rotation":"x","visible":1,"opacity":256,
             "color":[1,2,256],"zOrder":1.5,"size":[-1,4]})",
         [](Node* n) {
             // A newly created node supplies the defaults, so the checks do not depend on what
             // those values are.
             const Node* fresh = Node::create();
             EXPECT_EQ(n->getAnchorPoint(), fresh->getAnchorPoint());
             // 1e300 does not fit a float. The position is dropped as a whole, so the good first
             // number is not applied either.
             EXPECT_EQ(n->getPosition(), fresh->getPosition());
             // A single number is a valid scale and sets both axes, whereas the first case gave
             // one number per axis.
             EXPECT_EQ(n->getScaleX(), 1.5f);
             EXPECT_EQ(n->getScaleY(), 1.5f);
             EXPECT_EQ(n->getRotation(), 0);
             // The number 1 is not taken for true, and the field keeps its default.
             EXPECT_TRUE(n->isVisible());
             // Opacity and colour parts end at 255, so 256 is refused rather than clamped or
             // wrapped to 0.
             EXPECT_EQ(n->getOpacity(), fresh->getOpacity());
             EXPECT_EQ(n->getColor(), fresh->getColor());
             // A z order must be whole: 1.5 is left out, not rounded.
             EXPECT_EQ(n->getLocalZOrder(), 0);
             // The negative width drops the whole size, including the usable height of 4.
             EXPECT_EQ(n->getContentSize(), fresh->getContentSize());
         }},
        {R"({"type":"Panel","backgroundColor":[9,8,7],"backgroundImage":"bg.png","clipping":true,
             "enabled":false,"bright":false,"touchable":true,"swallow":false})",
         [](Node* n) {
             auto* p = dynamic_cast<Panel*>(n);
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->getBackGroundColor(), Color3(9, 8, 7));
             EXPECT_EQ(p->getBackGroundImageName(), "bg.png");
             EXPECT_TRUE(p->isClippingEnabled());
             EXPECT_FALSE(p->isEnabled());
             EXPECT_FALSE(p->isBright());
             EXPECT_TRUE(p->isTouchEnabled());
             EXPECT_FALSE(p->isSwallowTouches());
         }},
        {R"({"type":"ListView","direction":"horizontal","bounce":true,"itemsMargin":4.5})",
         [](Node* n) {
             auto* lv = dynamic_cast<ListView*>(n);
             ASSERT_NE(lv, nullptr);
             EXPECT_EQ(lv->getDirection(), ScrollView::Direction::HORIZONTAL);
             EXPECT_TRUE(lv->isBounceEnabled());
             EXPECT_EQ(lv->getItemsMargin(), 4.5f);
         }},
        {R"({"type":"ScrollView","direction":"both","innerSize":[300,400]})",
         [](Node* n) {
             auto* sv = dynamic_cast<ScrollView*>(n);
             ASSERT_NE(sv, nullptr);
             // A list view is also a scroll view, so the cast to ScrollView alone would not show
             // which of them was built.
             EXPECT_EQ(dynamic_cast<ListView*>(n), nullptr);
             EXPECT_EQ(sv->getDirection(), ScrollView::Direction::BOTH);
             EXPECT_EQ(sv->getInnerContainerSize(), Size(300, 400));
         }},
        // Slider percents are whole numbers, a loading bar's are not.
        {R"({"type":"Node","children":[{"type":"Slider","name":"a","percent":40},
             {"type":"Slider","name":"b","percent":40.5},{"type":"LoadingBar","name":"c","percent":40.5,
             "direction":"right"},{"type":"LoadingBar","name":"d","direction":"left"}]})",
         [](Node* n) {
             auto* a = dynamic_cast<Slider*>(n->getChildByName("a"));
             auto* b = dynamic_cast<Slider*>(n->getChildByName("b"));
             auto* c = dynamic_cast<LoadingBar*>(n->getChildByName("c"));
             auto* d = dynamic_cast<LoadingBar*>(n->getChildByName("d"));
             ASSERT_TRUE(a && b && c && d);
             EXPECT_EQ(a->getPercent(), 40);
             // 40.5 is not cut to 40 for a slider. The value is left out and the percent stays at
             // 0.
             EXPECT_EQ(b->getPercent(), 0);
             EXPECT_EQ(c->getPercent(), 40.5f);
             EXPECT_EQ(c->getDirection(), LoadingBar::Direction::RIGHT);
             EXPECT_EQ(d->getDirection(), LoadingBar::Direction::LEFT);
         }},
        // A text takes a layout size only when told it is fixed.
        {R"({"type":"Node","children":[{"type":"Label","name":"a","size":[3,4],"fixedSize":true,"text":"hi",
             "fontSize":17,"textColor":[10,11,12]},{"type":"Text","name":"b","size":[3,4],"text":"hi",
             "fontSize":1e300,"textColor":[1,2]}]})",
         [](Node* n) {
             auto* a = dynamic_cast<Label*>(n->getChildByName("a"));
             auto* b = dynamic_cast<Text*>(n->getChildByName("b"));
             ASSERT_TRUE(a && b);
             EXPECT_EQ(a->getContentSize(), Size(3, 4));
             EXPECT_FALSE(a->isIgnoreContentAdaptWithSize());
             EXPECT_EQ(a->getFontSize(), 17);
             EXPECT_EQ(a->getTextColor(), Color3(10, 11, 12));
             // Without fixedSize the given size is ignored and the text measures itself.
             EXPECT_NE(b->getContentSize(), Size(3, 4));
             // The size 1e300 is outside the float range and the colour has two parts instead of
             // three, so both stay as on a new text.
             EXPECT_EQ(b->getFontSize(), Text::create()->getFontSize());
             EXPECT_EQ(b->getTextColor(), Text::create()->getTextColor());
         }},
        {R"({"type":"Node","children":[{"type":"EditBox","name":"a","placeholder":"ph","maxLength":9,
             "fontSize":13,"text":"t","background":"bk.png"},{"type":"EditBox","name":"b","maxLength":2.5},
             {"type":"CheckBox","name":"c","background":"bk.png","cross":"cr.png","selected":true},
             {"type":"Button","name":"d","normal":"n.png","zoomScale":0.2,"pressedAction":true,
             "titleFontName":"f.ttf"}]})",
         [](Node* n) {
             auto* a = dynamic_cast<EditBox*>(n->getChildByName("a"));
             auto* b = dynamic_cast<EditBox*>(n->getChildByName("b"));
             auto* c = dynamic_cast<CheckBox*>(n->getChildByName("c"));
             auto* d = dynamic_cast<Button*>(n->getChildByName("d"));
             ASSERT_TRUE(a && b && c && d);
             EXPECT_EQ(a->getPlaceHolder(), "ph");
             EXPECT_EQ(a->getMaxLength(), 9);
             EXPECT_EQ(a->getFontSize(), 13);
             EXPECT_EQ(a->getText(), "t");
             EXPECT_EQ(a->getBackgroundName(), "bk.png");
             // 2.5 is no whole number, so the box keeps 0, which means no limit on the length.
             EXPECT_EQ(b->getMaxLength(), 0);
             EXPECT_TRUE(c->isSelected());
             // Once selected, the box reports the cross as its picture and not the background.
             EXPECT_EQ(c->getPictureName(), "cr.png");
             EXPECT_EQ(d->getNormalTextureName(), "n.png");
             EXPECT_EQ(d->getZoomScale(), 0.2f);
             EXPECT_TRUE(d->isPressedActionEnabled());
             EXPECT_EQ(d->getTitleFontName(), "f.ttf");
         }},
    };
    const std::string path = writableDir() + "members.csb";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The cases share one path and follow each other in the same frame, so the loop relies on
        // a rewrite through FileSystem being seen at once.
        ASSERT_TRUE(FileSystem::getInstance()->writeFileAtomically(path, c.json));
        Node* n = LayoutLoader::createNode(path);
        ASSERT_NE(n, nullptr);
        c.check(n);
    }
}

}  // namespace
