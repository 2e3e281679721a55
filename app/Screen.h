#pragma once
// What a person at the screen sees and does: a text dump of the visible widgets, widgets found by name
// path, taps through the real touch dispatch, typing into edit boxes and keys.
#include <string>

#include "engine/engine.h"

namespace app {

// One line per visible named node, screen (layer), edit box or widget with a text, depth-first in child
// order, indented by depth: type "name" [tag] [off] text="..." path="...", the path findVisible takes
// from root to that node. Invisible subtrees are left out; password boxes show stars.
std::string dumpVisible(const engine::Node* root);
// That path for one visible node below root; empty when it is not one.
std::string pathTo(const engine::Node* root, const engine::Node* node);

// Follows "a/b/c" from root. Each step names a visible node (or an unnamed one by its type, "TipsTwo",
// "EditBox") below the previous one: a direct child before any deeper namesake, the nearest level that
// has one; of several there, the last (on top), or the k-th in child order with "name[k]". Null when a
// step is missing.
engine::Node* findVisible(engine::Node* root, const std::string& path);

// The text of a text widget and the picture of a widget; empty for anything else.
std::string textOf(const engine::Node* node);
std::string pictureOf(const engine::Node* node);

// A card as the transcript prints it, rank then suit ("10♥"); "?" for a rank or suit out of range.
std::string cardText(int suit, int rank);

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
