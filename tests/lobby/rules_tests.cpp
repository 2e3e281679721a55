// Room entry by coins, the mail badge and the name colour: the lobby's rules as data.
#include <gtest/gtest.h>

#include "LobbyRules.h"

namespace {

// The bound is strict: 100000 coins still enter room 1, and this text comes from 100001 on.
const char* const kTooRich = "您的金币大于10万,去高级场玩玩吧";
const char* const kNotEnough = "您的金币不够哦，赚点银子再来吧";
const char* const kNoCoins = "钱币不够";
const char* const kFriendTooHigh = "好友目前在高级房间，您还无法进入，赶紧充值吧！";

// A row of input and expected result. Room 0 means no room is entered, and an empty text means no
// message goes with the result.
struct EntryCase {
    int tag;
    int64_t coins;
    int room;
    const char* text;
    int mode;
};

void expectEntry(const LobbyRules::Entry& e, const EntryCase& c) {
    EXPECT_EQ(e.room, c.room) << "tag " << c.tag << " coins " << c.coins;
    EXPECT_EQ(e.text, c.text) << "tag " << c.tag << " coins " << c.coins;
    // Mode is compared only when a message is expected, so the 0 in rows with an empty text is
    // filler and proves nothing.
    if (c.text[0]) {
        EXPECT_EQ(e.mode, c.mode) << "tag " << c.tag << " coins " << c.coins;
    }
}

TEST(RoomEntry, StakeAndQuickStartButtons) {
    // Tags 1 to 4 enter the room of their own number, while tag 7 picks one by coins. The limits
    // differ at the edges: tag 4 accepts exactly 3000000, but tag 7 still gives room 3 there and
    // room 4 only from 3000001. Tag 6 yields neither room nor text.
    const EntryCase cases[] = {
        {1, 100000, 1, "", 0},
        {1, 100001, 0, kTooRich, 0},
        {1, 99, 0, kNotEnough, 1},
        {1, 100, 1, "", 0},
        {2, 99999, 0, kNotEnough, 1},
        {2, 100000, 2, "", 0},
        {3, 499999, 0, kNotEnough, 1},
        {3, 500000, 3, "", 0},
        {4, 2999999, 0, kNotEnough, 1},
        {4, 3000000, 4, "", 0},
        {6, 1000000000, 0, "", 0},
        {7, 100, 0, kNoCoins, 1},
        {7, 101, 1, "", 0},
        {7, 100001, 2, "", 0},
        {7, 499999, 2, "", 0},
        {7, 500000, 3, "", 0},
        {7, 3000000, 3, "", 0},
        {7, 3000001, 4, "", 0},
        {1, -5, 0, kNotEnough, 1},
        {4, -1, 0, kNotEnough, 1},
        {7, -1000000, 0, kNoCoins, 1},
        {7, INT64_MAX, 4, "", 0},
    };
    for (const auto& c : cases) expectEntry(LobbyRules::roomButton(c.tag, c.coins), c);
}

// Close to tag 7 above but not the same: 500000 coins give room 2 here and room 3 there, and
// 10000000 coins stay in room 3.
TEST(RoomEntry, QuickGameNeverPicksTheTopRoom) {
    const EntryCase cases[] = {
        {0, 100, 0, kNoCoins, 1}, {0, 101, 1, "", 0},      {0, 100001, 2, "", 0},   {0, 500000, 2, "", 0},
        {0, 500001, 3, "", 0},    {0, 10000000, 3, "", 0}, {0, -1, 0, kNoCoins, 1},
    };
    for (const auto& c : cases) expectEntry(LobbyRules::quickGame(c.coins), c);
}

// Room 4 takes a follower from 1000000 coins, where its own button wants 3000000. Rooms 5 and 9
// pass with 100 and 0 coins, and a refusal carries mode 0 instead of 1.
TEST(RoomEntry, FollowingAFriendHasItsOwnMinimums) {
    const EntryCase cases[] = {
        {1, 99, 0, kFriendTooHigh, 0},
        {1, 100, 1, "", 0},
        {2, 99999, 0, kFriendTooHigh, 0},
        {3, 500000, 3, "", 0},
        {4, 999999, 0, kFriendTooHigh, 0},
        {4, 1000000, 4, "", 0},
        {5, 100, 5, "", 0},
        {9, 0, 9, "", 0},
        {1, -1, 0, kFriendTooHigh, 0},
    };
    for (const auto& c : cases) expectEntry(LobbyRules::friendFollow(c.tag, c.coins), c);
}

// The count is text. Zero, negative and non-numeric values hide the badge, 100 is cut to "99+",
// and "007" is shown as it came, not rewritten as 7.
TEST(LobbyPanel, MailBadge) {
    const struct {
        const char* count;
        bool visible;
        const char* text;
    } cases[] = {{"0", false, ""}, {"", false, ""},    {"abc", false, ""},   {"-3", false, ""},
                 {"7", true, "7"}, {"99", true, "99"}, {"100", true, "99+"}, {"007", true, "007"}};
    for (const auto& c : cases) {
        const LobbyRules::MailBadge b = LobbyRules::mailBadge(c.count);
        EXPECT_EQ(b.visible, c.visible) << c.count;
        EXPECT_EQ(b.text, c.text) << c.count;
    }
}

TEST(LobbyPanel, NameColourByVipLevel) {
    const engine::Color3 white(255, 255, 255), yellow(255, 255, 0), red(255, 36, 0);
    const struct {
        int vip;
        engine::Color3 colour;
    } cases[] = {{0, white}, {1, red}, {19, red}, {20, yellow}};
    for (const auto& c : cases) EXPECT_EQ(LobbyRules::nameColour(c.vip), c.colour) << c.vip;
}

}  // namespace
