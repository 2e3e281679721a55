#pragma once
// Test fixture for everything that runs on the engine: a clean director, settings, caches and
// recorders per test, a temporary writable directory, a running scene, the captured log, and input
// injection that goes through the real touch and key dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "support/LogCapture.h"

namespace pelorin {
namespace test {

// One line per node, depth-first in child order: indent (two spaces a level), type, "name", tag,
// visibility, then text="..." and picture="..." when the node has them.
std::string dumpScene(const engine::Node* root);

// EXPECT_TRUE(layoutHasNames("Game.csb", {"Button_4", "Panel_1/Text_3"})): names are searched depth-first,
// paths step through direct children (see LayoutLoader::missingNames); the failure lists what is missing.
::testing::AssertionResult layoutHasNames(const std::string& file, const std::vector<std::string>& names);

// World centre of a node's content.
engine::Vec2 worldCenter(const engine::Node* node);

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene() const;
    const std::string& writableDir() const { return writable_; }

    // Loads a layout and adds it to the running scene (null when it fails to load).
    engine::Node* loadLayout(const std::string& file, int z = 0, int tag = engine::kNoTag);
    // Path of names from the running scene: "root/Panel_1/Button_4" (see LayoutLoader::findByPath).
    engine::Node* find(const std::string& path) const;
    template <class T>
    T* findAs(const std::string& path) const {
        return dynamic_cast<T*>(find(path));
    }

    // A real touch: began and ended at the node's world centre. True when something claimed it.
    bool tap(const std::string& path);
    bool tap(const engine::Node* node);
    bool touchAt(const engine::Vec2& world);
    bool touchDown(const engine::Vec2& world, int id = 0);
    void touchMove(const engine::Vec2& world, int id = 0);
    void touchUp(const engine::Vec2& world, int id = 0);
    void touchCancel(const engine::Vec2& world, int id = 0);
    // Press and release.
    void pressKey(engine::KeyCode code);
    void releaseKey(engine::KeyCode code);

    // Keyboard stand-in of an edit box: types what fits (max length in characters), then return.
    void typeInto(engine::EditBox* box, const std::string& text);
    void pressReturn(engine::EditBox* box);

    // Application life cycle through the delegate (the last constructed Application), as the platform does.
    void enterBackground();
    void enterForeground();

    // Injected clock.
    void step(float dt = 1.0f / 60.0f);
    void advance(float seconds);
    void advanceFrames(int frames);
    // Runs frames (and real time, for sockets) until cond holds or the wall-clock bound passes.
    bool pumpUntil(const std::function<bool()>& cond, double maxSeconds = 5.0);

    std::string dump() const { return dumpScene(scene()); }
    LogCapture& log() { return log_; }
    const std::vector<engine::AudioCall>& audioCalls() const { return engine::Audio::getInstance()->calls(); }
    const std::vector<std::string>& webViewUrls() const { return engine::WebView::requestedUrls(); }
    const std::vector<std::string>& openedUrls() const { return engine::UrlOpener::getInstance()->opened(); }

    // The search paths the client appends at launch, in its order (for tests that skip the launch).
    static void addClientSearchPaths();

    // The search path the engine's own fixtures live in.
    static constexpr const char* kFixturePath = "fixtures/";

private:
    void resetEngine();
    LogCapture log_;
    std::string writable_;
};

}  // namespace test
}  // namespace pelorin
