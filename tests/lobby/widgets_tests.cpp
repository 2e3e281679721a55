// The shared widgets: the chat line's faces and wrapping, the coin overlay's lifetime.
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "DaLayer.h"
#include "DeclaredLayouts.h"
#include "DropCoin.h"
#include "LobbyFixture.h"
#include "ProfilePage.h"
#include "Tags.h"
#include "TextItem.h"
#include "engine/core/Ref.h"
#include "engine/ui/FileSystem.h"
#include "support/EngineTest.h"

namespace lobbytest {
namespace {

// Lays out one chat line per lay() call and writes each child as a string, so one vector
// comparison covers text, font name, picture, order and position together.
class ChatLineTest : public LobbyTest {
protected:
    // "T(font):text@x,y" for labels, "F:picture@x,y" for faces, in child order.
    std::vector<std::string> lay(const std::string& name, const std::string& message, bool oneLine = false) {
        // Each call builds a new item, so a test can lay out several lines in turn and none
        // inherits text or limits from the one before.
        item = TextItem::create();
        // Font size 24, line width 580 and line height 26 are the figures behind the expected
        // values: the first line stands at y -26, the second at -52.
        item->SetFontInfo(24, 580, 26, 0);
        const engine::Color3 c(1, 2, 3);
        item->SetTextInfo("", name.c_str(), message.c_str(), c, c, c);
        item->LimitOneLine(oneLine);
        item->showText();
        scene()->addChild(item);
        std::vector<std::string> out;
        for (engine::Node* n : item->getChildren()) {
            // The casts drop fractions, so positions compare as whole units.
            const std::string at =
                "@" + std::to_string(int(n->getPositionX())) + "," + std::to_string(int(n->getPositionY()));
            // The label cast is tried first, so a node that passed both casts would be written as
            // text. A child that passes neither adds no entry.
            if (auto* t = dynamic_cast<engine::TextBase*>(n))
                out.push_back("T(" + t->getFontName() + "):" + t->getString() + at);
            else if (auto* w = dynamic_cast<engine::Widget*>(n))
                out.push_back("F:" + w->getPictureName() + at);
        }
        return out;
    }
    // Refers to the item of the latest lay() call, so the size checks that follow a call read the
    // line just laid out.
    TextItem* item = nullptr;
};

TEST_F(ChatLineTest, FaceCodesBecomePicturesAndEverythingElseText) {
    using V = std::vector<std::string>;
    // Positions follow from 12 units for a one-byte character and 18 for a placed face: in "a/5b"
    // the face starts at 12 and "b" at 12 + 18 = 30. With the name "n", the prefix "n:" takes 24,
    // so the face starts at 24 and "x" at 42. A code takes at most two digits, which leaves the
    // "3" of "/123" as text. Message text closed by a face reports Arial-BoldMT; the name prefix
    // and text running to the end report an empty font name.
    const struct {
        const char* name;
        const char* message;
        V expected;
    } cases[] = {
        {"", "a/5b", {"T(Arial-BoldMT):a@0,-26", "F:liaotian/face/bq5_1.png@12,-26", "T():b@30,-26"}},
        {"", "a/12b", {"T(Arial-BoldMT):a@0,-26", "F:liaotian/face/bq12_1.png@12,-26", "T():b@30,-26"}},
        {"", "a/123", {"T(Arial-BoldMT):a@0,-26", "F:liaotian/face/bq12_1.png@12,-26", "T():3@30,-26"}},
        {"", "a/b", {"T():a/b@0,-26"}},
        {"", "ab/", {"T():ab/@0,-26"}},
        {"n", "/5x", {"T():n:@0,-26", "F:liaotian/face/bq5_1.png@24,-26", "T():x@42,-26"}},
        {"", "/9/9", {"F:liaotian/face/bq9_1.png@0,-26", "F:liaotian/face/bq9_1.png@18,-26"}},
        {"名字", "", {"T():名字:@0,-26"}},
        // A face whose picture is missing ends the line there.
        {"", "a/05b", {"T(Arial-BoldMT):a@0,-26"}},
    };
    for (const auto& c : cases) EXPECT_EQ(lay(c.name, c.message), c.expected) << c.message;
}

TEST_F(ChatLineTest, WrapsAtTheWidthAndReportsItsSize) {
    // Five characters of 12 units give the width of 60 checked below.
    EXPECT_EQ(lay("", "hello"), (std::vector<std::string>{"T():hello@0,-26"}));
    EXPECT_FLOAT_EQ(item->GetHeight(), 26);
    EXPECT_FLOAT_EQ(item->GetWidth(), 60);

    // One-byte characters are 12 wide at size 24: a line closes when x + width + 24 reaches 580.
    const std::string first(47, 'a'), second(13, 'b');
    // The 46th character gives 540 + 12 + 24 = 576 and stays below 580; the 47th gives 552 + 12 +
    // 24 = 588 and closes the line, with itself still on it.
    EXPECT_EQ(lay("", first + second),
              (std::vector<std::string>{"T():" + first + "@0,-26", "T():" + second + "@0,-52"}));
    EXPECT_FLOAT_EQ(item->GetHeight(), 52);
    // Once a line has wrapped, the item reports the full 580 and not the 47 * 12 = 564 units the
    // characters take.
    EXPECT_FLOAT_EQ(item->GetWidth(), 580);

    // Under the limit the text behind the first break is dropped, and the height counts one line.
    EXPECT_EQ(lay("", first + second, true), (std::vector<std::string>{"T():" + first + "@0,-26"}));
    EXPECT_FLOAT_EQ(item->GetHeight(), 26);

    // A face that would cross the width (unscaled 60) starts a new line, which the height counts.
    const std::string fill(44, 'c');
    // The 44 characters end at 528. The unscaled face would reach 528 + 60 = 588, past 580,
    // although the 18 units it takes once placed would still fit.
    EXPECT_EQ(lay("", fill + "/5"), (std::vector<std::string>{"T(Arial-BoldMT):" + fill + "@0,-26",
                                                              "F:liaotian/face/bq5_1.png@0,-52"}));
    EXPECT_FLOAT_EQ(item->GetHeight(), 52);
    // With the one-line limit that face ends the layout: no second line.
    EXPECT_EQ(lay("", fill + "/5", true), (std::vector<std::string>{"T(Arial-BoldMT):" + fill + "@0,-26"}));
    EXPECT_FLOAT_EQ(item->GetHeight(), 26);

    // A line feed closes the line.
    EXPECT_EQ(lay("", "ab\ncd"), (std::vector<std::string>{"T():ab@0,-26", "T():cd@0,-52"}));
}

TEST_F(ChatLineTest, OverlongTextsAreCutOnACharacterBoundary) {
    std::string han;
    // Each of these characters takes three bytes in UTF-8, so 252 bytes are 84 whole characters
    // and 1020 bytes are 340. The leading "a" shifts every boundary in the message by one byte,
    // and its cut moves along to 1 + 1020 = 1021.
    for (int i = 0; i < 400; ++i) han += "汉";
    item = TextItem::create();
    const engine::Color3 c;
    item->SetTextInfo(han.c_str(), han.c_str(), ("a" + han).c_str(), c, c, c);
    EXPECT_EQ(item->tagText(), han.substr(0, 252));
    EXPECT_EQ(item->nameText(), han.substr(0, 252));
    EXPECT_EQ(item->messageText(), "a" + han.substr(0, 1020));
    // Null texts are accepted, and the message must not keep the long text set just before.
    item->SetTextInfo(nullptr, nullptr, nullptr, c, c, c);
    EXPECT_TRUE(item->messageText().empty());
}

class CoinOverlayTest : public LobbyTest {
protected:
    // Shows an overlay the way the tests need it: at most one per parent, found again by its tag.
    DropCoin* show(engine::Node* parent, const char* caption) {
        // Removal comes first because the new overlay uses the same tag; with two such children, a
        // lookup by tag could return the old one.
        parent->removeChildByTag(TAG_COIN_OVERLAY);
        DropCoin* coin = DropCoin::create();
        // Without a caption settext() is not called at all, so a test can see what the label holds
        // by itself.
        if (caption)
            coin->settext(caption);
        coin->setPosition(0, 0);
        parent->addChild(coin, Z_COIN_OVERLAY, TAG_COIN_OVERLAY);
        return coin;
    }
    static std::string caption(DropCoin* coin) {
        return text(engine::LayoutLoader::findByPath(coin, "root/Panel_1/Panel_2/fnt_text"));
    }
    // Gives null both when the path is missing and when the node there is no particle node, so the
    // first use is guarded by an assertion.
    static engine::ParticleNode* particles(DropCoin* coin) {
        return dynamic_cast<engine::ParticleNode*>(
            engine::LayoutLoader::findByPath(coin, "root/Panel_1/Particle_1"));
    }
};

TEST_F(CoinOverlayTest, ShowsTheCaptionThenRemovesItselfAfterTheTail) {
    std::string buffer = "恭喜领取100金币！";
    DropCoin* coin = show(root, buffer.c_str());
    // Assigning the same number of bytes overwrites the text in place, so a coin that had kept
    // only the pointer would now show a row of "x".
    buffer.assign(buffer.size(), 'x');  // the caller's text may go at once
    EXPECT_EQ(caption(coin), "恭喜领取100金币！");
    ASSERT_NE(particles(coin), nullptr);
    EXPECT_FLOAT_EQ(particles(coin)->getSpeed(), 200);
    // The play, then its volume from the settings.
    ASSERT_GE(audioCalls().size(), 2u);
    // Counted from the end of the log, so calls recorded before the overlay appeared do not
    // matter.
    EXPECT_EQ(audioCalls()[audioCalls().size() - 2].file, "audio/sound_coin.mp3");
    EXPECT_EQ(audioCalls().back().op, "effectVolume");

    // 35 frames at half speed, then the tail loops for 1.8 s.
    advance(1.1f);
    EXPECT_TRUE(particles(coin)->isActive());
    advance(0.2f);
    EXPECT_FALSE(particles(coin)->isActive());
    advance(1.6f);
    ASSERT_EQ(root->getChildByTag(TAG_COIN_OVERLAY), coin);
    advance(0.2f);
    EXPECT_EQ(root->getChildByTag(TAG_COIN_OVERLAY), nullptr);
}

TEST_F(CoinOverlayTest, ALayoutThatDoesNotLoadStillLeavesAfterItsTime) {
    // No root and no timeline to play: a damaged layout found first.
    const std::string dir = writableDir() + "/damaged/";
    ::mkdir(dir.c_str(), 0700);
    {
        // The inner block closes the stream, so the broken JSON is on disk before the loader opens
        // the file.
        std::ofstream out(dir + "coin.csb");
        out << "{\"type\": ";
    }
    auto* files = engine::FileSystem::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // Search paths are tried in order, so the damaged coin.csb must stand in front to hide the
    // real one.
    paths.insert(paths.begin(), dir);
    files->setSearchPaths(paths);
    DropCoin* coin = show(root, "C");
    // Confirms that the damaged file was the one picked up; otherwise the test would merely repeat
    // the normal case.
    ASSERT_EQ(coin->layoutTimeline(), nullptr);
    // With no timeline to report its end, the overlay still has to leave between 2.8 and 3.2 s,
    // close to the normal lifetime.
    advance(2.8f);
    EXPECT_EQ(root->getChildByTag(TAG_COIN_OVERLAY), coin);
    advance(0.4f);
    EXPECT_EQ(root->getChildByTag(TAG_COIN_OVERLAY), nullptr);
}

TEST_F(CoinOverlayTest, ANewRewardReplacesTheRunningOverlay) {
    show(root, "A");
    advance(1.0f);
    // The null caption also shows that the "A" of the replaced overlay does not carry over.
    DropCoin* second = show(root, nullptr);
    EXPECT_EQ(caption(second), "");
    size_t overlays = 0;
    for (engine::Node* c : root->getChildren()) overlays += c->getTag() == TAG_COIN_OVERLAY;
    EXPECT_EQ(overlays, 1u);
    // By now 3.5 s have passed since the first overlay appeared, longer than its lifetime. A
    // removal by tag left over from it would have taken the second one away; the second leaves by
    // its own clock, between 2.5 and 3.1 s.
    advance(2.5f);
    EXPECT_EQ(root->getChildByTag(TAG_COIN_OVERLAY), second);
    advance(0.6f);
    EXPECT_EQ(root->getChildByTag(TAG_COIN_OVERLAY), nullptr);
}

// A caller may keep one overlay: each showing, after it left or while it runs, reads and runs as a new one.
TEST_F(CoinOverlayTest, AKeptOverlayShowsAgainAsANewOne) {
    // The reference held here keeps the overlay alive while it has no parent, which is its state
    // between two showings.
    engine::RefPtr<DropCoin> kept(DropCoin::create());
    auto showKept = [&](const char* text) {
        // Detaches the overlay before it is added again, since a node can have only one parent.
        root->removeChildByTag(TAG_COIN_OVERLAY);
        kept->settext(text);
        kept->setPosition(0, 0);
        root->addChild(kept.get(), Z_COIN_OVERLAY, TAG_COIN_OVERLAY);
    };
    auto withCaption = [](std::string dump, const std::string& from, const std::string& to) {
        // A caption that is not found would make replace() throw, because npos lies past the end;
        // the assertion on the first dump rules that out.
        dump.replace(dump.find(from), from.size(), to);
        return dump;
    };
    DropCoin* fresh = show(root, "first-caption");
    // The reference dump is taken straight after showing, before time advances. The kept overlay
    // is dumped at the same point, so the two may differ in the caption alone.
    const std::string first = pelorin::test::dumpScene(fresh);
    ASSERT_NE(first.find("first-caption"), std::string::npos);
    root->removeChildByTag(TAG_COIN_OVERLAY);

    const std::vector<float> starts = {3.5f, 1.0f};  // after it left; replaced while running
    showKept("first-caption");
    // The first round waits 3.5 s, so the overlay has already left; the second waits 1.0 s and
    // interrupts it during its first pass.
    for (float wait : starts) {
        advance(wait);
        const size_t sounds = audioCalls().size();
        showKept("second-caption");
        EXPECT_EQ(pelorin::test::dumpScene(kept.get()),
                  withCaption(first, "first-caption", "second-caption"));
        EXPECT_FLOAT_EQ(particles(kept.get())->getSpeed(), 200);
        // A further showing has to play its sound again, so the log must grow.
        EXPECT_GT(audioCalls().size(), sounds);
        size_t overlays = 0;
        for (engine::Node* c : root->getChildren()) overlays += c->getTag() == TAG_COIN_OVERLAY;
        EXPECT_EQ(overlays, 1u);
        // The whole first pass and tail again.
        advance(1.1f);
        EXPECT_TRUE(particles(kept.get())->isActive());
        advance(0.2f);
        EXPECT_FALSE(particles(kept.get())->isActive());
        advance(1.6f);
        EXPECT_EQ(root->getChildByTag(TAG_COIN_OVERLAY), kept.get());
        advance(0.2f);
        EXPECT_EQ(root->getChildByTag(TAG_COIN_OVERLAY), nullptr);
        // Starts the showing that the next round interrupts, with the other caption, so a stale
        // text would be seen in the dump.
        showKept("first-caption");
    }
}

TEST_F(CoinOverlayTest, LeavingWithItsParentStopsEverything) {
    engine::Layer* parent = engine::Layer::create();
    root->addChild(parent);
    show(parent, "B");
    // At 1.5 s the first pass is over and the tail is running. The 3.0 s after the removal carry
    // the clock past the overlay's normal end, so a callback that survived its parent would run
    // here.
    advance(1.5f);
    parent->removeFromParent();
    advance(3.0f);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace lobbytest

namespace lobbytest {
namespace {

// Every widget the lobby's screens look up is declared by its layout.
class LobbyLayouts : public LobbyTest {};

TEST_F(LobbyLayouts, DeclareEveryNameTheCodeLooksUp) {
    roomLayer* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    const Declared layouts[] = {
        declaredBy(lobby),
        declaredBy(lobby->getChildByTagAs<DaLayer>(TAG_HORN_BAR)),
        declaredBy<DropCoin>(root),
        declaredBy(ProfilePage::declaredAura()),
    };
    // Guards the loop below: an empty or shortened declaration would otherwise pass, having no
    // names to miss.
    EXPECT_GT(layouts[0].names.size(), 60u);
    for (const auto& l : layouts) {
        EXPECT_EQ(engine::LayoutLoader::missingNames(l.file, l.names), std::vector<std::string>()) << l.file;
        EXPECT_NE(engine::LayoutLoader::createTimeline(l.file), nullptr) << l.file;
    }
    // Each star carries its own timeline long enough for its longest range (frame 34).
    engine::Node* room = engine::LayoutLoader::createNode("room30.csb");
    ASSERT_NE(room, nullptr);
    for (int i = 1; i <= 16; ++i) {
        engine::Node* star = engine::LayoutLoader::findByPath(room, "Panel_1/StarNode" + std::to_string(i));
        ASSERT_NE(star, nullptr);
        // The timeline is stored on the star as an action under the star's own tag, so it is
        // looked up by that tag.
        auto* own = dynamic_cast<engine::Timeline*>(star->getActionByTag(star->getTag()));
        ASSERT_NE(own, nullptr) << i;
        EXPECT_GE(own->getDuration(), 34) << i;
    }
}

}  // namespace
}  // namespace lobbytest
