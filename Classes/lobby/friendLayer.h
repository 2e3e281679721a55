#pragma once
// Friends screen (lobby child 555).
#include "LobbyScreen.h"

class friendLayer : public engine::Layer {
    LOBBY_SCREEN(friendLayer)
    void updateIcon(int accountId, engine::Texture* texture);
    // The private-chat panel of the friends screen.
    bool isChatLayerVisible() const { return m_chatVisible; }
    void SetChatLayer(bool visible) { m_chatVisible = visible; }

private:
    bool m_chatVisible = false;
};
