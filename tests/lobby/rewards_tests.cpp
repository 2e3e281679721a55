// The lobby's rewards and notices, the missions, the shop, the recharge dialogs and the VIP dialog on
// the injected clock, fed with frames as the dispatch would.
#include <gtest/gtest.h>

#include <functional>

#include "DB.pb.h"
#include "DeclaredLayouts.h"
#include "DropCoin.h"
#include "LobbyFixture.h"
#include "MissionLayer.h"
#include "Tags.h"
#include "TreeLayer.h"
#include "engine/ui/Audio.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleNode.h"
#include "fastLayer.h"
#include "rechargeLayer.h"
#include "shopLayer.h"
#include "vipLayer.h"

namespace lobbytest {
namespace {

using engine::Button;

// Kept apart from RewardsTest because the layout check needs neither the preset sign-in flags nor
// a lobby opened in SetUp; the test opens its own.
class RewardLayouts : public LobbyTest {};

// Screens find their widgets by name at run time, so a name absent from a layout file would show
// up only when that screen is used. Here the names each screen declares are checked against its
// file in one go.
TEST_F(RewardLayouts, DeclareEveryNameTheScreensLookUp) {
    // The sign-in and rename panels are laid out by the lobby on demand, the list rows per record, the
    // level-up effect when it plays: each declared beside the code that lays it out.
    roomLayer* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    const std::vector<LayoutParts> panels = roomLayer::declaredPanels();
    // Has to be fatal: the two entries are indexed right below.
    ASSERT_EQ(panels.size(), 2u);
    const Declared layouts[] = {
        declaredBy(panels[0]),
        declaredBy(panels[1]),
        declaredBy<MissionLayer>(root),
        declaredBy(MissionLayer::declaredRow()),
        declaredBy<shopLayer>(root),
        declaredBy<rechargeLayer>(root),
        declaredBy<fastLayer>(root),
        declaredBy<vipLayer>(root),
        declaredBy(vipLayer::declaredLevelUp()),
        declaredBy(lobby),
    };
    EXPECT_EQ(layouts[0].file, "daily.csb");
    EXPECT_EQ(layouts[1].file, "rename.csb");
    // Comparing whole vectors instead of sizes makes a failure print the names that are absent.
    for (const auto& l : layouts)
        EXPECT_EQ(engine::LayoutLoader::missingNames(l.file, l.names), std::vector<std::string>()) << l.file;
    for (const char* file :
         {"Shop.csb", "fire.csb", "Recharge.csb", "fast_recharge.csb", "vip.csb", "vipshengji.csb"})
        EXPECT_NE(engine::LayoutLoader::createTimeline(file), nullptr) << file;
    // Several of these names are put together from numbers in the code. Task/rwicon_15 and VIPsj_9
    // are the highest ones that the daily icons and the level digits can ask for.
    for (const char* picture : {"vip/viplbl20.png", "VIPshengji/VIPsj_9.png", "Task/rwicon_15.png",
                                "shangcheng/bought.png", "zhuce/btn_shuru.png"})
        EXPECT_NE(engine::Sprite::create(picture), nullptr) << picture;
}

// Plays the server's part by hand: a test opens a dialog, feeds it an answer frame with a result
// code, and reads the widgets at once. Time passes only through step and advance, so delays can be
// checked to a tenth of a second. The message box is shared between the screens, which is why
// tests hide it between steps; a leftover text would otherwise pass for the next one.
class RewardsTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        // Set before the lobby opens, because entering looks at these flags: with the mark at 1
        // the sign-in panel stays shut.
        setFlag(3, 1);
        lobby = openLobby();
        // When SetUp fails fatally the test body is not run, so the tests use lobby without
        // checking it.
        ASSERT_NE(lobby, nullptr);
        lobby->removeChildByTag(TAG_ACTIVITIES);
    }
    // Replaces the player's whole flag record. The returned pointer remains the live record: the
    // VIP test changes a score through it later and the dialog shows the new value. The ratio of
    // 20 is what the sign-in panel prints.
    static base::PlayerFlag* setFlag(int signNum, int signMark) {
        auto* flag = new base::PlayerFlag();
        flag->set_sign_num(signNum);
        flag->set_sign_mark(signMark);
        flag->set_vip_ratio(20);
        CPlayer::getInstance()->set_playerFlag(flag);
        return flag;
    }
    template <class T = engine::Node>
    static T* at(engine::Node* s, const std::string& path) {
        return ScreenBase::widgetIn<T>(s, path);
    }
    // Opens a screen the way the lobby does, lets one step pass and hides the box, so that a
    // message raised while opening is not mistaken for one the test provokes.
    template <class T>
    T* open(engine::Node* parent, int tag, int z) {
        T* s = ScreenBase::openChildOf<T>(parent, tag, z);
        step();
        hideBox();
        return s;
    }
    // With no overlay it returns a marker text, so a comparison fails with something readable
    // instead of following a null pointer.
    std::string coinCaption() const {
        auto* coins = dynamic_cast<DropCoin*>(lobby->getChildByTag(TAG_COIN_OVERLAY));
        return coins ? coins->getCaption() : "<none>";
    }
    // Counts over the recorded audio calls, so a test that may have earlier sounds in the record
    // compares with a count taken beforehand.
    static int effects(const std::string& file) {
        int n = 0;
        for (const auto& c : engine::Audio::getInstance()->calls())
            n += c.op == "playEffect" && c.file == file;
        return n;
    }

