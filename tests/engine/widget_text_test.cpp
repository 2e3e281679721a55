// Deterministic text metrics and the text widgets measured by them.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

using namespace engine;
using pelorin::test::EngineTest;

TEST(TextMetrics, WidthsHeightsAndCharacterCounts) {
    struct Case {
        const char* text;
        float size;
        float width;
        size_t chars;
    };
    const Case cases[] = {
        {"", 20, 0, 0},   {"abc", 20, 30, 3}, {"万", 20, 20, 1}, {"ab万元", 25, 25 + 50, 4},
        {"é", 10, 10, 1}, {"😀x", 10, 15, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(text::lineWidth(c.text, c.size), c.width);
        EXPECT_EQ(text::utf8Length(c.text), c.chars);
    }
    EXPECT_EQ(text::lineHeight(20), 25);
    EXPECT_EQ(text::lineHeight(21), 26);  // 26.25
    EXPECT_EQ(text::lineHeight(26), 33);  // 32.5 rounds away from zero
    EXPECT_EQ(text::utf8PrefixBytes("ab万元", 3), 5u);
    EXPECT_EQ(text::utf8Length("\xe4\xb8"), 1u);  // a cut sequence is one character
}

TEST(TextMetrics, WrapsBeforeTheCharacterThatWouldPassTheWidth) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaaa", 20, {"aaaa"}},  // exactly fits (4 x 5)
        {"aaaaa", 20, {"aaaa", "a"}}, {"万万万", 25, {"万万", "万"}},
        {"a\nb", 100, {"a", "b"}},    {"万", 5, {"万"}},  // wider than the box: still one per line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text::wrap(c.text, 10, c.width), c.lines);
    }
    TextSize s = text::measure("aaaaa", 10, 20);
    EXPECT_EQ(s.width, 20);
    EXPECT_EQ(s.height, 2 * text::lineHeight(10));
}

// measure() walks the text once without keeping lines: it must agree with the wrapped lines.
TEST(TextMetrics, MeasureAgreesWithTheWrappedLines) {
    const char* texts[] = {"",
                           "a",
                           "aaaaa",
                           "\n",
                           "a\n\nb",
                           "万万万a",
                           "aaa万a",
                           "\xe4\xb8"
                           "ab",
                           "ab\n万万万",
                           "aaaa aaaa",
                           "😀x\n"};
    const float widths[] = {0, 5, 20, 25, 1000};
    for (const char* t : texts)
        for (float w : widths) {
            SCOPED_TRACE(std::string(t) + " in " + std::to_string(w));
            const auto lines = text::wrap(t, 10, w);
            float widest = 0;
            for (const auto& l : lines) widest = std::max(widest, text::lineWidth(l, 10));
            const TextSize s = text::measure(t, 10, w);
            EXPECT_EQ(s.width, widest);
            EXPECT_EQ(s.height, *t ? text::lineHeight(10) * static_cast<float>(lines.size()) : 0);
        }
}

class TextWidgetTest : public EngineTest {};

TEST_F(TextWidgetTest, ContentSizeFollowsTextUnlessFixed) {
    Label* l = Label::createWithSystemFont("玩家abc", "Arial", 24);
    EXPECT_EQ(l->getContentSize(), Size(text::lineWidth("玩家abc", 24), text::lineHeight(24)));
    // A 480-wide area: width fixed, height from the wrapped lines.
    const std::string longLine(100, 'x');  // 100 x 12 = 1200 wide -> 3 lines
    l->setDimensions(480, 0);
    l->setString(longLine);
    EXPECT_EQ(l->getContentSize(), Size(480, 3 * text::lineHeight(24)));

    Text* t = Text::create("hello", "Arial", 20);
    t->setContentSize(Size(30, 50));
    t->ignoreContentAdaptWithSize(false);
    t->setString("a much longer text");
    EXPECT_EQ(t->getContentSize(), Size(30, 50));
    EXPECT_EQ(t->getAutoRenderSize().width, 30);

    EXPECT_EQ(Label::createWithBMFont("fonts/unknown.fnt", "1"), nullptr);
    Label* bm = Label::createWithBMFont("fixtures/num.fnt", "123");
    ASSERT_NE(bm, nullptr);
    EXPECT_TRUE(bm->isBitmapFont());
}

}  // namespace

namespace {

// The scene's revision moves with every child added or removed, every change of visibility and every
// rich text element, and stays while nothing of that changes (a watcher skips its look then).
TEST(TreeRevision, MovesWithChildrenVisibilityAndRichTextOnly) {
    using engine::Node;
    engine::RefPtr<Node> parent(Node::create());
    Node* child = Node::create();
    engine::RichText* text = engine::RichText::create();
    unsigned long long seen = Node::treeRevision();
    auto moved = [&seen] {
        const bool changed = Node::treeRevision() != seen;
        seen = Node::treeRevision();
        return changed;
    };
    parent->addChild(child);
    EXPECT_TRUE(moved());
    child->setVisible(true);  // already visible
    child->setPosition(4, 5);
    child->setName("n");
    EXPECT_FALSE(moved());
    child->setVisible(false);
    EXPECT_TRUE(moved());
    parent->addChild(text);
    EXPECT_TRUE(moved());
    text->pushBackElement(engine::RichElementText::create(1, engine::Color3::white(), 255, "hi", "", 20));
    EXPECT_TRUE(moved());
    text->removeElement(0);
    EXPECT_TRUE(moved());
    parent->removeChild(child);
    EXPECT_TRUE(moved());
    parent->removeAllChildren();
    EXPECT_TRUE(moved());
    EXPECT_FALSE(moved());
}

}  // namespace
