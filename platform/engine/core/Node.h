#pragma once
// Scene-graph node: owns its children (ordered by local z, then arrival), carries the transform and
// display state, and is the target of actions, schedules and event listeners.
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class EventListener;
class Scheduler;

constexpr int kNoTag = -1;

// Builds T, runs init() and autoreleases it; null (object destroyed) when init() fails.
// Use inside the class so protected constructors work: ENGINE_CREATE(gameLayer)
#define ENGINE_CREATE(T)                     \
    static T* create() {                     \
        T* object_ = new (std::nothrow) T(); \
        if (object_ && object_->init()) {    \
            object_->autorelease();          \
            return object_;                  \
        }                                    \
        delete object_;                      \
        return nullptr;                      \
    }

class Node : public Ref {
public:
    ENGINE_CREATE(Node)
    Node();
    ~Node() override;

    // May fail; create() then returns null.
    virtual bool init() { return true; }
    // Short class name for scene dumps; subclasses override.
    virtual const char* getTypeName() const { return "Node"; }

    // --- tree ---------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZ);
    virtual void addChild(Node* child, int localZ, int tag);
    virtual void addChild(Node* child, int localZ, const std::string& name);
    Node* getParent() const { return parent_; }
    // Ordered by local z, then arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    // Room for n children in all (a builder that knows how many will come).
    void reserveChildren(size_t n) { children_.reserve(n); }
    size_t getChildrenCount() const { return children_.size(); }

    // Direct children only; the first in child order wins.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first pre-order over the descendants (not this node), in child order: the first match in an
    // earlier subtree wins over a later, shallower one.
    Node* findByName(const std::string& name) const;
    // Follows direct-child tags step by step; null as soon as a step is absent.
    Node* getChildByTagPath(std::initializer_list<int> tags) const;

    template <class T>
    T* getChildByTagAs(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <class T>
    T* getChildByNameAs(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    template <class T>
    bool is() const {
        return isA<T>(this);
    }
    template <class T>
    static bool isA(const Node* node) {
        return dynamic_cast<const T*>(node) != nullptr;
    }

    // Removal with cleanup stops the removed subtree's actions, schedules and listeners.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    // Removes only the first child with the tag.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // --- properties ---------------------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    virtual void setVisible(bool visible) {
        treeRevision_ += visible_ != visible;
        visible_ = visible;
    }
    bool isVisible() const { return visible_; }
    // Counts the changes of any node's children or visibility and of any rich text's elements: a
    // watcher looks at the scene again only when it moved.
    static unsigned long long treeRevision() { return treeRevision_; }
    static void noteTreeChange() { ++treeRevision_; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;

    virtual void setPosition(const Vec2& p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Normalised (0..1) point of the content that sits at the position.
    virtual void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    virtual void setContentSize(const Size& s) { size_ = s; }
    void setContentSize(float w, float h) { setContentSize(Size(w, h)); }
    const Size& getContentSize() const { return size_; }

    virtual void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float s) { scaleX_ = s; }
    virtual void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }  // the x scale when they differ
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // Degrees; x' = x + tan(skewX)*y, y' = y + tan(skewY)*x.
    virtual void setSkewX(float degrees) { skewX_ = degrees; }
    virtual void setSkewY(float degrees) { skewY_ = degrees; }
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3& c) { color_ = c; }
    const Color3& getColor() const { return color_; }
    // Reorders among the siblings; a changed z counts as a new arrival at that z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Sprite hook for frame animations: sprites override; a plain node ignores frames.
    virtual bool setSpriteFrameByName(const std::string& /*frameName*/) { return false; }
    virtual std::string getSpriteFrameName() const { return {}; }

    // --- life cycle ---------------------------------------------------------------------------
    // Entering runs when the node is added to a running parent or its scene starts; subclasses call
    // the base first. Exit pauses actions, schedules and listeners; cleanup drops them.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Holds / releases this node's actions and schedules without leaving the scene (not its children).
    void pause();
    void resume();

    // --- geometry -----------------------------------------------------------------------------
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;  // through every ancestor
    Affine getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Relative to the anchor point instead of the content origin.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // Content rectangle in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;
    // True when the world point falls inside this node's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // --- actions ------------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    // Null means the director's; a custom manager is retained.
    void setActionManager(ActionManager* manager);
    ActionManager* getActionManager() const;

    // --- schedules ----------------------------------------------------------------------------
    void setScheduler(Scheduler* scheduler);
    Scheduler* getScheduler() const;

    // Per-frame virtual update(dt).
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}

    // Interval schedules keyed by the member function. First call after one interval (or after delay
    // when given); repeat = calls after the first. Scheduling a running key only changes its interval.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0.f, unsigned repeat = kRepeatForever,
                  float delay = 0.f) {
        T* self = static_cast<T*>(this);
        scheduleKeyed([self, fn](float dt) { (self->*fn)(dt); }, memberKey(fn), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unschedule(memberKey(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isScheduled(memberKey(fn));
    }
    // String-keyed forms.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0.f,
                  unsigned repeat = kRepeatForever, float delay = 0.f) {
        scheduleKeyed(std::move(fn), key, interval, repeat, delay);
    }
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
        scheduleKeyed(std::move(fn), key, 0.f, 0, delay);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();  // also the per-frame update

    // The key a member-function schedule uses.
    // A marker and the pointer's bytes; the usual pointer (its trailing bytes zero) fits the string's own
    // storage, so scheduling, asking and unscheduling by member cost no allocation for the key.
    template <class F>
    static std::string memberKey(F fn) {
        char bytes[sizeof fn];
        std::memcpy(bytes, &fn, sizeof fn);
        size_t used = sizeof fn;
        while (used > kShortMemberKey - 1 && bytes[used - 1] == 0) --used;
        const bool shortForm = used <= kShortMemberKey - 1;  // the bytes left out are all zero
        std::string key(1, shortForm ? '\x02' : '\x01');
        key.append(bytes, shortForm ? used : sizeof fn);
        return key;
    }

    // Internal: event dispatcher bookkeeping (the node's listeners, first and last to arrive).
    int listenerCount_ = 0;
    EventListener* firstListener_ = nullptr;
    EventListener* lastListener_ = nullptr;
    // Internal: set once an action or a schedule of this node was added; the life cycle's calls into the
    // action manager and scheduler skip nodes that never had one (most nodes of a layout).
    bool hadActions_ = false;
    bool hadSchedules_ = false;

protected:
    void scheduleKeyed(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                       float delay);

private:
    static constexpr size_t kShortMemberKey = 15;
    static inline unsigned long long treeRevision_ = 0;
    void insertChild(Node* child);
    void detachChild(size_t index, bool cleanup);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int tag_ = kNoTag;
    std::string name_;
    bool visible_ = true;
    bool running_ = false;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    float skewX_ = 0.f, skewY_ = 0.f;
    uint8_t opacity_ = 255;
    Color3 color_;
    int localZ_ = 0;
    uint64_t arrival_ = 0;
    void* userData_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    bool updateScheduled_ = false;
};

// Run-time type check of a found node; null when absent or of another class.
template <class T>
T* as(Node* node) {
    return dynamic_cast<T*>(node);
}

}  // namespace engine
