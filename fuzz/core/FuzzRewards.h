#pragma once
// The missions, shop, recharge and VIP screens on the fuzz scene, so frames reach their handlers too;
// put back when a frame closed one.
#include "MissionLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "rechargeLayer.h"
#include "shopLayer.h"
#include "vipLayer.h"

namespace fuzzcore {

inline void keepRewardScreens() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return;
    constexpr int kMissions = 7011, kShop = 7012, kRecharge = 7013, kVip = 7014;
    if (!scene->getChildByTag(kMissions))
        scene->addChild(MissionLayer::create(), 1, kMissions);
    if (!scene->getChildByTag(kShop))
        scene->addChild(shopLayer::create(), 1, kShop);
    if (!scene->getChildByTag(kRecharge))
        scene->addChild(rechargeLayer::create(), 1, kRecharge);
    if (!scene->getChildByTag(kVip))
        scene->addChild(vipLayer::create(), 1, kVip);
}

}  // namespace fuzzcore
