/*
 * Gives each scene test a freshly reset director with an empty running scene, and one string log
 * to assert on. Probe nodes write their life steps to that log, and so do the callbacks in the
 * tests. The director is reset before the log is cleared, because nodes destroyed by the reset may
 * still write to it. Pointers from addNode are not owned by the caller: they last as long as the
 * parent or another holder keeps the node.
 */
#pragma once
// Shared by the scene_* suites: a clean director per test and a probe node that records its life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace scenetest {

// Built on first use and, being inline, shared by the source files that include it.
inline std::vector<std::string>& trace() {
    static std::vector<std::string> t;
    return t;
}

// Logs "<name> enter|exit|cleanup|gone" into the trace.
class Probe : public engine::Node {
public:
    static Probe* make(const std::string& name) {
        auto* p = new Probe();
        p->setName(name);
        p->autorelease();
        return p;
    }
    void onEnter() override {
        // Logged before the base call, so this line precedes whatever that call causes to be
        // written.
        trace().push_back(getName() + " enter");
        Node::onEnter();
    }
    void onExit() override {
        trace().push_back(getName() + " exit");
        Node::onExit();
    }
    void cleanup() override {
        trace().push_back(getName() + " cleanup");
        Node::cleanup();
    }
    ~Probe() override { trace().push_back(getName() + " gone"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        trace().clear();
        scene_ = engine::Scene::create();
        director()->runWithScene(scene_);
    }
    void TearDown() override {
        director()->reset();
        trace().clear();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // A running node under the scene.
    engine::Node* addNode(const std::string& name = "", int z = 0, engine::Node* parent = nullptr) {
        engine::Node* n = engine::Node::create();
        n->setName(name);
        (parent ? parent : scene_)->addChild(n, z);
        return n;
    }

    engine::Scene* scene_ = nullptr;
};

}  // namespace scenetest
