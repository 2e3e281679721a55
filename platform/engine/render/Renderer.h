#pragma once
// Software renderer of the scene graph: draws a node tree into an RGBA image the way the device would,
// so headless runs can be looked at. World (0, 0) is the image's bottom-left corner.
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace engine {
namespace render {

// Draws node (with its ancestors' transforms and opacity) over the image's pixels. With shortcuts,
// whole-canvas fills are kept as colours until drawn on and what a later opaque fill covers is left
// out; the pixels are the same without (for comparison).
void drawNode(Node* node, Image& target, bool shortcuts = true);
// The running scene on a cleared screen-sized image (black when no scene runs).
Image renderRunningScene();
// renderRunningScene() written as PNG; false when it cannot be written.
bool saveScreenshot(const std::string& path);

// Colour of the box that stands for a picture known only by its manifest size; stable for the name.
Color3 placeholderColor(const std::string& pictureName);

}  // namespace render
}  // namespace engine