    roomLayer* lobby = nullptr;
};

// Takes the panel through signed, claimable and claimed by changing the flags and asking for a
// redraw, then through a paid and a refused answer.
TEST_F(RewardsTest, SignInPanelMarksAndClaim) {
    EXPECT_EQ(lobby->getChildByTag(TAG_SIGN_IN), nullptr);  // today signed: not opened on entering
    lobby->Show_Day();
    ASSERT_NE(lobby->getChildByTag(TAG_SIGN_IN), nullptr);
    EXPECT_FALSE(lobby->dayButton()->isVisible());
    // Three days signed: the marks end at day 3.
    EXPECT_TRUE(lobby->dayMark(3)->isVisible());
    EXPECT_FALSE(lobby->dayMark(4)->isVisible());
    EXPECT_EQ(text(at(lobby->getChildByTag(TAG_SIGN_IN), "Panel_1/Text_3")), "20");

    // The eighth day unclaimed: only the marks up to 7 may show, and the button comes back on the
    // panel that is already open.
    setFlag(8, 0);
    lobby->Check_Day();
    EXPECT_TRUE(lobby->dayButton()->isVisible());
    EXPECT_TRUE(lobby->dayButton()->isEnabled());
    EXPECT_TRUE(lobby->dayMark(7)->isVisible());
    EXPECT_FALSE(lobby->dayMark(8)->isVisible());

    // The claim: the overlay with the coins, and the panel goes a second later.
    CPlayer::getInstance()->Get_PlayerFlag()->set_sign_mark(1);
    // The id field carries the number of coins. The answer brings no flags, so the mark was set to
    // 1 by hand before feeding it.
    base::Int32ID coins;
    coins.set_id(8000);
    feed(game_cmd::INTERFACE_REWARD_GET_RESP, &coins);
    EXPECT_EQ(coinCaption(), "恭喜领取8000金币！");
    EXPECT_FALSE(lobby->dayButton()->isVisible());
    // The two advances bracket the one-second delay: still there at 0.9, gone at 1.1.
    advance(0.9f);
    EXPECT_NE(lobby->getChildByTag(TAG_SIGN_IN), nullptr);
    advance(0.2f);
    EXPECT_EQ(lobby->getChildByTag(TAG_SIGN_IN), nullptr);

    // A refused claim closes the panel silently.
    lobby->Show_Day();
    // No body and a negative result: the panel goes at once, without an overlay or a box.
    feed(game_cmd::INTERFACE_REWARD_GET_RESP, nullptr, -1);
    EXPECT_EQ(lobby->getChildByTag(TAG_SIGN_IN), nullptr);
    EXPECT_FALSE(boxShowing());
}

// Each notice is fed on its own and the box hidden in between. The fields are reused freely: an id
// may hold a sum of money, and value the number of times left.
TEST_F(RewardsTest, NoticesFillTheMessageBox) {
    base::Int32IDValue relief;
    relief.set_id(3000);
    relief.set_value(2);
    feed(game_cmd::MONEY_BROKE_NOTICE, &relief);
    EXPECT_EQ(boxText(), "哎呀，输破产啦，系统送你救济金3000，还可以领取2次。");
    hideBox();
    // The failure text comes from the result code alone; there is no body to read.
    feed(game_cmd::MONEY_BROKE_GET_RESP, nullptr, 1);
    EXPECT_EQ(boxText(), "哎呀，救济金领取失败！");
    hideBox();

    base::Int32ID prize;
    // Shown in whole units of ten thousand with the rest dropped: 125000 becomes 12万.
    prize.set_id(125000);
    feed(game_cmd::SSL_PRIZE_MONEY_NOTIFY, &prize);
    EXPECT_EQ(boxText(), "恭喜您时时乐中奖啦，获得12万金币！");
    EXPECT_EQ(effects("audio/ssl.mp3"), 1);
    hideBox();

    base::StringMsg notice;
    notice.set_msg("维护通知");
    feed(game_cmd::SYSTEM_CMD_NOTIFY, &notice);
    EXPECT_EQ(boxText(), "维护通知");
    hideBox();
    // The same notice with a non-zero result must not be shown, although its body is readable.
    feed(game_cmd::SYSTEM_CMD_NOTIFY, &notice, 1);
    EXPECT_FALSE(boxShowing());

    logic_msg::OnLineGetInfo online;
    online.set_coin(1000);
    // This reward opens the coin overlay instead of the box, with 金币 after the sum.
    feed(game_cmd::ONLINE_REWARD_GET_RESP, &online);
    EXPECT_EQ(coinCaption(), "1000金币");
}

