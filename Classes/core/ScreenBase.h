#pragma once
// The base of every screen layer: its layout and timeline loaded once, widgets bound once, one command
// table registered at the declared moment and dropped on leaving, key and touch listeners added once,
// children opened by tag (an older one goes first), a safe close from its own callbacks, widget helpers
// and the body reader every handler uses.
//
//   class mailLayer : public ScreenBase {
//       SCREEN_CREATE(mailLayer)
//       bool init() override {
//           if (!ScreenBase::init()) return false;
//           useLayout("mail.csb");                                   // loaded once, on first entering
//           commands<mailLayer>(Moment::Entering, {{game_cmd::MAIL_LIST_RESP, &mailLayer::ListResp}});
//           listenKeys([this](engine::KeyCode k) { if (isBackKey(k)) closeSelf(); });
//           return true;
//       }
//       void bindWidgets() override {                             // the binding table, then what computes
//           widgets({tap("Panel_1/Button_close", [this] { closeSelf(); }),
//                    fill("Panel_1/Text_{1-3}", m_lines).shown(false)});
//       }
//       void ListResp(const char* body, int length, int result, void*) {
//           logic_msg::MailList msg;
//           if (result != 0 || !readBody(body, length, msg)) return;   // unparsable: logged, absent
//       }
//   };
#include <google/protobuf/message_lite.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EventID.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace engine {
class Timeline;
}

// create() for a screen: builds, runs init(), autoreleases; null when init() fails.
#define SCREEN_CREATE(T)                       \
public:                                        \
    ENGINE_CREATE(T)                           \
    const char* getTypeName() const override { \
        return #T;                             \
    }                                          \
                                               \
public:

class ScreenBase : public engine::Layer, public EventID {
public:
    using TouchType = engine::Widget::TouchEventType;
    // When a screen's command table is registered: at once (creation) or each time it enters.
    enum class Moment { Creation, Entering };

    template <class T>
    struct Command {
        int command;
        void (T::*handler)(const char* body, int length, int result, void* target);
    };

    ~ScreenBase() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- what the screen is made of (declare in init) ---

    // The layout file, loaded once (at once for Creation, else on first entering) and added as the
    // screen's first child, sized to the visible screen; its timeline is created once and runs on it.
    void useLayout(const std::string& file, Moment when = Moment::Entering);
    // The command table in its fixed order. Creation: registered now; Entering: on every entering.
    // Either way removed on leaving (and registered again on a later entering).
    template <class T>
    void commands(Moment when, std::initializer_list<Command<T>> table) {
        m_commandsWhen = when;
        m_commands.clear();
        m_commands.reserve(table.size());
        for (const Command<T>& c : table)
            m_commands.push_back({c.command, static_cast<MsgParserFunc>(c.handler)});
        if (when == Moment::Creation)
            registerCommands();
    }
    // Appends to the table (a subclass's own commands after its base's), registered like the rest.
    template <class T>
    void moreCommands(std::initializer_list<Command<T>> table) {
        m_commands.reserve(m_commands.size() + table.size());
        for (const Command<T>& c : table) {
            m_commands.push_back({c.command, static_cast<MsgParserFunc>(c.handler)});
            if (m_registered)
                registerCmdEventFor(this, c.command, static_cast<MsgParserFunc>(c.handler));
        }
    }
    // Key releases and touches: the listener is added on entering, once however often the screen enters.
    void listenKeys(std::function<void(engine::KeyCode)> released);
    void listenTouches(std::function<bool(engine::Touch*)> began, std::function<void(engine::Touch*)> ended,
                       bool swallow = true, std::function<void(engine::Touch*)> moved = nullptr);

    // --- during its life ---

    engine::Node* layoutRoot() const { return m_root; }
    const std::string& usedLayout() const { return m_layoutFile; }
    engine::Timeline* layoutTimeline() const { return m_timeline; }
    // Plays the layout's timeline frames from..to at speed x factor (lastFrame after a one-shot play).
    bool playLayout(int from, int to, bool loop, float speedFactor = 1.f,
                    std::function<void()> lastFrame = nullptr);
    bool isBuilt() const { return m_built; }
    bool commandsRegistered() const { return m_registered; }

    // Child T under tag at z, positioned at the origin; an older child at that tag is removed first.
    template <class T>
    T* openChild(int tag, int z) {
        return openChildOf<T>(this, tag, z);
    }
    template <class T>
    static T* openChildOf(engine::Node* parent, int tag, int z) {
        if (!parent)
            return nullptr;
        parent->removeChildByTag(tag);
        T* child = T::create();
        if (!child)
            return nullptr;
        child->setPosition(0, 0);
        parent->addChild(child, z, tag);
        return child;
    }
    // Leaves the parent; safe from the screen's own handlers and callbacks (destroyed after the frame).
    void closeSelf();

