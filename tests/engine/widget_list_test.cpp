// Deep clone, list views (items, selection, scroll events) and scroll views.
#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using pelorin::test::EngineTest;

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
    EXPECT_EQ(pelorin::test::dumpScene(copy), pelorin::test::dumpScene(model));
    EXPECT_EQ(copy->getContentSize(), Size(240, 60));
    auto* text = dynamic_cast<Text*>(copy->getChildByTag(99));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text, model->getChildByTag(99));
    EXPECT_EQ(text->getName(), "txt1");
    EXPECT_EQ(text->getPosition(), Vec2(60, 30));
    auto* go = dynamic_cast<Button*>(copy->getChildByName("Button_1"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->getLocalZOrder(), 1);
    EXPECT_EQ(go->getNormalTextureName(), "fixtures/btn_normal.png");
    // Changing the copy leaves the model alone.
    text->setString("other");
    EXPECT_EQ(dynamic_cast<Text*>(model->getChildByTag(99))->getString(), "名字");
}

TEST_F(ListTest, DefaultItemsAreClonesAndIndexingIsChecked) {
    ListView* list = ListView::create();
    list->setContentSize(Size(240, 350));
    list->setItemModel(makeModel());
    for (int i = 0; i < 3; ++i) list->pushBackDefaultItem();
    Text* custom = Text::create("custom", "Arial", 20);
    custom->setTag(10);
    list->pushBackCustomItem(custom);
    EXPECT_EQ(list->getItemCount(), 4u);
    EXPECT_NE(list->getItem(0), list->getItem(1));
    EXPECT_NE(list->getItem(2)->getChildByTag(99), nullptr);
    EXPECT_EQ(list->getItem(3), custom);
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
        seen.emplace_back(t, static_cast<ListView*>(sender)->getCurSelectedIndex());
    });
    // On the panel itself, then on a button inside the third item (the button claims the touch).
    tap(list->getItem(1));
    tap(list->getItem(2)->getChildByName("Button_1"));
    using E = ListView::EventType;
    EXPECT_EQ(seen, (std::vector<std::pair<E, ssize_t>>{{E::ON_SELECTED_ITEM_START, 1},
                                                        {E::ON_SELECTED_ITEM_END, 1},
                                                        {E::ON_SELECTED_ITEM_START, 2},
                                                        {E::ON_SELECTED_ITEM_END, 2}}));
}

TEST_F(ListTest, ScrollEventsAndOffsets) {
    ListView* list = ListView::create();
    list->setContentSize(Size(240, 100));
    list->setItemModel(makeModel());
    for (int i = 0; i < 5; ++i) list->pushBackDefaultItem();  // 300 high
    EXPECT_EQ(list->getInnerContainerSize(), Size(240, 300));
    std::vector<int> codes;
    list->ScrollView::addEventListener(
        [&](Ref*, ScrollView::EventType t) { codes.push_back(static_cast<int>(t)); });
    list->dispatchScrollEvent(ScrollView::EventType::BOUNCE_TOP);
    list->dispatchScrollEvent(ScrollView::EventType::BOUNCE_BOTTOM);
    EXPECT_EQ(codes, (std::vector<int>{5, 6}));

    const float top = list->getItem(0)->getPositionY();
    list->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 100);
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), top + 100);
    list->jumpToTop();
    EXPECT_FLOAT_EQ(list->getItem(0)->getPositionY(), top);
    list->jumpToPercentVertical(1000);  // clamped
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 200);

    // A scroll view's rows are its own children: lookups by name work on the view.
    ScrollView* sv = ScrollView::create();
    sv->setContentSize(Size(200, 100));
    sv->setInnerContainerSize(Size(200, 50));
    EXPECT_EQ(sv->getInnerContainerSize(), Size(200, 100));  // never below the view
    Panel* row = Panel::create();
    row->setName("row_1");
    sv->addChild(row);
    EXPECT_EQ(sv->getChildByName("row_1"), row);
    sv->removeAllChildren();
    EXPECT_EQ(sv->getChildrenCount(), 0u);
}

}  // namespace
