/*
 * Stateless helpers that sort a friend page, cut chat text into pieces, compute a bubble's layout
 * from sizes already measured, and turn answer codes into texts. bubbleFor returns nextY, which
 * serves as the y of the following row, so a chat can be stacked downward call by call.
 */
#include "SocialRules.h"

#include "TMSystem.h"

namespace SocialRules {

// Two passes over the page put offline friends behind the online ones without sorting. Both
// outputs are cleared first, so neither may be the same object as page.
void splitFriendPage(const logic_msg::FriendInfoList& page, logic_msg::FriendInfoList& friends,
                     logic_msg::FriendInfoList& black) {
    friends.Clear();
    black.Clear();
    for (const auto& e : page.list()) {
        if (e.type() == 0 && e.info().is_online() == 1)
            *friends.add_list() = e;
        else if (e.type() == 1)
            *black.add_list() = e;
    }
    for (const auto& e : page.list())
        if (e.type() == 0 && e.info().is_online() == 0)
            *friends.add_list() = e;
}

// "hi/3//12" gives the text "hi", face 3 and the text "12"; two digits are no face.
std::vector<ChatPiece> chatPieces(const std::string& text) {
    std::vector<ChatPiece> out;
    const std::string whole = TMSystem::cutUtf8(text, kChatTextLimit);
    size_t start = 0;
    while (start < whole.size() && out.size() < kChatPieceLimit) {
        size_t slash = whole.find('/', start);
        // The last piece has no slash after it; taking the end of the text instead puts start past
        // the end and stops the loop.
        if (slash == std::string::npos)
            slash = whole.size();
        if (slash > start) {
            ChatPiece p;
            p.text = whole.substr(start, slash - start);
            if (p.text.size() == 1 && p.text[0] >= '1' && p.text[0] <= '9')
                p.face = p.text[0] - '0';
            out.push_back(std::move(p));
        }
        start = slash + 1;
    }
    return out;
}

Bubble bubbleFor(bool own, float avatarW, float avatarH, float textW, float textH, float y, float pictureW,
                 float pictureH) {
    Bubble b;
    // The division is cut to a whole number: a height of 39 counts as one line, 40 as two.
    const int lines = int(textH / 20);
    if (own) {
        b.avatarAnchorX = 1;
        b.avatarX = 520;
        b.bubbleAnchorX = 1;
        b.bubbleX = 520 - avatarW - 10;
        b.textX = 520 - avatarW - textW - 40;
    } else {
        b.avatarAnchorX = 0;
        b.avatarX = 10;
        b.bubbleAnchorX = 0;
        b.bubbleX = avatarW + 20;
        b.textX = avatarW + 50;
    }
    b.bubbleY = y - 10;
    b.textY = lines == 1 ? y - avatarH / 2 : y - avatarH / 2 + 20;
    // The width fits the text plus 40, while the height only grows and is never squeezed. A
    // picture size of 0 keeps the scale at 1 and avoids a division by zero.
    if (pictureW > 0)
        b.scaleX = (textW + 40) / pictureW;
    if (pictureH > 0 && textH / pictureH > 1)
        b.scaleY = textH / pictureH;
    b.nextY = y - (avatarH + 10);
    return b;
}

// The limit counts bytes, so 512 hold about 170 Chinese characters in UTF-8.
bool canSendChat(const std::string& text) {
    return !text.empty() && text.size() <= kChatSendLimit;
}

std::string addFriendText(int result) {
    switch (result) {
        case 0:
        case -2:
            return "已提交好友申请，请等待对方通过！";
        case -1:
            return "该玩家已经是你的好友！";
        case -3:
            return "自己好友超过上限";
        case -4:
            return "对方好友超过上限";
        default:
            return "添加好友失败";
    }
}

std::string followText(int result) {
    switch (result) {
        case 0:
            return "";
        case -1:
            return "好友不在线，不能追踪！";
        case -2:
            return "好友不在游戏中！";
        default:
            return "该好友所在房间已满，暂时无法进入！";
    }
}

std::string listText(int result) {
    if (result == 13)
        return "对方好友超过上限";
    if (result == 14)
        return "自己好友超过上限";
    return "";
}

// Rounds up: 8 rooms give page 2, 9 rooms give (9 + 3) / 4 = 3.
int lastPrivatePage(int rooms) {
    if (rooms <= 0)
        return 1;
    return (rooms + kPrivatePageSize - 1) / kPrivatePageSize;
}

}  // namespace SocialRules
