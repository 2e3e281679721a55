#pragma once
// Friends screen (lobby child 555, the tables' child 555).
#include "LobbyScreen.h"

class friendLayer : public ScreenBase, public AvatarReceiver {
    LOBBY_SCREEN(friendLayer)
    // The friend-list rows of that account id get the picture; other rows are untouched.
    void updateIcon(int accountId, engine::Texture* texture);
    void receiveAvatar(int accountId, engine::Texture* texture) override { updateIcon(accountId, texture); }
    engine::Texture* iconOf(int accountId) const { return pictureOf(m_icons, accountId); }
    // The private-chat panel of the friends screen; setting it clears its message rows.
    bool isChatLayerVisible() const { return m_chatVisible; }
    void SetChatLayer(bool visible) { m_chatVisible = visible; }

private:
    bool m_chatVisible = false;
    PictureMap m_icons;
};
