/*
 * Stores the settings of a particle emitter as plain values that callers set and read back; no
 * code here advances time or acts on them.
 */
#pragma once
// Particle emitter stand-in: speed and emitting state only (nothing is simulated headless).
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class ParticleNode : public Widget {
public:
    ENGINE_CREATE(ParticleNode)
    static ParticleNode* create(const std::string& file);
    const char* getTypeName() const override { return "ParticleNode"; }

    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    // Stops emitting; living particles would finish on their own.
    void stopSystem() { active_ = false; }
    // Only raises the flag again; speed and duration keep their values.
    void resetSystem() { active_ = true; }
    bool isActive() const { return active_; }
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

protected:
    Widget* createCloneInstance() const override { return ParticleNode::create(); }
    // Runs on the clone and takes the running state too, so a clone of a stopped emitter starts
    // out stopped.
    void copySpecialProperties(const Widget* model) override {
        if (auto* m = dynamic_cast<const ParticleNode*>(model)) {
            speed_ = m->speed_;
            active_ = m->active_;
            duration_ = m->duration_;
            autoRemove_ = m->autoRemove_;
        }
    }
    float speed_ = 0;
    // New nodes count as emitting at once, without a resetSystem() call.
    bool active_ = true;
    float duration_ = -1;
    bool autoRemove_ = false;
};

}  // namespace engine