// Goes through both ways a rename can stop, first in the dialog itself and then by the server's
// answer. Only result 0 may take the dialog away.
TEST_F(RewardsTest, RenameSendsTheStrippedNameAndOnlyZeroCloses) {
    lobby->ChangeName();
    engine::Node* dialog = lobby->getChildByTag(TAG_RENAME_DIALOG);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(lobby->renameBox(), nullptr);
    EXPECT_EQ(lobby->renameBox()->getMaxLength(), 10);
    auto* male = at<engine::CheckBox>(dialog, "Panel_1/CheckBox_1");
    auto* female = at<engine::CheckBox>(dialog, "Panel_1/CheckBox_1_0");
    ASSERT_TRUE(male && female);
    // Exactly one box stays selected.
    female->setSelected(true);
    // The test changes the box's own state first and then calls the callback, which has to bring
    // the other box in line.
    lobby->checkBoxCallback(female, engine::CheckBox::EventType::SELECTED);
    EXPECT_FALSE(male->isSelected());
    female->setSelected(false);
    // Clearing the chosen box selects the other one, so the pair never ends with neither selected.
    lobby->checkBoxCallback(female, engine::CheckBox::EventType::UNSELECTED);
    EXPECT_TRUE(male->isSelected());

    // Spaces alone strip down to an empty name, which the dialog turns down with its own text.
    lobby->renameBox()->setText("   ");
    lobby->touchChangeNameEvent(1);
    EXPECT_EQ(boxText(), "名字不能为空！");
    hideBox();

    // No rename card: the dialog stays and says so.
    feed(game_cmd::CHANGE_NAME_RESP, nullptr, 11);
    // The node is the same as before the answer, so the player can correct the name and try again.
    EXPECT_EQ(lobby->getChildByTag(TAG_RENAME_DIALOG), dialog);
    EXPECT_EQ(boxText(), "改名卡不足！");
    hideBox();
    feed(game_cmd::CHANGE_NAME_RESP, nullptr, 5);
    EXPECT_EQ(boxText(), "该名字已经被占用");
    hideBox();
    // An unclaimed day is set up first: the accepted rename runs the sign-in check, and with the
    // mark left at 1 no panel would open to show it.
    setFlag(2, 0);
    feed(game_cmd::CHANGE_NAME_RESP, nullptr, 0);
    EXPECT_EQ(lobby->getChildByTag(TAG_RENAME_DIALOG), nullptr);
    EXPECT_NE(lobby->getChildByTag(TAG_SIGN_IN), nullptr);  // the sign-in check ran
}

TEST_F(RewardsTest, RealNameFormStoresOnlyAValidNumber) {
    ASSERT_TRUE(lobby->realNameBox() && lobby->realIdBox());
    lobby->realNameBox()->setText("张三");
    // Fourteen digits and an X, too short for the pattern, while the name is filled in: the number
    // alone causes the refusal.
    lobby->realIdBox()->setText("11010119900307X");
    lobby->submitRealName();
    EXPECT_EQ(boxText(), "输入不能为空或者格式不匹配");
    // The false default means that a key never written and a stored false read the same; either
    // way nobody counts as registered.
    EXPECT_FALSE(engine::Settings::getInstance()->getBoolForKey("smrz", false));
    hideBox();
    lobby->realIdBox()->setText("11010119900307123X");
    lobby->submitRealName();
    EXPECT_FALSE(boxShowing());
    EXPECT_TRUE(engine::Settings::getInstance()->getBoolForKey("smrz", false));
}

