#pragma once
// Finding the root scene's fixed children and the open screens by tag path.
#include <initializer_list>
#include <string>

#include "ScreenReceivers.h"
#include "Tags.h"
#include "engine/core/Node.h"

namespace CoreUi {

engine::Node* runningScene();
engine::Node* rootLayer();

// Follows the tags from the running scene; null when a step is absent or not a T.
template <class T>
T* find(std::initializer_list<int> path) {
    engine::Node* scene = runningScene();
    return scene ? dynamic_cast<T*>(scene->getChildByTagPath(path)) : nullptr;
}
// The lobby (root layer child TAG_LOBBY) as what the caller pushes into: CoreUi::lobby<LobbyReceiver>().
// The lobby library adds CoreUi::lobby() for its own screen.
template <class T>
T* lobby() {
    return find<T>({TAG_ROOT_LAYER, TAG_LOBBY});
}

// The ranking dialog on the root layer (TAG_RANKING), through the screen factory.
void openRanking();

// A text widget's string; any other node, or none, is left alone.
void setText(engine::Node* node, const std::string& text);

// Message box (running scene child 10): set the text and mode, then show it.
void showTip(const std::string& text, int mode, int value = 0);
// Busy overlay (running scene child 21).
void setBusy(bool visible);
bool isBusy();

}  // namespace CoreUi
