#pragma once
// Loading the core's layouts and playing their timelines (lookups are the widget kit's).
#include <functional>
#include <string>

#include "engine/core/Node.h"

namespace engine {
class Timeline;
}

namespace CoreLayout {

// The layout's node tree, or null (logged) when the file is missing.
engine::Node* load(const std::string& file);
// Sizes the node to the visible screen and lays it out.
void fitToVisible(engine::Node* node);
// Runs the file's timeline on node: frames from..to, looped or once, at speed x factor; lastFrame runs
// at the last frame of a one-shot play. False when the file has no timeline.
bool play(engine::Node* node, const std::string& file, int from, int to, bool loop, float speedFactor = 1.f,
          std::function<void()> lastFrame = nullptr);
// As play, giving the running timeline; null when the node or the file's timeline is absent.
engine::Timeline* run(engine::Node* node, const std::string& file, int from, int to, bool loop,
                      float speedFactor = 1.f, std::function<void()> lastFrame = nullptr);
// Runs a timeline the caller keeps on node, as run does with a new one: at the given speed, frames
// from..to, lastFrame at the last frame of a one-shot play.
void replay(engine::Node* node, engine::Timeline* timeline, float speed, int from, int to, bool loop,
            std::function<void()> lastFrame = nullptr);
// Runs the nested node's own timeline (the action whose tag is the node's tag) from frame 0 looped.
bool playOwnTimeline(engine::Node* node);

}  // namespace CoreLayout
