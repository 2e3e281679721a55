// Bodies of the screens that their own issues complete; until then they keep what they are handed.
#include <vector>

#include "CPlayer.h"
#include "FullInfoLayer.h"
#include "JsonRead.h"
#include "MissionLayer.h"
#include "PrivateLayer.h"
#include "fastLayer.h"
#include "friendLayer.h"
#include "playerInfoLayer.h"
#include "rechargeLayer.h"
#include "shopLayer.h"
#include "vipLayer.h"

LOBBY_SCREEN_NAME(FullInfoLayer)
LOBBY_SCREEN_NAME(MissionLayer)
LOBBY_SCREEN_NAME(PrivateLayer)
LOBBY_SCREEN_NAME(fastLayer)
LOBBY_SCREEN_NAME(friendLayer)
LOBBY_SCREEN_NAME(playerInfoLayer)
LOBBY_SCREEN_NAME(rechargeLayer)
LOBBY_SCREEN_NAME(shopLayer)
LOBBY_SCREEN_NAME(vipLayer)

void playerInfoLayer::FreshBindInfo() {}
void playerInfoLayer::receiveAvatar(int accountId, engine::Texture* texture) {
    if (CPlayer::getInstance()->isOwnAccount(accountId))
        setImage(texture);
}
void playerInfoLayer::setImage(engine::Texture* texture) {
    if (texture)
        m_image.reset(texture);
}
void friendLayer::updateIcon(int accountId, engine::Texture* texture) {
    if (texture)
        m_icons[accountId].reset(texture);
}
void FullInfoLayer::SetId(int room, int table, int ownSeat, int targetSeatId, int targetAccount) {
    roomId = room;
    tableId = table;
    mySeat = ownSeat;
    targetSeat = targetSeatId;
    targetAccountId = targetAccount;
}
