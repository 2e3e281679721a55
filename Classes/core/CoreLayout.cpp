#include "CoreLayout.h"

#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

namespace CoreLayout {

engine::Node* load(const std::string& file) {
    return engine::LayoutLoader::createNode(file);
}

void fitToVisible(engine::Node* node) {
    if (node)
        node->setContentSize(engine::Director::getInstance()->getVisibleSize());
}

bool play(engine::Node* node, const std::string& file, int from, int to, bool loop, float speedFactor,
          std::function<void()> lastFrame) {
    return run(node, file, from, to, loop, speedFactor, std::move(lastFrame)) != nullptr;
}

engine::Timeline* run(engine::Node* node, const std::string& file, int from, int to, bool loop,
                      float speedFactor, std::function<void()> lastFrame) {
    if (!node)
        return nullptr;
    engine::Timeline* timeline = engine::LayoutLoader::createTimeline(file);
    if (!timeline)
        return nullptr;
    replay(node, timeline, timeline->getTimeSpeed() * speedFactor, from, to, loop, std::move(lastFrame));
    return timeline;
}

void replay(engine::Node* node, engine::Timeline* timeline, float speed, int from, int to, bool loop,
            std::function<void()> lastFrame) {
    if (!node || !timeline)
        return;
    timeline->setTimeSpeed(speed);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(from, to, loop);
    if (lastFrame)
        timeline->setLastFrameCallFunc(std::move(lastFrame));
}

bool playOwnTimeline(engine::Node* node) {
    if (!node)
        return false;
    auto* timeline = dynamic_cast<engine::Timeline*>(node->getActionByTag(node->getTag()));
    if (!timeline)
        return false;
    timeline->gotoFrameAndPlay(0, true);
    return true;
}

}  // namespace CoreLayout
