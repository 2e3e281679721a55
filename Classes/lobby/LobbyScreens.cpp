// Bodies of the screens that their own issues complete; until then they keep nothing.
#include "BjLayer.h"
#include "DiceLayer.h"
#include "HorseLayer.h"
#include "MissionLayer.h"
#include "PrivateLayer.h"
#include "TigerLayer.h"
#include "TreeLayer.h"
#include "WarLayer.h"
#include "activityLayer.h"
#include "cardLayer.h"
#include "danLayer.h"
#include "friendLayer.h"
#include "mailLayer.h"
#include "playerInfoLayer.h"
#include "rankLayer.h"
#include "rechargeLayer.h"
#include "setLayer.h"
#include "shopLayer.h"
#include "sslLayer.h"
#include "vipLayer.h"
#include "xinLayer.h"

LOBBY_SCREEN_NAME(BjLayer)
LOBBY_SCREEN_NAME(DiceLayer)
LOBBY_SCREEN_NAME(HorseLayer)
LOBBY_SCREEN_NAME(MissionLayer)
LOBBY_SCREEN_NAME(PrivateLayer)
LOBBY_SCREEN_NAME(TigerLayer)
LOBBY_SCREEN_NAME(TreeLayer)
LOBBY_SCREEN_NAME(WarLayer)
LOBBY_SCREEN_NAME(activityLayer)
LOBBY_SCREEN_NAME(cardLayer)
LOBBY_SCREEN_NAME(danLayer)
LOBBY_SCREEN_NAME(friendLayer)
LOBBY_SCREEN_NAME(mailLayer)
LOBBY_SCREEN_NAME(playerInfoLayer)
LOBBY_SCREEN_NAME(rankLayer)
LOBBY_SCREEN_NAME(rechargeLayer)
LOBBY_SCREEN_NAME(setLayer)
LOBBY_SCREEN_NAME(shopLayer)
LOBBY_SCREEN_NAME(sslLayer)
LOBBY_SCREEN_NAME(vipLayer)
LOBBY_SCREEN_NAME(xinLayer)

void playerInfoLayer::FreshBindInfo() {}
void playerInfoLayer::setImage(engine::Texture*) {}
void friendLayer::updateIcon(int, engine::Texture*) {}
void TreeLayer::TreeGetBack(int, int, int, int) {}
void TreeLayer::TreeDoBack(int, int, int, int, int) {}
void danLayer::setRank(const rapidjson::Value&) {}
void danLayer::setMsglist(const rapidjson::Value&) {}
void cardLayer::upDateTimeLast(int week, int month) {
    m_week = week;
    m_month = month;
}
void WarLayer::setRank1(const rapidjson::Value&) {}
void WarLayer::updateAvatars(int, engine::Texture*) {}
void WarLayer::updateOtherIcon(int, engine::Texture*) {}
void WarLayer::updateSeatInfoTp(const rapidjson::Value&) {}
void rankLayer::setRankCharm(const rapidjson::Value&) {}
void rankLayer::setRankRich(const rapidjson::Value&) {}
void rankLayer::setRankMax(const rapidjson::Value&) {}
void rankLayer::updateAvatars(int, engine::Texture*) {}
void sslLayer::setRankRich(const rapidjson::Value&) {}
void sslLayer::setSslExtraInfos(const rapidjson::Value&) {}
void sslLayer::updateTpIcon(int, engine::Texture*) {}
