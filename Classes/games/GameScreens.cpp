// Bodies of the side-game screens that their own issues complete; until then they keep what they are
// handed and send the leave requests of their leave boxes.
#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "GameCmd.pb.h"
#include "HttpCusClient.h"
#include "JsonRead.h"
#include "WarLayer.h"

// Keeps what the hundred-player table is handed: a copy of the ranking, pictures by account id and
// two special seats, each filled from one message object. A filled seat with an account also asks
// the HTTP client for its picture. Leaving sends the own account id to the server and then closes
// the screen.
GAME_SCREEN_NAME(WarLayer)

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

// A money member may come as a JSON integer or a decimal text.
long long moneyOf(const rapidjson::Value* obj, const char* key) {
    const rapidjson::Value* v = JsonRead::member(obj, key);
    if (!v)
        return 0;
    // The integer form is tried first. A fraction, a boolean or text the parser refuses ends as 0,
    // just like a missing member.
    if (v->IsInt64())
        return v->GetInt64();
    long long out = 0;
    if (v->IsString() && JsonRead::parseDecimal(std::string(v->GetString(), v->GetStringLength()), out))
        return out;
    return 0;
}

}  // namespace

// ---- hundred-player table --------------------------------------------------------------------------

void WarLayer::setRank1(const rapidjson::Value& value) {
    if (!value.IsObject())
        return;
    // Copying with m_rank's own allocator keeps nested values out of the memory of the caller's
    // document.
    m_rank.CopyFrom(value, m_rank.GetAllocator());
}

void WarLayer::updateAvatars(int accountId, engine::Texture* texture) {
    // A null texture keeps the picture already stored for the account.
    if (texture)
        m_rankPictures[accountId].reset(texture);
}

void WarLayer::updateOtherIcon(int accountId, engine::Texture* texture) {
    if (texture)
        m_seatPictures[accountId].reset(texture);
}

void WarLayer::updateSeatInfoTp(const rapidjson::Value& value) {
    if (!value.IsObject())
        return;
    // An absent object leaves its seat unchanged, while a present one overwrites all four fields,
    // with defaults for members it lacks.
    auto fill = [](const rapidjson::Value* obj, SpecialSeat& seat) {
        if (!obj)
            return;
        seat.gid = JsonRead::intOr(obj, "gid", 0);
        seat.vip = JsonRead::intOr(obj, "vip", 0);
        seat.nick = JsonRead::stringOr(obj, "nick");
        seat.money = moneyOf(obj, "money");
        if (seat.gid > 0)
            HttpCusClient::getInstance()->imgWARHttpRequest(seat.gid);
    };
    fill(JsonRead::object(&value, "hao"), m_hao);
    fill(JsonRead::object(&value, "lucky"), m_lucky);
}

void WarLayer::Exit_OK() {
    // Sent before closeSelf(), with 0 as the id when no player info is there.
    sendIdValue(game_cmd::WAR_ENTER, ownAccountId(), 1);
    closeSelf();
}

void WarLayer::Exit_Cancel() {
    removeChildByTag(kLeaveBoxTag);
}
