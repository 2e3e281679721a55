// The side-game screens keep what the core's pushes hand them: lists only from arrays, blocks only from
// objects, pictures only where an account id matches (where it should).
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "BjGameLayer.h"
#include "WarLayer.h"
#include "engine/engine.h"
#include "sslLayer.h"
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

TEST_F(GameScreens, LotteryWinnersComeOnlyFromArrays) {
    sslLayer* lottery = sslLayer::create();
    ASSERT_NE(lottery, nullptr);
    lottery->setRankRich(json(R"([{"rank":"1","nick":"甲","value":"900"},{"rank":"2","nick":"乙"},3])"));
    ASSERT_EQ(lottery->richRows().size(), 2u);  // a row that is not an object is skipped
    EXPECT_EQ(lottery->richRows()[0].nick, "甲");
    EXPECT_EQ(lottery->richRows()[0].value, "900");
    EXPECT_EQ(lottery->richRows()[1].value, "");
    lottery->setRankRich(json(R"({"rank":"1"})"));
    EXPECT_EQ(lottery->richRows().size(), 2u);

    lottery->setSslExtraInfos(json("[]"));
    EXPECT_FALSE(lottery->lastWinShown());
    lottery->setSslExtraInfos(json(R"({"nick":"甲"})"));
    EXPECT_TRUE(lottery->lastWinShown());

    // The big winner's panel takes any picture, whatever the account.
    engine::Texture* a = picture("ssl-a");
    engine::Texture* b = picture("ssl-b");
    lottery->updateTpIcon(1, a);
    lottery->updateTpIcon(2, b);
    lottery->updateTpIcon(3, nullptr);
    EXPECT_EQ(lottery->bigWinnerPicture(), b);
}

TEST_F(GameScreens, HundredTableKeepsBoardsSeatsAndPicturesByAccount) {
    WarLayer* war = WarLayer::create();
    ASSERT_NE(war, nullptr);
    war->setRank1(
        json(R"({"tdbet":{"my":"3","ranks":[{"gid":"5","rank":"1","nick":"甲","totalwin":"900"}]}})"));
    war->setRank1(json("[1]"));  // not an object: ignored
    ASSERT_EQ(war->rankList(1).size(), 1u);
    EXPECT_EQ(war->rankList(1)[0].gid, 5);
    EXPECT_EQ(war->rankList(1)[0].total, "900");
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

TEST_F(GameScreens, PrizeMatchPictureGoesOnlyToTheMatchingSeat) {
    BjGameLayer* match = BjGameLayer::create();
    ASSERT_NE(match, nullptr);
    match->setParam(20000, "初级场", 2);
    EXPECT_EQ(match->fee(), 20000);
    EXPECT_EQ(match->label(), "初级场");
    EXPECT_EQ(match->level(), 2);

    engine::Texture* t = picture("bj-9");
    match->updateIcon(9, t);  // nobody seated yet
    for (int s = 0; s < BjGameLayer::kSeats; ++s) EXPECT_EQ(match->seatPicture(s), nullptr) << s;
    match->setSeatAccount(3, 9);
    match->setSeatAccount(7, 9);  // no such seat
    match->updateIcon(9, t);
    EXPECT_EQ(match->seatPicture(3), t);
    EXPECT_EQ(match->seatPicture(2), nullptr);
    match->setSeatAccount(3, 10);  // another player takes the seat: the old picture goes
    EXPECT_EQ(match->seatPicture(3), nullptr);
}

}  // namespace
