/*
 * Builds a voice-specific path and plays it once, then applies the player's stored effect volume.
 */
#include "playAudio.h"

#include <cstring>

#include "engine/ui/Audio.h"
#include "engine/ui/Settings.h"

playAudio* playAudio::getInstance() {
    static playAudio instance;
    return &instance;
}

// Sex 1 gives "male" and every other value, 0 included, "female": "a/%s/b.mp3" with 1 becomes
// "a/male/b.mp3".
std::string playAudio::effectPath(const char* pathFormat, int sex) {
    const std::string folder = sex == 1 ? "male" : "female";
    std::string out = pathFormat ? pathFormat : "";
    // Only the first "%s" is the folder; the result is bounded like the original 128-byte buffer.
    size_t at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, folder);
    if (out.size() > 127)
        out.resize(127);
    return out;
}

void playAudio::playEffect(const char* pathFormat, int sex) {
    auto* audio = engine::Audio::getInstance();
    unsigned id = audio->playEffect(effectPath(pathFormat, sex), false, 1.0f);
    // Volume is set by effect id, so it must follow the start; id 0 is skipped.
    if (id != 0)
        audio->setEffectVolume(id, engine::Settings::getInstance()->getFloatForKey("effect_radio", 0.5f));
}
