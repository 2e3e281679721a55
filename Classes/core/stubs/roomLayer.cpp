/*
 * Implements the lobby operations, most of which only append a line to the inherited call list.
 * Music, the ranking dialog, account switching and exit act on the engine or the client connection
 * instead, and the hong and mail updates also set the public badge fields.
 */
#include "roomLayer.h"

#include <cstdlib>

#include "Base.pb.h"
#include "CClientFunctions.h"
#include "CPlayer.h"
#include "CmdIds.h"
#include "CoreTags.h"
#include "CoreUi.h"
#include "HelloWorld.h"
#include "JsonRead.h"
#include "engine/core/Director.h"
#include "engine/ui/Audio.h"
#include "rankLayer.h"

void roomLayer::ChangeBGM() {
    auto* audio = engine::Audio::getInstance();
    if (!audio->isBackgroundMusicPlaying()) audio->playBackgroundMusic("audio/bgroom.mp3", true);
}

// The root is checked before the dialog is created, so without a root layer the call does nothing.
void roomLayer::StartRk() {
    engine::Node* root = CoreUi::rootLayer();
    if (!root) return;
    rankLayer* rank = rankLayer::create();
    if (!rank) return;
    rank->setPosition(0, 0);
    root->addChild(rank, 30, TAG_RANK_DIALOG);
}

void roomLayer::reAddBaiRen() {
    base::Int32IDValue msg;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    msg.set_id(info ? info->account_id() : 0);
    msg.set_value(0);
    record("reAddBaiRen");
}

// The message is sent before the login state is cleared and the scene replaced; without player
// info it carries account id 0.
void roomLayer::SwitchAcc() {
    base::Int32ID msg;
    const base::PlayerInfo* info = CPlayer::getInstance()->Get_PlayerInfo();
    msg.set_id(info ? info->account_id() : 0);
    CClientFunctions::getInstance()->sendMsg(CmdIds::LOGIN_RE, &msg, false);
    CPlayer::getInstance()->setLoginStat(false);
    engine::Director::getInstance()->replaceScene(HelloWorld::createScene());
}

void roomLayer::Exit_OK() {
    removeChildByTag(TAG_EXIT_CONFIRM);
    engine::Director::getInstance()->end();
}

void roomLayer::Exit_Cancel() { removeChildByTag(TAG_EXIT_CONFIRM); }

void roomLayer::CardGetBack(int week, int month) {
    record("CardGetBack " + std::to_string(week) + " " + std::to_string(month));
}

void roomLayer::TreeGetBack(int coin, int nexttime, int speed, int maxcoin) {
    record("TreeGetBack " + std::to_string(coin) + " " + std::to_string(nexttime) + " " + std::to_string(speed) + " " +
           std::to_string(maxcoin));
}

void roomLayer::TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin) {
    record("TreeDoBack " + std::to_string(coin) + " " + std::to_string(nexttime) + " " + std::to_string(speed) + " " +
           std::to_string(maxcoin) + " " + std::to_string(getcoin));
}

// The id is fixed at 0, so the entry reads "updateAvatar 0", with " null" added when there is no
// texture.
void roomLayer::updateAvatar(engine::Texture* t) { recordIcon("updateAvatar", 0, t); }

// Recomputed on every call, so the mark also goes out once no unread senders remain.
void roomLayer::updateHong() {
    hongVisible = CPlayer::getInstance()->unreadSenderCount() > 0;
    record("updateHong");
}

void roomLayer::updateNewMail(const char* count) {
    long long n = 0;
    std::string text = count ? count : "";
    // Unparsable text and "0" both hide the badge but leave mailBadgeText at its previous value.
    if (!JsonRead::parseDecimal(text, n) || n == 0) {
        mailBadgeVisible = false;
    } else {
        mailBadgeVisible = true;
        // "99" is shown as it came and "150" becomes "99+", while the log entry below keeps the
        // uncapped "150".
        mailBadgeText = n > 99 ? "99+" : text;
    }
    record("updateNewMail " + text);
}

void roomLayer::updatePlayerInfo(int) { record("updatePlayerInfo"); }
