// Bodies of the screens that their own issues complete; until then they keep what they are handed.
#include <vector>

#include "CPlayer.h"
#include "JsonRead.h"
#include "PrivateLayer.h"
#include "friendLayer.h"

LOBBY_SCREEN_NAME(PrivateLayer)
LOBBY_SCREEN_NAME(friendLayer)

void friendLayer::updateIcon(int accountId, engine::Texture* texture) {
    if (texture)
        m_icons[accountId].reset(texture);
}
