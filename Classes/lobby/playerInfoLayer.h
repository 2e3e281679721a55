#pragma once
// Own profile (lobby child 56).
#include "LobbyScreen.h"

class playerInfoLayer : public engine::Layer {
    LOBBY_SCREEN(playerInfoLayer)
    // After a phone binding; the player model already holds what changed.
    void FreshBindInfo();
    void setImage(engine::Texture* texture);
    engine::Texture* image() const { return m_image.get(); }

private:
    engine::RefPtr<engine::Texture> m_image;
};
