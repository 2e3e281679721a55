#pragma once
// The coin-reward overlay: a shower of coins with a caption, removing itself when its animation ends.
// Callers remove their child 559 first and add the overlay at z 101, tag 559. A caller may keep one
// overlay and add it again (after settext): each entering plays it from its start.
#include <string>

#include "ScreenBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/ParticleNode.h"
#include "engine/ui/Text.h"

class DropCoin : public ScreenBase {
public:
    ENGINE_CREATE(DropCoin)
    DropCoin() = default;
    const char* getTypeName() const override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

protected:
    void bindWidgets() override;

public:
    // The overlay keeps its own copy.
    void settext(const char* text);
    const std::string& getCaption() const { return m_caption; }
    // The overlay a screen keeps in `kept` (built on its first reward) shown on parent with the caption,
    // in place of the parent's child 559: later rewards replay it instead of loading it again.
    static DropCoin* showKept(engine::Node* parent, engine::RefPtr<DropCoin>& kept,
                              const std::string& caption);

    static constexpr float kTailDelay = 1.8f;
    // Frames 0 to 35 at half speed.
    static constexpr float kFirstPassSeconds = 35.0f / 60.0f / 0.5f;

private:
    void onFirstPass();
    void leaveAfterFirstPass();

    std::string m_caption;
    engine::Node* m_root = nullptr;
    engine::TextBase* m_text = nullptr;
    engine::ParticleNode* m_particles = nullptr;
    float m_layoutSpeed = -1;  // the emitter's speed as loaded
};