// Builds a list whose entries share step, count and target. Ids count from 1, so entry i has id i
// + 1 and a reward of 1000 times that id; a test can tell an id from an index.
logic_msg::DayMissionInfolist missions(int n, int step, int num, int max) {
    logic_msg::DayMissionInfolist list;
    for (int i = 0; i < n; ++i) {
        auto* m = list.add_list();
        m->set_id(i + 1);
        m->set_step(step);
        m->set_num(num);
        m->set_num_max(max);
        m->set_name("任务" + std::to_string(i + 1));
        m->set_win(1000 * (i + 1));
    }
    return list;
}

TEST_F(RewardsTest, MissionRowsFollowTheListsAndAShortListDrawsOnlyItsEntries) {
    auto* dialog = open<MissionLayer>(lobby, TAG_MISSIONS, Z_SIDE_SCREEN);
    ASSERT_NE(dialog->missionList(), nullptr);
    // Three of three at step 0: the target is met and nothing is claimed, so rows must offer claim
    // and not go.
    auto daily = missions(7, 0, 3, 3);
    // No tab is chosen first, because the dialog opens on the daily missions.
    feed(game_cmd::MISSIONDAY_GET_LIST_RESP, &daily);
    ASSERT_EQ(dialog->missionList()->getItemCount(), 7u);
    engine::Widget* row = dialog->missionList()->getItem(2);
    EXPECT_TRUE(at<Button>(row, "Button_1")->isVisible());
    EXPECT_FALSE(at<Button>(row, "Button_2")->isVisible());
    EXPECT_EQ(text(at(row, "Text_5")), "3/3");
    // Row 2 holds id 3, and the button carries the id, which is what the claim sends.
    EXPECT_EQ(at<Button>(row, "Button_1")->getTag(), 3);

    // A growth list of 3 entries: three rows, and a claim for an id the list lacks changes nothing.
    dialog->updateBtn(2);
    // Step 1 means ready to claim, and here there are 3 entries instead of the usual 12.
    auto growth = missions(3, 1, 1, 1);
    feed(game_cmd::MISSION_GET_LIST_RESP, &growth);
    ASSERT_EQ(dialog->missionList()->getItemCount(), 3u);
    base::Int32IDValue claim;
    // Id 12 is valid for a full list but not for this one. Using it as an index without a check
    // would reach past the third entry.
    claim.set_id(12);
    claim.set_value(5000);
    feed(game_cmd::MISSION_COMPLETE_RESP, &claim);
    EXPECT_EQ(dialog->growthMissions().list_size(), 3);
    // Id 2 is entry 1, whose step goes from 1 to 2 without a new list being fed.
    claim.set_id(2);
    feed(game_cmd::MISSION_COMPLETE_RESP, &claim);
    EXPECT_EQ(dialog->growthMissions().list(1).step(), 2);
    // Fetched again because the old pointer names a row of the daily list, which the growth rows
    // have replaced.
    row = dialog->missionList()->getItem(1);
    EXPECT_TRUE(at(row, "Image_3")->isVisible());
    EXPECT_FALSE(at<Button>(row, "Button_1")->isVisible());
    auto* coins = dynamic_cast<DropCoin*>(dialog->getChildByTag(TAG_COIN_OVERLAY));
    ASSERT_NE(coins, nullptr);
    // The overlay takes the sum from the answer's value, 5000, not the 2000 that the list gives as
    // this mission's reward.
    EXPECT_EQ(coins->getCaption(), "5000");

    // Only the result matters here: -1 and -2 each have their own text.
    feed(game_cmd::MISSION_COMPLETE_RESP, nullptr, -1);
    EXPECT_EQ(boxText(), "任务还没完成！");
    hideBox();
    feed(game_cmd::MISSION_COMPLETE_RESP, nullptr, -2);
    EXPECT_EQ(boxText(), "奖励已经领取！");
}

TEST_F(RewardsTest, MissionsFromATableNeverShowAGoButton) {
    auto* dialog = MissionLayer::create();
    // Set before the dialog joins the scene, so that it already knows it came from a table when it
    // first draws.
    dialog->setMark(1);
    lobby->addChild(dialog, 400, 1205);
    step();
    // Step 0 with nothing done is the state that would show go in the lobby, so a row that ignored
    // the mark would be caught.
    auto growth = missions(12, 0, 0, 5);
    dialog->updateBtn(2);
    feed(game_cmd::MISSION_GET_LIST_RESP, &growth);
    auto daily = missions(7, 0, 0, 5);
    dialog->updateBtn(1);
    feed(game_cmd::MISSIONDAY_GET_LIST_RESP, &daily);
    // Returning to the growth tab draws its rows once more after the daily ones; those last rows
    // are the ones checked below.
    dialog->updateBtn(2);
    feed(game_cmd::MISSION_GET_LIST_RESP, &growth);
    for (engine::Widget* row : dialog->missionList()->getItems())
        EXPECT_FALSE(at<Button>(row, "Button_2")->isVisible());
}

