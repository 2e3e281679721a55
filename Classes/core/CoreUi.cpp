#include "CoreUi.h"

#include "ScreenFactory.h"
#include "Tips.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace CoreUi {

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* rootLayer() {
    engine::Node* scene = runningScene();
    return scene ? scene->getChildByTag(TAG_ROOT_LAYER) : nullptr;
}

void setText(engine::Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<engine::TextBase*>(node))
        t->setString(text);
}

void openRanking() {
    engine::Node* root = rootLayer();
    if (!root)
        return;
    engine::Node* rank = ScreenFactory::create(ScreenKind::Ranking);
    if (!rank)
        return;
    rank->setPosition(0, 0);
    root->addChild(rank, Z_SCREEN, TAG_RANKING);
}

void showTip(const std::string& text, int mode, int value) {
    engine::Node* scene = runningScene();
    if (!scene) {
        engine::log("message box: no running scene");
        return;
    }
    Tips* box = dynamic_cast<Tips*>(scene->getChildByTag(TAG_MESSAGE_BOX));
    if (!box) {
        box = Tips::create();
        if (!box)
            return;
        scene->addChild(box, Z_MESSAGE_BOX, TAG_MESSAGE_BOX);
    }
    box->setTiptext(text.c_str(), mode, value);
    box->setVisible(true);
}

void setBusy(bool visible) {
    engine::Node* scene = runningScene();
    engine::Node* overlay = scene ? scene->getChildByTag(TAG_BUSY_OVERLAY) : nullptr;
    if (overlay)
        overlay->setVisible(visible);
}

bool isBusy() {
    engine::Node* scene = runningScene();
    engine::Node* overlay = scene ? scene->getChildByTag(TAG_BUSY_OVERLAY) : nullptr;
    return overlay && overlay->isVisible();
}

}  // namespace CoreUi
