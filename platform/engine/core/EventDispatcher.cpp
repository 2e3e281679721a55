/*
 * Keeps the registered listeners and delivers touches, keys and custom events to them.
 * Registration puts a listener in listeners_ and, when it has a node, at the tail of that node's
 * chain; removal undoes both and drops its touch claims. A dispatch takes a retained snapshot of
 * the listeners, checks each again just before its call, since an earlier callback may have
 * removed or disabled it, and releases the snapshot at the end. touches_ links the phases of a
 * touch: a began fills in the claimants, and later phases go to those alone.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Holds a listener's node for one call: a node that removes itself from its own callback is destroyed
// after the call returns.
class HoldNode {
public:
    explicit HoldNode(Node* node) : node_(node) {
        if (node_)
            node_->retain();
    }
    ~HoldNode() {
        if (node_)
            node_->release();
    }
    HoldNode(const HoldNode&) = delete;
    HoldNode& operator=(const HoldNode&) = delete;

private:
    Node* node_;
};
}  // namespace

// One live touch. Each entry in claimed holds a reference besides the one from the listener's
// registration, so removing a listener has to give back both.
struct EventDispatcher::TouchState {
    Touch touch;
    std::vector<EventListener*> claimed;  // retained
};

// A begin sets all three points alike, so the delta starts at zero. Begun at (10, 10) and moved to
// (14, 10), the touch has a delta of (4, 0) and still starts at (10, 10).
void Touch::setTouchInfo(int id, const Vec2& location, bool begin) {
    id_ = id;
    if (begin) {
        start_ = previous_ = location_ = location;
    } else {
        previous_ = location_;
        location_ = location;
    }
}

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyboardListener* KeyboardListener::create() {
    auto* l = new KeyboardListener();
    l->autorelease();
    return l;
}

CustomListener* CustomListener::create(const std::string& name, std::function<void(CustomEvent*)> fn) {
    auto* l = new CustomListener(name);
    l->onEvent = std::move(fn);
    l->autorelease();
    return l;
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    removeAllListeners();
}

// A listener has a single pair of chain links and one arrival number, so a second registration is
// ignored until removeListener clears registered_. The node is not retained here: its listeners
// have to be removed before it goes.
void EventDispatcher::addListenerWithNode(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_)
        return;
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->arrival_ = ++arrival_;
    listeners_.add(Registered{listener, listener->arrival_});
    listener->prevOnNode_ = node->lastListener_;
    listener->nextOnNode_ = nullptr;
    if (node->lastListener_)
        node->lastListener_->nextOnNode_ = listener;
    else
        node->firstListener_ = listener;
    node->lastListener_ = listener;
    ++node->listenerCount_;
}

void EventDispatcher::addListenerWithPriority(EventListener* listener, int priority) {
    if (!listener || listener->registered_)
        return;
    listener->retain();
    listener->registered_ = true;
    listener->node_ = nullptr;
    // collect takes only priorities below and above zero from this group, so a stored zero would
    // reach no touch or key listener.
    listener->priority_ = priority == 0 ? 1 : priority;  // zero is the node listeners' place
    listener->arrival_ = ++arrival_;
    listeners_.add(Registered{listener, listener->arrival_});
}

CustomListener* EventDispatcher::addCustomListener(const std::string& name,
                                                   std::function<void(CustomEvent*)> fn) {
    CustomListener* l = CustomListener::create(name, std::move(fn));
    addListenerWithPriority(l, 1);
    return l;
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_)
        return;
    // Cleared first: a repeated call for this listener returns at once, and a dispatch under way
    // skips it.
    listener->registered_ = false;
    // Each side of the gap is closed in the neighbour or, where there is none, in the node.
    // Removing A from A, B, C makes B the node's first listener and clears B's back link.
    if (Node* n = listener->node_) {
        (listener->prevOnNode_ ? listener->prevOnNode_->nextOnNode_ : n->firstListener_) =
            listener->nextOnNode_;
        (listener->nextOnNode_ ? listener->nextOnNode_->prevOnNode_ : n->lastListener_) =
            listener->prevOnNode_;
        listener->prevOnNode_ = listener->nextOnNode_ = nullptr;
        --n->listenerCount_;
        listener->node_ = nullptr;
    }
    // The listener may have claimed several touches under different ids, each with a reference of
    // its own. The registration's reference is still held, so none of these releases is the last.
    for (auto& kv : touches_) {
        auto& c = kv.second->claimed;
        auto it = std::find(c.begin(), c.end(), listener);
        if (it != c.end()) {
            c.erase(it);
            listener->release();
        }
    }
    listeners_.removeSorted(listener->arrival_, [](const Registered& r) { return r.arrival; });
    listener->release();
}

void EventDispatcher::removeListenersForNode(Node* node) {
    // Those present now: a removal's release may run code that adds listeners to the node again.
    for (int n = node ? node->listenerCount_ : 0; n > 0 && node->firstListener_; --n)
        removeListener(node->firstListener_);
}

void EventDispatcher::removeListenersForNodeTree(Node* node) {
    if (!node)
        return;
    removeListenersForNode(node);
    for (Node* c : node->getChildren()) removeListenersForNodeTree(c);
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
    std::vector<EventListener*> list;
    listeners_.forAll([&](const Registered& r) {
        EventListener* l = r.listener;
        if (l->kind_ == EventListener::Kind::Custom &&
            static_cast<CustomListener*>(l)->getEventName() == name)
            list.push_back(l);
    });
    for (EventListener* l : list) removeListener(l);
}

void EventDispatcher::removeAllListeners() {
    std::vector<EventListener*> list;
    listeners_.forAll([&](const Registered& r) { list.push_back(r.listener); });
    for (EventListener* l : list) removeListener(l);
    for (auto& kv : touches_) {
        for (EventListener* l : kv.second->claimed) l->release();
        delete kv.second;
    }
    touches_.clear();
}

size_t EventDispatcher::getListenerCount() const {
    return listeners_.size();
}

// A listener without a node needs only to be registered and enabled. With a node, the node must
// run as well, and needVisible adds visibility through the whole tree; key and custom events and
// the later touch phases do not ask for that.
bool EventDispatcher::listening(const EventListener* l, bool needVisible) const {
    if (!l || !l->registered_ || !l->enabled_)
        return false;
    if (!l->node_)
        return true;
    if (!l->node_->isRunning())
        return false;
    return !needVisible || l->node_->isVisibleInTree();
}

// Draw order: children below z 0, the node, then the rest.
void EventDispatcher::visit(Node* node, EventListener::Kind kind, std::vector<EventListener*>& out,
                            bool needVisible) {
    if (needVisible && !node->isVisible())
        return;
    const auto& children = node->getChildren();
    // Both child loops share i: the first stops at the first child with z 0 or more and the second
    // goes on from there, which relies on the children being sorted by z. Children at -1, 0 and 2
    // give -1, the node, 0, 2; reversed for dispatch, 2 hears first.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(children[i], kind, out, needVisible);
    // Pushed last-first: the list is reversed for dispatch, which restores arrival order.
    for (EventListener* l = node->lastListener_; l; l = l->prevOnNode_)
        if (l->kind_ == kind)
            out.push_back(l);
    for (; i < children.size(); ++i) visit(children[i], kind, out, needVisible);
}

// Dispatch order: priority listeners below zero, node listeners topmost first, then the rest.
void EventDispatcher::collect(EventListener::Kind kind, std::vector<EventListener*>& out, bool needVisible) {
    std::vector<EventListener*> fixed;
    listeners_.forAll([&](const Registered& r) {
        if (!r.listener->node_ && r.listener->kind_ == kind)
            fixed.push_back(r.listener);
    });
    // The stable sort keeps listeners of equal priority in the order the list gave them.
    // Priorities 5, -2 and 1 come out as -2, the node listeners, 1, 5.
    std::stable_sort(fixed.begin(), fixed.end(), [](const EventListener* a, const EventListener* b) {
        return a->priority_ < b->priority_;
    });
    for (EventListener* l : fixed)
        if (l->priority_ < 0)
            out.push_back(l);
    // Node listeners are found through the running scene's tree, so one whose node is outside it
    // gets no touch or key; with no scene, only the priority listeners remain.
    std::vector<EventListener*> drawn;
    if (Scene* scene = Director::getInstance()->getRunningScene())
        visit(scene, kind, drawn, needVisible);
    out.insert(out.end(), drawn.rbegin(), drawn.rend());
    for (EventListener* l : fixed)
        if (l->priority_ > 0)
            out.push_back(l);
    // The caller owes one release for each entry.
    for (EventListener* l : out) l->retain();
}

bool EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, const Vec2& location) {
    listeners_.holdChanges();
    bool handled = false;
    if (phase == TouchPhase::Began) {
        // A new began on a live id replaces the old touch: its claimants get a cancel first.
        if (touches_.count(touchId))
            dispatchTouch(TouchPhase::Cancelled, touchId, location);
        auto* state = new TouchState();
        state->touch.setTouchInfo(touchId, location, true);
        touches_[touchId] = state;
        std::vector<EventListener*> list;
        collect(EventListener::Kind::Touch, list, true);
        Event event(Event::Type::Touch);
        for (EventListener* el : list) {
            if (!listening(el, true))
                continue;
            auto* l = static_cast<TouchListener*>(el);
            if (!l->onTouchBegan)
                continue;
            event.setCurrentTarget(l->getNode());
            bool claimed;
            {
                HoldNode hold(l->getNode());
                claimed = l->onTouchBegan(&state->touch, &event);
            }
            // The callback may have removed its own listener, or ended or replaced this touch id.
            // The claim counts only if the listener is still registered and the id still leads to
            // this state.
            if (claimed && l->isRegistered() && touches_.count(touchId) && touches_[touchId] == state) {
                l->retain();
                state->claimed.push_back(l);
                handled = true;
                if (l->isSwallowTouches())
                    break;
            }
            // Stopping works even without a claim, and is tested after the claim is stored, so a
            // listener that does both keeps its touch.
            if (event.isStopped())
                break;
        }
        for (EventListener* l : list) l->release();
        if (state->claimed.empty() && touches_.count(touchId) && touches_[touchId] == state) {
            touches_.erase(touchId);
            delete state;
        }
    } else {
        auto it = touches_.find(touchId);
        if (it != touches_.end()) {
            TouchState* state = it->second;
            bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
            if (finished)
                touches_.erase(it);  // callbacks may begin a new touch with the same id
            state->touch.setTouchInfo(touchId, location, false);
            // A copy, since removeListener erases from claimed while callbacks run; the extra
            // retain keeps the copy's entries alive through the loop.
            std::vector<EventListener*> list = state->claimed;
            for (EventListener* l : list) l->retain();
            Event event(Event::Type::Touch);
            for (EventListener* el : list) {
                auto* l = static_cast<TouchListener*>(el);
                if (!l->isRegistered())
                    continue;
                // A cancel skips this check, so a claimant that was disabled or whose node stopped
                // running still hears that its touch is over.
                if (phase != TouchPhase::Cancelled && !listening(l, false))
                    continue;
                handled = true;
                event.setCurrentTarget(l->getNode());
                HoldNode hold(l->getNode());
                switch (phase) {
                    case TouchPhase::Moved:
                        if (l->onTouchMoved)
                            l->onTouchMoved(&state->touch, &event);
                        break;
                    case TouchPhase::Ended:
                        if (l->onTouchEnded)
                            l->onTouchEnded(&state->touch, &event);
                        break;
                    case TouchPhase::Cancelled:
                        if (l->onTouchCancelled)
                            l->onTouchCancelled(&state->touch, &event);
                        break;
                    case TouchPhase::Began:
                        break;
                }
                if (event.isStopped())
                    break;
            }
            for (EventListener* l : list) l->release();
            // This state left touches_ before the callbacks, so removeListener could not reach its
            // claimed list, and the references are all dropped here.
            if (finished) {
                for (EventListener* l : state->claimed) l->release();
                delete state;
            }
        }
    }
    listeners_.releaseChanges();
    return handled;
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    listeners_.holdChanges();
    std::vector<EventListener*> list;
    collect(EventListener::Kind::Keyboard, list, false);
    Event event(Event::Type::Keyboard);
    for (EventListener* el : list) {
        if (!listening(el, false))
            continue;
        auto* l = static_cast<KeyboardListener*>(el);
        event.setCurrentTarget(l->getNode());
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        HoldNode hold(l->getNode());
        if (fn)
            fn(code, &event);
        if (event.isStopped())
            break;
    }
    for (EventListener* l : list) l->release();
    listeners_.releaseChanges();
}

// Walks the list itself, not the scene tree, so draw order and priority play no part here and a
// running node is heard wherever it hangs. userData is handed on as a bare pointer and must stay
// valid until this returns.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    listeners_.holdChanges();
    std::vector<EventListener*> list;
    listeners_.forAll([&](const Registered& r) {
        EventListener* l = r.listener;
        if (l->kind_ == EventListener::Kind::Custom &&
            static_cast<CustomListener*>(l)->getEventName() == name) {
            l->retain();
            list.push_back(l);
        }
    });
    CustomEvent event(name, userData);
    for (EventListener* el : list) {
        if (!listening(el, false))
            continue;
        auto* l = static_cast<CustomListener*>(el);
        event.setCurrentTarget(l->getNode());
        HoldNode hold(l->getNode());
        if (l->onEvent)
            l->onEvent(&event);
        if (event.isStopped())
            break;
    }
    for (EventListener* l : list) l->release();
    listeners_.releaseChanges();
}

}  // namespace engine
