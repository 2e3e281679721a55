/*
 * Shows the two volumes on sliders and, when one is moved, passes the new value to the audio
 * engine and to the settings in the same step. init loads the layout, bindWidgets finds the
 * sliders and attaches their listeners, and onEnter sets them to the stored values. Volumes run
 * from 0 to 1 and sliders from 0 to 100, with percentOf and volumeOf converting between them. A
 * slider missing from the layout stays null and is passed over.
 */
#include "setLayer.h"

#include <cmath>

#include "engine/engine.h"

namespace {
const char* const kLayout = "set.csb";
constexpr int kOpenFrom = 0;
constexpr int kOpenTo = 30;
}  // namespace

bool setLayer::init() {
    if (!ScreenBase::init())
        return false;
    useLayout(kLayout);
    return true;
}

// The negated test sends NaN to 0 along with zero and negative values, and 1 or more gives 100, so
// the cast sees only numbers in between. A stored 57 comes back as 0.57f, which times 100 is just
// under 57; the margin lifts it over and the cast gives 57, not 56.
int setLayer::percentOf(float volume) {
    if (!(volume > 0.f))
        return 0;
    if (volume >= 1.f)
        return 100;
    return static_cast<int>(static_cast<double>(volume) * 100.0 + 1e-4);
}

float setLayer::volumeOf(int percent) {
    return static_cast<float>(percent) / 100.f;
}

void setLayer::onEnter() {
    // An older dialog under the same parent goes: opening twice shows one.
    if (engine::Node* parent = getParent()) {
        // Collected first and removed afterwards, because removing a child inside the first loop
        // would change the list it is walking.
        std::vector<engine::Node*> older;
        for (engine::Node* c : parent->getChildren())
            if (c != this && engine::Node::isA<setLayer>(c))
                older.push_back(c);
        for (engine::Node* c : older) c->removeFromParentAndCleanup(true);
    }
    ScreenBase::onEnter();
    engine::log(" set Layer on enter do noting");
    playLayout(kOpenFrom, kOpenTo, false);
    auto* settings = engine::Settings::getInstance();
    const float music = settings->getFloatForKey(kMusicKey, kDefaultVolume);
    const float effect = settings->getFloatForKey(kEffectKey, kDefaultVolume);
    if (m_music) {
        engine::log("user per music is %f", music);
        m_music->setPercent(percentOf(music));
    }
    if (m_effect) {
        engine::log("user per pereffect is %f", effect);
        m_effect->setPercent(percentOf(effect));
    }
}

void setLayer::bindWidgets() {
    widgets({tap("Panel_1/Panel_2/Button_1", [this] { TouchClose(); }),
             fill("Panel_1/Panel_2/Slider_1", m_music), fill("Panel_1/Panel_2/Slider_2", m_effect)});
    if (m_music)
        m_music->addEventListener(
            [this](engine::Ref* sender, engine::Slider::EventType type) { sliderMusicEvent(sender, type); });
    if (m_effect)
        m_effect->addEventListener(
            [this](engine::Ref* sender, engine::Slider::EventType type) { sliderEffectEvent(sender, type); });
}

void setLayer::TouchClose() {
    closeSelf();
}

// A sender that is no slider is ignored, and so are the slider's other events, so a value is
// stored only when the percentage changes. At 40 percent both the audio engine and the setting get
// 0.4.
void setLayer::sliderMusicEvent(engine::Ref* sender, engine::Slider::EventType type) {
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    if (!slider || type != engine::Slider::EventType::ON_PERCENTAGE_CHANGED)
        return;
    const int percent = slider->getPercent();
    const float v = volumeOf(percent);
    engine::log("sliderMusicEvent volumn is %d", percent);
    engine::Audio::getInstance()->setBackgroundMusicVolume(v);
    engine::Settings::getInstance()->setFloatForKey(kMusicKey, v);
}

void setLayer::sliderEffectEvent(engine::Ref* sender, engine::Slider::EventType type) {
    auto* slider = dynamic_cast<engine::Slider*>(sender);
    if (!slider || type != engine::Slider::EventType::ON_PERCENTAGE_CHANGED)
        return;
    const int percent = slider->getPercent();
    const float v = volumeOf(percent);
    engine::log("sliderEffectEvent volumn is %d, %f", percent, v);
    engine::Audio::getInstance()->setEffectsVolume(v);
    engine::Settings::getInstance()->setFloatForKey(kEffectKey, v);
}
