#include "ScreenBase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

#include "EventManger.h"
#include "WidgetKit.h"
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
    resolveRows();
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
    reserveCommands(m_commands.size());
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
        Hold hold(sender, screenOf(dynamic_cast<engine::Node*>(sender)));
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

ScreenBase::Hold::Hold(engine::Ref* touched, engine::Node* above) : sender(touched), screen(above) {}

ScreenBase* ScreenBase::screenOf(engine::Node* node) {
    for (; node; node = node->getParent())
        if (auto* screen = dynamic_cast<ScreenBase*>(node))
            return screen;
    return nullptr;
}

ScreenBase::WidgetRow& ScreenBase::WidgetRow::onTap(std::function<void()> fn) {
    m_tap = std::move(fn);
    m_touch = nullptr;
    return *this;
}

ScreenBase::PathRange ScreenBase::rangeOf(std::string_view path) {
    PathRange r;
    const size_t open = path.find('{');
    const size_t dash = open == std::string::npos ? open : path.find('-', open);
    const size_t close = dash == std::string::npos ? dash : path.find('}', dash);
    if (close == std::string::npos)
        return r;
    r.found = true;
    r.open = open;
    r.close = close;
    // Each number ends at the '-' or '}' after it, where atoi stops.
    r.from = dash > open + 1 ? std::atoi(path.data() + open + 1) : 0;
    r.to = std::atoi(path.data() + dash + 1);
    return r;
}

void ScreenBase::PathRange::spell(std::string_view path, size_t i, std::string& out) const {
    char number[16];
    const int n = std::snprintf(number, sizeof number, "%d", from + int(i));
    out.assign(path.data(), open);
    out.append(number, size_t(n));
    out.append(path.substr(close + 1));
}

std::vector<std::string> ScreenBase::expandPath(const std::string& path) {
    const PathRange range = rangeOf(path);
    if (!range.found)
        return {path};
    std::vector<std::string> out(range.count());
    for (size_t i = 0; i < out.size(); ++i) range.spell(path, i, out[i]);
    return out;
}

void ScreenBase::widgets(std::vector<WidgetRow> rows) {
    // Screens declare several batches: room for this one, still growing by doubling.
    if (m_rows.size() + rows.size() > m_rows.capacity())
        m_rows.reserve(std::max(m_rows.size() + rows.size(), 2 * m_rows.capacity()));
    for (WidgetRow& row : rows) m_rows.push_back(std::move(row));
    // Declared while building (from bindWidgets): resolved at once, the handles are used next.
    if (m_built)
        resolveRows();
}

std::vector<std::string> ScreenBase::declaredPaths() const {
    std::vector<std::string> paths;
    for (const WidgetRow& row : m_rows) {
        if (row.m_optional)
            continue;
        for (std::string& p : expandPath(std::string(row.path()))) paths.push_back(std::move(p));
    }
    return paths;
}

void ScreenBase::resolveRows() {
    // Rows only fill handles and set states, so the tree keeps its shape for the whole batch; a later
    // batch (after bindWidgets changed the tree) starts afresh. The buffers' room is kept for the next
    // batch of any screen (screens are built on the main thread; a batch resolved inside another one
    // uses its own).
    static Steps s_kept;
    static bool s_busy = false;
    Steps local;
    const bool nested = s_busy;
    Steps& steps = nested ? local : s_kept;
    steps.path.clear();
    steps.ends.clear();
    s_busy = true;
    while (m_resolved < m_rows.size()) resolve(m_resolved++, steps);
    s_busy = nested;
}

engine::Node* ScreenBase::walk(engine::Node* from, std::string_view path, Steps& steps) const {
    // The longest run of whole steps this path shares with the last one starts the walk.
    engine::Node* node = from;
    size_t pos = 0;
    size_t kept = 0;
    for (; kept < steps.ends.size(); ++kept) {
        const size_t end = steps.ends[kept].first;
        if (end > path.size() || (end < path.size() && path[end] != '/') ||
            path.compare(0, end, std::string_view(steps.path).substr(0, end)) != 0)
            break;
        node = steps.ends[kept].second;
        pos = end + 1;
    }
    steps.ends.resize(kept);
    steps.path.assign(path.data(), path.size());
    if (kept > 0 && steps.ends.back().first == path.size())
        return node;
    // The same steps as widget(): a direct child by name, else the first of that name below.
    std::string& step = steps.step;
    while (node) {
        size_t slash = path.find('/', pos);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        step.assign(path.data() + pos, end - pos);
        if (!step.empty()) {
            engine::Node* next = node->getChildByName(step);
            node = next ? next : node->findByName(step);
        }
        steps.ends.emplace_back(end, node);
        if (slash == std::string::npos)
            break;
        pos = slash + 1;
    }
    return node;
}

void ScreenBase::resolve(std::size_t index, Steps& steps) {
    WidgetRow& row = m_rows[index];
    engine::Node* from = m_root ? m_root : this;
    // A range's paths are made one at a time in the batch's buffer, as expandPath() spells them.
    const std::string_view whole = row.path();
    const PathRange range = rangeOf(whole);
    const size_t count = range.found ? range.count() : 1;
    for (size_t i = 0; i < count; ++i) {
        if (range.found)
            range.spell(whole, i, steps.expanded);
        const std::string_view path = range.found ? std::string_view(steps.expanded) : whole;
        engine::Node* node = walk(from, path, steps);
        bool typed = row.m_fill ? row.m_fill(i, node) : true;
        auto* w = typed ? dynamic_cast<engine::Widget*>(node) : nullptr;
        if (!node || !typed ||
            ((row.m_touch || row.m_tap || row.m_enabled >= 0 || row.m_pressed || row.m_touchable) && !w)) {
            if (row.m_optional)
                continue;
            static std::mutex s_lock;
            static std::set<std::string> s_logged;
            std::lock_guard<std::mutex> lock(s_lock);
            const std::string shown(path);
            if (s_logged.insert(std::string(getTypeName()) + "\n" + shown).second)
                engine::log("%s: widget %s %s", getTypeName(), shown.c_str(),
                            node ? "is not of the kind the screen binds" : "is not in the layout");
            if (!node || !typed)
                continue;
        }
        if (row.m_visible >= 0)
            node->setVisible(row.m_visible == 1);
        if (!w)
            continue;
        if (row.m_enabled >= 0)
            WidgetKit::setUsable(w, row.m_enabled == 1);
        if (row.m_touchable)
            w->setTouchEnabled(true);
        if (row.m_pressed) {
            if (auto* button = dynamic_cast<engine::Button*>(w)) {
                button->setPressedActionEnabled(true);
                if (!row.m_ownZoom)
                    button->setZoomScale(row.m_zoom);
            }
        }
        // The listener names the row by its place in the table (two words: no heap block per bound
        // widget); the table only grows, and is the screen's for its whole life.
        ScreenBase* self = this;
        if (row.m_touch) {
            w->addTouchEventListener([self, index](engine::Ref* sender, TouchType type) {
                Hold hold(sender, self);
                // A copy: the call may declare rows, which moves the table.
                auto fn = self->m_rows[index].m_touch;
                fn(sender, type);
            });
        } else if (row.m_tap) {
            w->addTouchEventListener([self, index](engine::Ref* sender, TouchType type) {
                if (type != TouchType::ENDED)
                    return;
                Hold hold(sender, self);
                auto fn = self->m_rows[index].m_tap;
                fn();
            });
        }
    }
}
