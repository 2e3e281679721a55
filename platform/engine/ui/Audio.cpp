/*
 * Keeps the bookkeeping of a sound player without producing sound. Each play, stop, pause, resume
 * or volume call adds an entry to calls_, and the current music, its flags and the list of running
 * effects change beside it. An effect stays listed until it is stopped or everything is reset,
 * since nothing here notices a sound ending. Volumes pass through clampVolume() before they are
 * stored.
 */
#include "engine/ui/Audio.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/FileSystem.h"
#include "engine/ui/Manifest.h"

namespace engine {

Audio* Audio::getInstance() {
    static Audio instance;
    return &instance;
}

// NaN needs its own test because it compares false with everything and would otherwise come back
// unchanged. So NaN and -0.2 give 0, and 1.5 gives 1.
float Audio::clampVolume(float v) {
    if (std::isnan(v) || v < 0)
        return 0;
    return v > 1 ? 1 : v;
}

bool Audio::playable(const std::string& file) {
    return !file.empty() &&
           (Manifest::getInstance()->hasSound(file) || FileSystem::getInstance()->isFileExist(file));
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    calls_.push_back({"playMusic", file, loop, musicVolume_, 0});
    // A missing file leaves the earlier track and its flags as they were, so that track still
    // counts as playing.
    if (!playable(file)) {
        log("sound %s not found", file.c_str());
        return;
    }
    music_ = file;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void Audio::stopBackgroundMusic(bool) {
    // music_ is kept after a stop, so currentMusic() goes on naming the last track.
    calls_.push_back({"stopMusic", music_, false, musicVolume_, 0});
    musicPlaying_ = false;
    musicPaused_ = false;
}

void Audio::pauseBackgroundMusic() {
    calls_.push_back({"pauseMusic", music_, false, musicVolume_, 0});
    if (musicPlaying_)
        musicPaused_ = true;
}

void Audio::resumeBackgroundMusic() {
    calls_.push_back({"resumeMusic", music_, false, musicVolume_, 0});
    // musicPlaying_ is left alone, so resuming after a stop starts nothing.
    musicPaused_ = false;
}

void Audio::setBackgroundMusicVolume(float v) {
    musicVolume_ = clampVolume(v);
    calls_.push_back({"musicVolume", "", false, musicVolume_, 0});
}

unsigned Audio::playEffect(const std::string& file, bool loop, float volume) {
    unsigned id = 0;
    if (playable(file)) {
        // Ids start at 1, which leaves 0 free to mean that nothing was played.
        id = nextId_++;
        effects_.emplace_back(id, clampVolume(volume));
    } else {
        log("sound %s not found", file.c_str());
    }
    calls_.push_back({"playEffect", file, loop, clampVolume(volume), id});
    return id;
}

// Ids only grow and the one asked for is most often the one just played: looked up from the newest.
void Audio::setEffectVolume(unsigned id, float v) {
    calls_.push_back({"effectVolume", "", false, clampVolume(v), id});
    for (auto e = effects_.rbegin(); e != effects_.rend(); ++e)
        if (e->first == id) {
            e->second = clampVolume(v);
            break;
        }
}

float Audio::getEffectVolume(unsigned id) const {
    for (const auto& e : effects_)
        if (e.first == id)
            return e.second;
    // An unknown or stopped id reads as 0, the same as a muted effect.
    return 0;
}

void Audio::stopEffect(unsigned id) {
    calls_.push_back({"stopEffect", "", false, 0, id});
    for (auto it = effects_.begin(); it != effects_.end(); ++it)
        if (it->first == id) {
            effects_.erase(it);
            break;
        }
}

void Audio::stopAllEffects() {
    calls_.push_back({"stopAllEffects", "", false, 0, 0});
    effects_.clear();
}

void Audio::setEffectsVolume(float v) {
    // Kept apart from the volumes in effects_, which do not change with it.
    effectsVolume_ = clampVolume(v);
    calls_.push_back({"effectsVolume", "", false, effectsVolume_, 0});
}

void Audio::reset() {
    calls_.clear();
    music_.clear();
    musicPlaying_ = musicPaused_ = false;
    musicVolume_ = effectsVolume_ = 1.0f;
    // Numbering restarts, so an id from before the reset may later name a different effect.
    nextId_ = 1;
    effects_.clear();
}

}  // namespace engine