    // Widget by name path from the layout root (each step a direct child, else depth-first), as W.
    template <class W = engine::Node>
    W* widget(const std::string& path) const {
        return widgetIn<W>(m_root ? m_root : const_cast<ScreenBase*>(this), path);
    }
    template <class W = engine::Node>
    static W* widgetIn(engine::Node* parent, const std::string& path) {
        return dynamic_cast<W*>(findPath(parent, path));
    }
    // The button acts when a touch ends on it; pressed zoom as given. Null when absent.
    engine::Button* onRelease(const std::string& path, std::function<void()> fn, float zoom = -0.1f);
    static engine::Button* onReleaseOf(engine::Button* button, std::function<void()> fn, float zoom = -0.1f);
    // Every touch phase to a member (handlers that check the phase themselves).
    template <class T>
    engine::Button* bindTouch(engine::Node* parent, const std::string& path,
                              void (T::*fn)(engine::Ref*, TouchType), float zoom = -0.1f) {
        auto* button = widgetIn<engine::Button>(parent, path);
        if (!button)
            return nullptr;
        T* self = static_cast<T*>(this);
        prepareButton(button, zoom);
        button->addTouchEventListener([self, fn](engine::Ref* sender, TouchType type) {
            Hold hold(sender, self);
            (self->*fn)(sender, type);
        });
        return button;
    }

    // --- the binding table ---
    // One row: a path from the layout root (each step a direct child, else depth-first; "Text_{1-4}"
    // stands for Text_1 .. Text_4), the handle or handles it fills, the tap it binds, the visibility and
    // enabled state it starts in. A path absent from the layout (or not of the handle's type) stays
    // null: logged once per screen type and path, and left alone.
    class WidgetRow {
    public:
        // A string literal is kept where it stands (most tables are literals: no copy per row); any
        // other text is copied in. A writable array could change or die before the row resolves.
        template <std::size_t N>
        explicit WidgetRow(const char (&literal)[N]) : m_literal(literal) {}
        template <std::size_t N>
        explicit WidgetRow(char (&)[N]) = delete;
        explicit WidgetRow(std::string path) : m_owned(std::move(path)) {}
        WidgetRow& shown(bool on) {
            m_visible = on ? 1 : 0;
            return *this;
        }
        // Enabled, touchable and bright together (a widget that is not usable looks it).
        WidgetRow& enabled(bool on) {
            m_enabled = on ? 1 : 0;
            return *this;
        }
        // A button zoomed as given while pressed.
        WidgetRow& pressed(float zoom = -0.1f) {
            m_pressed = true;
            m_zoom = zoom;
            m_ownZoom = false;
            return *this;
        }
        // A button that moves when pressed, by the zoom its layout gives.
        WidgetRow& pressedAsLaidOut() {
            m_pressed = true;
            m_ownZoom = true;
            return *this;
        }
        // Takes touches (a layout may leave a widget untouchable).
        WidgetRow& touchable() {
            m_touchable = true;
            return *this;
        }
        // Acts when a touch ends on the widget.
        WidgetRow& onTap(std::function<void()> fn);
        // Every touch phase (handlers that check the phase or read the sender).
        WidgetRow& onTouch(std::function<void(engine::Ref*, TouchType)> fn) {
            m_touch = std::move(fn);
            m_tap = nullptr;
            return *this;
        }
        // Absent from some layouts the screen serves: not logged, not listed for the layout check.
        WidgetRow& optional() {
            m_optional = true;
            return *this;
        }
        std::string_view path() const { return m_literal ? std::string_view(m_literal) : m_owned; }

    private:
        friend class ScreenBase;
        const char* m_literal = nullptr;
        std::string m_owned;
        // Fills slot i with the node (null when absent); false when the node is not of the handle's type.
        std::function<bool(std::size_t, engine::Node*)> m_fill;
        std::function<void(engine::Ref*, TouchType)> m_touch;
        std::function<void()> m_tap;  // kept apart from m_touch: one wrapper fewer per bound tap
        int m_visible = -1;
        int m_enabled = -1;
        bool m_pressed = false;
        bool m_ownZoom = false;
        bool m_touchable = false;
        float m_zoom = -0.1f;
        bool m_optional = false;
    };
    // A row that fills one handle of type W.
    template <class P, class W>
    static WidgetRow fill(P&& path, W*& handle) {
        WidgetRow row(std::forward<P>(path));
        W** slot = &handle;
        row.m_fill = [slot](std::size_t i, engine::Node* node) {
            W* typed = dynamic_cast<W*>(node);
            if (i == 0)
                *slot = typed;
            return !node || typed;
        };
        return row;
    }
    // A row over a range path that fills an array of handles in order.
    template <class P, class W, std::size_t N>
    static WidgetRow fill(P&& path, W* (&handles)[N]) {
        WidgetRow row(std::forward<P>(path));
        W** slots = handles;
        row.m_fill = [slots](std::size_t i, engine::Node* node) {
            W* typed = dynamic_cast<W*>(node);
            if (i < N)
                slots[i] = typed;
            return !node || typed;
        };
        return row;
    }
    // A row with only a tap.
    // (Chained on a named row and returned by name: a chain returns a reference, which would be copied.)
    template <class P>
    static WidgetRow tap(P&& path, std::function<void()> fn, float zoom = -0.1f) {
        WidgetRow row(std::forward<P>(path));
        row.touchable().pressed(zoom).onTap(std::move(fn));
        return row;
    }
    // A row that fills the handle and acts when a touch ends on it.
    template <class P, class W>
    static WidgetRow tapFill(P&& path, W*& handle, std::function<void()> fn, float zoom = -0.1f) {
        WidgetRow row = fill(std::forward<P>(path), handle);
        row.touchable().pressed(zoom).onTap(std::move(fn));
        return row;
    }
    // A row that fills nothing (a state or a listener on a widget the screen does not keep).
    template <class P>
    static WidgetRow at(P&& path) {
        return WidgetRow(std::forward<P>(path));
    }

