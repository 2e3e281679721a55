#pragma once
// Command numbers the core sends or handles.
namespace CmdIds {
constexpr int LOGIN = 100010;
constexpr int LOGIN_RESP = 100020;
constexpr int LOGIN_RE = 100021;
constexpr int CREATE_PLAYER = 100050;
constexpr int CREATE_PLAYER_RESP = 100060;
constexpr int MONEY_CHANGE_NOTIFY = 111100;
constexpr int POINT_CHANGE_NOTIFY = 111110;
constexpr int CHARM_CHANGE_NOTIFY = 111120;
constexpr int LEVEL_CHANGE_NOTIFY = 111130;
constexpr int GetMSG_RESP = 111132;
constexpr int VIP_CHANGE_NOTIFY = 111170;
constexpr int PLAYER_FLAG_GET = 111210;
constexpr int PLAYER_FLAG_GET_RESP = 111220;
constexpr int MONEY_BROKE_GET = 111243;
constexpr int PLAYER_FLAG_CHANGE_NOTIFY = 111310;
constexpr int PLAYER_INFO_CHANGE_NOTIFY = 111311;
constexpr int SSL_NOTIFY_MARK = 111510;
constexpr int ONLINE_REWARD_QUERY_RESP = 111600;
constexpr int CAR_BUY_RESP = 113644;
constexpr int CAR_USE_RESP = 113646;
constexpr int CAR_INFO_RESP = 113648;
constexpr int CHAT_RECEIVE_MSG = 119020;
constexpr int CHAT_NUM_RESP = 119042;
constexpr int FRIEND_ADDINFO = 119051;
constexpr int FRIEND_ADDINFO_RESP = 119052;
constexpr int FRIEND_ADDAGREE_RESP = 119054;
constexpr int FRIEND_ADD_NOTICE = 119061;
constexpr int FRIEND_LIST_RESP = 119100;
constexpr int NOTIFY_INFO_LIST_RESP = 119170;
constexpr int NOTIFY_INFO_READ = 119190;
}  // namespace CmdIds
