#include "Loading.h"

#include "CoreLayout.h"
#include "WidgetKit.h"
#include "engine/core/Director.h"

void Loading::onEnter() {
    engine::Layer::onEnter();
    if (rootNode)
        return;
    rootNode = CoreLayout::load("loading.csb");
    if (!rootNode)
        return;
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    CoreLayout::fitToVisible(rootNode);
    engine::Node* panel = WidgetKit::seek<engine::Node>(rootNode, "Panel_1");
    engine::Node* spinner = WidgetKit::seek<engine::Node>(panel, "ProjectNode_1");
    if (spinner)
        CoreLayout::playOwnTimeline(spinner);
    addChild(rootNode);
}
