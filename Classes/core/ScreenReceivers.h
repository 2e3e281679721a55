#pragma once
// What the services (player model, web client, message boxes) push into screens of the libraries above
// the core. A screen implements the receiver it serves; the services find it by its tag path and do
// nothing when the step is absent or the node does not implement the receiver.
#include <rapidjson/document.h>

#include <string>

namespace engine {
class Texture;
}

// Every screen that shows players' pictures: the web client's avatar completion walks them all.
class AvatarReceiver {
public:
    virtual ~AvatarReceiver() = default;
    virtual void receiveAvatar(int accountId, engine::Texture* texture) = 0;
};

// The lobby (root layer child TAG_LOBBY).
class LobbyReceiver {
public:
    virtual ~LobbyReceiver() = default;
    virtual void updatePlayerInfo(int full) = 0;
    virtual void updateHong() = 0;
    virtual void updateNewMail(std::string count) = 0;
    virtual void TreeGetBack(int coin, int nexttime, int speed, int maxcoin) = 0;
    virtual void TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin) = 0;
    virtual void CardGetBack(int weekCardTime, int monthCardTime) = 0;
    virtual void reAddBaiRen() = 0;
};

// A card table's friend red dot.
class RedDotReceiver {
public:
    virtual ~RedDotReceiver() = default;
    virtual void updateHong() = 0;
};

// The ranking dialog.
class RankingReceiver {
public:
    virtual ~RankingReceiver() = default;
    virtual void setRankCharm(const rapidjson::Value& value) = 0;
    virtual void setRankRich(const rapidjson::Value& value) = 0;
    virtual void setRankMax(const rapidjson::Value& value) = 0;
    virtual void updateAvatars(int accountId, engine::Texture* texture) = 0;
};

// A table's lottery.
class LotteryReceiver {
public:
    virtual ~LotteryReceiver() = default;
    virtual void setRankRich(const rapidjson::Value& value) = 0;
    virtual void setSslExtraInfos(const rapidjson::Value& value) = 0;
};

// The hundred-player table.
class HundredTableReceiver {
public:
    virtual ~HundredTableReceiver() = default;
    virtual void setRank1(const rapidjson::Value& value) = 0;
    virtual void updateAvatars(int accountId, engine::Texture* texture) = 0;
    virtual void updateSeatInfoTp(const rapidjson::Value& value) = 0;
};

// The egg-smashing screen.
class OfferReceiver {
public:
    virtual ~OfferReceiver() = default;
    virtual void setRank(const rapidjson::Value& value) = 0;
    virtual void setMsglist(const rapidjson::Value& value) = 0;
};

// The own profile.
class ProfileReceiver {
public:
    virtual ~ProfileReceiver() = default;
    virtual void FreshBindInfo() = 0;
};
