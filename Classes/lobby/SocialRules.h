#pragma once
// Rules of the friends screen, its chat panel and the private rooms that need no screen: list ordering,
// chat pieces and bubble geometry, result texts, private-room paging.
#include <string>
#include <vector>

#include "LogicMsg.pb.h"

namespace SocialRules {

// The page split as the friends screen keeps it: type-0 entries online first then offline, each group
// in server order; type-1 entries to the black list; anything else dropped.
void splitFriendPage(const logic_msg::FriendInfoList& page, logic_msg::FriendInfoList& friends,
                     logic_msg::FriendInfoList& black);

// A chat text as pieces: "/" separates, empty pieces vanish, a piece that is one digit 1..9 is a face.
// The text is cut to 1023 bytes and each piece to 1023 bytes, on character boundaries; pieces past
// the 64th are dropped.
struct ChatPiece {
    int face = 0;  // 1..9, or 0 for text
    std::string text;
};
constexpr size_t kChatTextLimit = 1023;
constexpr size_t kChatPieceLimit = 64;
std::vector<ChatPiece> chatPieces(const std::string& text);

// Where a chat bubble goes: inputs the side, the avatar's size, the measured text (W, H), the row's
// top Y and the bubble picture's size.
struct Bubble {
    float avatarX = 0, avatarAnchorX = 0;
    float bubbleX = 0, bubbleY = 0, bubbleAnchorX = 0;
    float textX = 0, textY = 0;
    float scaleX = 1, scaleY = 1;
    float nextY = 0;
};
Bubble bubbleFor(bool own, float avatarW, float avatarH, float textW, float textH, float y, float pictureW,
                 float pictureH);

// The longest chat line sent, in bytes.
constexpr size_t kChatSendLimit = 512;
bool canSendChat(const std::string& text);

// Texts of the friend-request answer and of following a friend (empty: none shown).
std::string addFriendText(int result);
std::string followText(int result);
std::string listText(int result);

// Private rooms: four a page; the last page is never empty (one page when there are none).
constexpr int kPrivatePageSize = 4;
int lastPrivatePage(int rooms);

}  // namespace SocialRules
