#include "Screen.h"

#include <sstream>

namespace app {

namespace {

void dumpNode(const engine::Node* n, int depth, std::ostringstream& out) {
    if (!n->isVisible())
        return;
    const auto* w = dynamic_cast<const engine::Widget*>(n);
    std::string text = w ? w->getDumpText() : std::string();
    // Screens (layers) and edit boxes show by their type even without a name: paths reach them that way.
    const bool byType = dynamic_cast<const engine::Layer*>(n) || dynamic_cast<const engine::EditBox*>(n);
    if (!n->getName().empty() || !text.empty() || byType) {
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << n->getTypeName() << " \"" << n->getName()
            << "\"";
        if (n->getTag() != engine::kNoTag)
            out << " tag=" << n->getTag();
        if (w && dynamic_cast<const engine::Button*>(w) && !w->isEnabled())
            out << " off";
        if (!text.empty())
            out << " text=\"" << text << "\"";
        out << "\n";
        ++depth;
    }
    for (const engine::Node* c : n->getChildren()) dumpNode(c, depth, out);
}

void lastVisibleNamed(engine::Node* n, const std::string& name, engine::Node*& found) {
    for (engine::Node* c : n->getChildren()) {
        if (!c->isVisible())
            continue;
        if (c->getName() == name || (c->getName().empty() && name == c->getTypeName()))
            found = c;
        lastVisibleNamed(c, name, found);
    }
}

engine::Vec2 centre(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

}  // namespace

std::string dumpVisible(const engine::Node* root) {
    std::ostringstream out;
    if (root)
        dumpNode(root, 0, out);
    return out.str();
}

engine::Node* findVisible(engine::Node* root, const std::string& path) {
    engine::Node* at = root;
    std::istringstream steps(path);
    std::string step;
    while (at && std::getline(steps, step, '/')) {
        if (step.empty())
            continue;
        engine::Node* found = nullptr;
        lastVisibleNamed(at, step, found);
        at = found;
    }
    return at == root ? nullptr : at;
}

bool isShown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return node != nullptr;
}

bool tapNode(const engine::Node* node) {
    if (!node)
        return false;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 at = centre(node);
    bool taken = events->dispatchTouch(engine::TouchPhase::Began, 0, at);
    events->dispatchTouch(engine::TouchPhase::Ended, 0, at);
    return taken;
}

bool tapNodeAt(const engine::Node* node, float fx, float fy) {
    if (!node)
        return false;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    const engine::Size& s = node->getContentSize();
    const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(s.width * fx, s.height * fy));
    bool taken = events->dispatchTouch(engine::TouchPhase::Began, 0, at);
    events->dispatchTouch(engine::TouchPhase::Ended, 0, at);
    return taken;
}

bool pressKeyNamed(const std::string& name) {
    engine::KeyCode code = engine::KeyCode::None;
    if (name == "back" || name == "escape")
        code = engine::KeyCode::Back;
    else if (name == "return")
        code = engine::KeyCode::Return;
    else if (name == "enter")
        code = engine::KeyCode::Enter;
    else if (name == "backspace")
        code = engine::KeyCode::Backspace;
    if (code == engine::KeyCode::None)
        return false;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchKey(code, true);
    events->dispatchKey(code, false);
    return true;
}

bool typeInto(engine::Node* node, const std::string& text) {
    auto* box = dynamic_cast<engine::EditBox*>(node);
    if (!box)
        return false;
    box->setText("");
    box->typeText(text);
    box->pressReturn();
    return true;
}

std::string textOf(const engine::Node* node) {
    auto* t = dynamic_cast<const engine::TextBase*>(node);
    return t ? t->getString() : std::string();
}

std::string pictureOf(const engine::Node* node) {
    auto* w = dynamic_cast<const engine::Widget*>(node);
    return w ? w->getPictureName() : std::string();
}

}  // namespace app
