/*
 * Keeps a retained, sorted tree of nodes and carries enter, exit and cleanup through it. Every
 * addChild overload ends in the three-argument int form, which takes a reference and sorts the
 * child in; detachChild, the bulk removal and the destructor give that reference back. Walks that
 * run life cycle callbacks work on a list set aside first, because the callbacks may change
 * children_. Actions and schedules live in managers, the node's own or the director's, and have to
 * be withdrawn before the node goes or changes its manager.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

// One growing counter serves all nodes, so no two draws are equal and the order among siblings of
// the same z is never in doubt.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

constexpr float kPi = 3.14159265358979323846f;

}  // namespace

Node::Node() {
    arrival_ = nextArrival();
}

Node::~Node() {
    // Children outlive nothing of ours: detach them without calling back into this half-destroyed node.
    for (Node* child : children_) {
        // Children are only unlinked and released: one that somebody else retains lives on without
        // a parent, and no onExit or cleanup runs for it here.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director* d = Director::getInstance();
    // Actions and schedules must go while actionManager_ and scheduler_ are still held, since the
    // getters read those fields. The scheduled update captures a raw pointer to this node, so it
    // must not stay registered.
    if (hadActions_)
        getActionManager()->removeAllActionsFromTarget(this);
    if (hadSchedules_)
        getScheduler()->unscheduleAllForTarget(this);
    if (listenerCount_ > 0)
        d->getEventDispatcher()->removeListenersForNode(this);
    if (actionManager_)
        actionManager_->release();
    if (scheduler_)
        scheduler_->release();
}

// --- tree -------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZ) {
    addChild(child, localZ, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child || child == this)
        return;
    if (child->parent_) {
        log("addChild: node already has a parent");
        return;
    }
    // Climbs from this node to the root: if A holds B, B->addChild(A) meets A on the way and is
    // refused. A cycle would make the loops over parent_ endless and leave the nodes retaining
    // each other.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            log("addChild: a node cannot become its own descendant");
            return;
        }
    }
    child->retain();
    child->tag_ = tag;
    child->localZ_ = localZ;
    // A new number on each addition puts a child that comes back behind its siblings of equal z. Z
    // and arrival are set before insertChild, whose comparison reads them, and parent_ before
    // onEnter, which may look upward.
    child->arrival_ = nextArrival();
    child->parent_ = this;
    insertChild(child);
    // Under a parent that is not running the child stays dormant; the parent's own onEnter reaches
    // it later.
    if (running_)
        child->onEnter();
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (!child)
        return;
    child->name_ = name;
    addChild(child, localZ, child->tag_);
}

void Node::insertChild(Node* child) {
    ++treeRevision_;
    // Binary search for the first sibling that sorts after the child, so the list must be sorted
    // already. With z values 0, 0, 5, a newly added child of z 0 lands at index 2, since its
    // arrival is the highest.
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_)
            return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    children_.insert(pos, child);
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_)
        return;
    localZ_ = z;
    // The new arrival puts the node last within its new z: with A(0) B(1) C(1), setting A to 1
    // gives B C A. The node has to be out of the list before insertChild runs, as its search needs
    // sorted siblings.
    arrival_ = nextArrival();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        parent_->insertChild(this);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag)
            return c;
    return nullptr;
}

namespace {

// Sibling names mostly differ in their last character (Text_1, Text_2): compared first, most
// mismatches end before a full comparison.
bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && (a.empty() || (a.back() == b.back() && a.compare(b) == 0));
}

}  // namespace

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : children_)
        if (sameName(c->name_, name))
            return c;
    return nullptr;
}

Node* Node::findByName(const std::string& name) const {
    for (Node* c : children_) {
        if (sameName(c->name_, name))
            return c;
        if (Node* found = c->findByName(name))
            return found;
    }
    return nullptr;
}

Node* Node::getChildByTagPath(std::initializer_list<int> tags) const {
    const Node* n = this;
    // Starts at this node, so an empty path returns the node itself. {3, 7} gives the first child
    // tagged 7 of the first child tagged 3, with no second try under another 3.
    for (int t : tags) {
        n = n->getChildByTag(t);
        if (!n)
            return nullptr;
    }
    return const_cast<Node*>(n);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // Exit and cleanup run while the child is still in the tree (they may look around); they may
    // also change the child list, so find the child again afterwards.
    child->retain();
    if (child->running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    // The callbacks may have removed the child already, and the parent's reference went with it;
    // releasing again would take somebody else's. The extra reference taken above keeps child
    // valid until the final release, which may destroy it.
    if (it != children_.end() && child->parent_ == this) {
        ++treeRevision_;
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) {
        removeChild(c, cleanup);
    } else {
        // Once per tag: screens that clear a tag on every frame would otherwise drown the log.
        static std::set<int> reported;
        // The set is shared by all nodes, so a tag reported for one parent stays quiet for every
        // other.
        if (reported.insert(tag).second)
            log("removeChildByTag(%d): child not found (reported once per tag)", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name))
        removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Callbacks of one child's exit may remove others: take the list first.
    std::vector<Node*> list;
    // After the swap, a removeChild from a callback no longer finds the listed nodes and returns,
    // so their references are dropped just once, below. Children added by a callback go into the
    // emptied children_ and stay.
    list.swap(children_);
    // One step for the whole removal, however many children go; an empty node leaves the revision
    // alone.
    treeRevision_ += !list.empty();
    for (Node* c : list) {
        if (c->running_)
            c->onExit();
        if (cleanup)
            c->cleanup();
        // Cleared only after the child's callbacks, which can thus still climb the tree. The
        // releases wait for a second loop, so the list's references hold every node until all
        // callbacks are done.
        c->parent_ = nullptr;
    }
    for (Node* c : list) c->release();
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

// --- life cycle ---------------------------------------------------------------------------------

namespace {

// The children as they were when a walk began, each held for the walk: a child's enter, exit or
// cleanup may change the list. Most nodes have a few children, kept without a heap block.
class HeldChildren {
public:
    // Up to 16 pointers sit in inline_; with 17 the list lives in more_. Each is retained here and
    // released in the destructor, so a child dropped by its parent in mid-walk can still be looked
    // at.
    explicit HeldChildren(const std::vector<Node*>& children) : size_(children.size()) {
        if (size_ > kInline) {
            more_.assign(children.begin(), children.end());
            list_ = more_.data();
        }
        std::copy(children.begin(), children.end(), list_);
        for (size_t i = 0; i < size_; ++i) list_[i]->retain();
    }
    ~HeldChildren() {
        for (size_t i = 0; i < size_; ++i) list_[i]->release();
    }
    // A copy would release the children a second time, and its list_ could point into the other
    // object's inline_.
    HeldChildren(const HeldChildren&) = delete;
    HeldChildren& operator=(const HeldChildren&) = delete;
    Node* const* begin() const { return list_; }
    Node* const* end() const { return list_ + size_; }

private:
    static constexpr size_t kInline = 16;
    Node* inline_[kInline];
    std::vector<Node*> more_;
    Node** list_ = inline_;
    size_t size_;
};

}  // namespace

void Node::onEnter() {
    // Set before the children are walked: a child added by a callback then enters at once through
    // addChild, and the check of its running_ below keeps it from entering twice.
    running_ = true;
    if (hadSchedules_)
        getScheduler()->resumeTarget(this);
    if (hadActions_)
        getActionManager()->resumeTarget(this);
    // A child's enter may change the list: walk a retained copy, skip children that left meanwhile.
    if (children_.empty())
        return;
    const HeldChildren list(children_);
    for (Node* c : list) {
        // A child's onEnter may take this node itself out of the scene; running_ is then false and
        // the remaining children are left alone.
        if (c->parent_ == this && !c->running_ && running_)
            c->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so that a child added during the exit does not enter.
    running_ = false;
    if (hadSchedules_)
        getScheduler()->pauseTarget(this);
    if (hadActions_)
        getActionManager()->pauseTarget(this);
    if (children_.empty())
        return;
    const HeldChildren list(children_);
    for (Node* c : list) {
        if (c->parent_ == this && c->running_)
            c->onExit();
    }
}

void Node::pause() {
    // running_ stays true, so children added to a paused node still enter.
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resume() {
    if (!running_)
        return;  // entering resumes
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

void Node::cleanup() {
    // Withdraws what was registered for the whole subtree but leaves parent_, children_ and
    // running_ as they are; unlinking is up to the removal methods.
    stopAllActions();
    unscheduleAllCallbacks();
    if (listenerCount_ > 0)
        Director::getInstance()->getEventDispatcher()->removeListenersForNode(this);
    if (children_.empty())
        return;
    const HeldChildren list(children_);
    for (Node* c : list) c->cleanup();
}

// --- geometry -----------------------------------------------------------------------------------

Affine Node::getNodeToParentTransform() const {
    // parent <- translate(position) * rotate * skew * scale * translate(-anchor)
    float rad = rotation_ * kPi / 180.f;
    float cr = std::cos(rad), sr = std::sin(rad);
    Affine rot;
    // At 90 degrees cr is 0 and sr is 1, so the point (1, 0) goes to (0, -1): downwards with y up,
    // which is clockwise.
    rot.a = cr;
    rot.b = -sr;  // clockwise with y up
    rot.c = sr;
    rot.d = cr;
    Affine skew;
    skew.c = std::tan(skewX_ * kPi / 180.f);
    skew.b = std::tan(skewY_ * kPi / 180.f);
    Affine scale;
    scale.a = scaleX_;
    scale.d = scaleY_;
    Affine anchor;
    Vec2 ap = getAnchorPointInPoints();
    // Applied first, this moves the anchor to the origin, so rotation, skew and scale turn about
    // it. For size 100 x 40 and anchor (0.5, 0.5) the shift is (-50, -20), and the content's
    // centre ends up at position_.
    anchor.tx = -ap.x;
    anchor.ty = -ap.y;
    Affine move;
    move.tx = position_.x;
    move.ty = position_.y;
    return move * rot * skew * scale * anchor;
}

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // Each parent's matrix goes on the left, because a point passes through the node's own
    // transform first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Affine Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(const Vec2& p) const {
    return getNodeToWorldTransform().apply(p);
}

Vec2 Node::convertToNodeSpace(const Vec2& p) const {
    return getWorldToNodeTransform().apply(p);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
    return convertToWorldSpace(p + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const {
    // With size 100 x 40 and anchor (0.5, 0.5), the node-space point (60, 20) becomes (10, 0).
    return convertToNodeSpace(p) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.f, 0.f, size_.width, size_.height));
}

bool Node::hitTest(const Vec2& worldPoint) const {
    // Testing in node space keeps the rectangle upright, so a rotated node is hit by its true
    // outline and not by the larger getBoundingBox. Visibility plays no part.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0.f, 0.f, size_.width, size_.height).containsPoint(local);
}

// --- actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    if (hadActions_)
        getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::setActionManager(ActionManager* manager) {
    if (manager == actionManager_)
        return;
    // Must come before actionManager_ changes, since the getter would then return the new manager
    // and the old one would keep the actions.
    getActionManager()->removeAllActionsFromTarget(this);
    if (manager)
        manager->retain();
    if (actionManager_)
        actionManager_->release();
    actionManager_ = manager;
}

ActionManager* Node::getActionManager() const {
    return actionManager_ ? actionManager_ : Director::getInstance()->getActionManager();
}

// --- schedules ----------------------------------------------------------------------------------

void Node::setScheduler(Scheduler* scheduler) {
    if (scheduler == scheduler_)
        return;
    // Schedules do not move to the new scheduler: they are dropped from the old one, the per-frame
    // update included, so a caller has to schedule again afterwards.
    getScheduler()->unscheduleAllForTarget(this);
    updateScheduled_ = false;
    if (scheduler)
        scheduler->retain();
    if (scheduler_)
        scheduler_->release();
    scheduler_ = scheduler;
}

Scheduler* Node::getScheduler() const {
    return scheduler_ ? scheduler_ : Director::getInstance()->getScheduler();
}

void Node::scheduleUpdate(int priority) {
    Node* self = this;
    hadSchedules_ = true;
    getScheduler()->scheduleUpdate(
        this, [self](float dt) { self->update(dt); }, priority, !running_);
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
    updateScheduled_ = false;
}

void Node::scheduleKeyed(std::function<void(float)> fn, const std::string& key, float interval,
                         unsigned repeat, float delay) {
    hadSchedules_ = true;
    getScheduler()->schedule(std::move(fn), this, key, interval, repeat, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (hadSchedules_)
        getScheduler()->unscheduleAllForTarget(this);
    updateScheduled_ = false;
}

}  // namespace engine
