#pragma once
// Prize-match table (lobby child 566).
#include <string>

#include "GameScreen.h"

class BjGameLayer : public ScreenBase, public AvatarReceiver {
    GAME_SCREEN(BjGameLayer)
    static constexpr int kSeats = 5;
    static constexpr int kLeaveBoxTag = 120;

    // Fee, label and level chosen on the sign-up screen.
    void setParam(long long fee, const std::string& label, int level);
    // The seat holding that account id gets the picture; nothing changes when no seat matches.
    void updateIcon(int accountId, engine::Texture* texture);
    void receiveAvatar(int accountId, engine::Texture* texture) override { updateIcon(accountId, texture); }
    // Seats are filled as the match forms; 0 leaves a seat empty.
    void setSeatAccount(int seat, int accountId);
    void Exit_OK();
    void Exit_Cancel();

    long long fee() const { return m_fee; }
    const std::string& label() const { return m_label; }
    int level() const { return m_level; }
    engine::Texture* seatPicture(int seat) const;

private:
    long long m_fee = 0;
    std::string m_label;
    int m_level = 0;
    int m_seatAccounts[kSeats] = {};
    engine::RefPtr<engine::Texture> m_seatPictures[kSeats];
};
