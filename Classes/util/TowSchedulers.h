#pragma once
// A layer that owns two extra clocks for animations: pair A and pair B, each an engine scheduler driven
// by the main scheduler and an action manager driven by it, so each pair runs at its own time scale.
#include "engine/core/Scene.h"

namespace engine {
class ActionManager;
class Scheduler;
}  // namespace engine

class TowSchedulers : public engine::Layer {
public:
    ENGINE_CREATE(TowSchedulers)
    ~TowSchedulers() override;
    const char* getTypeName() const override { return "TowSchedulers"; }

    bool init() override;

    // Pair A for 1, pair B for any other value.
    engine::Scheduler* Get_Sche(int which);
    engine::ActionManager* Get_AM(int which);
    void set_TimeScale(int which, float scale);

private:
    engine::Scheduler* _scheduler_a = nullptr;
    engine::Scheduler* _scheduler_b = nullptr;
    engine::ActionManager* _action_manager_a = nullptr;
    engine::ActionManager* _action_manager_b = nullptr;
};
