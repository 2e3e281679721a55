// Bodies of the side-game screens that their own issues complete; until then they keep what they are
// handed and send the leave requests of their leave boxes.
#include "Base.pb.h"
#include "BjGameLayer.h"
#include "BjLayer.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "DiceLayer.h"
#include "GameCmd.pb.h"
#include "HorseLayer.h"
#include "HttpCusClient.h"
#include "JsonRead.h"
#include "TigerLayer.h"
#include "sslLayer.h"

GAME_SCREEN_NAME(BjGameLayer)
GAME_SCREEN_NAME(BjLayer)
GAME_SCREEN_NAME(DiceLayer)
GAME_SCREEN_NAME(HorseLayer)
GAME_SCREEN_NAME(TigerLayer)
GAME_SCREEN_NAME(sslLayer)

namespace {

int ownAccountId() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->account_id() : 0;
}

void sendIdValue(int command, int id, int value) {
    base::Int32IDValue msg;
    msg.set_id(id);
    msg.set_value(value);
    CClientFunctions::getInstance()->sendMsg(command, &msg);
}

}  // namespace

// ---- lottery ---------------------------------------------------------------------------------------

void sslLayer::setRankRich(const rapidjson::Value& value) {
    if (!value.IsArray())
        return;
    m_rich.clear();
    for (const auto& row : value.GetArray()) {
        if (!row.IsObject())
            continue;
        m_rich.push_back({JsonRead::stringOr(&row, "rank"), JsonRead::stringOr(&row, "nick"),
                          JsonRead::stringOr(&row, "value")});
    }
}

void sslLayer::setSslExtraInfos(const rapidjson::Value& value) {
    if (value.IsObject())
        m_lastWinShown = true;
}

void sslLayer::updateTpIcon(int, engine::Texture* texture) {
    if (texture)
        m_bigWinner.reset(texture);
}

// ---- prize match -----------------------------------------------------------------------------------

void BjGameLayer::setParam(long long fee, const std::string& label, int level) {
    m_fee = fee;
    m_label = label;
    m_level = level;
}

void BjGameLayer::updateIcon(int accountId, engine::Texture* texture) {
    if (!texture || accountId == 0)
        return;
    for (int i = 0; i < kSeats; ++i)
        if (m_seatAccounts[i] == accountId)
            m_seatPictures[i].reset(texture);
}

void BjGameLayer::setSeatAccount(int seat, int accountId) {
    if (seat < 0 || seat >= kSeats)
        return;
    if (m_seatAccounts[seat] != accountId)
        m_seatPictures[seat].reset();
    m_seatAccounts[seat] = accountId;
}

engine::Texture* BjGameLayer::seatPicture(int seat) const {
    return seat >= 0 && seat < kSeats ? m_seatPictures[seat].get() : nullptr;
}

void BjGameLayer::Exit_OK() {
    sendIdValue(game_cmd::BAOJI_LEAVE, m_level, ownAccountId());
    removeFromParent();
}

void BjGameLayer::Exit_Cancel() {
    removeChildByTag(kLeaveBoxTag);
}

// ---- dice ------------------------------------------------------------------------------------------

void DiceLayer::Exit_OK() {
    sendIdValue(game_cmd::DICE_ENTER, ownAccountId(), 1);
    removeFromParent();
}

void DiceLayer::Exit_Cancel() {
    removeChildByTag(kLeaveBoxTag);
}
