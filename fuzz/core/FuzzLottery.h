#pragma once
// The lottery and the prize-match screens on the fuzz scene, so frames reach their handlers too; put
// back when a frame closed one.
#include "BjGameLayer.h"
#include "BjLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "sslLayer.h"

namespace fuzzcore {

inline void keepLotteryScreens() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    constexpr int kLottery = 7021, kSignUp = 7022, kMatch = 7023;  // clear of the reward screens' tags
    if (!scene->getChildByTag(kLottery))
        scene->addChild(sslLayer::create(), 1, kLottery);
    if (!scene->getChildByTag(kSignUp))
        scene->addChild(BjLayer::create(), 1, kSignUp);
    if (!scene->getChildByTag(kMatch)) {
        BjGameLayer* match = BjGameLayer::create();
        match->setParam(10000, "500万", 1);
        scene->addChild(match, 1, kMatch);
        match->TouchClose(2);  // the sign-up answer of the match table is registered too
    }
}

}  // namespace fuzzcore
