/*
 * Names the command and error numbers as compile-time integers, in cmd for the command of a frame
 * and in err for error results. Both ends of a connection must agree on these values, so changing
 * one changes the protocol and not just a name.
 */
#pragma once
// Command numbers the stand-in speaks (names as the protocol's command enum gives them).
namespace gameserver {
namespace cmd {

constexpr int LOGIN = 100010;
constexpr int LOGIN_RESP = 100020;
constexpr int LOGIN_RE = 100021;
constexpr int CREATE_PLAYER = 100050;
constexpr int CREATE_PLAYER_RESP = 100060;

// Here the answer is the request plus one (111001, 111002), but that is no general rule: look
// answers up by name.
constexpr int PLAYER_ENTER_ROOM = 111001;
constexpr int PLAYER_ENTER_ROOM_RESP = 111002;
constexpr int PLAYER_ENTER_READY = 111005;
constexpr int PLAYER_ENTER_READY_RESP = 111006;
constexpr int TABLE_READY_NOTIFY = 111007;
constexpr int TABLE_START_NOTIFY = 111008;
constexpr int TABLE_GENZHU = 111009;
constexpr int TABLE_GENZHU_RESP = 111010;
constexpr int TABLE_JIAZHU = 111011;
constexpr int TABLE_JIAZHU_RESP = 111012;
constexpr int TABLE_SUOHA = 111013;
constexpr int TABLE_SUOHA_RESP = 111014;
constexpr int TABLE_LOOK = 111015;
constexpr int TABLE_LOOK_RESP = 111016;
constexpr int TABLE_QIPAI = 111017;
constexpr int TABLE_QIPAI_RESP = 111018;
constexpr int TABLE_BIPAI = 111019;
constexpr int TABLE_BIPAI_RESP = 111020;
constexpr int TABLE_RESULT_NOTIFY = 111022;
constexpr int TABLE_HUANZHUO = 111023;
constexpr int TABLE_HUANZHUO_RESP = 111024;
// This answer is numbered below its request, TABLE_QUIT at 111029.
constexpr int TABLE_QUIT_RESP = 111025;
constexpr int TABLE_ENTER_NOTIFY = 111026;
constexpr int TABLE_LOOK_NOTIFY = 111028;
constexpr int TABLE_QUIT = 111029;
constexpr int TABLE_END_NOTIFY = 111030;
constexpr int TABLE_GIFT = 111033;
constexpr int TABLE_GIFT_RESP = 111034;
constexpr int TABLE_CHAT = 111041;
constexpr int TABLE_CHAT_RESP = 111042;
constexpr int TABLE_MONEY_CHANGE = 111043;
constexpr int TABLE_MONEY_CHANGE_NOTIFY = 111044;
// The notification takes the next number, 111061, so the answer is the request plus two.
constexpr int TABLE_CHAGNGE_CARD = 111060;
constexpr int TABLE_CHAGNGE_CARD_NOTIFY = 111061;
constexpr int TABLE_CHAGNGE_CARD_RESP = 111062;

constexpr int MONEY_CHANGE_NOTIFY = 111100;
constexpr int POINT_CHANGE_NOTIFY = 111110;
constexpr int PLAYER_FLAG_GET = 111210;
constexpr int PLAYER_FLAG_GET_RESP = 111220;
constexpr int SSL_GET = 111521;
constexpr int SSL_GET_RESP = 111522;
// The answer is the request plus ten, as with GET_PLAYER_FULL_INFO below.
constexpr int ITEM_GIVING = 113030;
constexpr int ITEM_GIVING_RESP = 113040;
constexpr int GET_PLAYER_FULL_INFO = 119110;
constexpr int GET_PLAYER_FULL_INFO_RESP = 119120;

}  // namespace cmd

// General error numbers of the protocol's error enum.
namespace err {
// The numbers have gaps, so they cannot serve as indexes into a dense table.
constexpr int ERROR_REQUEST_PARAM_ERROR = 3;
constexpr int ERROR_PLAYER_EXISTS = 4;
constexpr int ERROR_NAME_INVALID = 6;
constexpr int ERROR_PLAYER_NOT_EXIST = 7;
constexpr int ERROR_MONEY_NOT_ENOUGH = 9;
constexpr int ERROR_NO_PLAYER = 12;
// Lies far outside the run of small numbers above, so a range check on those does not cover it.
constexpr int ERROR_OTHER = 10000;
}  // namespace err

}  // namespace gameserver
