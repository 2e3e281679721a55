/*
 * Turns touches into widget callbacks and clones widget trees. A listener, created once the widget
 * is touch-enabled and on stage, feeds the phase methods, which update the pressed state, call the
 * widget's own handlers and then pass the event to parent widgets. Cloning creates an instance of
 * the right class, then copies base properties, subclass state and children in that order.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/ui/Texture.h"

namespace engine {

void PictureName::set(const std::string& name, const Texture* texture) {
    // A texture that has not been named has a null shared name and takes the copying path.
    if (!texture || !texture->getSharedName() || texture->getName() != name) {
        set(name);
        return;
    }
    own_.clear();
    shared_ = texture->getSharedName();
}

// Widgets are placed by their centre unless a container says otherwise.
Widget::Widget() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Widget::~Widget() {
    if (listener_)
        listener_->release();
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    // A listener created later reads swallow_ in listen(), so the setting holds in either order.
    if (listener_)
        listener_->setSwallowTouches(swallow);
}

// Enabling off stage just stores the flag, and onEnter() creates the listener. Disabling leaves an
// existing listener registered; acceptsTouchAt() then refuses new touches.
void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (enabled && isRunning())
        listen();
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_)
        listen();
}

void Widget::listen() {
    // Cleanup drops node listeners; a widget added again needs a fresh one.
    if (listener_ && listener_->isRegistered())
        return;
    if (listener_)
        listener_->release();
    listener_ = TouchListener::create();
    // The widget's own reference, given back in the destructor or when a fresh listener replaces
    // this one.
    listener_->retain();
    listener_->setSwallowTouches(swallow_);
    // The handlers hold a plain pointer, so the listener does not keep its widget alive. The phase
    // methods are virtual, so subclass overrides run.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addListenerWithNode(listener_, this);
}

bool Widget::acceptsTouchAt(const Vec2& worldPoint) const {
    return touchEnabled_ && enabled_ && isRunning() && isVisibleInTree() && hitTest(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!acceptsTouchAt(touch->getLocation()))
        return false;
    touchBegan_ = touch->getLocation();
    highlighted_ = true;
    pressStateChanged();
    fireTouch(TouchEventType::BEGAN);
    propagateTouch(TouchEventType::BEGAN, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMoved_ = touch->getLocation();
    bool inside = hitTest(touchMoved_);
    // The hook runs when the touch crosses the widget's edge, not on each move; MOVED is sent
    // either way, even from outside.
    if (inside != highlighted_) {
        highlighted_ = inside;
        pressStateChanged();
    }
    fireTouch(TouchEventType::MOVED);
    propagateTouch(TouchEventType::MOVED, touch);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEnded_ = touch->getLocation();
    // The widget may have been disabled or hidden while pressed; then the release does not act.
    bool acts = enabled_ && touchEnabled_ && isVisibleInTree() && hitTest(touchEnded_);
    highlighted_ = false;
    pressStateChanged();
    // Handlers below may remove the widget, and propagateTouch() still needs it afterwards.
    retain();
    if (acts) {
        // Goes through the virtual hook, whose base version fires ENDED and the click. Subclass
        // work on a release thus comes before the ancestors hear of it.
        releaseUpEvent();
        propagateTouch(TouchEventType::ENDED, touch);
    } else {
        cancelUpEvent();
        fireTouch(TouchEventType::CANCELED);
        propagateTouch(TouchEventType::CANCELED, touch);
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    highlighted_ = false;
    pressStateChanged();
    cancelUpEvent();
    fireTouch(TouchEventType::CANCELED);
    propagateTouch(TouchEventType::CANCELED, touch);
}

// The flag is read on the widget that was touched; ancestors pass the event on without checking
// their own.
void Widget::propagateTouch(TouchEventType type, Touch* touch) {
    if (!propagate_)
        return;
    if (auto* p = dynamic_cast<Widget*>(getParent()))
        p->interceptTouchEvent(type, this, touch);
}

// The sender stays the touched widget all the way up. The climb ends at the first parent that is
// not a widget, so a plain node in between hides the event from widgets above it.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (auto* p = dynamic_cast<Widget*>(getParent()))
        p->interceptTouchEvent(type, sender, touch);
}

void Widget::releaseUpEvent() {
    fireTouch(TouchEventType::ENDED);
}

void Widget::fireTouch(TouchEventType type) {
    retain();
    // Copies: a handler may rebind or remove this widget.
    if (auto cb = touchCallback_)
        cb(this, type);
    // The click callback is read after the touch callback has run, so a click handler bound during
    // ENDED is the one called.
    if (type == TouchEventType::ENDED)
        if (auto click = clickCallback_)
            click(this);
    release();
}

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void copyNodeProperties(const Node* from, Node* to) {
    to->setName(from->getName());
    to->setTag(from->getTag());
    to->setVisible(from->isVisible());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setContentSize(from->getContentSize());
    to->setPosition(from->getPosition());
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setRotation(from->getRotation());
    to->setSkewX(from->getSkewX());
    to->setSkewY(from->getSkewY());
    to->setOpacity(from->getOpacity());
    to->setColor(from->getColor());
    to->setLocalZOrder(from->getLocalZOrder());
    to->setUserData(from->getUserData());
}

// Fields are assigned directly, without the virtual setters and their side effects. A
// touch-enabled copy therefore has no listener until it enters the stage.
void Widget::copyProperties(const Widget* model) {
    copyNodeProperties(model, this);
    enabled_ = model->enabled_;
    bright_ = model->bright_;
    touchEnabled_ = model->touchEnabled_;
    swallow_ = model->swallow_;
    picture_ = model->picture_;
    touchCallback_ = model->touchCallback_;
    clickCallback_ = model->clickCallback_;
}

void Widget::copyClonedChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        if (Node* copy = cloneNode(child))
            addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}

// Subclasses supply the instance through createCloneInstance(); a null one ends the clone before
// anything is copied.
Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy)
        return nullptr;
    copy->copyProperties(this);
    copy->copySpecialProperties(this);
    copy->copyClonedChildren(this);
    return copy;
}

Node* cloneNode(const Node* node) {
    if (!node)
        return nullptr;
    if (auto* w = dynamic_cast<const Widget*>(node))
        return w->clone();
    // A node that is not a widget is copied as a plain Node whatever its class, with node-level
    // properties and children. Widgets further down still go through clone().
    Node* copy = Node::create();
    copyNodeProperties(node, copy);
    for (Node* child : node->getChildren())
        if (Node* c = cloneNode(child))
            copy->addChild(c, child->getLocalZOrder(), child->getTag());
    return copy;
}

}  // namespace engine
