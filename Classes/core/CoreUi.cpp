#include "CoreUi.h"

#include "Tips.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "roomLayer.h"

namespace CoreUi {

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* rootLayer() {
    engine::Node* scene = runningScene();
    return scene ? scene->getChildByTag(TAG_ROOT_LAYER) : nullptr;
}

roomLayer* lobby() {
    return find<roomLayer>({TAG_ROOT_LAYER, TAG_LOBBY});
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
