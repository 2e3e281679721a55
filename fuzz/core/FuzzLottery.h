#pragma once
// The lottery and the prize-match screens on the fuzz scene, so frames reach their handlers too; put
// back when a frame closed one.
#include "BjGameLayer.h"
#include "BjLayer.h"
#include "FuzzTags.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "sslLayer.h"

namespace fuzzcore {

inline void keepLotteryScreens() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    if (!scene->getChildByTag(kLotteryTag))
        scene->addChild(sslLayer::create(), 1, kLotteryTag);
    if (!scene->getChildByTag(kSignUpTag))
        scene->addChild(BjLayer::create(), 1, kSignUpTag);
    if (!scene->getChildByTag(kMatchTag)) {
        BjGameLayer* match = BjGameLayer::create();
        match->setParam(10000, "500万", 1);
        scene->addChild(match, 1, kMatchTag);
        match->TouchClose(2);  // the sign-up answer of the match table is registered too
    }
}

}  // namespace fuzzcore
