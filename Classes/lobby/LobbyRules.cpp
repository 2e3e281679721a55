/*
 * Decides from a tag or room number and a coin count which room opens or which refusal shows, and
 * formats the mail badge and name colour. The functions keep no state, and an Entry with room 0
 * and no text means that nothing happens.
 */
#include "LobbyRules.h"

#include "JsonRead.h"

namespace LobbyRules {

namespace {
const char* const kTooRich = "您的金币大于10万,去高级场玩玩吧";
const char* const kNotEnough = "您的金币不够哦，赚点银子再来吧";
const char* const kNoCoins = "钱币不够";
const char* const kFriendTooHigh = "好友目前在高级房间，您还无法进入，赶紧充值吧！";
constexpr int kQuickStartTag = 7;
constexpr int kIdleTag = 6;

Entry room(int r) {
    Entry e;
    e.room = r;
    return e;
}
Entry refuse(const char* text, int mode) {
    Entry e;
    e.text = text;
    e.mode = mode;
    return e;
}
}  // namespace

int64_t stakeMinimum(int r) {
    switch (r) {
        case 1:
            return 100;
        case 2:
            return 100000;
        case 3:
            return 500000;
        case 4:
            return 3000000;
        case 5:
            return 100;
        default:
            // A room not listed here asks for 0 coins, so roomButton() and friendFollow() let such
            // a number through with any purse that is not negative.
            return 0;
    }
}

int64_t friendMinimum(int r) {
    return r == 4 ? 1000000 : stakeMinimum(r);
}

Entry roomButton(int tag, int64_t coins) {
    if (tag == kIdleTag)
        return Entry();
    if (tag == 1 && coins > 100000)
        return refuse(kTooRich, 0);
    // The limits are exclusive: 100000 coins still lead to room 1 and 100001 to room 2, while
    // 499999 lead to room 2 and 500000 to room 3.
    if (tag == kQuickStartTag) {
        if (coins > 3000000)
            return room(4);
        if (coins > 499999)
            return room(3);
        if (coins > 100000)
            return room(2);
        if (coins > 100)
            return room(1);
        return refuse(kNoCoins, 1);
    }
    if (coins < stakeMinimum(tag))
        return refuse(kNotEnough, 1);
    return room(tag);
}

Entry quickGame(int64_t coins) {
    if (coins > 500000)
        return room(3);
    if (coins > 100000)
        return room(2);
    if (coins > 100)
        return room(1);
    return refuse(kNoCoins, 1);
}

Entry friendFollow(int roomId, int64_t coins) {
    if (coins < friendMinimum(roomId))
        return refuse(kFriendTooHigh, 0);
    return room(roomId);
}

MailBadge mailBadge(const std::string& count) {
    MailBadge b;
    long long n = 0;
    if (!JsonRead::parseDecimal(count, n) || n <= 0)
        return b;
    b.visible = true;
    // 99 shows as "99" and 100 as "99+".
    b.text = n > 99 ? "99+" : count;
    return b;
}

engine::Color3 nameColour(int vip) {
    if (vip <= 0)
        return engine::Color3(255, 255, 255);
    if (vip == 20)
        return engine::Color3(255, 255, 0);
    return engine::Color3(255, 36, 0);
}

}  // namespace LobbyRules
