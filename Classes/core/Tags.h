#pragma once
// Every child tag, once per parent: the contract by which screens and services find each other. A
// number appears once under a parent; a name listed under a second parent with PELORIN_TAG_ALSO is the
// same child there. Tests walk Tags::parents() to check that no two names under one parent share a number.
//
//   root->addChild(lobby, Z_LOBBY, TAG_LOBBY);
//   CoreUi::find<roomLayer>({TAG_ROOT_LAYER, TAG_LOBBY});
//   table->openChild<FullInfoLayer>(TAG_TABLE_PROFILE, Z_SCREEN);
#include <cstddef>

// Children of the running scene.
#define PELORIN_SCENE_TAGS(X, ALSO) \
    X(TAG_ROOT_LAYER, 1)            \
    X(TAG_MESSAGE_BOX, 10)          \
    X(TAG_WEEK_REWARD_BOX, 11)      \
    X(TAG_MONTH_REWARD_BOX, 12)     \
    X(TAG_BUSY_OVERLAY, 21)

// Children of the root layer.
#define PELORIN_ROOT_TAGS(X, ALSO) \
    X(TAG_LOBBY, 2)                \
    X(TAG_ROOT_LOTTERY, 4)         \
    X(TAG_LOGIN_SCREEN, 5)         \
    X(TAG_RANKING, 20)

// Children of the login screen.
#define PELORIN_LOGIN_TAGS(X, ALSO) \
    X(TAG_WEB_PAGE, 81)             \
    X(TAG_EXIT_CONFIRM, 164)

// Children of the lobby.
#define PELORIN_LOBBY_TAGS(X, ALSO) \
    X(TAG_TABLE, 3)                 \
    X(TAG_TOP_BOARD, 21)            \
    X(TAG_HORN_BAR, 28)             \
    X(TAG_SWAP_TABLE, 29)           \
    X(TAG_MATCH_SIGNUP, 32)         \
    X(TAG_OWN_PROFILE, 56)          \
    ALSO(TAG_WEB_PAGE)              \
    X(TAG_VIP, 100)                 \
    X(TAG_RENAME_DIALOG, 103)       \
    ALSO(TAG_EXIT_CONFIRM)          \
    X(TAG_DICE, 171)                \
    X(TAG_HORSE_RACE, 175)          \
    X(TAG_MONEY_TREE, 176)          \
    X(TAG_MISSIONS, 177)            \
    X(TAG_TIGER, 178)               \
    X(TAG_OFFER_SCREEN, 180)        \
    X(TAG_SLOT_MACHINE, 190)        \
    X(TAG_SIGN_IN, 200)             \
    X(TAG_ACTIVITIES, 201)          \
    X(TAG_FRIENDS, 555)             \
    X(TAG_STORE, 557)               \
    X(TAG_COIN_OVERLAY, 559)        \
    X(TAG_SIGN_IN_EXTRA, 560)       \
    X(TAG_PRIVATE_ROOMS, 561)       \
    X(TAG_HUNDRED_TABLE, 562)       \
    X(TAG_MAIL, 563)                \
    X(TAG_MATCH_TABLE, 566)

// Children of a card table.
#define PELORIN_TABLE_TAGS(X, ALSO) \
    X(TAG_TABLE_LOTTERY, 4)         \
    ALSO(TAG_HORN_BAR)              \
    X(TAG_TABLE_RULES, 100)         \
    X(TAG_TABLE_SETTINGS, 101)      \
    X(TAG_TABLE_SHOP, 103)          \
    X(TAG_TABLE_PROFILE, 104)       \
    X(TAG_RESULT_PANEL, 108)        \
    X(TAG_TABLE_LEAVE_CONFIRM, 164) \
    X(TAG_TABLE_FRIENDS, 555)       \
    X(TAG_QUICK_RECHARGE, 558)      \
    ALSO(TAG_COIN_OVERLAY)          \
    X(TAG_TABLE_CHAT, 1110)         \
    X(TAG_TABLE_MISSIONS, 1205)