TEST_F(RewardsTest, GrowthGoButtonFourOpensTheShopAndCloses) {
    auto* dialog = open<MissionLayer>(lobby, TAG_MISSIONS, Z_SIDE_SCREEN);
    // Tag 4 is the growth mission whose go target is the shop.
    dialog->TouchMissionGo(4);
    step();
    EXPECT_EQ(lobby->getChildByTag(TAG_MISSIONS), nullptr);
    // The recharge screen is opened under the same tag, so the type is checked and not just that
    // something is there.
    EXPECT_TRUE(engine::Node::isA<shopLayer>(lobby->getChildByTag(TAG_STORE)));
}

// Two pawns in flight, or a count changed before the answer: each answer settles the kind and count
// it names, so the screen ends on what the server holds.
TEST_F(RewardsTest, ShopPawnAnswersSettleTheirOwnKindAndCount) {
    // Written before the shop opens, since the shop settles on opening whether the pawn tab is
    // there.
    engine::Settings::getInstance()->setBoolForKey(shopLayer::kPawnOffKey, false);
    auto* shop = open<shopLayer>(lobby, TAG_STORE, Z_SCREEN);
    shop->TouchPawn();
    // Feeds a fresh item list with kind 1 for slot 1 and kind 6 for slot 3.
    auto stock = [&](int flowers, int castles) {
        logic_msg::ItemGetListResp items;
        for (auto [kind, num] : {std::pair{1, flowers}, std::pair{6, castles}}) {
            auto* i = items.mutable_item_list()->add_list();
            // The kind fills the low 32 bits and another number the high ones, so this id does not
            // fit in 32 bits and differs from item_id. Mixing the two up would leave the slots
            // unfilled.
            i->set_id((int64_t(4321) << 32) | kind);
            i->set_item_id(kind);
            i->set_item_num(num);
        }
        feed(game_cmd::ITEM_GET_LIST_RESP, &items);
    };
    // The answer names kind, count and coins, in that order. The box it raises is hidden, since
    // only the slots matter here.
    auto answer = [&](int kind, int count) {
        base::Int32Array a;
        for (int v : {kind, count, 1000 * count}) a.add_array(v);
        feed(game_cmd::ITEM_EXCHANGE_RESP, &a);
        hideBox();
    };

    stock(3, 2);
    shop->TouchSell(1);
    // Sent before the first answer comes. TouchSell takes the slot and the answer names the kind,
    // so slot 3 is settled by kind 6; settling by the last slot touched would book both answers on
    // slot 3.
    shop->TouchSell(3);
    answer(1, 3);
    answer(6, 2);
    EXPECT_EQ(shop->pawnSlot(1).owned, 0);
    EXPECT_EQ(shop->pawnSlot(3).owned, 0);
    EXPECT_EQ(text(at(shop, "Panel_1/Panel_3/Text_1")), "0");
    EXPECT_EQ(text(at(shop, "Panel_1/Panel_3/Text_3")), "0");

    stock(5, 0);
    shop->TouchSell(1);
    // All five were sent, then the choice drops to 3 before the answer. The answer's count
    // decides: 5 - 5 leaves 0 owned, where taking off the current choice would leave 2. The choice
    // must then fall to 0 too, as it may not exceed what is owned.
    shop->TouchSub(1);
    shop->TouchSub(1);
    answer(1, 5);
    EXPECT_EQ(shop->pawnSlot(1).owned, 0);
    EXPECT_EQ(shop->pawnSlot(1).chosen, 0);
    EXPECT_EQ(text(at(shop, "Panel_1/Panel_3/Text_13_1")), "0");

    // An answer of another kind, or no count, leaves the slots alone.
    stock(4, 1);
    // Kind 9 has no slot and a count of 0 pawns nothing, so the 4 and the 1 just stocked must
    // stand.
    answer(9, 2);
    answer(1, 0);
    EXPECT_EQ(shop->pawnSlot(1).owned, 4);
    EXPECT_EQ(shop->pawnSlot(3).owned, 1);
}

