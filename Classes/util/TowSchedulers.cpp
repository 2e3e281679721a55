#include "TowSchedulers.h"

#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

constexpr int kPairA = 1;
constexpr int kUpdatePriority = 0;

// A scheduler driven by `driver`, with its own action manager driven by it.
void makePair(engine::Scheduler* driver, engine::Scheduler*& scheduler, engine::ActionManager*& manager) {
    scheduler = new engine::Scheduler();
    driver->scheduleUpdate(scheduler, kUpdatePriority, false);
    manager = new engine::ActionManager();
    scheduler->scheduleUpdate(manager, kUpdatePriority, false);
}

void dropPair(engine::Scheduler* driver, engine::Scheduler*& scheduler, engine::ActionManager*& manager) {
    // Updates are keyed by the updatable part of an object, not by its own address.
    if (scheduler) {
        driver->unscheduleUpdate(static_cast<engine::Updatable*>(scheduler));
        if (manager)
            scheduler->unscheduleUpdate(static_cast<engine::Updatable*>(manager));
        scheduler->release();
    }
    if (manager)
        manager->release();
    scheduler = nullptr;
    manager = nullptr;
}

}  // namespace

bool TowSchedulers::init() {
    if (!Layer::init())
        return false;
    engine::Scheduler* main = engine::Director::getInstance()->getScheduler();
    makePair(main, _scheduler_a, _action_manager_a);
    makePair(main, _scheduler_b, _action_manager_b);
    return true;
}

TowSchedulers::~TowSchedulers() {
    // Left registered, the pairs would go on running (and living) after the layer.
    engine::Scheduler* main = engine::Director::getInstance()->getScheduler();
    dropPair(main, _scheduler_a, _action_manager_a);
    dropPair(main, _scheduler_b, _action_manager_b);
}

engine::Scheduler* TowSchedulers::Get_Sche(int which) {
    return which == kPairA ? _scheduler_a : _scheduler_b;
}

engine::ActionManager* TowSchedulers::Get_AM(int which) {
    return which == kPairA ? _action_manager_a : _action_manager_b;
}

void TowSchedulers::set_TimeScale(int which, float scale) {
    if (which == kPairA && _scheduler_a)
        _scheduler_a->setTimeScale(scale);
    else if (_scheduler_b)
        _scheduler_b->setTimeScale(scale);
}
