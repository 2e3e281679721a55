#pragma once
// Child tags and z-orders of the lobby: the contract by which screens and services find each other.
// The tags the core already names (TAG_TABLE, TAG_FRIENDS, TAG_PRIVATE_ROOMS, TAG_EXIT_CONFIRM,
// TAG_WEB_PAGE, TAG_LOBBY, TAG_ROOT_LAYER, TAG_MESSAGE_BOX) come from CoreTags.h.
#include "CoreTags.h"

constexpr int TAG_HORN_BAR = 28;
constexpr int TAG_SWAP_TABLE = 29;
constexpr int TAG_MATCH_SIGNUP = 32;
constexpr int TAG_OWN_PROFILE = 56;
constexpr int TAG_VIP = 100;
constexpr int TAG_RENAME_DIALOG = 103;
constexpr int TAG_DICE = 171;
constexpr int TAG_HORSE_RACE = 175;
constexpr int TAG_MONEY_TREE = 176;
constexpr int TAG_MISSIONS = 177;
constexpr int TAG_TIGER = 178;
constexpr int TAG_OFFER_SCREEN = 180;
constexpr int TAG_SIGN_IN = 200;
constexpr int TAG_ACTIVITIES = 201;
constexpr int TAG_STORE = 557;
constexpr int TAG_COIN_OVERLAY = 559;
constexpr int TAG_SIGN_IN_EXTRA = 560;
constexpr int TAG_HUNDRED_TABLE = 562;
constexpr int TAG_MAIL = 563;
constexpr int TAG_MATCH_TABLE = 566;
constexpr int TAG_RANKING = 20;      // on the root layer
constexpr int TAG_ROOT_LOTTERY = 4;  // on the root layer
constexpr int TAG_VIP_AURA = 9786;   // under the avatar node
constexpr int TAG_TOP_BOARD = 21;

constexpr int Z_TABLE = 30;
constexpr int Z_SCREEN = 30;
constexpr int Z_SIDE_SCREEN = 29;
constexpr int Z_HORN_BAR = 20;
constexpr int Z_COIN_OVERLAY = 101;
constexpr int Z_RENAME_DIALOG = 999;
constexpr int Z_SIGN_IN = 100;
