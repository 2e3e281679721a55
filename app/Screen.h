#pragma once
// What a person at the screen sees and does: a text dump of the visible widgets, widgets found by name
// path, taps through the real touch dispatch, typing into edit boxes and keys.
#include <string>

#include "engine/engine.h"

namespace app {

// One line per visible named node, screen (layer), edit box or widget with a text, depth-first in child
// order, indented by depth: type "name" [tag] [off] text="...". Invisible subtrees are left out; password
// boxes show stars.
std::string dumpVisible(const engine::Node* root);

// Follows "a/b/c" from root: each step is the last visible node of that name (or an unnamed one of that
// type, "TipsTwo", "EditBox") found depth-first below the previous one (the last match lies on top). Null
// when a step is missing.
engine::Node* findVisible(engine::Node* root, const std::string& path);

// The text of a text widget and the picture of a widget; empty for anything else.
std::string textOf(const engine::Node* node);
std::string pictureOf(const engine::Node* node);

// Visible through all its ancestors.
bool isShown(const engine::Node* node);

// A touch that begins and ends at the node's centre; true when something took it.
bool tapNode(const engine::Node* node);
// The same at a point of the node given as fractions of its width and height.
bool tapNodeAt(const engine::Node* node, float fx, float fy);
// Keys by name: back, return, backspace.
bool pressKeyNamed(const std::string& name);
// Types into an edit box as the keyboard stand-in does, then presses return.
bool typeInto(engine::Node* node, const std::string& text);

}  // namespace app
