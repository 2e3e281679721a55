#pragma once
// Audio stand-in: nothing is heard; every call is recorded so tests can check what was asked.
#include <string>
#include <vector>

namespace engine {

struct AudioCall {
    std::string op;    // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "musicVolume",
                       // "playEffect", "effectVolume", "effectsVolume", "stopEffect", "stopAllEffects"
    std::string file;  // for plays
    bool loop = false;
    float volume = 0;
    unsigned id = 0;  // effect id (0: nothing played)
};

class Audio {
public:
    static Audio* getInstance();

    // A file not in the manifest's sounds and not on disk plays nothing (the call is still recorded).
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& currentMusic() const { return music_; }
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Returns the effect id, 0 when nothing plays.
    unsigned playEffect(const std::string& file, bool loop = false, float volume = 1.0f);
    void setEffectVolume(unsigned id, float v);
    float getEffectVolume(unsigned id) const;
    void stopEffect(unsigned id);
    void stopAllEffects();
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectsVolume_; }

    const std::vector<AudioCall>& calls() const { return calls_; }
    void reset();

private:
    Audio() = default;
    static float clampVolume(float v);
    static bool playable(const std::string& file);

    std::vector<AudioCall> calls_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::vector<std::pair<unsigned, float>> effects_;
};

}  // namespace engine