    // Resolves the rows against the layout (now when the screen is built, else when it is).
    void widgets(std::vector<WidgetRow> rows);
    // A binding table of rows made in the call, each moved into place (every argument is moved from):
    // an initializer list's rows can only be copied, path and tap, which a screen opened often pays on
    // every build.
    template <class... Rows>
    static std::vector<WidgetRow> rowList(Rows&&... rows) {
        std::vector<WidgetRow> list;
        list.reserve(sizeof...(rows));
        (list.push_back(std::move(rows)), ...);
        return list;
    }
    // Every path the screen's table looks up (ranges expanded, optional rows left out).
    std::vector<std::string> declaredPaths() const;
    // "Text_{1-3}" -> Text_1, Text_2, Text_3; a path without a range is itself.
    static std::vector<std::string> expandPath(const std::string& path);

    // The body as M. A body that does not parse is absent: logged once with the command, false.
    static bool readBody(const char* body, int length, google::protobuf::MessageLite& message) {
        if (length >= 0 && (body || length == 0) && message.ParsePartialFromArray(body, length))
            return true;
        return unreadableBody(length, message);
    }
    template <class M>
    static bool readBody(const char* body, int length, M& message) {
        return readBody(body, length, static_cast<google::protobuf::MessageLite&>(message));
    }

    // Back keys: back / escape, backspace, return (not enter).
    static bool isBackKey(engine::KeyCode code);

protected:
    ScreenBase();
    // Runs once, right after the layout loads (or on first entering when the screen has none).
    virtual void bindWidgets() {}

    // What every bound tap holds during its call: the widget that was touched and the screen above it, so
    // a handler that closes the screen or rebuilds the widget still runs on live objects.
    struct Hold {
        Hold(engine::Ref* sender, engine::Node* screen);
        engine::RefPtr<engine::Ref> sender;
        engine::RefPtr<engine::Node> screen;
    };
    // The nearest screen at or above the node.
    static ScreenBase* screenOf(engine::Node* node);

private:
    struct Entry {
        int command;
        MsgParserFunc handler;
    };
    void build();
    // Where a path's "{a-b}" range stands and the numbers it runs over (found is false without one).
    struct PathRange {
        bool found = false;
        std::size_t open = 0;
        std::size_t close = 0;
        int from = 0;
        int to = 0;
        std::size_t count() const { return to >= from ? std::size_t(to - from) + 1 : 0; }
        // The path with its range replaced by the i-th number, into out.
        void spell(std::string_view path, std::size_t i, std::string& out) const;
    };
    static PathRange rangeOf(std::string_view path);
    // The nodes each step of the last resolved path reached: rows of one batch share their prefixes.
    // The buffers keep their room from batch to batch: a table of long paths allocates no string per row.
    struct Steps {
        std::string path;
        std::vector<std::pair<std::size_t, engine::Node*>> ends;  // where a step ends, the node it reached
        std::string step;                                         // one step's name
        std::string expanded;                                     // one path of a range
    };
    engine::Node* walk(engine::Node* from, std::string_view path, Steps& steps) const;
    void resolveRows();
    void resolve(std::size_t index, Steps& steps);
    void registerCommands();
    void addListeners();
    static bool unreadableBody(int length, google::protobuf::MessageLite& message);
    static engine::Node* findPath(engine::Node* parent, const std::string& path);
    static void prepareButton(engine::Button* button, float zoom);

    std::string m_layoutFile;
    engine::Node* m_root = nullptr;
    engine::Timeline* m_timeline = nullptr;  // retained
    float m_baseSpeed = 1.f;
    bool m_built = false;
    std::vector<Entry> m_commands;
    Moment m_commandsWhen = Moment::Entering;
    bool m_registered = false;
    std::vector<WidgetRow> m_rows;
    std::size_t m_resolved = 0;                  // rows resolved so far
    engine::KeyboardListener* m_keys = nullptr;  // retained
    engine::TouchListener* m_touches = nullptr;  // retained
};