// What a table adds to a seat panel and its pictures.
#define PELORIN_SEAT_TAGS(X, ALSO) \
    X(TAG_SEAT_RING, 100)          \
    X(TAG_COMPARE_MARK, 334)       \
    X(TAG_DEALT_CARD, 1021)        \
    X(TAG_FACE_CARD, 9600)         \
    X(TAG_LOSE_MARK, 1101)         \
    X(TAG_VIP_ANIMATION, 1100)     \
    X(TAG_AVATAR, 1102)            \
    X(TAG_GIFT_SPRITE, 1107)       \
    X(TAG_CHAT_NODE, 1110)         \
    X(TAG_ARRIVAL_CAR, 1605)       \
    X(TAG_ARRIVAL_PUFF, 1606)

// Children of the dice screen.
#define PELORIN_DICE_TAGS(X, ALSO) \
    X(TAG_DICE_LEAVE_CONFIRM, 15)  \
    ALSO(TAG_HORN_BAR)             \
    ALSO(TAG_STORE)                \
    ALSO(TAG_COIN_OVERLAY)

// What the dice screen adds to an area's sprite, and behind its trend rows.
#define PELORIN_DICE_AREA_TAGS(X, ALSO) \
    X(TAG_DICE_HISTORY_BACK, 16)        \
    X(TAG_DICE_STAKE_LABEL, 22)         \
    X(TAG_DICE_STACK, 60)

// Under the lobby's avatar node.
#define PELORIN_AVATAR_TAGS(X, ALSO) \
    X(TAG_AVATAR_SPRITE, 9785)       \
    X(TAG_VIP_AURA, 9786)

// Children of the ranking dialog.
#define PELORIN_RANKING_TAGS(X, ALSO) \
    X(TAG_RANKING_LAYOUT, 21)         \
    X(TAG_RANKING_PROFILE, 303)
// Under a profile's avatar frame (own profile and another player's popup).
#define PELORIN_PROFILE_AVATAR_TAGS(X, ALSO) \
    X(TAG_PROFILE_AVATAR, 65)                \
    X(TAG_PICKED_PHOTO, 66)                  \
    ALSO(TAG_VIP_AURA)

// Children of a profile popup, and of the holders its edit boxes sit on.
#define PELORIN_PROFILE_TAGS(X, ALSO) \
    X(TAG_EDIT_BOX, 101)              \
    X(TAG_GIFT_PANEL, 109)

// Children of the horse race screen.
#define PELORIN_HORSE_TAGS(X, ALSO) \
    X(TAG_HORSE_LEAVE_CONFIRM, 15)  \
    ALSO(TAG_HORN_BAR)              \
    X(TAG_HORSE_START_COUNT, 228)   \
    ALSO(TAG_STORE)                 \
    ALSO(TAG_COIN_OVERLAY)

// The horse race's track: a prop at 11 + 10 x (lane - 1) + (its place - 1), the lines, the tiles from 334.
#define PELORIN_HORSE_TRACK_TAGS(X, ALSO) \
    X(TAG_HORSE_PROP, 11)                 \
    X(TAG_HORSE_START_LINE, 221)          \
    X(TAG_HORSE_FINISH_LINE, 225)         \
    X(TAG_HORSE_TILE, 334)

// The horse race's betting panel (a chip marker from 1205 on), trend panel and a horse's node.
#define PELORIN_HORSE_BETS_TAGS(X, ALSO) X(TAG_HORSE_CHIP_MARKER, 1205)
#define PELORIN_HORSE_TREND_TAGS(X, ALSO) \
    X(TAG_HORSE_TREND_POINTS, 99)         \
    X(TAG_HORSE_TREND_LINES, 100)
#define PELORIN_HORSE_NODE_TAGS(X, ALSO) X(TAG_HORSE_BUBBLE, 11)

// Children of the slot machine.
#define PELORIN_SLOT_TAGS(X, ALSO) \
    ALSO(TAG_HORN_BAR)             \
    X(TAG_SLOT_WIN_LABEL, 201)     \
    X(TAG_SLOT_LEAVE_CONFIRM, 205) \
    X(TAG_SLOT_RECHARGE, 558)

// The slot machine's reel cells (the rolling effect, a symbol's action), the frames by cell number from 1,
// the icons the screen adds beside the first cell (cell n at n - 1).
#define PELORIN_SLOT_CELL_TAGS(X, ALSO) \
    X(TAG_SLOT_ROLL, 10)                \
    X(TAG_SLOT_ACTION, 200)
#define PELORIN_SLOT_FRAME_TAGS(X, ALSO) X(TAG_SLOT_FRAME, 1)
#define PELORIN_SLOT_ICON_TAGS(X, ALSO) X(TAG_SLOT_ICON, 1)