TEST_F(RewardsTest, ShopTabsPawnAndCars) {
    engine::Settings::getInstance()->setBoolForKey(shopLayer::kPawnOffKey, false);
    auto* shop = open<shopLayer>(lobby, TAG_STORE, Z_SCREEN);
    shop->TouchPawn();
    ASSERT_TRUE(shop->tabPanel(1)->isVisible());
    // The button of the open tab is disabled, which also tells the player which tab he is on.
    EXPECT_FALSE(at<Button>(shop, "Panel_1/Button_5")->isEnabled());

    logic_msg::ItemGetListResp items;
    auto add = [&](int kind, int num) {
        auto* i = items.mutable_item_list()->add_list();
        i->set_id((int64_t(4321) << 32) | kind);
        i->set_item_id(kind);
        i->set_item_num(num);
    };
    add(1, 3);
    add(2, 5);
    // A kind the pawn does not take; it must not end up in one of the slots.
    add(9, 4);
    feed(game_cmd::ITEM_GET_LIST_RESP, &items);
    EXPECT_EQ(shop->pawnSlot(1).owned, 3);
    // A new list starts each slot with everything chosen, so slot 2 stands at 5 of 5. Slot 3 has
    // no entry in the list and reads 0.
    EXPECT_EQ(shop->pawnSlot(2).chosen, 5);
    EXPECT_EQ(shop->pawnSlot(3).owned, 0);
    // The choice is already at the 3 owned, so adding leaves it there.
    shop->TouchAdd(1);
    EXPECT_EQ(shop->pawnSlot(1).chosen, 3);
    EXPECT_EQ(text(at(shop, "Panel_1/Panel_3/Text_13_1")), "3");

    // Pawning 2 of 5 rings; an answer of two values only: no text, the slot still follows.
    for (int k = 0; k < 3; ++k) shop->TouchSub(2);
    EXPECT_EQ(shop->pawnSlot(2).chosen, 2);
    shop->TouchSell(2);
    hideBox();
    // The text needs the coins as a third value and is left out without it, but kind and count are
    // enough for the slot: 5 - 2 leaves 3 owned, and the choice returns to all 3.
    base::Int32Array shortAnswer;
    shortAnswer.add_array(2);
    shortAnswer.add_array(2);
    feed(game_cmd::ITEM_EXCHANGE_RESP, &shortAnswer);
    EXPECT_FALSE(boxShowing());
    EXPECT_EQ(shop->pawnSlot(2).owned, 3);
    EXPECT_EQ(shop->pawnSlot(2).chosen, 3);
    base::Int32Array answer;
    // The text is made from the answer alone: kind 6 is named a castle although the slot held
    // none.
    for (int v : {6, 1, 50000}) answer.add_array(v);
    feed(game_cmd::ITEM_EXCHANGE_RESP, &answer);
    EXPECT_EQ(boxText(), "成功典当1个城堡，获得50000金币！");
    hideBox();

    // Cars: -2 says so; a bought car's row shows the bought picture.
    shop->TouchCar();
    shop->TouchBuyCar(3);
    hideBox();
    feed(game_cmd::CAR_BUY_RESP, nullptr, -2);
    EXPECT_EQ(boxText(), "已经拥有！");
    hideBox();
    // A code without a text must not open an empty box.
    feed(game_cmd::CAR_BUY_RESP, nullptr, -5);
    EXPECT_FALSE(boxShowing());
    db::DBCarInfo cars;
    // The answer brings the cars owned. Only row 3 may change: its button and price go and the
    // bought picture takes their place, while row 4 can still be bought.
    cars.set_car_3(1);
    feed(game_cmd::CAR_BUY_RESP, &cars);
    engine::Node* row = at(shop, "Panel_1/Panel_4/ScrollView_1/Panel_3");
    EXPECT_FALSE(at<Button>(row, "Button_buy")->isVisible());
    EXPECT_FALSE(at(row, "gold_s_107")->isVisible());
    EXPECT_EQ(at<engine::Widget>(row, "bg_btn_yellow_46")->getPictureName(), "shangcheng/bought.png");
    EXPECT_TRUE(at<Button>(at(shop, "Panel_1/Panel_4/ScrollView_1/Panel_4"), "Button_buy")->isEnabled());
    EXPECT_EQ(shop->chosenCar(), 3);
}

TEST_F(RewardsTest, ShopWithoutPawnHidesItsTab) {
    // Has to be stored before the shop opens. Both the tab's button and its panel go, so the pawn
    // cannot be reached through either.
    engine::Settings::getInstance()->setBoolForKey(shopLayer::kPawnOffKey, true);
    auto* shop = open<shopLayer>(lobby, TAG_STORE, Z_SCREEN);
    EXPECT_FALSE(at(shop, "Panel_1/Button_5")->isVisible());
    EXPECT_FALSE(at(shop, "Panel_1/Panel_3")->isVisible());
}

