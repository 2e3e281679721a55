#pragma once
// Settings dialog: the music and effect volumes, stored on every change. The lobby adds it untagged,
// the tables at their tag 101; a second dialog under the same parent replaces the first.
#include "ScreenBase.h"
#include "engine/ui/Slider.h"

class setLayer : public ScreenBase {
    SCREEN_CREATE(setLayer)
    bool init() override;
    void onEnter() override;

    void TouchClose();
    void sliderMusicEvent(engine::Ref* sender, engine::Slider::EventType type);
    void sliderEffectEvent(engine::Ref* sender, engine::Slider::EventType type);

    // Slider percent <-> stored volume. The percent is truncated, after a margin that keeps a stored
    // percent (29 -> 0.29f -> 28.99998) from losing one on every opening.
    static int percentOf(float volume);
    static float volumeOf(int percent);

    static constexpr const char* kMusicKey = "bg_radio";
    static constexpr const char* kEffectKey = "effect_radio";
    static constexpr float kDefaultVolume = 0.5f;

protected:
    void bindWidgets() override;

private:
    engine::Slider* m_music = nullptr;
    engine::Slider* m_effect = nullptr;
};
