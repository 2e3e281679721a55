// Every layout the horse race, the slot machine and the tiger screen load, every name they look up in
// them, and every picture, font, frame list and sound they name, is in the stand-in resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/Manifest.h"
#include "support/EngineTest.h"

namespace {

class SideGameResources : public pelorin::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        addClientSearchPaths();
    }
};

std::vector<std::string> numbered(const std::string& format, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        char buf[128];
        std::snprintf(buf, sizeof buf, format.c_str(), i, i);
        out.push_back(buf);
    }
    return out;
}

void add(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

TEST_F(SideGameResources, LayoutsHoldEveryNameTheScreensLookUp) {
    EXPECT_TRUE(pelorin::test::layoutHasNames("tiger.csb", {"Panel_1"}));

    std::vector<std::string> horse = {"Panel_1",
                                      "Panel_1/Button_31",
                                      "Panel_1/Button_back",
                                      "Panel_1/Button_38",
                                      "Panel_1/Button_coin",
                                      "Panel_1/Button_40",
                                      "Panel_1/Button_guize",
                                      "Panel_1/Button_qushi",
                                      "Panel_1/Button_qushitu",
                                      "Panel_1/Text_coin",
                                      "Panel_1/horse-runbg1",
                                      "Panel_50/Button_close",
                                      "Panel_qushitu/ssl_yellow",
                                      "Panel_qushitu/Button_close",
                                      "Panel_yazhu/Text_mybet",
                                      "Panel_yazhu/Text_allbet",
                                      "Panel_yazhu/Text_time",
                                      "Panel_yazhu/Button_6",
                                      "Panel_yazhu/textname",
                                      "Panel_yazhu/bigvip",
                                      "Panel_yazhu/touxiang",
                                      "Panel_yazhu/Text_coin",
                                      "Panel_result/Panel_45/horse1",
                                      "Panel_result/Panel_45/horse2",
                                      "Panel_result/Panel_45/top_horse1",
                                      "Panel_result/Panel_45/top_horse2",
                                      "Panel_result/Panel_45/text1_1",
                                      "Panel_result/Panel_45/text1_2",
                                      "Panel_result/Panel_45/text2_1",
                                      "Panel_result/Panel_45/text2_2",
                                      "Panel_result/Panel_45/Text_coin",
                                      "Panel_result/Panel_45/Text_time"};
    add(horse, numbered("Panel_1/horse%d", 1, 5));
    add(horse, numbered("Panel_1/horse-runbg%d", 2, 4));
    add(horse, numbered("Panel_top/Text_%d", 1, 5));
    add(horse, numbered("Panel_yazhu/Button_chip%d", 1, 5));
    for (const char* w : {"Button_bet", "Text_mybet", "Text_allbet", "pos_chouma"})
        add(horse, numbered(std::string("Panel_yazhu/Panel_horse%d/") + w, 1, 5));
    add(horse, numbered("Panel_result/Panel_45/top_%d_1", 1, 10));
    add(horse, numbered("Panel_result/Panel_45/top_%d_2", 1, 10));
    EXPECT_TRUE(pelorin::test::layoutHasNames("horse.csb", horse));
    for (int i = 1; i <= 5; ++i)
        EXPECT_NE(engine::LayoutLoader::createTimeline("horse-" + std::to_string(i) + ".csb"), nullptr) << i;
    for (int i = 2; i <= 4; ++i)
        EXPECT_NE(engine::LayoutLoader::createTimeline("horse-runbg" + std::to_string(i) + ".csb"), nullptr)
            << i;

    std::vector<std::string> slot = {"Panel_1/Button_get",
                                     "Panel_1/Button_gua",
                                     "Panel_1/Button_ret",
                                     "Panel_1/Button_recharge",
                                     "Panel_1/Button_sound",
                                     "Panel_1/Button_info",
                                     "Panel_1/Button_close",
                                     "Panel_1/Button_record",
                                     "Panel_1/Text_ret",
                                     "Panel_1/Image_coin/Text_3",
                                     "Panel_1/Image_bet/Text_1",
                                     "Panel_1/Image_2/Image_1",
                                     "Panel_1/Panel_icon/Image_icon_1",
                                     "Panel_info/Button_3",
                                     "Panel_exit/Button_6",
                                     "Panel_exit/Button_7",
                                     "Panel_record/Panel_2/ListView_1",
                                     "Panel_record/Panel_2/Button_12",
                                     "Panel_mali/flag_2_31",
                                     "Panel_mali/flag_1_29",
                                     "Panel_mali/Text_6",
                                     "Panel_mali/Text_7",
                                     "Panel_mali/Text_8",
                                     "Panel_mali/Text_2"};
    add(slot, numbered("Panel_ret/Button_%d", 1, 6));
    add(slot, numbered("Panel_line_left/num_%d", 1, 9));
    add(slot, numbered("Panel_line_right/num_%d", 1, 9));
    add(slot, numbered("Panel_line/Image_%d", 1, 9));
    add(slot, numbered("Panel_mali/icon_%d", 1, 4));
    add(slot, numbered("Panel_mali/outside_%d", 1, 24));
    add(slot, numbered("Panel_mali/x2_%d", 1, 8));
    EXPECT_TRUE(pelorin::test::layoutHasNames("SlotMachines.csb", slot));
    EXPECT_NE(engine::LayoutLoader::createTimeline("SlotMachines.csb"), nullptr);
    EXPECT_NE(engine::LayoutLoader::createTimeline("slot_run.csb"), nullptr);
    for (int s = 1; s <= 9; ++s)
        EXPECT_NE(engine::LayoutLoader::createTimeline("slotactions/act_" + std::to_string(s) + ".csb"),
                  nullptr);
    EXPECT_TRUE(pelorin::test::layoutHasNames("itemSlotList.csb",
                                              {"Panel_1/Text_1", "Panel_1/Text_3", "Panel_1/Text_4"}));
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
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("slot/action/grid_1.plist",
                                                                                 "slot/action/grid_1.png"));
    std::vector<std::string> sounds = {
        "audio/shaizi_game.mp3",  "audio/horsebg.mp3",        "audio/lihua.mp3", "audio/bgplay.mp3",
        "audio/shuihu/start.mp3", "audio/shuihu/gundong.wav", "audio/btn2.mp3",  "audio/bgroom.mp3"};
    add(sounds, numbered("audio/shuihu/act%d.mp3", 1, 9));
    for (const auto& s : sounds) EXPECT_TRUE(m->hasSound(s)) << s;
}

}  // namespace
