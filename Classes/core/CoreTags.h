#pragma once
// Fixed child tags under the running scene, the root layer and the lobby.
constexpr int TAG_ROOT_LAYER = 1;
constexpr int TAG_MESSAGE_BOX = 10;
constexpr int TAG_BUSY_OVERLAY = 21;
constexpr int TAG_WEEK_REWARD_BOX = 11;
constexpr int TAG_MONTH_REWARD_BOX = 12;
constexpr int TAG_LOBBY = 2;
constexpr int TAG_LOGIN_SCREEN = 5;
constexpr int TAG_RANK_DIALOG = 20;
constexpr int TAG_WEB_PAGE = 81;
constexpr int TAG_EXIT_CONFIRM = 164;
// Under the lobby.
constexpr int TAG_TABLE = 3;
constexpr int TAG_KING_TABLE = 29;
constexpr int TAG_PROFILE = 56;
constexpr int TAG_PRIVATE_ROOMS = 561;
constexpr int TAG_WAR_TABLE = 562;
constexpr int TAG_BJ_TABLE = 566;
constexpr int TAG_FRIENDS = 555;
constexpr int TAG_ZADAN = 180;
constexpr int TAG_TREE = 176;
// Under a table.
constexpr int TAG_LOTTERY = 4;

constexpr int Z_ROOT_LAYER = 10;
constexpr int Z_MESSAGE_BOX = 20;
constexpr int Z_BUSY_OVERLAY = 21;
constexpr int Z_LOGIN_SCREEN = 5;
constexpr int Z_LOBBY = 10;
constexpr int Z_WEB_PAGE = 40;
constexpr int Z_CONFIRM_BOX = 9999;
