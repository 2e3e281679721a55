/*
 * Gives engine tests a fixture that starts each test from reset singletons, a fresh temporary
 * writable directory and a running empty scene, and clears them up afterwards. Tests load layouts
 * into that scene, find nodes by path and send touches and keys through the director's event
 * dispatcher, as input rather than by calling handlers. Time moves only when a test steps or
 * advances the director; pumpUntil combines such steps with real waiting for work done on other
 * threads. Free helpers dump a node tree as text and check layouts for names.
 */
#include "support/EngineTest.h"

#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace pelorin {
namespace test {

using namespace engine;

namespace {

// Writes one line per node, parent before children, indented two spaces per level. Text, picture
// and shadow appear only where the node has them, so plain nodes give short lines.
void dumpNode(const Node* n, int depth, std::ostringstream& out) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << n->getTypeName() << " \"" << n->getName()
        << "\" tag=" << n->getTag() << " visible=" << (n->isVisible() ? 1 : 0);
    if (auto* w = dynamic_cast<const Widget*>(n)) {
        std::string text = w->getDumpText();
        std::string pic = w->getPictureName();
        if (!text.empty())
            out << " text=\"" << text << "\"";
        if (!pic.empty())
            out << " picture=\"" << pic << "\"";
    }
    if (auto* t = dynamic_cast<const TextBase*>(n); t && t->hasShadow()) {
        const Color3& c = t->getShadowColor();
        // The int casts make the colour components print as numbers even if they are stored in a
        // character type.
        out << " shadow=(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")@("
            << t->getShadowOffset().x << "," << t->getShadowOffset().y << ")";
    }
    out << "\n";
    for (const Node* c : n->getChildren()) dumpNode(c, depth + 1, out);
}

// Callback for nftw in TearDown. A non-zero result from remove stops the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) {
    return ::remove(path);
}

}  // namespace

std::string dumpScene(const Node* root) {
    std::ostringstream out;
    if (root)
        dumpNode(root, 0, out);
    return out.str();
}

::testing::AssertionResult layoutHasNames(const std::string& file, const std::vector<std::string>& names) {
    if (!FileSystem::getInstance()->isFileExist(file))
        return ::testing::AssertionFailure() << file << " not found";
    // A missing file was reported above as its own failure, so the list built here holds only
    // names that the layout lacks.
    auto missing = LayoutLoader::missingNames(file, names);
    if (missing.empty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << file << " lacks:";
    for (const auto& m : missing) failure << " " << m;
    return failure;
}

Vec2 worldCenter(const Node* node) {
    const Size& s = node->getContentSize();
    // The centre is computed in the node's own coordinates and then converted, so the transforms
    // of its ancestors count.
    return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

void EngineTest::resetEngine() {
    Director::getInstance()->reset();
    HttpClient::getInstance()->resetSettings();
    TextureCache::getInstance()->removeAllTextures();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    Manifest::getInstance()->reload();
    Settings::getInstance()->reset();
    FileSystem::getInstance()->reset();
    Audio::getInstance()->reset();
    WebView::resetRecords();
    UrlOpener::getInstance()->reset();
}

void EngineTest::SetUp() {
    log_.install();
    char tmpl[] = "/tmp/pelorin-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so the template must be a writable array and not
    // a string literal.
    char* dir = ::mkdtemp(tmpl);
    ASSERT_NE(dir, nullptr);
    writable_ = std::string(dir) + "/";
    // The reset comes before the writable path and the scene are set, so that it cannot undo them.
    resetEngine();
    FileSystem::getInstance()->setWritablePath(writable_);
    Director::getInstance()->runWithScene(Scene::create());
}

void EngineTest::TearDown() {
    // Completions of requests still in flight must not reach the next test.
    HttpClient::getInstance()->waitForWorkers();
    resetEngine();
    log_.uninstall();
    // The path is empty if SetUp failed to create the directory, since TearDown runs even then.
    // FTW_DEPTH visits contents before their directory, which remove needs because it deletes only
    // empty directories; FTW_PHYS keeps the walk from following symbolic links out of the tree.
    if (!writable_.empty())
        ::nftw(writable_.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void EngineTest::addClientSearchPaths() {
    for (const char* p : {"resource/", "res/", "Ui1.6/", "Ui1.6/Z_csbs/"})
        FileSystem::getInstance()->addSearchPath(p);
}

Scene* EngineTest::scene() const {
    return Director::getInstance()->getRunningScene();
}

Node* EngineTest::loadLayout(const std::string& file, int z, int tag) {
    Node* n = LayoutLoader::createNode(file);
    // Without a running scene the node is still returned, but unattached.
    if (n && scene())
        scene()->addChild(n, z, tag);
    return n;
}

Node* EngineTest::find(const std::string& path) const {
    return LayoutLoader::findByPath(scene(), path);
}

bool EngineTest::tap(const std::string& path) {
    Node* n = find(path);
    // False means either that no node has this path or that nothing claimed the touch.
    return n ? tap(n) : false;
}

bool EngineTest::tap(const Node* node) {
    if (!node)
        return false;
    return touchAt(worldCenter(node));
}

bool EngineTest::touchAt(const Vec2& world) {
    // Only the Began phase decides the result; Ended is sent even when nothing claimed the touch.
    bool claimed = touchDown(world);
    touchUp(world);
    return claimed;
}

bool EngineTest::touchDown(const Vec2& world, int id) {
    return Director::getInstance()->getEventDispatcher()->dispatchTouch(TouchPhase::Began, id, world);
}

void EngineTest::touchMove(const Vec2& world, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(TouchPhase::Moved, id, world);
}

void EngineTest::touchUp(const Vec2& world, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(TouchPhase::Ended, id, world);
}

void EngineTest::touchCancel(const Vec2& world, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouch(TouchPhase::Cancelled, id, world);
}

void EngineTest::pressKey(KeyCode code) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(code, true);
    releaseKey(code);
}

void EngineTest::releaseKey(KeyCode code) {
    Director::getInstance()->getEventDispatcher()->dispatchKey(code, false);
}

void EngineTest::typeInto(EditBox* box, const std::string& text) {
    // A fatal assertion returns from this helper only, so the calling test carries on after the
    // failure.
    ASSERT_NE(box, nullptr);
    box->typeText(text);
}

void EngineTest::pressReturn(EditBox* box) {
    ASSERT_NE(box, nullptr);
    box->pressReturn();
}

void EngineTest::enterBackground() {
    if (Application* app = Application::getInstance())
        app->enterBackground();
}

void EngineTest::enterForeground() {
    if (Application* app = Application::getInstance())
        app->enterForeground();
}

void EngineTest::step(float dt) {
    Director::getInstance()->step(dt);
}

void EngineTest::advance(float seconds) {
    Director::getInstance()->advance(seconds);
}

void EngineTest::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) step(1.0f / 60.0f);
}

bool EngineTest::pumpUntil(const std::function<bool()>& cond, double maxSeconds) {
    // The limit is real time, independent of the engine time that step() adds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // a step, and the effect of the last step is still seen.
    while (!cond()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step();
        // The short sleep gives worker threads time to finish and keeps the loop from spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace test
}  // namespace pelorin