TEST_F(RewardsTest, RechargeShowsTheWholeDiamondCountAndFollowsTheNotices) {
    // More than 32 bits can hold (4294967295 at most), so a count cut down on its way to the label
    // would show another number.
    player()->set_point(5000000000LL);
    auto* recharge = open<rechargeLayer>(lobby, TAG_STORE, Z_SCREEN);
    EXPECT_EQ(text(at(recharge, "Panel_1/Text_diamond")), "5000000000");
    EXPECT_TRUE(recharge->diamondList()->isVisible());
    EXPECT_FALSE(recharge->coinList()->isVisible());
    EXPECT_FALSE(at<Button>(recharge, "Panel_1/Button_1")->isEnabled());
    // Touching the tab that is already open must keep its list; a plain toggle would hide it.
    recharge->TouchZuanshi();
    EXPECT_TRUE(recharge->diamondList()->isVisible());
    recharge->TouchCoin();
    EXPECT_TRUE(recharge->coinList()->isVisible());
    EXPECT_FALSE(recharge->diamondList()->isVisible());
    base::Int32ValueChange points;
    // The notice gives the new total, not a difference: the label reads 12 and does not add to the
    // old count.
    points.set_current(12);
    feed(game_cmd::POINT_CHANGE_NOTIFY, &points);
    EXPECT_EQ(text(at(recharge, "Panel_1/Text_diamond")), "12");
    feed(game_cmd::POINT_TO_MONEY_RESP, nullptr, 9);
    EXPECT_EQ(boxText(), "购买失败，请检查钻石是否充足！");
}

TEST_F(RewardsTest, QuickRechargeOpensOnTheOfferAndTheListIsForGood) {
    auto* fast = open<fastLayer>(lobby, TAG_QUICK_RECHARGE, Z_SCREEN);
    EXPECT_TRUE(fast->offerPanel()->isVisible());
    EXPECT_FALSE(fast->listPanel()->isVisible());
    // Within the quick list, tag 4 stands for the product fast_hk_50.
    EXPECT_EQ(at(fast, "Panel_1/Panel_4/Button_9")->getTag(), 4);
    // Moves on from the single offer to the full list; the two panels are never shown together.
    ASSERT_TRUE(tap(at(fast, "Panel_1/Panel_4/Button_8")));
    EXPECT_FALSE(fast->offerPanel()->isVisible());
    EXPECT_TRUE(fast->listPanel()->isVisible());
    EXPECT_TRUE(at(fast, "Panel_1/Panel_2/ScrollView_1")->isVisible());
}

// The dialog compares the player's level with the one it last saw, so the order matters: level 9
// is set before opening, and only the later change to 10 may play the effect.
TEST_F(RewardsTest, VipBarLevelUpDigitsAndSoundOnce) {
    auto* flag = setFlag(0, 1);
    // A score of 150 between 100 and 300 fills 50 of 200, which is the 25 percent on the bar and
    // the 50/200 in the text.
    flag->set_vip_score(150);
    flag->set_viplast_score(100);
    flag->set_vipnext_score(300);
    player()->set_power(9);
    auto* vip = open<vipLayer>(lobby, TAG_VIP, Z_SCREEN);
    EXPECT_FLOAT_EQ(vip->progressBar()->getPercent(), 25.f);
    EXPECT_EQ(text(at(vip, "Panel_1/Text_1")), "50/200");
    EXPECT_EQ(vip->levelUps(), 0);  // entering plays none
    // Taken before the level changes, so sounds already in the record do not count.
    const int before = effects("audio/viplevelup.mp3");

    // An empty span: an empty bar.
    flag->set_vipnext_score(100);
    vip->updateInfo();
    EXPECT_FLOAT_EQ(vip->progressBar()->getPercent(), 0.f);
    EXPECT_EQ(vip->levelUps(), 0);

    player()->set_power(10);
    // A purchase answer makes the dialog look at the level again, which is what finds the step
    // from 9 to 10.
    feed(game_cmd::POINT_TO_MONEY_RESP, nullptr);
    EXPECT_EQ(vip->levelUps(), 1);
    EXPECT_EQ(effects("audio/viplevelup.mp3"), before + 1);
    engine::Node* effect = vip->getChildByTag(TAG_VIP_ANIMATION);
    ASSERT_NE(effect, nullptr);
    engine::Node* panel = at(effect, "Panel_1/Panel_2");
    auto* first = at<engine::Widget>(panel, "Sprite_7");
    EXPECT_EQ(first->getPictureName(), "VIPshengji/VIPsj_1.png");
    // The layout brings one digit picture; level 10 adds a second beside it, the width of the
    // first to the right.
    ASSERT_EQ(panel->getChildrenCount(), 2u);
    auto* second = dynamic_cast<engine::Widget*>(panel->getChildren().back());
    EXPECT_EQ(second->getPictureName(), "VIPshengji/VIPsj_0.png");
    EXPECT_FLOAT_EQ(second->getPositionX(), first->getPositionX() + first->getContentSize().width);
    vip->updateInfo();
    EXPECT_EQ(vip->levelUps(), 1);  // still 10: once

    player()->set_power(20);
    vip->updateInfo();
    EXPECT_FALSE(at(vip, "Panel_1/viplbl1_3")->isVisible());
}

