/*
 * Declares the lobby operations that the core calls, with public fields exposing the badge state
 * that updateHong() and updateNewMail() leave behind.
 */
#pragma once
// Placeholder of the lobby with the operations the core calls; completed by its own subsystem.
#include "StubLayer.h"

class roomLayer : public StubLayer {
public:
    ENGINE_CREATE(roomLayer)
    const char* getTypeName() const override { return "roomLayer"; }

    // Static, so both work without a lobby instance and cannot add to its call list.
    static void ChangeBGM();
    static void StartRk();
    void reAddBaiRen();
    void SwitchAcc();
    void Exit_OK();
    void Exit_Cancel();
    void CardGetBack(int weekCardTime, int monthCardTime);
    void TreeGetBack(int coin, int nexttime, int speed, int maxcoin);
    void TreeDoBack(int coin, int nexttime, int speed, int maxcoin, int getcoin);
    void updateAvatar(engine::Texture* t);
    void updateHong();
    void updateNewMail(const char* count);
    void updatePlayerInfo(int);

    bool hongVisible = false;
    bool mailBadgeVisible = false;
    // Meaningful only while mailBadgeVisible is true.
    std::string mailBadgeText;
};
