#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

struct ActionManager::Element {
    Node* target;
    std::vector<Action*> actions;  // null slots are removed actions awaiting compaction
    bool paused;
    bool dead = false;
};

ActionManager* ActionManager::create() {
    ActionManager* m = new ActionManager();
    m->autorelease();
    return m;
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (Element* e : elements_) {
        for (Action* a : e->actions) {
            if (a)
                a->release();
        }
        delete e;
    }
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
    Element* e = find(target);
    if (!e) {
        e = new Element{target, {}, paused};
        elements_.push_back(e);
        index_[target] = e;
    }
    e->actions.push_back(action);  // keeps the reference taken above
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    for (Element* e : elements_) {
        for (Action*& a : e->actions) {
            if (a == action) {
                a = nullptr;
                dirty_ = true;
                action->stop();
                action->release();
                if (updating_ == 0)
                    compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    for (Action*& a : e->actions) {
        if (a && a->getTag() == tag) {
            Action* gone = a;
            a = nullptr;
            dirty_ = true;
            gone->stop();
            gone->release();
            break;
        }
    }
    if (updating_ == 0)
        compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i];
        if (a && a->getTag() == tag) {
            e->actions[i] = nullptr;
            dirty_ = true;
            a->stop();
            a->release();
        }
    }
    if (updating_ == 0)
        compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e)
        return;
    // Unlink first: stop() callbacks may add actions to the same target again.
    index_.erase(target);
    e->dead = true;
    dirty_ = true;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        Action* a = e->actions[i];
        if (!a)
            continue;
        e->actions[i] = nullptr;
        a->stop();
        a->release();
    }
    if (updating_ == 0)
        compact();
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (Element* e : elements_)
        if (!e->dead)
            targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* e = find(target);
    if (!e)
        return nullptr;
    for (Action* a : e->actions)
        if (a && a->getTag() == tag)
            return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* e = find(target);
    if (!e)
        return 0;
    size_t n = 0;
    for (Action* a : e->actions) n += a ? 1 : 0;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (Element* e : elements_) {
        if (e->dead)
            continue;
        for (Action* a : e->actions) n += a ? 1 : 0;
    }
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

void ActionManager::compact() {
    if (!dirty_)
        return;
    dirty_ = false;
    size_t out = 0;
    for (size_t i = 0; i < elements_.size(); ++i) {
        Element* e = elements_[i];
        if (!e->dead) {
            e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
            if (e->actions.empty()) {
                index_.erase(e->target);
                e->dead = true;
            }
        }
        if (e->dead) {
            delete e;
            continue;
        }
        elements_[out++] = e;
    }
    elements_.resize(out);
}

void ActionManager::update(float dt) {
    ++updating_;
    for (size_t i = 0, n = elements_.size(); i < n; ++i) {
        Element* e = elements_[i];
        if (e->dead || e->paused)
            continue;
        // Keep the target alive while its actions step: an action may remove and release it.
        Node* target = e->target;
        target->retain();
        for (size_t j = 0, m = e->actions.size(); j < m && !e->dead && !e->paused; ++j) {
            Action* a = e->actions[j];
            if (!a)
                continue;
            a->retain();
            a->step(dt);
            // Still in its slot (not removed by its own step) and finished: retire it.
            if (!e->dead && j < e->actions.size() && e->actions[j] == a && a->isDone()) {
                e->actions[j] = nullptr;
                dirty_ = true;
                a->stop();
                a->release();
            }
            a->release();
        }
        target->release();
    }
    --updating_;
    if (updating_ == 0)
        compact();
}

}  // namespace engine
