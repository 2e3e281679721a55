#pragma once
// The widget kit every screen shares: null-safe lookups, show/hide, texts, pictures and card pictures, the
// on/off look of a control, and the own account's figures. Money texts are MoneyText's.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "CoreUi.h"
#include "ScreenBase.h"
#include "ScreenFactory.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Timeline;
}

namespace WidgetKit {

// Direct child by name as T.
template <class T = engine::Node>
T* child(engine::Node* parent, const std::string& name) {
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}
// Direct child by name, else the first depth-first match below, as T; null when absent or of another class.
template <class T = engine::Node>
T* seek(engine::Node* parent, const std::string& name) {
    if (!parent)
        return nullptr;
    engine::Node* n = parent->getChildByName(name);
    if (!n)
        n = parent->findByName(name);
    return dynamic_cast<T*>(n);
}

inline void show(engine::Node* n, bool visible) {
    if (n)
        n->setVisible(visible);
}
// Shows or hides the named node below parent (direct child, else depth-first).
inline void showAt(engine::Node* parent, const std::string& name, bool visible) {
    show(seek(parent, name), visible);
}
inline bool visible(const engine::Node* n) {
    return n && n->isVisible();
}

using CoreUi::setText;
std::string textOf(const engine::Node* n);
void setTextColor(engine::Node* n, const engine::Color3& c);

// printf-style texts of one or two numbers (pictures, labels).
std::string format(const char* f, int a);
std::string format(const char* f, int a, int b);

// Puts a picture into an image view, sprite or button; anything else is left alone.
void setPicture(engine::Node* n, const std::string& file);
// The picture of one card: suit (type) and value (num) as the protocol gives them.
std::string cardPicture(int type, int num);

// "On": bright and enabled; "off": dimmed and disabled.
void setOn(engine::Widget* w, bool on);
// The button zooms when pressed (by -0.1 when zoom, else by its layout's own zoom).
void pressedZoom(engine::Button* b, bool zoom);
void removeChildTags(engine::Node* n, int first, int last);
engine::Vec2 centerOf(const engine::Node* n);

// The own account id and coins; 0 before the login.
int ownAccount();
long long ownMoney();
// Sends a base::Int32IDValue {id, value} under the command.
void sendIdValue(int command, int id, int value);

// --- timelines of other layout files (cups, flashes and effects) ---
// A fresh run of the file's timeline on node, frames from..to, at the file's speed x factor, under tag; a
// one-shot run stops at its last frame, after lastFrame. Null when the node or the timeline is absent.
engine::Timeline* runTimeline(engine::Node* node, const std::string& file, int from, int to, bool loop,
                              float factor, int tag, std::function<void()> lastFrame = nullptr);

// --- widget tags and pictures stretched over a holder ---
// Gives each present node its tag (the tags a layout's buttons carry).
void setTags(std::initializer_list<std::pair<engine::Node*, int>> tagged);
// A sprite of the texture, anchored at the holder's corner and stretched to its size; null when either is
// absent.
engine::Sprite* stretchInto(engine::Node* holder, engine::Texture* texture);
// A screen of that kind on the parent at z and tag, placed at pos; an older child at that tag goes first.
// Null when the parent is absent or nothing was made.
engine::Node* openScreen(engine::Node* parent, ScreenKind kind, int z, int tag,
                         engine::Vec2 pos = engine::Vec2(0, 0), const ScreenArgs& args = ScreenArgs());

// --- the chat panels (the card tables' and the hundred-player table's) ---
// The own name and VIP level; empty and 0 before the login.
std::string ownName();
int ownVip();
// Clears the view and lays one text item a history line (name, text) from its top down.
void layChatLines(engine::Node* view, const std::vector<std::pair<std::string, std::string>>& lines);
// Shows page index, its tab dimmed and untouchable, the other pages hidden and tabs usable.
void showTab(engine::Button* const* tabs, engine::Node* const* pages, int count, int index);
// Tags the parent's children in order from first; bind gets each button with its tag.
void tagInOrder(engine::Node* parent, int first, const std::function<void(engine::Button*, int)>& bind);

}  // namespace WidgetKit

// --- list rows and tab looks (lobby screens) ---
namespace engine {
class ListView;
}

namespace WidgetKit {

// Usable or not: enabled, touchable and bright together, as a binding row's enabled(); a chosen tab is not.
void setUsable(engine::Widget* w, bool on);
// The list clones its rows from the named node of a row layout; false (the list left alone) when the
// list, the layout or the node is absent.
bool useRowModel(engine::ListView* list, const std::string& layout, const std::string& model);

}  // namespace WidgetKit

// --- the VIP aura (one animation over an avatar on every screen that shows one) ---
namespace WidgetKit {

constexpr const char* kVipAuraLayout = "vipmove.csb";
// The looping aura layout over the avatar at z and tag: centred, scaled to its width, frames 0 to 20 at a
// third speed; centred also anchors it at its middle. The timeline gets timelineTag. Nothing when the avatar
// is absent or already has a child at tag; returns the aura or null.
engine::Node* vipAura(engine::Node* avatar, int z, int tag, bool centred, int timelineTag = -1);

}  // namespace WidgetKit

// --- sprites that are never null (the card tables' effects) ---
namespace WidgetKit {

// The sprite of the file, or of the named frame; an empty sprite when it is absent.
engine::Sprite* spriteOr(const std::string& file);
engine::Sprite* frameSpriteOr(const std::string& frame);

}  // namespace WidgetKit
