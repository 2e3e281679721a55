#pragma once
// One-shot sound effects, with a male or female voice folder by the acting player's sex.
#include <string>

class playAudio {
public:
    static playAudio* getInstance();
    // The path with its "%s" replaced by the voice folder.
    static std::string effectPath(const char* pathFormat, int sex);
    void playEffect(const char* pathFormat, int sex);

private:
    playAudio() = default;
};
