#include "ScreenBase.h"

#include "EventManger.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

ScreenBase::ScreenBase() = default;

ScreenBase::~ScreenBase() {
    // A screen destroyed without leaving (never entered) still drops its records.
    unRegisterAllCmdEvents();
    if (m_timeline)
        m_timeline->release();
    if (m_keys)
        m_keys->release();
    if (m_touches)
        m_touches->release();
}

bool ScreenBase::init() {
    return engine::Layer::init();
}

void ScreenBase::useLayout(const std::string& file, Moment when) {
    m_layoutFile = file;
    if (when == Moment::Creation)
        build();
}

void ScreenBase::build() {
    if (m_built)
        return;
    m_built = true;
    if (!m_layoutFile.empty()) {
        m_root = engine::LayoutLoader::createNode(m_layoutFile);
        if (m_root) {
            m_root->setContentSize(engine::Director::getInstance()->getVisibleSize());
            addChild(m_root);
            m_timeline = engine::LayoutLoader::createTimeline(m_layoutFile);
            if (m_timeline) {
                m_timeline->retain();
                m_baseSpeed = m_timeline->getTimeSpeed();
                m_root->runAction(m_timeline);
            }
        }
    }
    bindWidgets();
}

bool ScreenBase::playLayout(int from, int to, bool loop, float speedFactor, std::function<void()> lastFrame) {
    if (!m_timeline || !m_root)
        return false;
    // A timeline stopped by a removal without clean-up runs again on the root.
    if (!m_timeline->getTarget())
        m_root->runAction(m_timeline);
    m_timeline->setTimeSpeed(m_baseSpeed * speedFactor);
    m_timeline->gotoFrameAndPlay(from, to, loop);
    m_timeline->setLastFrameCallFunc(std::move(lastFrame));
    return true;
}

void ScreenBase::onEnter() {
    engine::Layer::onEnter();
    build();
    if (!m_registered)
        registerCommands();
    addListeners();
}

void ScreenBase::onExit() {
    unRegisterAllCmdEvents();
    m_registered = false;
    engine::Layer::onExit();
}

void ScreenBase::registerCommands() {
    if (m_registered || m_commands.empty())
        return;
    m_registered = true;
    for (const Entry& e : m_commands) registerCmdEventFor(this, e.command, e.handler);
}

void ScreenBase::listenKeys(std::function<void(engine::KeyCode)> released) {
    if (!m_keys) {
        m_keys = engine::KeyboardListener::create();
        m_keys->retain();
    }
    m_keys->onKeyReleased = [released = std::move(released)](engine::KeyCode code, engine::Event*) {
        if (released)
            released(code);
    };
    if (isRunning())
        addListeners();
}

void ScreenBase::listenTouches(std::function<bool(engine::Touch*)> began,
                               std::function<void(engine::Touch*)> ended, bool swallow,
                               std::function<void(engine::Touch*)> moved) {
    if (!m_touches) {
        m_touches = engine::TouchListener::create();
        m_touches->retain();
    }
    m_touches->setSwallowTouches(swallow);
    m_touches->onTouchBegan = [began = std::move(began)](engine::Touch* t, engine::Event*) {
        return began ? began(t) : true;
    };
    m_touches->onTouchEnded = [ended = std::move(ended)](engine::Touch* t, engine::Event*) {
        if (ended)
            ended(t);
    };
    m_touches->onTouchMoved = [moved = std::move(moved)](engine::Touch* t, engine::Event*) {
        if (moved)
            moved(t);
    };
    if (isRunning())
        addListeners();
}

void ScreenBase::addListeners() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // A listener stays registered while the node lives; only a clean-up removes it.
    if (m_keys && !m_keys->isRegistered())
        dispatcher->addListenerWithNode(m_keys, this);
    if (m_touches && !m_touches->isRegistered())
        dispatcher->addListenerWithNode(m_touches, this);
}

void ScreenBase::closeSelf() {
    if (!getParent())
        return;
    // Kept until the end of the frame, so the caller's remaining lines still find a live object.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

engine::Node* ScreenBase::findPath(engine::Node* parent, const std::string& path) {
    if (!parent)
        return nullptr;
    return engine::LayoutLoader::findByPath(parent, path);
}

void ScreenBase::prepareButton(engine::Button* button, float zoom) {
    button->setTouchEnabled(true);
    button->setPressedActionEnabled(true);
    button->setZoomScale(zoom);
}

engine::Button* ScreenBase::onRelease(const std::string& path, std::function<void()> fn, float zoom) {
    return onReleaseOf(widget<engine::Button>(path), std::move(fn), zoom);
}

engine::Button* ScreenBase::onReleaseOf(engine::Button* button, std::function<void()> fn, float zoom) {
    if (!button)
        return nullptr;
    prepareButton(button, zoom);
    button->addTouchEventListener([fn = std::move(fn)](engine::Ref* sender, TouchType type) {
        if (type != TouchType::ENDED || !fn)
            return;
        // The button (and so the screen above it) lives through the call.
        engine::RefPtr<engine::Ref> hold(sender);
        fn();
    });
    return button;
}

bool ScreenBase::unreadableBody(int length, google::protobuf::MessageLite& message) {
    {
        message.Clear();
        // Several handlers may read one frame: one line per frame.
        static uint64_t s_logged = ~uint64_t(0);
        EventManger* events = EventManger::getInstance();
        if (s_logged != events->dispatchSerial() || events->currentCommand() == 0) {
            s_logged = events->dispatchSerial();
            engine::log("command %d: body of %d bytes does not parse as %s; ignored",
                        events->currentCommand(), length, message.GetTypeName().c_str());
        }
        return false;
    }
    return true;
}

bool ScreenBase::isBackKey(engine::KeyCode code) {
    return code == engine::KeyCode::Back || code == engine::KeyCode::Backspace ||
           code == engine::KeyCode::Return;
}
