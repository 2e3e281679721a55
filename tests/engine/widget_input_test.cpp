// Check boxes, sliders, loading bars, edit boxes, menus and progress timers.
#include <gtest/gtest.h>

#include <cmath>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using pelorin::test::EngineTest;

// Drives single widgets through simulated touches, typing and clock steps, then compares their
// state with the callbacks they fired. Widgets that are touched or run an action are added to the
// scene first, and listeners are registered before the first touch. Handlers write into locals of
// the test, so the checks look at what was collected once the input has run.
class InputTest : public EngineTest {};

TEST_F(InputTest, CheckBoxFiresOnlyForTaps) {
    CheckBox* box = CheckBox::create("fixtures/check_bg.png", "fixtures/check_cross.png");
    box->setContentSize(Size(40, 40));
    box->setPosition(Vec2(100, 100));
    scene()->addChild(box);
    std::vector<CheckBox::EventType> seen;
    // The handler sets the state itself, as a settings screen does; that must not recurse.
    box->addEventListener([&](Ref*, CheckBox::EventType t) {
        seen.push_back(t);
        box->setSelected(t == CheckBox::EventType::SELECTED);
    });
    // Setting the state from code reports nothing, which is also what keeps the handler's own
    // setSelected from calling it again.
    box->setSelected(true);
    box->setSelected(false);
    EXPECT_TRUE(seen.empty());
    tap(box);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(box->getPictureName(), "fixtures/check_cross.png");
    tap(box);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(seen, (std::vector<CheckBox::EventType>{CheckBox::EventType::SELECTED,
                                                      CheckBox::EventType::UNSELECTED}));
}

TEST_F(InputTest, SliderEventOnlyOnDrag) {
    Slider* s = Slider::create();
    s->setContentSize(Size(200, 20));
    s->setPosition(Vec2(300, 300));  // spans x 200..400
    scene()->addChild(s);
    int changes = 0;
    s->addEventListener([&](Ref*, Slider::EventType t) {
        if (t == Slider::EventType::ON_PERCENTAGE_CHANGED)
            ++changes;
    });
    // Percents set from code are clamped to 100 and raise no event, so changes is still 0 when the
    // drag starts.
    s->setPercent(40);
    s->setPercent(250);
    EXPECT_EQ(s->getPercent(), 100);
    EXPECT_EQ(changes, 0);
    // The press already moves the slider: (250 - 200) / 200 gives 25. The move to 350 gives 75,
    // and the release at the same place adds no third change.
    touchDown(Vec2(250, 300));
    EXPECT_EQ(s->getPercent(), 25);
    touchMove(Vec2(350, 300));
    touchUp(Vec2(350, 300));
    EXPECT_EQ(s->getPercent(), 75);
    EXPECT_EQ(changes, 2);
}

TEST_F(InputTest, LoadingBarAndProgressTimerClamp) {
    // Pairs of input and stored value, shared by both widgets. NAN has to end as 0 and INFINITY as
    // 100, so a clamp made of plain comparisons must treat NAN on its own.
    const std::pair<float, float> cases[] = {{50, 50}, {-3, 0}, {100.5f, 100}, {NAN, 0}, {INFINITY, 100}};
    LoadingBar* bar = LoadingBar::create("fixtures/btn_normal.png");
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("fixtures/btn_normal.png"));
    ASSERT_NE(timer, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        bar->setPercent(c.first);
        EXPECT_EQ(bar->getPercent(), c.second);
        timer->setPercentage(c.first);
        EXPECT_EQ(timer->getPercentage(), c.second);
    }
    // The core's progress action drives the timer.
    scene()->addChild(timer);
    timer->setType(ProgressTimer::Type::RADIAL);
    timer->setReverseDirection(true);
    timer->runAction(ProgressFromTo::create(1.0f, 100, 0));
    advance(0.5f);
    EXPECT_NEAR(timer->getPercentage(), 50, 1);
    // 1.1 seconds have now passed for a 1 second action, and the value must rest exactly on the
    // target 0.
    advance(0.6f);
    EXPECT_EQ(timer->getPercentage(), 0);
}

// Puts the four callbacks into one list, so their order relative to each other can be compared.
// The return entry reads the text from the box at the time of the call.
struct RecordingDelegate : EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& t) override { events.push_back("changed:" + t); }
    void editBoxReturn(EditBox* b) override { events.push_back("return:" + b->getText()); }
};

TEST_F(InputTest, EditBoxMaxLengthCountsCharacters) {
    struct Case {
        int max;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {12, "abcdefghijklmnop", "abcdefghijkl"},
        {4, "一二三四五", "一二三四"},  // 12 bytes kept for 4 characters
        {3, "a万b元", "a万b"},
        {0, "no limit at all", "no limit at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EditBox* box = EditBox::create(Size(300, 50), "fixtures/input_bg.png");
        // The limit is set before typing, and 0 means no limit. With 3, "a万b元" keeps "a万b", which
        // is 5 bytes in UTF-8, so a cut by bytes would fail here.
        box->setMaxLength(c.max);
        typeInto(box, c.typed);
        EXPECT_EQ(box->getText(), c.kept);
    }
}

TEST_F(InputTest, EditBoxDelegateSequenceAndPassword) {
    EditBox* box = EditBox::create(Size(300, 50), "fixtures/input_bg.png");
    box->setPosition(Vec2(480, 320));
    scene()->addChild(box);
    RecordingDelegate d;
    box->setDelegate(&d);
    box->setMaxLength(2);
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setReturnType(EditBox::ReturnType::DONE);
    tap(box);  // opens the keyboard
    typeInto(box, "ab");
    typeInto(box, "c");  // full: nothing changes
    pressReturn(box);
    // The refused "c" leaves no changed entry, and the return callback comes before the end of
    // editing.
    EXPECT_EQ(d.events, (std::vector<std::string>{"began", "changed:ab", "return:ab", "ended"}));
    EXPECT_EQ(pelorin::test::dumpScene(box).find("ab"), std::string::npos);  // never shown in the clear
    // The limit of 2 holds for text set from code as well as for typed text.
    box->setText("xyz");
    EXPECT_EQ(box->getText(), "xy");
}

TEST_F(InputTest, MenuItemRunsItsCallback) {
    int hits = 0;
    ImageMenuItem* item =
        ImageMenuItem::create("fixtures/btn_normal.png", "fixtures/btn_pressed.png", [&](Ref*) { ++hits; });
    Menu* menu = Menu::create(item);
    // With the menu at the origin, the item's position is also its place in the scene, which the
    // touches below rely on.
    menu->setPosition(Vec2(0, 0));
    item->setPosition(Vec2(480, 320));
    scene()->addChild(menu);
    tap(item);
    EXPECT_EQ(hits, 1);
    // A press on the item that is released elsewhere must not run the callback.
    touchDown(Vec2(480, 320));
    touchUp(Vec2(10, 10));
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(touchAt(Vec2(10, 10)));  // no item there: the menu does not claim the touch
}

}  // namespace