// The lobby, the missions and the money tree each keep one coin overlay: a later reward, after the
// last one left or while it runs, shows one overlay that reads like the first with its own caption and
// runs its whole length again.
TEST_F(RewardsTest, KeptCoinOverlaysShowAgainAsNewOnes) {
    auto* missions = open<MissionLayer>(lobby, TAG_MISSIONS, Z_SIDE_SCREEN);
    // Added by hand under its own tag, so that its reward can be triggered directly without a
    // server answer.
    TreeLayer* tree = TreeLayer::create();
    lobby->addChild(tree, Z_SIDE_SCREEN, TAG_MONEY_TREE);
    step();
    // Each row pairs a parent with its way of paying out and the caption expected there: the
    // missions show the bare sum, the lobby and the tree put 金币 after it.
    const struct {
        const char* name;
        engine::Node* parent;
        std::function<void(int)> reward;
        std::string (*caption)(int);
    } cases[] = {
        {"lobby", lobby,
         [](int coins) {
             logic_msg::OnLineGetInfo online;
             online.set_coin(coins);
             feed(game_cmd::ONLINE_REWARD_GET_RESP, &online);
         },
         [](int coins) { return std::to_string(coins) + "金币"; }},
        {"missions", missions,
         [](int coins) {
             // The daily claim's answer carries the sum in id.
             base::Int32ID claim;
             claim.set_id(coins);
             feed(game_cmd::MISSIONDAY_COMPLETE_RESP, &claim);
         },
         [](int coins) { return std::to_string(coins); }},
        {"tree", tree, [tree](int coins) { tree->TreeDoBack(0, 3600, 3000, 72000, coins); },
         [](int coins) { return std::to_string(coins) + "金币"; }},
    };
    auto overlayOf = [](engine::Node* parent) { return parent->getChildByTagAs<DropCoin>(TAG_COIN_OVERLAY); };
    // Counts the children with the tag, because looking one up would not reveal a second overlay
    // left beside it.
    auto overlays = [](engine::Node* parent) {
        size_t n = 0;
        for (engine::Node* c : parent->getChildren()) n += c->getTag() == TAG_COIN_OVERLAY;
        return n;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.reward(123457);
        ASSERT_NE(overlayOf(c.parent), nullptr);
        // The first overlay serves as the model. Putting the new caption into its dump gives what
        // a later overlay must look like, so any leftover state of a reused node shows up as a
        // difference.
        const std::string first = pelorin::test::dumpScene(overlayOf(c.parent));
        const size_t at = first.find(c.caption(123457));
        ASSERT_NE(at, std::string::npos);
        std::string later = first;
        later.replace(at, c.caption(123457).size(), c.caption(765432));
        // The overlay lasts about three seconds. After 3.5 the first has gone; 1.0 later the
        // second is still running and is replaced in the middle.
        for (float wait : {3.5f, 1.0f}) {  // after it left; replaced while running
            advance(wait);
            c.reward(765432);
            ASSERT_NE(overlayOf(c.parent), nullptr);
            EXPECT_EQ(pelorin::test::dumpScene(overlayOf(c.parent)), later);
            EXPECT_EQ(overlayOf(c.parent)->getCaption(), c.caption(765432));
            EXPECT_EQ(overlays(c.parent), 1u);
            auto* coins = dynamic_cast<engine::ParticleNode*>(
                engine::LayoutLoader::findByPath(overlayOf(c.parent), "root/Panel_1/Particle_1"));
            ASSERT_NE(coins, nullptr);
            // The particles must be running again, not left stopped from the earlier showing.
            EXPECT_TRUE(coins->isActive());
        }
        // Counted from the last reward, which came one second into the overlay before it. If the
        // old timer still ran, the overlay would leave after 2 seconds; it has to last past 2.9
        // and be gone at 3.1.
        advance(2.9f);
        EXPECT_NE(overlayOf(c.parent), nullptr);
        advance(0.2f);
        EXPECT_EQ(overlayOf(c.parent), nullptr);
    }
}

}  // namespace
}  // namespace lobbytest
