// The hundred-player table's fixed rules, as tables of the cases that matter.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "WarRules.h"

namespace {

using namespace war_rules;

// 万 is 10000 and 亿 is 100000000. coarse and listMoney write amounts up to 1000000 in full. Above
// that coarse cuts to whole 万 but still writes a decimal, so 1234567 gives 123.0万, while listMoney
// keeps a true decimal and changes to 亿 for large sums. fine rounds, so 999999 becomes 100.0万, and
// whole cuts, so the same amount is 99万.
TEST(HundredRules, MoneyTexts) {
    struct Case {
        int64_t amount;
        std::string coarseText, fineText, wholeText, listText;
    };
    const Case cases[] = {
        {0, "0", "0.0万", "0万", "0"},
        {999999, "999999", "100.0万", "99万", "999999"},
        {1000000, "1000000", "100.0万", "100万", "1000000"},
        {1000001, "100.0万", "100.0万", "100万", "100.0万"},
        {1234567, "123.0万", "123.5万", "123万", "123.5万"},
        {150000000, "15000.0万", "15000.0万", "15000万", "1.50亿"},
        {5000000000LL, "500000.0万", "500000.0万", "500000万", "50.00亿"},
    };
    for (const Case& c : cases) {
        // Adds the amount to each failure below, since the four checks share one loop.
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(coarse(c.amount), c.coarseText);
        EXPECT_EQ(fine(c.amount), c.fineText);
        EXPECT_EQ(whole(c.amount), c.wholeText);
        EXPECT_EQ(listMoney(c.amount), c.listText);
    }
    EXPECT_EQ(queueMoney(1000000), "1000000");
    EXPECT_EQ(queueMoney(1500000), "150.0万");
    // No bet gets words of its own instead of 0.0万.
    EXPECT_EQ(doorMoney(0), "没有下注");
    EXPECT_EQ(doorMoney(10000), "1.0万");
}

TEST(HundredRules, ChipsAndRefusalBanners) {
    // Tags 1 to 6 climb from 10000 to 30000000. Tag 0 and tag 7, one past the largest, both give
    // 1000.
    const int64_t chips[] = {1000, 10000, 50000, 100000, 500000, 1000000, 30000000, 1000};
    for (int tag = 0; tag <= 7; ++tag) EXPECT_EQ(chipValue(tag), chips[tag]) << tag;
    // The codes -99 and 5 have no banner of their own and fall back to banner 1, which -32 and -3
    // use too.
    const std::pair<int, int> banners[] = {{-32, 1}, {-30, 5}, {-20, 3}, {-10, 2},
                                           {-3, 1},  {-2, 4},  {-99, 1}, {5, 1}};
    for (const auto& [result, banner] : banners) EXPECT_EQ(betBanner(result), banner) << result;
}

TEST(HundredRules, PhaseTexts) {
    struct Case {
        int phase, countdown;
        const char* text;
    };
    // Phases 4, 1 and 6 change their wording when the countdown reaches 0. Phase 22 reads the same
    // with or without time left, and phases 2 and 7 give an empty text.
    const Case cases[] = {
        {4, 0, "等待开奖"},
        {4, 19, "请下注：19"},
        {1, 0, "准备下注"},
        {1, 3, "休息一下：3"},
        {6, 0, "处理中..."},
        {6, 5, "结算中：5"},
        {22, 0, "等待庄家发牌.."},
        {22, 9, "等待庄家发牌.."},
        {2, 3, ""},
        {7, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phaseText(c.phase, c.countdown), c.text) << c.phase << " " << c.countdown;
}

TEST(HundredRules, DealOrderAndDelays) {
    // The dice point modulo 5 is the place dealt first, and the order then wraps round: 5 starts
    // at 0, and 3 gives 3, 4, 0, 1, 2.
    EXPECT_EQ(dealOrder(5), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(dealOrder(3), (std::vector<int>{3, 4, 0, 1, 2}));
    EXPECT_EQ(dealOrder(1), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(dealOrder(0), dealOrder(1));  // outside 1..5: as 1
    EXPECT_EQ(dealOrder(9), dealOrder(1));
    EXPECT_DOUBLE_EQ(dealDelay(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(dealDelay(0, 4), 1.0);
    // The figures fit 0.8 for each step of the first argument and 0.25 for each of the second: 2 *
    // 0.8 + 0.25 = 1.85.
    EXPECT_DOUBLE_EQ(dealDelay(2, 1), 1.85);
}

TEST(HundredRules, SettlementTimes) {
    // Lost doors are collected one after another from 4 on, in door order, so doors 0 and 2 get 4
    // and 5. The won doors share one later time, here 7.
    const bool mixed[4] = {false, true, false, true};
    Payout p = payoutTimes(mixed);
    EXPECT_DOUBLE_EQ(p.lost[0], 4);
    EXPECT_DOUBLE_EQ(p.lost[2], 5);
    // A negative time means that the door has no such step, so callers must test for it before
    // scheduling.
    EXPECT_LT(p.lost[1], 0);
    EXPECT_DOUBLE_EQ(p.won, 7);
    const bool allWon[4] = {true, true, true, true};
    // With nothing to collect first, the won doors are paid at 4 already.
    EXPECT_DOUBLE_EQ(payoutTimes(allWon).won, 4);
    const bool allLost[4] = {false, false, false, false};
    p = payoutTimes(allLost);
    EXPECT_LT(p.won, 0);
    // Four lost doors take 4, 5, 6 and 7, and no time is given for paying.
    EXPECT_DOUBLE_EQ(p.lost[3], 7);
}

TEST(HundredRules, BadgesFromTheTensAndUnits) {
    // Badges run one below the hand's number, 3 to 2 and 8 to 7. Hands 1 and 9 don't follow this
    // and get badge 1.
    EXPECT_EQ(handBadge(3), 2);
    EXPECT_EQ(handBadge(8), 7);
    EXPECT_EQ(handBadge(1), 1);
    EXPECT_EQ(handBadge(9), 1);
    EXPECT_EQ(placeBadge(9), (std::vector<std::string>{"rank/r9.png"}));
    EXPECT_EQ(placeBadge(12), (std::vector<std::string>{"rank/r1.png", "rank/r2.png"}));
    // Rank 2 has a picture of its own, while 7 is drawn from the digit pictures that placeBadge
    // uses.
    EXPECT_EQ(rankBadge(2), (std::vector<std::string>{"rank/rank_2.png"}));
    EXPECT_EQ(rankBadge(7), (std::vector<std::string>{"rank/r7.png"}));
    EXPECT_EQ(rankBadge(12), (std::vector<std::string>{"rank/r1.png", "rank/r2.png"}));
    // From 20 on the tens digit, not a 1 and a picture of rank - 10.
    EXPECT_EQ(rankBadge(20), (std::vector<std::string>{"rank/r2.png", "rank/r0.png"}));
    EXPECT_EQ(rankBadge(37), (std::vector<std::string>{"rank/r3.png", "rank/r7.png"}));
}

TEST(HundredRules, PlayerListPages) {
    int first = 0, end = 0;
    EXPECT_EQ(clampPage(3, 10), 3);  // 10 / 5 + 1: an empty third page
    // The range is half open: first is included and end is not, so equal ends mean an empty page.
    pageRange(3, 10, first, end);
    EXPECT_EQ(end - first, 0);
    pageRange(2, 10, first, end);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(end, 10);
    // Eleven players give 11 / 5 + 1 = 3 pages, so page 4 falls back to 3, which holds just the
    // eleventh player.
    EXPECT_EQ(clampPage(4, 11), 3);
    pageRange(3, 11, first, end);
    EXPECT_EQ(end - first, 1);
    EXPECT_EQ(clampPage(0, 11), 1);
}

TEST(HundredRules, SideBetsAndRedPackets) {
    // Tags 0 and 6 lie outside the choices 1 to 5 and give the smallest stake, the same as tag 1.
    const int64_t stakes[] = {50000, 50000, 100000, 500000, 1000000, 3000000, 50000};
    for (int tag = 0; tag <= 6; ++tag) EXPECT_EQ(sideStake(tag), stakes[tag]) << tag;
    EXPECT_EQ(sideDoorPicture(1), "hundred/img_gong.png");
    EXPECT_EQ(sideDoorPicture(2), "hundred/img_xi.png");
    EXPECT_EQ(sideDoorPicture(3), "hundred/img_fa.png");
    EXPECT_EQ(sideDoorPicture(4), "hundred/img_cai.png");
    EXPECT_EQ(sideDoorPicture(0), "hundred/img_cai.png");
    // Choices 1 to 4 are the packets on offer; 0 and 5 fall back to the smallest.
    const int64_t bags[] = {800000, 800000, 4000000, 8000000, 40000000, 800000};
    for (int c = 0; c <= 5; ++c) EXPECT_EQ(bagAmount(c), bags[c]) << c;
    // The least amount that can be sent equals the smallest packet, so the limit itself still
    // passes.
    EXPECT_FALSE(bagSendable(799999));
    EXPECT_TRUE(bagSendable(800000));
    EXPECT_EQ(bagMoney(100000), "100000");
    // Above 100000 the amount is cut to whole 万, not rounded or given a decimal.
    EXPECT_EQ(bagMoney(123456), "12万");
    EXPECT_EQ(prizeText(2, 500), "获得豹子奖金：500");
    EXPECT_EQ(prizeText(1, 1), "获得3A奖金：1");
    EXPECT_EQ(prizeText(3, 7), "获得同花顺奖金：7");
    EXPECT_EQ(prizeText(4, 7), "");
}

TEST(HundredRules, ChatTexts) {
    EXPECT_STREQ(quickPhrase(1), "什么烂牌，真是红颜多薄命");
    EXPECT_STREQ(quickPhrase(14), "上天呐，赐予我一把好牌吧！！");
    // There are 14 phrases; a number outside 1 to 14 gives the first one, never a null pointer.
    EXPECT_STREQ(quickPhrase(15), quickPhrase(1));
    EXPECT_STREQ(quickPhrase(0), quickPhrase(1));
    EXPECT_EQ(rollLine("甲", 42), "甲:我掷出了42点(0-100)");
    std::string name, text;
    // Only the first colon separates name and text, so the text may hold more of them. Without a
    // colon the whole line is the name.
    splitLine("甲:a:b", name, text);
    EXPECT_EQ(name, "甲");
    EXPECT_EQ(text, "a:b");
    splitLine("no colon", name, text);
    EXPECT_EQ(name, "no colon");
    EXPECT_EQ(text, "");
    // The bubble takes the second piece between colons that isn't empty. Leading and doubled
    // colons are skipped, and the text ends at the next colon, unlike in splitLine.
    EXPECT_EQ(bubbleText("甲:你好:再见"), "你好");
    EXPECT_EQ(bubbleText("::甲::你好"), "你好");
    EXPECT_EQ(bubbleText("没有冒号"), "");
}

// A long name and text are built whole; a cut never splits a character.
TEST(HundredRules, ChatMessageIsCutOnACharacterBoundary) {
    const std::string name(300, 'n');
    const std::string text = "你好你好";
    EXPECT_EQ(chatMessage(name, text, 2048), name + ":" + text);
    // Name and colon take 301 bytes and each character 3. The first ends at byte 304 and the
    // second would need 307, so it is dropped whole.
    const std::string cut = chatMessage(name, text, 306);  // the cut falls inside the second character
    EXPECT_EQ(cut, name + ":" + "你");
    std::string n, t;
    // The name is held to 255 bytes, and the character after the 254 letters would end at byte
    // 257.
    splitLine(std::string(254, 'a') + "你:x", n, t);
    EXPECT_EQ(n, std::string(254, 'a'));  // 255 bytes would cut the character in two
}

TEST(HundredRules, LeaveTextCarriesTheWhole64BitPenalty) {
    // Someone who isn't the banker pays nothing, so the 5 doesn't appear in the text.
    EXPECT_EQ(leaveText(false, 5), "离开游戏，所有下注不可追回！");
    EXPECT_EQ(leaveText(true, 1200000), "您在坐庄期间离开，惩罚扣除金币1200000");
    // This penalty is beyond 32 bits and would come out as another number if it were narrowed on
    // the way.
    EXPECT_EQ(leaveText(true, 5000000000LL), "您在坐庄期间离开，惩罚扣除金币5000000000");
}

// The state record without a scene: the notices' figures, the dice, the round, the list's pages, the log.
TEST(HundredRules, TheTableStateFollowsItsNoticesWithoutAScene) {
    TableState st;
    logic_msg::WarTableInfo table;
    table.set_state(3);
    table.set_stime(-4);
    table.set_turn(2);
    table.mutable_config()->set_shang_coin(5000000);
    st.enter(table);
    EXPECT_EQ(st.phase, 3);
    EXPECT_EQ(st.countdown, 0);  // a negative time counts as none
    EXPECT_EQ(st.bankerTurn, 2);
    EXPECT_EQ(st.config.shang_coin(), 5000000);
    // Ticking at 0 stays at 0, so a late tick can't make the countdown negative.
    st.tick();
    EXPECT_EQ(st.countdown, 0);
    // The shake counts down from 3, and the repeated 0 shows that it stops there.
    for (int shown : {3, 2, 1, 0, 0}) EXPECT_EQ(st.shakeTick(), shown);

    // The cup lifting ends only the dice phase; a point outside 1..5 is 1.
    struct Throw {
        int phase, point, dice, phaseAfter;
    };
    // Phase 2 is the dice phase and turns into 22 when the cup lifts; phases 4 and 1 stay as they
    // are. Points 9 and 0 are outside the dice and become 1.
    for (const Throw& c : {Throw{2, 3, 3, 22}, Throw{2, 9, 1, 22}, Throw{4, 0, 1, 4}, Throw{1, 5, 5, 1}}) {
        logic_msg::WarState notice;
        notice.set_state(c.phase);
        notice.set_ntime(10);
        st.phaseCame(notice);
        st.diceThrown(c.point);
        st.cupLifted();
        EXPECT_EQ(st.dicePoint, c.dice) << c.point;
        EXPECT_EQ(st.phase, c.phaseAfter) << c.phase;
    }

    // Only four doors count toward the round's bets; a new round clears them and the followers.
    logic_msg::WarOddInfo odd;
    // Five doors carry 1000 to 5000. The first four make 10000; counting the fifth would give
    // 15000.
    for (int d = 1; d <= 5; ++d) odd.mutable_men_list()->add_list()->set_money(d * 1000);
    st.followers[2] = 77;
    st.betsCame(odd);
    EXPECT_EQ(st.roundBets, 10000);
    st.newRound();
    EXPECT_EQ(st.roundBets, 0);
    EXPECT_EQ(st.followers[2], 0);

    // Seats count from 1, so seat 3 is stored at index 2. Seat 7 and seat 0 are ignored instead of
    // writing outside the array.
    st.seatTaken(3, 505);
    st.seatTaken(7, 606);  // no seat 7
    st.seatLeft(0);
    EXPECT_EQ(st.seatIds, (std::array<int, 6>{0, 0, 505, 0, 0, 0}));

    // Twelve players: pages 1..3; turning past either end stays on the list.
    logic_msg::WarPlayerlist players;
    for (int i = 0; i < 12; ++i) players.add_list()->set_account_id(i + 1);
    // Set past the end beforehand. Clamping alone would give page 3, so the 1 below shows that a
    // new list starts from the front.
    st.page = 4;
    st.playersCame(players);
    EXPECT_EQ(st.page, 1);
    int first = -1, end = -1;
    st.turnPage(1);
    st.shownPage(first, end);
    EXPECT_EQ(st.page, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 5);
    // turnPage(2) goes forward and turnPage(1) back. Four turns from page 1 would reach 5, but 12
    // / 5 + 1 = 3 is the last page, with players 10 and 11 counted from 0.
    for (int i = 0; i < 4; ++i) st.turnPage(2);
    st.shownPage(first, end);
    EXPECT_EQ(st.page, 3);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(end, 12);

    // With 25 lines the oldest are dropped from the front, and l5 to l25 remain, 21 lines.
    for (int i = 1; i <= 25; ++i) st.chatCame("l" + std::to_string(i));
    ASSERT_EQ(st.chatLog.size(), TableState::kChatLines);
    EXPECT_EQ(st.chatLog.front(), "l5");
    EXPECT_EQ(st.chatLog.back(), "l25");
}

// The web answers: each board and seat member read when it has its kind, absent otherwise.
TEST(HundredRules, TheTableStateReadsOnlyWellTypedWebMembers) {
    TableState st;
    rapidjson::Document bad;
    bad.Parse("[1]");
    EXPECT_FALSE(st.ranksCame(bad));
    EXPECT_FALSE(st.specialSeatsCame(bad));
    // A refused answer leaves the state as it was, so neither the counter nor the flag moves.
    EXPECT_EQ(st.ranksSeen, 0);
    EXPECT_FALSE(st.specialKnown);

    rapidjson::Document ranks;
    ranks.Parse(R"({"tdbet":{"my":"3","ranks":[{"gid":"12","rank":1,"nick":"甲","totalwin":"9"},7,
                   {"gid":1.5,"rank":"x","nick":5}]},"tdhongbao":{"my":4,"ranks":{}}})");
    ASSERT_TRUE(st.ranksCame(ranks));
    EXPECT_EQ(st.ranksSeen, 1);
    // A tab counts as come when its board is an object, even though the ranks of the last one
    // aren't a list.
    EXPECT_EQ(st.rankTabsCame, (std::array<bool, 5>{true, false, false, false, true}));
    // The bare 7 among the rows is no object and is skipped; the badly typed row after it is kept
    // with default values.
    ASSERT_EQ(st.ranks[0].size(), 2u);
    // Ids come as text and are turned into numbers. The 1.5 in the other row is no whole number
    // and gives 0.
    EXPECT_EQ(st.ranks[0][0].gid, 12);
    EXPECT_EQ(st.ranks[0][0].value, "9");
    EXPECT_EQ(st.ranks[0][1].gid, 0);
    EXPECT_EQ(st.ranks[0][1].nick, "");
    EXPECT_EQ(st.ownRanks[0], "3");
    EXPECT_EQ(st.ownRanks[4], "999");  // a number is no text
    EXPECT_TRUE(st.ranks[4].empty());

    rapidjson::Document seats;
    seats.Parse(R"({"hao":{"gid":"77","nick":"富","vip":"high","money":5}})");
    ASSERT_TRUE(st.specialSeatsCame(seats));
    EXPECT_TRUE(st.specialKnown);
    EXPECT_EQ(st.special[0].gid, 77);
    EXPECT_EQ(st.special[0].nick, "富");
    // Members of the wrong kind leave the earlier value standing and don't make the whole answer
    // fail.
    EXPECT_EQ(st.special[0].vip, 10);        // kept
    EXPECT_EQ(st.special[0].money, "888W");  // kept
    EXPECT_EQ(st.special[1].nick, "Hao");    // the lucky seat was not described
}

}  // namespace
