/*
 * Turns the widget tree into text and text back into actions on it. dumpVisible walks down from a
 * root and prints a path for the nodes below it; findVisible resolves such a path to a node, which
 * the tap and typing helpers can then act on. Writing and reading paths both rest on nearestNamed,
 * so its search order and visibility rule must stay common to the two. Nothing is remembered
 * between calls: a path holds only while the names, order and visibility of the nodes it passes
 * stay the same.
 */
#include "Screen.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace app {

namespace {

// The name a path step gives a node: its name, or its type when it has none.
std::string stepName(const engine::Node* n) {
    return n->getName().empty() ? n->getTypeName() : n->getName();
}

bool matches(const engine::Node* n, const std::string& name) {
    return n->getName() == name || (n->getName().empty() && name == n->getTypeName());
}

// The visible nodes of that name nearest below `at`: the direct children first, then the next level,
// each level in child order.
std::vector<engine::Node*> nearestNamed(engine::Node* at, const std::string& name) {
    // The search starts with `at` as the only parent, so the name of `at` itself is never
    // compared.
    std::vector<engine::Node*> level{at};
    while (!level.empty()) {
        std::vector<engine::Node*> next, found;
        for (engine::Node* n : level)
            for (engine::Node* c : n->getChildren()) {
                // A skipped node never enters `next`, which leaves out its whole subtree as well.
                if (!c->isVisible())
                    continue;
                if (matches(c, name))
                    found.push_back(c);
                next.push_back(c);
            }
        // Tested only after the whole level is scanned, so namesakes under different parents share
        // one count for "name[k]".
        if (!found.empty())
            return found;
        level.swap(next);
    }
    return {};
}

// "name" or "name[k]" (k from 1).
bool parseStep(const std::string& step, std::string& name, size_t& index) {
    // Index 0 stands for "none given". A step whose ending is no proper index, such as "a[]" or
    // "a[x]", keeps its brackets and is looked up as a literal name.
    index = 0;
    name = step;
    if (step.size() < 4 || step.back() != ']')
        return true;
    const size_t open = step.rfind('[');
    if (open == std::string::npos || open == 0)
        return true;
    // For "seat[2]" the size is 7 and `open` is 4, so one character is taken from position 5: "2".
    // The limit of four digits below keeps stoul from overflowing.
    const std::string digits = step.substr(open + 1, step.size() - open - 2);
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
        return true;
    index = static_cast<size_t>(std::stoul(digits));
    name = step.substr(0, open);
    // "seat[0]" is refused because counting starts at 1; findVisible then returns null.
    return index > 0;
}

// The steps from `at` that findVisible resolves to `target` (a visible descendant): its own name, or
// its name with the steps before it when a nearer namesake would be taken.
std::string stepsBetween(const engine::Node* at, const engine::Node* target) {
    const std::vector<engine::Node*> found = nearestNamed(const_cast<engine::Node*>(at), stepName(target));
    const auto it = std::find(found.begin(), found.end(), target);
    // Of three nodes called "seat" on the level, the second becomes "seat[2]" and the third plain
    // "seat", since a step without an index takes the last one.
    if (it != found.end())
        return stepName(target) +
               (it + 1 == found.end() ? std::string() : "[" + std::to_string(it - found.begin() + 1) + "]");
    // From its parent the target is found at the first level.
    const engine::Node* parent = target->getParent();
    // Reached when a nearer namesake hides the target. The first call works on a node one level
    // higher, so the recursion ends at the latest when the parent is `at`; the second finds the
    // target among the parent's direct children.
    return (parent == at ? std::string() : stepsBetween(at, parent) + "/") + stepsBetween(parent, target);
}

// Named nodes, screens and edit boxes: what the dump shows and paths go through.
bool shownByName(const engine::Node* n) {
    return !n->getName().empty() || dynamic_cast<const engine::Layer*>(n) ||
           dynamic_cast<const engine::EditBox*>(n);
}

// The path through every named ancestor below root: it reads as the screen's own structure.
std::string pathBetween(const engine::Node* root, const engine::Node* target) {
    // Collected from the target upwards and then read in reverse. Unnamed plain containers are
    // left out, since nearestNamed searches through them anyway; the target is kept even if it is
    // one.
    std::vector<const engine::Node*> chain;
    for (const engine::Node* n = target; n && n != root; n = n->getParent())
        if (n == target || shownByName(n))
            chain.push_back(n);
    std::string path;
    const engine::Node* at = root;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += (path.empty() ? "" : "/") + stepsBetween(at, *it);
        at = *it;
    }
    return path;
}

