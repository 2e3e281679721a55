#pragma once
// Lottery (the tables' child 4, z 400).
#include <string>
#include <vector>

#include "GameScreen.h"

class sslLayer : public ScreenBase, public LotteryReceiver, public AvatarReceiver {
    GAME_SCREEN(sslLayer)
    struct Winner {
        std::string rank, nick, value;
    };
    // Rows from "rank", "nick" and "value" (decimal texts); a value that is not an array is ignored.
    void setRankRich(const rapidjson::Value& value) override;
    // The last-big-win block; a value that is not an object is ignored.
    void setSslExtraInfos(const rapidjson::Value& value) override;
    // The last big winner's picture; the account id is not compared.
    void updateTpIcon(int accountId, engine::Texture* texture);
    void receiveAvatar(int accountId, engine::Texture* texture) override { updateTpIcon(accountId, texture); }

    const std::vector<Winner>& richRows() const { return m_rich; }
    bool lastWinShown() const { return m_lastWinShown; }
    engine::Texture* bigWinnerPicture() const { return m_bigWinner.get(); }

private:
    std::vector<Winner> m_rich;
    bool m_lastWinShown = false;
    engine::RefPtr<engine::Texture> m_bigWinner;
};
