#pragma once
// The base-information page both profiles draw (the own one from the player model, another player's
// from his full information): avatar, VIP badge and aura, texts, level bar, win rate and best hand.
#include <string>

namespace base {
class PlayerInfo;
class PlayerFlag;
}  // namespace base
namespace db {
class DBMaxCardInfo;
}
namespace engine {
class Node;
class Sprite;
class Texture;
}  // namespace engine

namespace ProfilePage {

// Redraws the page under `page` (Panel_3); widgets that are absent are skipped.
void draw(engine::Node* page, const base::PlayerInfo& info, const base::PlayerFlag& flag,
          const db::DBMaxCardInfo& maxCard);
// The avatar sprite in the frame: one at a fixed tag, an earlier one replaced. Takes the cached
// texture of the account, else asks for the download.
void drawAvatar(engine::Sprite* frame, const base::PlayerInfo& info);
// The best hand's three cards; a card whose number is 0 is hidden.
void drawCards(engine::Node* page, const db::DBMaxCardInfo& maxCard);
// Texture cache key of an account's avatar.
std::string avatarKey(int accountId);

}  // namespace ProfilePage
