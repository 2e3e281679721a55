/*
 * Starts the looping lobby tune unless some background music is already playing.
 */
#include "SideGameMusic.h"

#include "engine/ui/Audio.h"

namespace SideGameMusic {

void restoreLobby() {
    auto* audio = engine::Audio::getInstance();
    if (!audio->isBackgroundMusicPlaying())
        audio->playBackgroundMusic("audio/bgroom.mp3", true);
}

}  // namespace SideGameMusic
