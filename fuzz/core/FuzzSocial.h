#pragma once
// The friends and private-rooms screens on the fuzz scene's lobby, so frames reach their handlers too;
// put back when a frame closed one.
#include "CoreUi.h"
#include "PrivateLayer.h"
#include "Tags.h"
#include "friendLayer.h"
#include "roomLayer.h"

namespace fuzzcore {

inline void keepSocialScreens() {
    roomLayer* lobby = CoreUi::lobby();
    if (!lobby)
        return;
    if (!lobby->getChildByTag(TAG_FRIENDS))
        lobby->addChild(friendLayer::create(), Z_SCREEN, TAG_FRIENDS);
    if (!lobby->getChildByTag(TAG_PRIVATE_ROOMS))
        lobby->addChild(PrivateLayer::create(), Z_SCREEN, TAG_PRIVATE_ROOMS);
}

}  // namespace fuzzcore
