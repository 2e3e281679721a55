/*
 * Gives the table's sources one vocabulary for talking to the client: command numbers, the stakes
 * that are accepted, and small helpers for reading and filling protobuf messages. A request body
 * goes through parse(), and its amount is then compared with the stake lists here before money
 * moves. prizeKind() sorts a hand into the award kinds of the prize pool.
 */
#pragma once
// What the hundred-player table's two sources share: its command numbers, its chips and limits, and the
// small wire helpers.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "Cards.h"
#include "LogicMsg.pb.h"
#include "Players.h"

namespace gameserver {
namespace hundredwire {

namespace wc {
constexpr int MONEY_CHANGE_NOTIFY = 111100;
constexpr int WAR_ENTER = 111851;
constexpr int WAR_ENTER_RESP = 111852;
constexpr int WAR_ODD = 111853;
constexpr int WAR_ODD_RESP = 111854;
constexpr int WAR_BANKER_DOWN = 111855;
constexpr int WAR_BANKER_DOWN_RESP = 111856;
constexpr int WAR_BANKER_UP = 111857;
constexpr int WAR_BANKER_UP_RESP = 111858;
constexpr int WAR_SEAT_DOWN = 111861;
constexpr int WAR_SEAT_DOWN_RESP = 111862;
constexpr int WAR_SEAT_UP = 111863;
constexpr int WAR_SEAT_UP_RESP = 111864;
constexpr int WAR_RESULT_NOTIFY = 111865;
constexpr int WAR_STATE_NOTIFY = 111866;
constexpr int WAR_BANKER_LIST = 111868;
constexpr int WAR_BANKER_LIST_RESP = 111869;
constexpr int WAR_QUSHI = 111872;
constexpr int WAR_BANKER_CHANGE_NOTIFY = 111873;
constexpr int WAR_PRIZE_NOTIFY = 111874;
constexpr int WAR_PRIZE_GETINFO = 111875;
constexpr int WAR_PRIZE_GETINFO_RESP = 111876;
constexpr int WAR_CHAT = 111877;
constexpr int WAR_CHAT_NOTIFY = 111878;
constexpr int WAR_MONEY_CHANGE = 111879;
constexpr int WAR_MONEY_CHANGE_NOTIFY = 111881;
constexpr int WAR_PLAYER_LIST = 111882;
constexpr int WAR_PLAYER_LIST_RESP = 111883;
constexpr int WAR_SHAI = 111884;
constexpr int WAR_SHAI_NOTIFY = 111885;
constexpr int WAR_GEN = 111886;
constexpr int WAR_GEN_RESP = 111887;
constexpr int WAR_GEN_NOTIFY = 111888;
constexpr int WAR_GEN_RESULT_NOTIFY = 111889;
constexpr int WAR_GEN_BEGIN = 111890;
constexpr int WAR_GEN_END = 111891;
constexpr int WAR_BAG = 111892;
constexpr int WAR_BAG_RESP = 111893;
constexpr int WAR_BAG_NOTIFY = 111894;
constexpr int WAR_BAG_GET = 111895;
constexpr int WAR_BAG_GET_RESP = 111896;
constexpr int WAR_BAG_INFO_GET = 111897;
constexpr int WAR_BAG_INFO_RESP = 111898;
constexpr int WAR_YA_INFO_RESP = 111899;
constexpr int WAR_YA = 111900;
constexpr int WAR_YA_RESP = 111901;
constexpr int WAR_YA_RESULT_NOTIFY = 111902;
}  // namespace wc

// Amounts are matched exactly, so a sum of two chips is not a bet: 20,000 is refused, while 10,000
// sent twice is fine. The order plays no part in the check.
constexpr int64_t kChips[] = {10000, 50000, 100000, 500000, 1000000, 30000000, 1000};
constexpr int64_t kSideStakes[] = {50000, 100000, 500000, 1000000, 3000000};
// Counted in bytes, not characters: at three bytes for a common Chinese character in UTF-8, 512
// bytes hold 170 of them.
constexpr size_t kMaxChatBytes = 512;
constexpr size_t kTrendRounds = 10;
constexpr int kPrizeShare = 10;  // percent of the pool a hand of the pool's types wins

// The partial parse accepts a message whose required fields are absent, and an empty body succeeds
// with default values. False therefore means malformed bytes, not missing data; callers still
// check the ranges of what they read.
template <class M>
bool parse(const std::string& body, M& msg) {
    return msg.ParsePartialFromArray(body.data(), static_cast<int>(body.size()));
}

// Appends to the list without clearing it, so pass a fresh one, or the earlier cards stay in
// front.
inline void setCards(logic_msg::CardInfoList* out, const Hand& hand) {
    for (const Card& c : hand) {
        logic_msg::CardInfo* info = out->add_list();
        info->set_type(c.suit);
        info->set_num(c.rank);
    }
}

inline bool chipAllowed(int64_t money) {
    return std::find(std::begin(kChips), std::end(kChips), money) != std::end(kChips);
}

// The pool's award kinds: 1 three aces, 2 three of a kind, 3 a straight flush; 0 none.
inline int prizeKind(const Hand& hand) {
    HandRank r = rankHand(hand);
    // Three of a kind is split by its first key: aces have 14 and give 1, three kings give 2.
    if (r.type == HandType::ThreeOfAKind)
        return r.keys[0] == 14 ? 1 : 2;
    if (r.type == HandType::StraightFlush)
        return 3;
    return 0;
}

}  // namespace hundredwire
}  // namespace gameserver
