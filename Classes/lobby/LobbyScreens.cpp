// Bodies of the screens that their own issues complete; until then they keep what they are handed.
#include <vector>

#include "JsonRead.h"
#include "MissionLayer.h"
#include "fastLayer.h"
#include "rechargeLayer.h"
#include "shopLayer.h"
#include "vipLayer.h"

LOBBY_SCREEN_NAME(MissionLayer)
LOBBY_SCREEN_NAME(fastLayer)
LOBBY_SCREEN_NAME(rechargeLayer)
LOBBY_SCREEN_NAME(shopLayer)
LOBBY_SCREEN_NAME(vipLayer)
