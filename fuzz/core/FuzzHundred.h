#pragma once
// The hundred-player table on the fuzz scene's lobby (its child 562), so frames reach its handlers;
// put back when a frame closed it.
#include "Tags.h"
#include "WarLayer.h"
#include "roomLayer.h"

namespace fuzzcore {

inline void keepHundredTable(roomLayer* lobby) {
    if (lobby && !lobby->getChildByTag(TAG_HUNDRED_TABLE))
        if (WarLayer* war = WarLayer::create())
            lobby->addChild(war, 30, TAG_HUNDRED_TABLE);
}

}  // namespace fuzzcore
