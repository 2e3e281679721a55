#pragma once
// The core's view of the tag registry (Tags.h); the older names below go as their users move.
#include "Tags.h"

constexpr int TAG_RANK_DIALOG = TAG_RANKING;
constexpr int TAG_KING_TABLE = TAG_SWAP_TABLE;
constexpr int TAG_PROFILE = TAG_OWN_PROFILE;
constexpr int TAG_WAR_TABLE = TAG_HUNDRED_TABLE;
constexpr int TAG_BJ_TABLE = TAG_MATCH_TABLE;
constexpr int TAG_ZADAN = TAG_OFFER_SCREEN;
constexpr int TAG_TREE = TAG_MONEY_TREE;
constexpr int TAG_LOTTERY = TAG_TABLE_LOTTERY;
