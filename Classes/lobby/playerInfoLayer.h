#pragma once
// Own profile (lobby child 56).
#include "LobbyScreen.h"

class playerInfoLayer : public ScreenBase, public ProfileReceiver, public AvatarReceiver {
    LOBBY_SCREEN(playerInfoLayer)
    // After a phone binding; the player model already holds what changed.
    void FreshBindInfo() override;
    void setImage(engine::Texture* texture);
    // The own picture only.
    void receiveAvatar(int accountId, engine::Texture* texture) override;
    engine::Texture* image() const { return m_image.get(); }

private:
    engine::RefPtr<engine::Texture> m_image;
};
