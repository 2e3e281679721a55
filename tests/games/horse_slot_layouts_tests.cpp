// Every layout the horse race, the slot machine and the tiger screen load, every name they look up in
// them, and every picture, font, frame list and sound they name, is in the stand-in resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HorseLayer.h"
#include "ScreenBase.h"
#include "SlotLayer.h"
#include "TigerLayer.h"
#include "engine/engine.h"
#include "engine/ui/Manifest.h"
#include "support/EngineTest.h"

namespace {

// Checks that the resources reached through the client's search paths satisfy the tiger, horse
// race and slot machine screens. The first test builds the screens in one scene and compares the
// paths they declare with the layout each one used, then loads the log row's layout and the
// timelines. The second asks the manifest for names written out here, partly by hand and partly
// from numbered patterns, so a picture or sound newly used by a screen is covered there once it is
// added to those lists.
class SideGameResources : public pelorin::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Added after the base set-up and before a test body creates a screen or names a file by
        // its relative path.
        addClientSearchPaths();
    }
};

// Both ends are included: "horse/pro%d.png" with 1 and 3 gives pro1, pro2 and pro3. When from is
// above to, the result is empty.
std::vector<std::string> numbered(const std::string& format, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        char buf[128];
        // The index is passed twice so a pattern may hold one or two %d; printf ignores an
        // argument left over. A name longer than 127 characters would be cut short, and its
        // look-up would then fail.
        std::snprintf(buf, sizeof buf, format.c_str(), i, i);
        out.push_back(buf);
    }
    return out;
}

void add(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

TEST_F(SideGameResources, LayoutsHoldEveryNameTheScreensLookUp) {
    // What each screen's binding table declares, read once the screen is built.
    ScreenBase* screens[] = {TigerLayer::create(), HorseLayer::create(), SlotLayer::create()};
    for (ScreenBase* s : screens) scene()->addChild(s);
    // The screens are expected to be built once they are in the scene and one step has run, so the
    // declared paths are read after this.
    step();
    for (ScreenBase* s : screens) {
        // A screen that is not built ends the test here, while a missing name lets the remaining
        // screens be checked as well.
        ASSERT_TRUE(s->isBuilt()) << s->getTypeName();
        EXPECT_TRUE(pelorin::test::layoutHasNames(s->usedLayout(), s->declaredPaths())) << s->getTypeName();
    }
    // The prize log lays each row from its own layout, by the names the machine fills.
    std::vector<std::string> row;
    // Row paths start at the model node, so each text is looked up as model/text and not by its
    // bare name.
    for (const char* text : SlotLayer::kLogRowTexts)
        row.push_back(std::string(SlotLayer::kLogRowModel) + "/" + text);
    EXPECT_TRUE(pelorin::test::layoutHasNames(SlotLayer::kLogItemFile, row));

    for (const std::vector<std::string>& files : {HorseLayer::timelines(), SlotLayer::timelines()})
        for (const std::string& file : files)
            EXPECT_NE(engine::LayoutLoader::createTimeline(file), nullptr) << file;
}

TEST_F(SideGameResources, ManifestHoldsEveryPictureFontFrameListAndSound) {
    auto* m = engine::Manifest::getInstance();
    std::vector<std::string> pictures = {"horse/line.png",
                                         "horse/horse_bg11.png",
                                         "horse/pop1.png",
                                         "horse/pop3.png",
                                         "horse/pop4.png",
                                         "horse/go.png",
                                         "ssl/ssl_yellow.png",
                                         "horse/chips500_1.png",
                                         "horse/chips1000_1.png",
                                         "horse/chips5000_1.png",
                                         "horse/chips1w_1.png",
                                         "horse/chips10w_1.png",
                                         "slot/ui/btn_buguaji.png",
                                         "slot/ui/btn_guaji.png",
                                         "slot/ui/btn_yinxiao_1.png",
                                         "slot/ui/btn_yinxiao_2.png",
                                         "slot/action/grid_1.png"};
    add(pictures, numbered("horse/pro%d.png", 1, 3));
    // The pictures 3, 2 and 1 of the start countdown, which ends on go.png from the list above.
    add(pictures, numbered("horse/%d.png", 1, 3));
    add(pictures, numbered("horse/horse%d_1.png", 1, 5));
    add(pictures, numbered("horse/top_horse%d.png", 1, 5));
    add(pictures, numbered("bigvip/bigvip%d.png", 1, 20));
    add(pictures, numbered("slot/icon/icon_%d_nor.png", 1, 9));
    add(pictures, numbered("slot/icon/icon_%d_sel.png", 1, 9));
    add(pictures, numbered("slot/num/n%d.png", 1, 9));
    add(pictures, numbered("slot/num/n%d_g.png", 1, 9));
    add(pictures, numbered("slot/ui/border_%d.png", 1, 4));
    for (const auto& p : pictures) EXPECT_TRUE(m->hasPicture(p)) << p;
    EXPECT_TRUE(m->hasFont("slot/rnum.fnt"));
    // Loads the frame list instead of asking the manifest for its name, so the plist and its
    // texture have to work together.
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("slot/action/grid_1.plist",
                                                                                 "slot/action/grid_1.png"));
    std::vector<std::string> sounds = {
        "audio/shaizi_game.mp3",  "audio/horsebg.mp3",        "audio/lihua.mp3", "audio/bgplay.mp3",
        "audio/shuihu/start.mp3", "audio/shuihu/gundong.wav", "audio/btn2.mp3",  "audio/bgroom.mp3"};
    add(sounds, numbered("audio/shuihu/act%d.mp3", 1, 9));
    for (const auto& s : sounds) EXPECT_TRUE(m->hasSound(s)) << s;
}

}  // namespace
