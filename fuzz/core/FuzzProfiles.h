#pragma once
// The profile screens on the fuzz scene, so frames reach their handlers too; put back when a frame
// closed one.
#include "FullInfoLayer.h"
#include "FuzzTags.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "pawnLayer.h"
#include "playerInfoLayer.h"

namespace fuzzcore {

inline void keepProfileScreens() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    if (!scene->getChildByTag(kOwnProfileTag)) {
        playerInfoLayer* own = playerInfoLayer::create();
        scene->addChild(own, 1, kOwnProfileTag);
        // Gift answers then meet the open gift panel.
        own->showGiftLayer();
    }
    if (!scene->getChildByTag(kOtherProfileTag)) {
        FullInfoLayer* popup = FullInfoLayer::create();
        FullInfoLayer::Opening opening;
        opening.roomId = 1;
        opening.tableId = 1;
        opening.mySeat = 1;
        opening.targetSeat = 2;
        opening.targetAccountId = 2;
        popup->open(opening);
        scene->addChild(popup, 1, kOtherProfileTag);
        popup->showGiftLayer();
    }
    if (!scene->getChildByTag(kPawnTag))
        scene->addChild(pawnLayer::create(), 1, kPawnTag);
}

}  // namespace fuzzcore