void dumpNode(const engine::Node* root, const engine::Node* n, int depth, std::ostringstream& out) {
    if (!n->isVisible())
        return;
    const auto* w = dynamic_cast<const engine::Widget*>(n);
    std::string text = w ? w->getDumpText() : std::string();
    // Screens (layers) and edit boxes show by their type even without a name: paths reach them that way.
    if (shownByName(n) || !text.empty()) {
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << n->getTypeName() << " \"" << n->getName()
            << "\"";
        if (n->getTag() != engine::kNoTag)
            out << " tag=" << n->getTag();
        if (w && dynamic_cast<const engine::Button*>(w) && !w->isEnabled())
            out << " off";
        if (!text.empty())
            out << " text=\"" << text << "\"";
        if (n != root)
            out << " path=\"" << pathBetween(root, n) << "\"";
        out << "\n";
        // Only a printed node indents its children, so containers without a line leave no gap in
        // the indentation.
        ++depth;
    }
    for (const engine::Node* c : n->getChildren()) dumpNode(root, c, depth, out);
}

engine::Vec2 centre(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

}  // namespace

std::string dumpVisible(const engine::Node* root) {
    std::ostringstream out;
    if (root)
        dumpNode(root, root, 0, out);
    return out.str();
}

std::string pathTo(const engine::Node* root, const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        // Checked up to and including root, because a hidden ancestor makes the node unreachable
        // for findVisible. Running out of parents without meeting root means the node lies
        // elsewhere.
        if (!n->isVisible())
            return {};
        if (n == root)
            return node == root ? std::string() : pathBetween(root, node);
    }
    return {};
}

engine::Node* findVisible(engine::Node* root, const std::string& path) {
    engine::Node* at = root;
    std::istringstream steps(path);
    std::string step;
    while (at && std::getline(steps, step, '/')) {
        // Empty steps are ignored, so "/a//b" reads as "a/b".
        if (step.empty())
            continue;
        std::string name;
        size_t index = 0;
        if (!parseStep(step, name, index))
            return nullptr;
        const std::vector<engine::Node*> found = nearestNamed(at, name);
        if (found.empty() || index > found.size())
            return nullptr;
        // Without an index the last one, which lies on top.
        at = index == 0 ? found.back() : found[index - 1];
    }
    // A path without steps leaves `at` on root and gives null, so root itself is never a result.
    return at == root ? nullptr : at;
}

bool isShown(const engine::Node* node) {
    // For a null node the loop does not run and the final test gives false.
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return node != nullptr;
}

bool tapNode(const engine::Node* node) {
    if (!node)
        return false;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    // The point is worked out before any dispatch and the node is not used afterwards, so a
    // handler may remove it. The dispatcher gets a position, not the node: true means something
    // there took the touch.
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
    // A node 200 wide with fx 0.25 is touched at x = 50 in its own coordinates. Fractions are not
    // clamped, so values outside 0 to 1 land beyond the node.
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
    // An unknown name sends no event; a known one sends a press followed by its release.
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
    // Cleared first so that the new text replaces the old instead of being added to it.
    box->setText("");
    box->typeText(text);
    box->pressReturn();
    return true;
}

std::string cardText(int suit, int rank) {
    static const char* const ranks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char* const suits[] = {"♦", "♣", "♥", "♠"};
    // Rank 14 reads ranks[12], the ace, and suit 3 reads suits[2], the heart. Each half is checked
    // by itself, so rank 10 with suit 0 gives "10?".
    std::string r = rank >= 2 && rank <= 14 ? ranks[rank - 2] : "?";
    std::string s = suit >= 1 && suit <= 4 ? suits[suit - 1] : "?";
    return r + s;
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
