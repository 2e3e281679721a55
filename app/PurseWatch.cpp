/*
 * Keeps the purse the server last announced and reads the client's own from the player model, so
 * that a road can compare the two.
 */
#include "PurseWatch.h"

#include "Base.pb.h"
#include "CPlayer.h"
#include "GameCmd.pb.h"

namespace app {

PurseWatch::PurseWatch() {
    registerCmdEvent(game_cmd::MONEY_CHANGE_NOTIFY, &PurseWatch::MoneyNotice);
}

PurseWatch::~PurseWatch() {
    unRegisterAllCmdEvents();
}

void PurseWatch::MoneyNotice(const char* body, int length, int result, void*) {
    base::Int32ValueChange change;
    // A failed result or an unreadable body changes neither the figure nor the count.
    if (result == 0 && change.ParseFromArray(body, length)) {
        serverPurse = change.current();
        ++moneyNotices;
    }
}

long long ownPurse() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? static_cast<long long>(info->money()) : -1LL;
}

}  // namespace app
