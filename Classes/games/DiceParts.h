#pragma once
// What the dice screen's two source files share: its tunes and texts' look, and small helpers.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "DiceLayer.h"
#include "engine/ui/Label.h"

namespace DiceParts {

constexpr const char* kGameMusic = "audio/shaizi_game.mp3";
const engine::Color3 kRed(255, 0, 0);

inline bool ended(DiceLayer::TouchType type) {
    return type == DiceLayer::TouchType::ENDED;
}

// Amounts from the network are added without passing the 32-bit field.
inline int saturatingAdd(int a, int b) {
    const int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::max<int64_t>(std::numeric_limits<int>::min(),
                                              std::min<int64_t>(s, std::numeric_limits<int>::max())));
}

inline engine::Label* label(const std::string& text, float size) {
    return engine::Label::createWithSystemFont(text, "", size);
}

}  // namespace DiceParts
