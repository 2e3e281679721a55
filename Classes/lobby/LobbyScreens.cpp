// Bodies of the screens that their own issues complete; until then they keep what they are handed.
#include <vector>

#include "CPlayer.h"
#include "FullInfoLayer.h"
#include "JsonRead.h"
#include "MissionLayer.h"
#include "PrivateLayer.h"
#include "TreeLayer.h"
#include "activityLayer.h"
#include "cardLayer.h"
#include "danLayer.h"
#include "fastLayer.h"
#include "friendLayer.h"
#include "mailLayer.h"
#include "playerInfoLayer.h"
#include "rankLayer.h"
#include "rechargeLayer.h"
#include "setLayer.h"
#include "shopLayer.h"
#include "vipLayer.h"
#include "xinLayer.h"

LOBBY_SCREEN_NAME(FullInfoLayer)
LOBBY_SCREEN_NAME(MissionLayer)
LOBBY_SCREEN_NAME(PrivateLayer)
LOBBY_SCREEN_NAME(TreeLayer)
LOBBY_SCREEN_NAME(activityLayer)
LOBBY_SCREEN_NAME(cardLayer)
LOBBY_SCREEN_NAME(danLayer)
LOBBY_SCREEN_NAME(fastLayer)
LOBBY_SCREEN_NAME(friendLayer)
LOBBY_SCREEN_NAME(mailLayer)
LOBBY_SCREEN_NAME(playerInfoLayer)
LOBBY_SCREEN_NAME(rankLayer)
LOBBY_SCREEN_NAME(rechargeLayer)
LOBBY_SCREEN_NAME(setLayer)
LOBBY_SCREEN_NAME(shopLayer)
LOBBY_SCREEN_NAME(vipLayer)
LOBBY_SCREEN_NAME(xinLayer)

namespace {
// The "gid" of every row; rows without one count as 0.
std::vector<int> rowIds(const rapidjson::Value& rows) {
    std::vector<int> ids;
    for (const auto& row : rows.GetArray()) ids.push_back(JsonRead::intOr(&row, "gid", 0));
    return ids;
}
}  // namespace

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
void TreeLayer::TreeGetBack(int coin, int nexttime, int speed, int maxcoin) {
    m_state = {coin, nexttime, speed, maxcoin, 0};
    ++m_stateAnswers;
}
void TreeLayer::TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin) {
    m_state = {coin, nexttime, speed, maxcoin, getcoin};
    ++m_harvestAnswers;
}
void danLayer::setRank(const rapidjson::Value& value) {
    if (value.IsArray())
        m_rankRows = value.Size();
}
void danLayer::setMsglist(const rapidjson::Value& value) {
    if (value.IsArray())
        m_messageRows = value.Size();
}
void cardLayer::upDateTimeLast(int week, int month) {
    m_week = week;
    m_month = month;
}
void rankLayer::setRankCharm(const rapidjson::Value& value) {
    if (value.IsArray())
        m_charm = rowIds(value);
}
void rankLayer::setRankRich(const rapidjson::Value& value) {
    if (value.IsArray())
        m_rich = rowIds(value);
}
void rankLayer::setRankMax(const rapidjson::Value& value) {
    if (value.IsArray())
        m_max = rowIds(value);
}
void rankLayer::updateAvatars(int accountId, engine::Texture* texture) {
    if (!texture)
        return;
    for (const auto* list : {&m_charm, &m_rich, &m_max}) {
        for (int id : *list) {
            if (id == accountId) {
                m_avatars[accountId].reset(texture);
                return;
            }
        }
    }
}
void FullInfoLayer::SetId(int room, int table, int ownSeat, int targetSeatId, int targetAccount) {
    roomId = room;
    tableId = table;
    mySeat = ownSeat;
    targetSeat = targetSeatId;
    targetAccountId = targetAccount;
}