// Children of the tiger screen.
#define PELORIN_TIGER_TAGS(X, ALSO) \
    ALSO(TAG_HORN_BAR)              \
    X(TAG_TIGER_LEAVE_CONFIRM, 1001)

// Children of the prize match's sign-up screen and of its table.
#define PELORIN_MATCH_SIGNUP_TAGS(X, ALSO) ALSO(TAG_STORE)
#define PELORIN_MATCH_TAGS(X, ALSO) \
    ALSO(TAG_TABLE_LOTTERY)         \
    X(TAG_MATCH_LEAVE_CONFIRM, 120)

// The match table's prize slots (the spin), a seat (its cards from 9600) and a seat's avatar (the badge).
#define PELORIN_MATCH_SLOT_TAGS(X, ALSO) X(TAG_MATCH_SPIN, 100)
#define PELORIN_MATCH_SEAT_TAGS(X, ALSO) ALSO(TAG_FACE_CARD)
#define PELORIN_MATCH_ICON_TAGS(X, ALSO) X(TAG_MATCH_BADGE, 110)

// The lottery's card backs (the drawn card at 10 + its index), its trend panel and a row of its winners.
#define PELORIN_LOTTERY_BACK_TAGS(X, ALSO) X(TAG_LOTTERY_DRAWN_CARD, 10)
#define PELORIN_LOTTERY_TREND_TAGS(X, ALSO) \
    X(TAG_LOTTERY_CHART_DOTS, 99)           \
    X(TAG_LOTTERY_CHART_LINES, 100)
#define PELORIN_LOTTERY_ROW_TAGS(X, ALSO) \
    X(TAG_LOTTERY_ROW_MEDAL, 99)          \
    X(TAG_LOTTERY_ROW_RANK, 100)          \
    X(TAG_LOTTERY_ROW_NICK, 101)          \
    X(TAG_LOTTERY_ROW_VALUE, 102)

// Children of the hundred-player table, of its doors' layouts, its cards, a player's avatar image and the
// node a chat bubble sits on.
#define PELORIN_HUNDRED_TAGS(X, ALSO)  \
    ALSO(TAG_HORN_BAR)                 \
    X(TAG_HUNDRED_CHAT, 101)           \
    ALSO(TAG_COIN_OVERLAY)             \
    X(TAG_HUNDRED_LEAVE_CONFIRM, 1001) \
    X(TAG_HUNDRED_PROFILE, 1002)       \
    X(TAG_HUNDRED_FOLLOW_TEXT, 1203)   \
    X(TAG_HUNDRED_BAGS, 9000)
#define PELORIN_HUNDRED_DOOR_TAGS(X, ALSO) X(TAG_HUNDRED_RESULT_ICON, 200)
#define PELORIN_HUNDRED_CARD_TAGS(X, ALSO) \
    X(TAG_HUNDRED_BANKER_BADGE, 201)       \
    X(TAG_HUNDRED_CARD_FACE, 202)          \
    X(TAG_HUNDRED_DOOR_BADGE, 205)
#define PELORIN_HUNDRED_AVATAR_TAGS(X, ALSO) \
    X(TAG_HUNDRED_AVATAR, 800)               \
    X(TAG_HUNDRED_VIP_MOVE, 801)
#define PELORIN_HUNDRED_BUBBLE_TAGS(X, ALSO) X(TAG_HUNDRED_BUBBLE, 1093)

#define PELORIN_TAG_DEFINE(name, value) constexpr int name = value;
#define PELORIN_TAG_SKIP(name)
PELORIN_SCENE_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_ROOT_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_LOGIN_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_LOBBY_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_TABLE_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_SEAT_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_AVATAR_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_RANKING_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_PROFILE_AVATAR_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_PROFILE_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_DICE_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_DICE_AREA_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HORSE_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HORSE_TRACK_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HORSE_BETS_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HORSE_TREND_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HORSE_NODE_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_SLOT_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_SLOT_CELL_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_SLOT_FRAME_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_SLOT_ICON_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_TIGER_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_MATCH_SIGNUP_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_MATCH_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_MATCH_SLOT_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_MATCH_SEAT_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_MATCH_ICON_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_LOTTERY_BACK_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_LOTTERY_TREND_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_LOTTERY_ROW_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HUNDRED_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HUNDRED_DOOR_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HUNDRED_CARD_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HUNDRED_AVATAR_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
PELORIN_HUNDRED_BUBBLE_TAGS(PELORIN_TAG_DEFINE, PELORIN_TAG_SKIP)
#undef PELORIN_TAG_DEFINE
#undef PELORIN_TAG_SKIP

