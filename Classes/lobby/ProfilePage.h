#pragma once
// The base-information page both profiles draw (the own one from the player model, another player's
// from his full information): avatar, VIP badge and aura, texts, level bar, win rate and best hand.
#include <string>
#include <vector>

#include "LayoutParts.h"

namespace base {
class PlayerInfo;
class PlayerFlag;
}  // namespace base
namespace db {
class DBMaxCardInfo;
}
namespace logic_msg {
class ItemGetListResp;
}
namespace engine {
class Node;
class Sprite;
class TextBase;
class Texture;
}  // namespace engine

namespace ProfilePage {

// Where the pages stand in both profiles' layouts.
constexpr const char* kPage = "Panel_1/Panel_3";
constexpr const char* kGiftsPage = "Panel_1/Panel_4";
constexpr const char* kPropsPage = "Panel_1/Panel_2/ScrollView_3";
// Names on the page the own profile edits too: the name, signature and phone texts, the avatar frame.
constexpr const char* kName = "Text_1";
constexpr const char* kSign = "Text_18";
constexpr const char* kTel = "Text_19";
constexpr const char* kAvatarFrame = "touxiang1_4";
// The car rows of the cars page, 1 to kCars: "<row>bought", "<row>choose", "<row>btn_choose".
constexpr int kCars = 11;
inline std::string carRow(int k) {
    return "Panel_1/Panel_5/ScrollView_1/Panel_" + std::to_string(k) + "/";
}
// Every path draw() and drawItems() look up, from the layout root.
std::vector<std::string> declaredPaths();

// Redraws the page under `page` (Panel_3); widgets that are absent are skipped.
void draw(engine::Node* page, const base::PlayerInfo& info, const base::PlayerFlag& flag,
          const db::DBMaxCardInfo& maxCard);
// The avatar sprite in the frame: one at a fixed tag, an earlier one replaced. Takes the cached
// texture of the account, else asks for the download.
void drawAvatar(engine::Sprite* frame, const base::PlayerInfo& info);
// The best hand's three cards; a card whose number is 0 is hidden.
void drawCards(engine::Node* page, const db::DBMaxCardInfo& maxCard);
// An item list's counts on the gifts page (gifts) or the props page's labels; other items are not shown.
void drawItems(engine::Node* page, bool gifts, const logic_msg::ItemGetListResp& msg);
// The top VIP level's aura over an avatar frame, once (at the aura tag), sized to the frame.
void drawAura(engine::Node* frame);
// The aura's effect layout; it looks up no names.
LayoutParts declaredAura();
// A profile text set to value unless it already reads so (a redraw repeats most of them). Only for
// texts sized by their text alone: one already reading so has that size.
void setText(engine::TextBase* text, const std::string& value);
// Texture cache key of an account's avatar.
std::string avatarKey(int accountId);

}  // namespace ProfilePage
