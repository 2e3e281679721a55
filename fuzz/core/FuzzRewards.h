#pragma once
// The missions, shop, recharge and VIP screens on the fuzz scene, so frames reach their handlers too;
// put back when a frame closed one.
#include "FuzzTags.h"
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
    if (!scene->getChildByTag(kMissionsTag))
        scene->addChild(MissionLayer::create(), 1, kMissionsTag);
    if (!scene->getChildByTag(kShopTag))
        scene->addChild(shopLayer::create(), 1, kShopTag);
    if (!scene->getChildByTag(kRechargeTag))
        scene->addChild(rechargeLayer::create(), 1, kRechargeTag);
    if (!scene->getChildByTag(kVipTag))
        scene->addChild(vipLayer::create(), 1, kVipTag);
}

}  // namespace fuzzcore