// Z-orders.
constexpr int Z_ROOT_LAYER = 10;
constexpr int Z_MESSAGE_BOX = 20;
constexpr int Z_BUSY_OVERLAY = 21;
constexpr int Z_LOGIN_SCREEN = 5;
constexpr int Z_LOBBY = 10;
constexpr int Z_WEB_PAGE = 40;
constexpr int Z_CONFIRM_BOX = 9999;
constexpr int Z_TABLE = 30;
constexpr int Z_SCREEN = 30;
constexpr int Z_SIDE_SCREEN = 29;
constexpr int Z_HORN_BAR = 20;
constexpr int Z_COIN_OVERLAY = 101;
constexpr int Z_RENAME_DIALOG = 999;
constexpr int Z_SIGN_IN = 100;
constexpr int Z_PROFILE_POPUP = 20;  // another player's popup on its opener
constexpr int Z_GIFT_PANEL = 109;
constexpr int Z_VIP_AURA = 5;
constexpr int Z_PICKED_PHOTO = 11;

namespace Tags {

struct Name {
    const char* name;
    int value;
};
struct Parent {
    const char* name;
    const Name* tags;
    size_t count;
};

#define PELORIN_TAG_ENTRY(name, value) {#name, value},
#define PELORIN_TAG_ALSO_ENTRY(name) {#name, name},
#define PELORIN_TAG_TABLE(var, LIST) \
    inline constexpr Name var[] = {LIST(PELORIN_TAG_ENTRY, PELORIN_TAG_ALSO_ENTRY)};
PELORIN_TAG_TABLE(kScene, PELORIN_SCENE_TAGS)
PELORIN_TAG_TABLE(kRoot, PELORIN_ROOT_TAGS)
PELORIN_TAG_TABLE(kLogin, PELORIN_LOGIN_TAGS)
PELORIN_TAG_TABLE(kLobby, PELORIN_LOBBY_TAGS)
PELORIN_TAG_TABLE(kTable, PELORIN_TABLE_TAGS)
PELORIN_TAG_TABLE(kSeat, PELORIN_SEAT_TAGS)
PELORIN_TAG_TABLE(kAvatar, PELORIN_AVATAR_TAGS)
PELORIN_TAG_TABLE(kRanking, PELORIN_RANKING_TAGS)
PELORIN_TAG_TABLE(kProfileAvatar, PELORIN_PROFILE_AVATAR_TAGS)
PELORIN_TAG_TABLE(kProfile, PELORIN_PROFILE_TAGS)
PELORIN_TAG_TABLE(kDice, PELORIN_DICE_TAGS)
PELORIN_TAG_TABLE(kDiceArea, PELORIN_DICE_AREA_TAGS)
PELORIN_TAG_TABLE(kHorse, PELORIN_HORSE_TAGS)
PELORIN_TAG_TABLE(kHorseTrack, PELORIN_HORSE_TRACK_TAGS)
PELORIN_TAG_TABLE(kHorseBets, PELORIN_HORSE_BETS_TAGS)
PELORIN_TAG_TABLE(kHorseTrend, PELORIN_HORSE_TREND_TAGS)
PELORIN_TAG_TABLE(kHorseNode, PELORIN_HORSE_NODE_TAGS)
PELORIN_TAG_TABLE(kSlot, PELORIN_SLOT_TAGS)
PELORIN_TAG_TABLE(kSlotCell, PELORIN_SLOT_CELL_TAGS)
PELORIN_TAG_TABLE(kSlotFrame, PELORIN_SLOT_FRAME_TAGS)
PELORIN_TAG_TABLE(kSlotIcon, PELORIN_SLOT_ICON_TAGS)
PELORIN_TAG_TABLE(kTiger, PELORIN_TIGER_TAGS)
PELORIN_TAG_TABLE(kMatchSignup, PELORIN_MATCH_SIGNUP_TAGS)
PELORIN_TAG_TABLE(kMatch, PELORIN_MATCH_TAGS)
PELORIN_TAG_TABLE(kMatchSlot, PELORIN_MATCH_SLOT_TAGS)
PELORIN_TAG_TABLE(kMatchSeat, PELORIN_MATCH_SEAT_TAGS)
PELORIN_TAG_TABLE(kMatchIcon, PELORIN_MATCH_ICON_TAGS)
PELORIN_TAG_TABLE(kLotteryBack, PELORIN_LOTTERY_BACK_TAGS)
PELORIN_TAG_TABLE(kLotteryTrend, PELORIN_LOTTERY_TREND_TAGS)
PELORIN_TAG_TABLE(kLotteryRow, PELORIN_LOTTERY_ROW_TAGS)
PELORIN_TAG_TABLE(kHundred, PELORIN_HUNDRED_TAGS)
PELORIN_TAG_TABLE(kHundredDoor, PELORIN_HUNDRED_DOOR_TAGS)
PELORIN_TAG_TABLE(kHundredCard, PELORIN_HUNDRED_CARD_TAGS)
PELORIN_TAG_TABLE(kHundredAvatar, PELORIN_HUNDRED_AVATAR_TAGS)
PELORIN_TAG_TABLE(kHundredBubble, PELORIN_HUNDRED_BUBBLE_TAGS)
#undef PELORIN_TAG_TABLE
#undef PELORIN_TAG_ENTRY
#undef PELORIN_TAG_ALSO_ENTRY

#define PELORIN_TAG_PARENT(label, var) \
    { label, var, sizeof(var) / sizeof(var[0]) }
inline constexpr Parent kParents[] = {
    PELORIN_TAG_PARENT("running scene", kScene),
    PELORIN_TAG_PARENT("root layer", kRoot),
    PELORIN_TAG_PARENT("login screen", kLogin),
    PELORIN_TAG_PARENT("lobby", kLobby),
    PELORIN_TAG_PARENT("table", kTable),
    PELORIN_TAG_PARENT("seat", kSeat),
    PELORIN_TAG_PARENT("lobby avatar", kAvatar),
    PELORIN_TAG_PARENT("ranking dialog", kRanking),
    PELORIN_TAG_PARENT("profile avatar", kProfileAvatar),
    PELORIN_TAG_PARENT("profile popup", kProfile),
    PELORIN_TAG_PARENT("dice screen", kDice),
    PELORIN_TAG_PARENT("dice area", kDiceArea),
    PELORIN_TAG_PARENT("horse race", kHorse),
    PELORIN_TAG_PARENT("horse track", kHorseTrack),
    PELORIN_TAG_PARENT("horse betting panel", kHorseBets),
    PELORIN_TAG_PARENT("horse trend panel", kHorseTrend),
    PELORIN_TAG_PARENT("horse node", kHorseNode),
    PELORIN_TAG_PARENT("slot machine", kSlot),
    PELORIN_TAG_PARENT("slot cell", kSlotCell),
    PELORIN_TAG_PARENT("slot frames", kSlotFrame),
    PELORIN_TAG_PARENT("slot icons", kSlotIcon),
    PELORIN_TAG_PARENT("tiger screen", kTiger),
    PELORIN_TAG_PARENT("match sign-up", kMatchSignup),
    PELORIN_TAG_PARENT("match table", kMatch),
    PELORIN_TAG_PARENT("match prize slot", kMatchSlot),
    PELORIN_TAG_PARENT("match seat", kMatchSeat),
    PELORIN_TAG_PARENT("match seat avatar", kMatchIcon),
    PELORIN_TAG_PARENT("lottery card back", kLotteryBack),
    PELORIN_TAG_PARENT("lottery trend panel", kLotteryTrend),
    PELORIN_TAG_PARENT("lottery winner row", kLotteryRow),
    PELORIN_TAG_PARENT("hundred-player table", kHundred),
    PELORIN_TAG_PARENT("hundred door layout", kHundredDoor),
    PELORIN_TAG_PARENT("hundred card", kHundredCard),
    PELORIN_TAG_PARENT("hundred avatar image", kHundredAvatar),
    PELORIN_TAG_PARENT("hundred bubble holder", kHundredBubble),
};
#undef PELORIN_TAG_PARENT

inline const Parent* parents(size_t& count) {
    count = sizeof(kParents) / sizeof(kParents[0]);
    return kParents;
}

}  // namespace Tags
