#pragma once
// Ranking dialog (root layer child 20).
#include <vector>

#include "LobbyScreen.h"

class rankLayer : public engine::Layer, public RankingReceiver {
    LOBBY_SCREEN(rankLayer)
    // Each list is replaced from a JSON array of rows keyed by "gid"; a value that is not an array is
    // ignored.
    void setRankCharm(const rapidjson::Value& value) override;
    void setRankRich(const rapidjson::Value& value) override;
    void setRankMax(const rapidjson::Value& value) override;
    // The rows of that account id, in any list, get the picture.
    void updateAvatars(int accountId, engine::Texture* texture) override;

    const std::vector<int>& charmRows() const { return m_charm; }
    const std::vector<int>& richRows() const { return m_rich; }
    const std::vector<int>& maxRows() const { return m_max; }
    engine::Texture* avatarOf(int accountId) const { return pictureOf(m_avatars, accountId); }

private:
    std::vector<int> m_charm, m_rich, m_max;
    PictureMap m_avatars;
};
