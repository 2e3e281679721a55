#pragma once
// Hundred-player table (lobby child 562).
#include <string>

#include "GameScreen.h"

class WarLayer : public ScreenBase, public HundredTableReceiver, public AvatarReceiver {
    GAME_SCREEN(WarLayer)
    static constexpr int kLeaveBoxTag = 1001;

    struct SpecialSeat {
        int gid = 0;
        int vip = 0;
        std::string nick;
        long long money = 0;
    };

    // Rankings; a value that is not an object is ignored.
    void setRank1(const rapidjson::Value& value) override;
    // Ranking rows of that account id get the picture.
    void updateAvatars(int accountId, engine::Texture* texture) override;
    // The banker panel, seats and list slots of that account id get the picture.
    void updateOtherIcon(int accountId, engine::Texture* texture);
    void receiveAvatar(int accountId, engine::Texture* texture) override {
        updateOtherIcon(accountId, texture);
    }
    // The two special seats from "hao" and "lucky"; their avatars are requested.
    void updateSeatInfoTp(const rapidjson::Value& value) override;
    void Exit_OK();
    void Exit_Cancel();

    const rapidjson::Value& rankings() const { return m_rank; }
    engine::Texture* rankAvatar(int accountId) const { return pictureOf(m_rankPictures, accountId); }
    engine::Texture* seatPicture(int accountId) const { return pictureOf(m_seatPictures, accountId); }
    const SpecialSeat& richSeat() const { return m_hao; }
    const SpecialSeat& luckySeat() const { return m_lucky; }

private:
    rapidjson::Document m_rank;
    PictureMap m_rankPictures;
    PictureMap m_seatPictures;
    SpecialSeat m_hao, m_lucky;
};
