// Deep clone, list views (items, selection, scroll events) and scroll views.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using pelorin::test::EngineTest;

// Builds list and scroll views from a small item template and checks cloning, indexing, selection,
// layout and scrolling. makeModel gives a fresh 240 by 60 panel, which a list receives as its
// model and copies for each default item. Most expected positions and sizes follow from those 60
// units of height. The layout test compares the list with itself: positions after appending
// against those after a complete refresh.
class ListTest : public EngineTest {
protected:
    // An item template as the screens build it: a panel with tagged children.
    Panel* makeModel() {
        Panel* model = Panel::create();
        model->setName("item");
        model->setTag(10);
        model->setContentSize(Size(240, 60));
        Text* title = Text::create("名字", "Arial", 20);
        title->setName("txt1");
        title->setTag(99);
        title->setPosition(Vec2(60, 30));
        model->addChild(title, 0, 99);
        Button* go = Button::create("fixtures/btn_normal.png");
        go->setName("Button_1");
        go->setTag(101);
        go->setPosition(Vec2(180, 30));
        model->addChild(go, 1, 101);
        return model;
    }
};

TEST_F(ListTest, CloneIsDeepAndKeepsNamesTagsSizes) {
    Panel* model = makeModel();
    auto* copy = dynamic_cast<Panel*>(model->clone());
    ASSERT_NE(copy, nullptr);
    // The dump covers the tree with names, tags, texts and pictures. Sizes, positions and z order
    // are compared on their own below.
    EXPECT_EQ(pelorin::test::dumpScene(copy), pelorin::test::dumpScene(model));
    EXPECT_EQ(copy->getContentSize(), Size(240, 60));
    auto* text = dynamic_cast<Text*>(copy->getChildByTag(99));
    ASSERT_NE(text, nullptr);
    // A different pointer shows that the child was copied and is not shared with the model.
    EXPECT_NE(text, model->getChildByTag(99));
    EXPECT_EQ(text->getName(), "txt1");
    EXPECT_EQ(text->getPosition(), Vec2(60, 30));
    auto* go = dynamic_cast<Button*>(copy->getChildByName("Button_1"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->getLocalZOrder(), 1);
    EXPECT_EQ(go->getNormalTextureName(), "fixtures/btn_normal.png");
    // Changing the copy leaves the model alone.
    text->setString("other");
    // The model's text is unchanged, so filling in one list row cannot alter the rows cloned
    // later.
    EXPECT_EQ(dynamic_cast<Text*>(model->getChildByTag(99))->getString(), "名字");
}

TEST_F(ListTest, DefaultItemsAreClonesAndIndexingIsChecked) {
    ListView* list = ListView::create();
    list->setContentSize(Size(240, 350));
    list->setItemModel(makeModel());
    for (int i = 0; i < 3; ++i) list->pushBackDefaultItem();
    Text* custom = Text::create("custom", "Arial", 20);
    // Same tag as the model's, so the tag cannot tell a custom item from a default one.
    custom->setTag(10);
    list->pushBackCustomItem(custom);
    EXPECT_EQ(list->getItemCount(), 4u);
    EXPECT_NE(list->getItem(0), list->getItem(1));
    EXPECT_NE(list->getItem(2)->getChildByTag(99), nullptr);
    // A custom item goes in as the very object passed, while default items are separate copies of
    // the model.
    EXPECT_EQ(list->getItem(3), custom);
    // Indexes past the end or below zero give null, so a caller can probe without checking the
    // count first.
    EXPECT_EQ(list->getItem(4), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    // Laid out from the top, one below the other.
    EXPECT_GT(list->getItem(0)->getPositionY(), list->getItem(1)->getPositionY());
    list->removeItem(0);
    EXPECT_EQ(list->getItemCount(), 3u);
    list->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 0u);
    EXPECT_EQ(list->getItem(0), nullptr);
}

TEST_F(ListTest, TapOnAnItemReportsSelectionWithItsIndex) {
    ListView* list = ListView::create();
    list->setContentSize(Size(240, 350));
    list->setPosition(Vec2(100, 100));
    list->setItemModel(makeModel());
    for (int i = 0; i < 3; ++i) list->pushBackDefaultItem();
    scene()->addChild(list);
    std::vector<std::pair<ListView::EventType, ssize_t>> seen;
    list->addEventListener([&](Ref* sender, ListView::EventType t) {
        // The index is read inside the callback, so it has to be up to date before the event is
        // sent.
        seen.emplace_back(t, static_cast<ListView*>(sender)->getCurSelectedIndex());
    });
    // On the panel itself, then on a button inside the third item (the button claims the touch).
    tap(list->getItem(1));
    tap(list->getItem(2)->getChildByName("Button_1"));
    using E = ListView::EventType;
    // Each tap gives a start and an end with the same index. A touch claimed by the button still
    // counts as a selection of the row that holds it.
    EXPECT_EQ(seen, (std::vector<std::pair<E, ssize_t>>{{E::ON_SELECTED_ITEM_START, 1},
                                                        {E::ON_SELECTED_ITEM_END, 1},
                                                        {E::ON_SELECTED_ITEM_START, 2},
                                                        {E::ON_SELECTED_ITEM_END, 2}}));
}

// Items appended one by one land where a full layout puts them, whatever happened between the appends
// (margins, gravity, a horizontal list, a scroll, a resized item, a non-item child, a new view size).
TEST_F(ListTest, AppendedItemsLandWhereAFullLayoutPutsThem) {
    // Each case fills half the list, disturbs it in one way and fills the rest. The direction is
    // separate from between because it is set before the first item exists.
    const struct {
        const char* name;
        std::function<void(ListView*)> between;
        bool horizontal;
    } cases[] = {
        {"plain", [](ListView*) {}, false},
        {"margin and gravity",
         [](ListView* l) {
             l->setItemsMargin(7);
             l->setGravity(ListView::Gravity::LEFT);
         },
         false},
        {"horizontal", [](ListView* l) { l->setItemsMargin(3); }, true},
        {"scrolled", [](ListView* l) { l->jumpToPercentVertical(50); }, false},
        {"last item resized",
         [](ListView* l) {
             // The last item grows from 60 to 90 after it was placed, so the next append must
             // measure it again instead of using the old height.
             Widget* last = l->getItem(ssize_t(l->getItemCount()) - 1);
             last->setContentSize(Size(240, 90));
         },
         false},
        {"a child that is no item", [](ListView* l) { l->addChild(Node::create()); }, false},
        {"view resized", [](ListView* l) { l->setContentSize(Size(300, 150)); }, false},
    };
    for (const auto& c : cases) {
        ListView* list = ListView::create();
        // Four items of 60 need 240, more than the view's 100, so a vertical list can already
        // scroll before the second half is added.
        list->setContentSize(Size(240, 100));
        if (c.horizontal)
            list->setDirection(ScrollView::Direction::HORIZONTAL);
        list->setItemModel(makeModel());
        for (int i = 0; i < 4; ++i) list->pushBackDefaultItem();
        c.between(list);
        for (int i = 0; i < 4; ++i) list->pushBackDefaultItem();
        // Positions and inner size have to be copied before refreshView, which lays the items out
        // again.
        std::vector<Vec2> appended;
        for (Widget* w : list->getItems()) appended.push_back(w->getPosition());
        const Size inner = list->getInnerContainerSize();
        list->refreshView();
        std::vector<Vec2> full;
        for (Widget* w : list->getItems()) full.push_back(w->getPosition());
        // Compared exactly, without tolerance: appending must arrive at the same numbers as the
        // full layout.
        EXPECT_EQ(appended, full) << c.name;
        EXPECT_EQ(inner, list->getInnerContainerSize()) << c.name;
    }
}

TEST_F(ListTest, ScrollEventsAndOffsets) {
    ListView* list = ListView::create();
    list->setContentSize(Size(240, 100));
    list->setItemModel(makeModel());
    for (int i = 0; i < 5; ++i) list->pushBackDefaultItem();  // 300 high
    EXPECT_EQ(list->getInnerContainerSize(), Size(240, 300));
    std::vector<int> codes;
    // Names the base class because the list has an addEventListener of its own for selection
    // events, which would hide this one.
    list->ScrollView::addEventListener(
        [&](Ref*, ScrollView::EventType t) { codes.push_back(static_cast<int>(t)); });
    list->dispatchScrollEvent(ScrollView::EventType::BOUNCE_TOP);
    list->dispatchScrollEvent(ScrollView::EventType::BOUNCE_BOTTOM);
    // Pins the numeric values of the two event types, so reordering the enum fails here.
    EXPECT_EQ(codes, (std::vector<int>{5, 6}));

    const float top = list->getItem(0)->getPositionY();
    list->jumpToPercentVertical(50);
    // 300 of content in a view of 100 leaves 200 to scroll, and half of that is 100. Scrolling
    // down moves the items up, so their y grows by the same amount.
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 100);
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), top + 100);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), top);
    list->jumpToPercentVertical(1000);  // clamped
    // 1000 percent counts as 100, which is the full range of 200.
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 200);

    // A scroll view's rows are its own children: lookups by name work on the view.
    ScrollView* sv = ScrollView::create();
    sv->setContentSize(Size(200, 100));
    sv->setInnerContainerSize(Size(200, 50));
    // The requested height of 50 is raised to the view's 100.
    EXPECT_EQ(sv->getInnerContainerSize(), Size(200, 100));  // never below the view
    Panel* row = Panel::create();
    row->setName("row_1");
    sv->addChild(row);
    EXPECT_EQ(sv->getChildByName("row_1"), row);
    sv->removeAllChildren();
    EXPECT_EQ(sv->getChildrenCount(), 0u);
}

}  // namespace
