#pragma once
// The lobby's pure rules: room entry by coins, the mail badge, the name colour by VIP level.
#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"

namespace LobbyRules {

// What a room-entry control leads to: a room, or a refusal text in the message box with its mode.
struct Entry {
    int room = 0;      // 0: no table
    std::string text;  // refusal, empty when a room is entered or nothing happens
    int mode = 0;
};

// Coins asked by a stake button for room r (room 1 also has an upper bound, see roomButton).
int64_t stakeMinimum(int room);
// Coins asked when following a friend into room r.
int64_t friendMinimum(int room);

// A stake or quick-start button (sender tag) touched with the given coins.
Entry roomButton(int tag, int64_t coins);
// Quick start of the missions dialog.
Entry quickGame(int64_t coins);
// Following a friend into roomId.
Entry friendFollow(int roomId, int64_t coins);

// The unread-mail badge: hidden for 0 or a text that is not a number; "99+" above 99; else the text.
struct MailBadge {
    bool visible = false;
    std::string text;
};
MailBadge mailBadge(const std::string& count);

// Name colour of the player panel.
engine::Color3 nameColour(int vipLevel);

}  // namespace LobbyRules
