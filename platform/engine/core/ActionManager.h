#pragma once
// Runs actions on their targets. A target's actions step only while it is not paused (a node pauses
// on exit and its actions are dropped on cleanup). Actions added during a frame step from the next.
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/SafeList.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref, public Updatable {
public:
    static ActionManager* create();  // autoreleased
    ActionManager();
    ~ActionManager() override;

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);  // the first with the tag
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt) override;

private:
    struct Element;
    Element* find(const Node* target) const;
    void stopAll(Element* e);
    void dropEmpty();

    SafeList<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> index_;
    unsigned long long runs_ = 0;
    unsigned long long elementSerial_ = 0;
};

}  // namespace engine
