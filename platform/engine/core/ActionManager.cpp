#include "engine/core/ActionManager.h"

#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

namespace {
// One start of an action on a target: a re-run of the same action is a new run.
struct Run {
    Action* action;  // retained while the run is listed
    unsigned long long run;
};

// The actions taken off a target, stopped once all are unlisted; a target has a few, kept without a
// heap block.
class Gone {
public:
    void push(Action* a) {
        if (size_ < kInline)
            inline_[size_++] = a;
        else
            more_.push_back(a);
    }
    void stopAndRelease() {
        for (size_t i = 0; i < size_; ++i) finish(inline_[i]);
        for (Action* a : more_) finish(a);
    }

private:
    static void finish(Action* a) {
        a->stop();
        a->release();
    }
    static constexpr size_t kInline = 8;
    Action* inline_[kInline];
    size_t size_ = 0;
    std::vector<Action*> more_;
};
}  // namespace

struct ActionManager::Element {
    Node* target;
    SafeList<Run> actions;
    bool paused;
    unsigned long long serial;  // grows with arrival: the list stays sorted by it
};

ActionManager* ActionManager::create() {
    ActionManager* m = new ActionManager();
    m->autorelease();
    return m;
}

// An element holds no references of its own once stopped, so a dropped one may be destroyed late.
ActionManager::ActionManager() : elements_(true) {}

ActionManager::~ActionManager() {
    elements_.forAll([](const std::unique_ptr<Element>& e) {
        e->actions.forAll([](const Run& r) { r.action->release(); });
    });
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target)
        return;
    // Running it again (a sequence re-run from its own callback): stop the old run, start afresh.
    action->retain();
    if (action->getTarget())
        removeAction(action);
    target->hadActions_ = true;
    Element* e = find(target);
    if (!e) {
        auto owned = std::make_unique<Element>();
        owned->target = target;
        owned->paused = paused;
        owned->serial = ++elementSerial_;
        e = owned.get();
        elements_.add(std::move(owned));
        index_[target] = e;
    }
    e->actions.add(Run{action, ++runs_});  // keeps the reference taken above
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    bool found = false;
    elements_.forAll([&](const std::unique_ptr<Element>& e) {
        if (!found)
            found = e->actions.removeFirst([action](const Run& r) { return r.action == action; });
    });
    if (!found)
        return;
    action->stop();
    action->release();
    dropEmpty();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    Action* gone = nullptr;
    e->actions.removeFirst([&](const Run& r) {
        if (r.action->getTag() != tag)
            return false;
        gone = r.action;
        return true;
    });
    if (gone) {
        gone->stop();
        gone->release();
    }
    dropEmpty();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    Gone gone;
    e->actions.removeIf([&](const Run& r) {
        if (r.action->getTag() != tag)
            return false;
        gone.push(r.action);
        return true;
    });
    gone.stopAndRelease();
    dropEmpty();
}

// Unlisted before any stop: stop() callbacks may add actions to the same target again.
void ActionManager::stopAll(Element* e) {
    Gone gone;
    e->actions.removeIf([&](const Run& r) {
        gone.push(r.action);
        return true;
    });
    gone.stopAndRelease();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    index_.erase(target);
    elements_.holdChanges();
    elements_.removeSorted(e->serial, [](const std::unique_ptr<Element>& x) { return x->serial; });
    stopAll(e);
    elements_.releaseChanges();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    elements_.forAll([&](const std::unique_ptr<Element>& e) { targets.push_back(e->target); });
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e)
        return nullptr;
    const Run* r = e->actions.find([tag](const Run& x) { return x.action->getTag() == tag; });
    return r ? r->action : nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    return e ? e->actions.size() : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    elements_.forAll([&](const std::unique_ptr<Element>& e) { n += e->actions.size(); });
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* e = find(target))
        e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* e = find(target))
        e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Element* e = find(target);
    return e && e->paused;
}

// A target without actions leaves the list (outside a frame; the frame drops them at its end).
void ActionManager::dropEmpty() {
    if (elements_.walking())
        return;
    elements_.removeIf([this](const std::unique_ptr<Element>& e) {
        if (!e->actions.empty())
            return false;
        index_.erase(e->target);
        return true;
    });
}

void ActionManager::update(float dt) {
    elements_.forEach([dt](const std::unique_ptr<Element>& owned) {
        Element* e = owned.get();
        if (e->paused)
            return;
        // Keep the target alive while its actions step: an action may remove and release it.
        Node* target = e->target;
        target->retain();
        e->actions.forEachWhile([e, dt](const Run& run) {
            Action* a = run.action;
            const unsigned long long id = run.run;
            a->retain();
            a->step(dt);
            // Still listed in this run (not removed by its own step) and finished: retire it.
            if (a->isDone() &&
                e->actions.removeFirst([a, id](const Run& r) { return r.action == a && r.run == id; })) {
                a->stop();
                a->release();
            }
            a->release();
            return !e->paused;
        });
        target->release();
    });
    dropEmpty();
}

}  // namespace engine
