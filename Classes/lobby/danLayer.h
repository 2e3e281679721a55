#pragma once
// Egg smashing (lobby child 180).
#include "LobbyScreen.h"

class danLayer : public engine::Layer, public OfferReceiver {
    LOBBY_SCREEN(danLayer)
    // The rank list and the message board, each from a JSON array; anything else is ignored.
    void setRank(const rapidjson::Value& value) override;
    void setMsglist(const rapidjson::Value& value) override;
    size_t rankRows() const { return m_rankRows; }
    size_t messageRows() const { return m_messageRows; }

private:
    size_t m_rankRows = 0;
    size_t m_messageRows = 0;
};
