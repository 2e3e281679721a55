#pragma once
// Base of every ui node: enabled / bright / touchable flags, phased touch and click listeners, the
// picture it shows, deep cloning. A touchable widget claims touches that begin on it (through visible
// ancestors, topmost first) and swallows them.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

namespace engine {

class Texture;

// A picture's name as a widget keeps it: a copy of its own, or the name of the texture it shows, shared
// with every other holder (a layout's pictures then cost no string each).
class PictureName {
public:
    const std::string& get() const { return shared_ ? *shared_ : own_; }
    void set(const std::string& name) {
        shared_.reset();
        own_ = name;
    }
    // Shares the texture's name when it is the same name, else copies it.
    void set(const std::string& name, const Texture* texture);
    bool empty() const { return get().empty(); }

private:
    std::string own_;
    std::shared_ptr<const std::string> shared_;
};

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    ENGINE_CREATE(Widget)
    Widget();
    ~Widget() override;
    const char* getTypeName() const override { return "Widget"; }

    // A disabled widget ignores touches; brightness is only its look.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    // A widget listens for touches from its first touch-enabled moment on the stage: most widgets of a
    // layout never take a touch, and a listener each made every screen build and removal pay for them.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // Pressed and the touch still on it.
    bool isHighlighted() const { return highlighted_; }

    // Binding again replaces the earlier listener.
    void addTouchEventListener(TouchCallback cb) { touchCallback_ = std::move(cb); }
    void addClickEventListener(ClickCallback cb) { clickCallback_ = std::move(cb); }

    // Picture shown (file or frame name); "" for none.
    virtual std::string getPictureName() const { return picture_.get(); }
    // Text shown, for scene dumps.
    virtual std::string getDumpText() const { return {}; }

    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // Deep copy: properties, listeners and every child (names, tags, sizes kept). Autoreleased.
    Widget* clone() const;

    // Whether a touch may start on this widget now (flags, visibility through ancestors, hit test).
    bool acceptsTouchAt(const Vec2& worldPoint) const;

    // Touch phases, called by the widget's listener; subclasses extend them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void onEnter() override;

    // A child's touch phases reach its ancestors (lists select the item a button sits in).
    void setPropagateTouchEvents(bool p) { propagate_ = p; }
    bool isPropagateTouchEvents() const { return propagate_; }
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

protected:
    virtual Widget* createCloneInstance() const;
    // Copies the subclass's own state from the model (after the base properties).
    virtual void copySpecialProperties(const Widget* /*model*/) {}
    // Children to copy in a clone (containers hide their inner parts).
    virtual void copyClonedChildren(const Widget* model);
    void copyProperties(const Widget* model);
    // Fires the touch callback and, for ENDED, the click callback; the widget is kept alive meanwhile.
    void fireTouch(TouchEventType type);
    void propagateTouch(TouchEventType type, Touch* touch);
    // Hook for subclasses that act on a release on the widget (check box toggling, list selection).
    virtual void releaseUpEvent();
    virtual void cancelUpEvent() {}
    virtual void pressStateChanged() {}
    void setPictureName(const std::string& n) { picture_.set(n); }
    void setPictureName(const std::string& n, const Texture* shown) { picture_.set(n, shown); }

    bool enabled_ = true;
    bool bright_ = true;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool propagate_ = true;
    PictureName picture_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;

private:
    // Registers the touch listener unless it is registered already.
    void listen();

    TouchListener* listener_ = nullptr;
};

// Copies the node-level properties of a plain node into another.
void copyNodeProperties(const Node* from, Node* to);
// Deep copy of any node: widgets through clone(), other nodes property by property. Autoreleased.
Node* cloneNode(const Node* node);

}  // namespace engine
