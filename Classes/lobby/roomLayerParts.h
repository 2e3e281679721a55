#pragma once
// What the lobby's own source files share: the button sound and the end of a touch.
#include "playAudio.h"
#include "roomLayer.h"

namespace roomparts {
inline bool ended(roomLayer::TouchType type) {
    return type == roomLayer::TouchType::ENDED;
}
inline void click() {
    playAudio::getInstance()->playEffect("audio/btn2.mp3", 0);
}
}  // namespace roomparts
