#pragma once
// Touch, keyboard and custom events. Listeners attached to a node follow it: they hear events only
// while the node runs (touches also need it visible through every ancestor) and go away with its
// cleanup or destruction. Touches reach node listeners in reverse draw order (topmost first: higher z,
// later sibling, deeper child; listeners of one node in the order they were added). A listener must
// claim a touch (began returns true) to get its moved / ended / cancelled; a swallowing claimant keeps
// the touch from the listeners after it. Listeners added during a dispatch hear from the next event
// on; removed ones are not called again.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/SafeList.h"

namespace engine {

class Node;

enum class KeyCode : int {
    None = 0,
    Back = 6,  // back / escape
    Escape = 6,
    Backspace = 7,
    Return = 10,  // the back handlers' return
    Enter = 35,   // the keyboard's enter, a key of its own
    DpadDown = 162,
    KeypadEnter = 164,
};

class Touch {
public:
    int getId() const { return id_; }
    // World coordinates.
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previous_; }
    const Vec2& getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // Set by the dispatcher.
    void setTouchInfo(int id, const Vec2& location, bool begin);

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type t) : type_(t) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // No further listener hears this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for listeners without a node).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

class CustomEvent : public Event {
public:
    CustomEvent(const std::string& name, void* data) : Event(Type::Custom), name_(name), data_(data) {}
    const std::string& getName() const { return name_; }
    void* getUserData() const { return data_; }

private:
    std::string name_;
    void* data_;
};

class EventListener : public Ref {
public:
    enum class Kind { Touch, Keyboard, Custom };
    Kind getKind() const { return kind_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    int getFixedPriority() const { return priority_; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind k) : kind_(k) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    // The node's listeners in arrival order, chained through the listeners themselves: a node that
    // starts listening costs no bookkeeping blocks.
    EventListener* prevOnNode_ = nullptr;
    EventListener* nextOnNode_ = nullptr;
    int priority_ = 0;
    unsigned long long arrival_ = 0;
};

class TouchListener : public EventListener {
public:
    static TouchListener* create();  // autoreleased
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

private:
    TouchListener() : EventListener(Kind::Touch) {}
    bool swallow_ = false;
};

class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    KeyboardListener() : EventListener(Kind::Keyboard) {}
};

class CustomListener : public EventListener {
public:
    static CustomListener* create(const std::string& name, std::function<void(CustomEvent*)> fn);
    const std::string& getEventName() const { return name_; }
    std::function<void(CustomEvent*)> onEvent;

private:
    explicit CustomListener(const std::string& name) : EventListener(Kind::Custom), name_(name) {}
    std::string name_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    // Attached to a node (scene-graph order). Retains the listener; a listener is registered once.
    void addListenerWithNode(EventListener* listener, Node* node);
    // Without a node: below zero before every node listener, otherwise after them (lower first).
    void addListenerWithPriority(EventListener* listener, int priority);
    // Shorthand for a custom listener without a node, priority 1.
    CustomListener* addCustomListener(const std::string& name, std::function<void(CustomEvent*)> fn);

    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);      // the node's own
    void removeListenersForNodeTree(Node* node);  // the node's and its descendants'
    void removeCustomListeners(const std::string& name);
    void removeAllListeners();
    size_t getListenerCount() const;

    // --- input (platform and tests) ---
    // Returns true when some listener claimed the touch at its beginning (for later phases: when it had
    // a claimant).
    bool dispatchTouch(TouchPhase phase, int touchId, const Vec2& worldLocation);
    void dispatchKey(KeyCode code, bool pressed);
    void dispatchKeyRelease(KeyCode code) { dispatchKey(code, false); }
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

private:
    struct TouchState;
    void collect(EventListener::Kind kind, std::vector<EventListener*>& out, bool needVisible);
    void visit(Node* node, EventListener::Kind kind, std::vector<EventListener*>& out, bool needVisible);
    bool listening(const EventListener* l, bool needVisible) const;

    // Arrival numbers only grow, so the list stays sorted by them and a removal finds its entry by halving.
    struct Registered {
        EventListener* listener;  // retained
        unsigned long long arrival;
    };
    SafeList<Registered> listeners_;
    std::unordered_map<int, TouchState*> touches_;
    unsigned long long arrival_ = 0;
};

}  // namespace engine
