// The hundred-player table keeps what the core's pushes hand it: blocks only from objects, pictures only
// where an account id matches.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "WarLayer.h"
#include "engine/engine.h"
#include "support/EngineTest.h"

namespace {

class GameScreens : public pelorin::test::EngineTest {
protected:
    static engine::Texture* picture(const char* key) {
        engine::Image image;
        image.initBlank(2, 2);
        return engine::TextureCache::getInstance()->addImage(&image, key);
    }
    static rapidjson::Document json(const char* text) {
        rapidjson::Document d;
        d.Parse(text);
        return d;
    }
};

TEST_F(GameScreens, HundredTableKeepsBoardsSeatsAndPicturesByAccount) {
    WarLayer* war = WarLayer::create();
    ASSERT_NE(war, nullptr);
    war->setRank1(
        json(R"({"tdbet":{"my":"3","ranks":[{"gid":"5","rank":"1","nick":"甲","totalwin":"900"}]}})"));
    war->setRank1(json("[1]"));  // not an object: ignored
    ASSERT_EQ(war->rankList(1).size(), 1u);
    EXPECT_EQ(war->rankList(1)[0].gid, 5);
    EXPECT_EQ(war->rankList(1)[0].value, "900");
    EXPECT_EQ(war->ownRank(1), "3");
    EXPECT_EQ(war->ownRank(2), "999");

    // Members of the wrong type count as missing: the record keeps what it had.
    war->updateSeatInfoTp(json(R"({"hao":{"gid":0,"vip":3,"nick":"富","money":"123456789012"},
                                   "lucky":{"gid":0,"nick":7,"money":77,"vip":"x"}})"));
    EXPECT_EQ(war->richSeat().nick, "富");
    EXPECT_EQ(war->richSeat().money, "123456789012");
    EXPECT_EQ(war->richSeat().vip, 3);
    EXPECT_EQ(war->luckySeat().nick, "Hao");
    EXPECT_EQ(war->luckySeat().money, "888W");
    EXPECT_EQ(war->luckySeat().vip, 10);

    engine::Texture* t = picture("war-5");
    war->updateAvatars(5, t);
    war->updateOtherIcon(6, t);
    EXPECT_EQ(war->rankAvatar(5), t);
    EXPECT_EQ(war->rankAvatar(6), nullptr);
    EXPECT_EQ(war->seatPicture(6), t);
    EXPECT_EQ(war->seatPicture(5), nullptr);
}

}  // namespace
