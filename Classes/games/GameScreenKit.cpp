/*
 * Stateless helpers for the side-game screens: they format texts, swap pictures, read the own
 * player's figures and send small requests. The player model is asked anew on each call, so
 * results follow its current state.
 */
#include "GameScreenKit.h"

#include <cstdio>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "engine/engine.h"

namespace GameScreenKit {

std::string format(const char* f, int a) {
    // Longer results are cut to 95 characters.
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

std::string format(const char* f, int a, int b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

void setPicture(engine::Node* n, const std::string& file) {
    // A null node or another widget type fails both casts and is left alone.
    if (auto* s = dynamic_cast<engine::Sprite*>(n))
        s->setTexture(file);
    else if (auto* i = dynamic_cast<engine::ImageView*>(n))
        i->loadTexture(file);
}

int ownAccount() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? info->account_id() : 0;
}

long long ownMoney() {
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    return info ? static_cast<long long>(info->money()) : 0;
}

void sendIdValue(int command, int id, int value) {
    base::Int32IDValue msg;
    msg.set_id(id);
    msg.set_value(value);
    CClientFunctions::getInstance()->sendMsg(command, &msg);
}

}  // namespace GameScreenKit
