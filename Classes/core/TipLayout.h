#pragma once
// The layout both message boxes show: "tip.csb" with its panel, text area and five buttons.
#include <initializer_list>

#include "engine/ui/Widget.h"

namespace engine {
class Button;
class ImageView;
class Node;
}  // namespace engine

struct TipLayout {
    // The box's text sits on the panel under this tag.
    static constexpr int kTextTag = 303;

    engine::Node* root = nullptr;
    engine::Node* panel = nullptr;
    engine::Button* buttons[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    engine::ImageView* textArea = nullptr;

    static constexpr const char* kFile = "tip.csb";

    // Finds the parts in the box's loaded layout: buttons 4, 1 and 2 confirm, 3 and 5 cancel. False
    // without a layout.
    bool bind(engine::Node* layoutRoot, const engine::Widget::TouchCallback& yes,
              const engine::Widget::TouchCallback& no);
    engine::Button* button(int n) const { return n >= 1 && n <= 5 ? buttons[n - 1] : nullptr; }
    void hide(std::initializer_list<int> numbers) const;
};
