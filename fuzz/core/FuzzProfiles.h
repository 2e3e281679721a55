#pragma once
// The profile screens on the fuzz scene, so frames reach their handlers too; put back when a frame
// closed one.
#include "FullInfoLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "pawnLayer.h"
#include "playerInfoLayer.h"

namespace fuzzcore {

inline void keepProfileScreens() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    constexpr int kOwn = 7001, kOther = 7002, kPawn = 7003;
    if (!scene->getChildByTag(kOwn))
        scene->addChild(playerInfoLayer::create(), 1, kOwn);
    if (!scene->getChildByTag(kOther)) {
        FullInfoLayer* popup = FullInfoLayer::create();
        popup->SetId(1, 1, 1, 2, 2);
        scene->addChild(popup, 1, kOther);
        popup->showGiftLayer();
    }
    if (!scene->getChildByTag(kPawn))
        scene->addChild(pawnLayer::create(), 1, kPawn);
}

}  // namespace fuzzcore
