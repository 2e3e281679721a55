#pragma once
// Placeholder of the coin-reward overlay; its own subsystem completes it.
#include <string>

#include "engine/ui/Audio.h"
#include "stubs/StubLayer.h"

class DropCoin : public StubLayer {
public:
    ENGINE_CREATE(DropCoin)
    const char* getTypeName() const override { return "DropCoin"; }
    // Copies the text, so the caller's buffer need not outlive the call.
    void settext(const char* value) { text = value ? value : ""; }
    void onEnter() override {
        StubLayer::onEnter();
        record("shown " + text);
        engine::Audio::getInstance()->playEffect("audio/sound_coin.mp3");
    }
    std::string text;
};
